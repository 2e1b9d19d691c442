import QtQuick
import QtQuick.Dialogs
import Velmoras.Kit

// The open and save panels the vault screen asks for. "Add" asks the desktop's chooser first;
// these are the panels shown where none answers, files in the application's own chooser.
Item {
    id: dialogs
    property var screen: null
    readonly property string kind: screen ? screen.fileDialogKind : ""

    FileDialog {
        id: files
        objectName: "documentProtectionFileDialog"
        readonly property bool wanted: ["openBackup", "saveBackup", "saveKey"].indexOf(dialogs.kind) >= 0
        onWantedChanged: if (wanted) Qt.callLater(open)
        title: dialogs.screen ? dialogs.screen.fileDialogTitle : ""
        currentFolder: dialogs.screen ? dialogs.screen.fileDialogFolder : ""
        fileMode: dialogs.kind === "openBackup" ? FileDialog.OpenFile : FileDialog.SaveFile
        nameFilters: dialogs.kind === "openBackup" ? ["Vault backup (*.vlmrvault.json)", "All files (*)"]
                     : (dialogs.kind === "saveKey" ? ["Text (*.txt)"] : ["All files (*)"])
        selectedFile: dialogs.screen && dialogs.screen.fileDialogProposedName.length > 0
                      ? dialogs.screen.fileDialogFolder + "/" + dialogs.screen.fileDialogProposedName : ""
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
    // "Add" files where the desktop has no chooser: several files at once.
    VLFileChooserSheet {
        objectName: "documentProtectionFileChooser"
        chooser: dialogs.screen ? dialogs.screen.fileChooser : null
        anchors.fill: parent
    }
}
