import QtQuick
import QtQuick.Dialogs
import Velmoras.Kit

// The open and save panels the vault screen asks for. "Add" and the exports ask the desktop's
// chooser first; these are the panels shown where none answers: files to add and the exports'
// save panels in the application's own chooser, a backup to import and a folder in the toolkit's.
Item {
    id: dialogs
    property var screen: null
    readonly property string kind: screen ? screen.fileDialogKind : ""

    FileDialog {
        id: files
        objectName: "documentProtectionFileDialog"
        readonly property bool wanted: dialogs.kind === "openBackup"
        onWantedChanged: if (wanted) Qt.callLater(open)
        title: dialogs.screen ? dialogs.screen.fileDialogTitle : ""
        currentFolder: dialogs.screen ? dialogs.screen.fileDialogFolder : ""
        fileMode: FileDialog.OpenFile
        nameFilters: ["Vault backup (*.vlmrvault.json)", "All files (*)"]
        onAccepted: dialogs.screen.answerFileDialog([selectedFile])
        onRejected: dialogs.screen.cancelFileDialog()
    }
    FolderDialog {
        id: folder
        objectName: "documentProtectionFolderDialog"
        readonly property bool wanted: dialogs.kind === "openFolder"
        onWantedChanged: if (wanted) Qt.callLater(open)
        title: dialogs.screen ? dialogs.screen.fileDialogTitle : ""
        currentFolder: dialogs.screen ? dialogs.screen.fileDialogFolder : ""
        onAccepted: dialogs.screen.answerFileDialog([selectedFolder])
        onRejected: dialogs.screen.cancelFileDialog()
    }
    // Files to add where the desktop has no chooser (several at once), and the exports' save panels.
    VLFileChooserSheet {
        objectName: "documentProtectionFileChooser"
        chooser: dialogs.screen ? dialogs.screen.fileChooser : null
        anchors.fill: parent
    }
}
