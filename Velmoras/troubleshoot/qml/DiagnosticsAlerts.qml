import QtQuick
import QtQuick.Dialogs
import Velmoras.Kit

// The troubleshooting engine's own questions, drawn over the tab: the folder chooser of a
// permission check and the restart confirmation. Their state is the engine's; the answers go
// back through its operations.
Item {
    id: root
    property var troubleshoot: null
    readonly property bool choosingFolder: troubleshoot !== null && (troubleshoot.smartPermissionFolderChooserCategoryId || "").length > 0
    readonly property bool confirmingRestart: troubleshoot !== null && troubleshoot.macRestartAlertPresented === true

    anchors.fill: parent

    onChoosingFolderChanged: if (choosingFolder) folderDialog.open()
    onConfirmingRestartChanged: if (confirmingRestart) restartAlert.open(); else restartAlert.close()

    FolderDialog {
        id: folderDialog
        objectName: "permissionFolderDialog"
        title: root.troubleshoot ? root.troubleshoot.smartPermissionFolderChooserTitle() : ""
        acceptLabel: root.troubleshoot ? root.troubleshoot.smartPermissionFolderChooserButton() : ""
        onAccepted: {
            let path = decodeURIComponent(String(selectedFolder).replace(/^file:\/\//, ""))
            root.troubleshoot.completeSmartPermissionFolderChoice(path)
        }
        onRejected: root.troubleshoot.completeSmartPermissionFolderChoice("")
    }

    VLAlert {
        id: restartAlert
        objectName: "restartConfirmationAlert"
        parent: root
        title: root.troubleshoot && root.confirmingRestart ? root.troubleshoot.macRestartAlertTitle() : ""
        message: root.troubleshoot && root.confirmingRestart ? root.troubleshoot.macRestartAlertMessage() : ""
        acceptText: root.troubleshoot && root.confirmingRestart ? root.troubleshoot.macRestartAlertConfirmButton() : ""
        cancelText: root.troubleshoot && root.confirmingRestart ? root.troubleshoot.macRestartAlertCancelButton() : ""
        onAccepted: root.troubleshoot.confirmMacRestart(true)
        onCancelled: if (root.confirmingRestart) root.troubleshoot.confirmMacRestart(false)
    }
}
