import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Velmoras.Kit

// The folder grant of the full scan: the user folders that exist, checked, and the folders the
// user adds, one at a time, from a folder dialog opened on the home folder. "Authorize" grants the
// checked folders; "Cancel", Esc or any other way out cancels the grant.
VLSheet {
    id: sheet
    property var tabState: null
    readonly property bool fr: tabState ? tabState.french : false
    readonly property bool wanted: tabState ? tabState.grantSheetShown : false
    property bool _answered: false

    function answer(authorize) {
        if (_answered || !tabState) return
        _answered = true
        close()
        if (authorize) tabState.confirmGrant()
        else tabState.cancelGrant()
    }

    objectName: "duplicateGrantSheet"
    width: 480
    onWantedChanged: wanted ? open() : close()
    onAboutToShow: _answered = false
    onClosed: answer(false)

    contentItem: Column {
        padding: 20
        spacing: 14

        Text {
            objectName: "grantTitle"
            width: sheet.width - 40
            text: sheet.fr ? "Autoriser les dossiers utilisateur" : "Authorize user folders"
            font.pixelSize: 15
            font.bold: true
            color: Theme.textPrimary
        }
        Text {
            objectName: "grantMessage"
            width: sheet.width - 40
            wrapMode: Text.WordWrap
            text: sheet.tabState ? sheet.tabState.grantMessage : ""
            font.pixelSize: 12
            color: Theme.sheetBodyText
        }
        ListView {
            id: folders
            objectName: "grantFolderList"
            width: sheet.width - 40
            height: Math.min(contentHeight, 220)
            clip: true
            model: sheet.tabState ? sheet.tabState.grantCandidates : []
            delegate: CheckBox {
                id: folder
                required property var modelData
                required property int index
                objectName: "grantFolder_" + modelData.name
                width: folders.width
                text: modelData.name
                checked: modelData.checked
                onToggled: sheet.tabState.setGrantCandidateChecked(index, checked)
                contentItem: Column {
                    leftPadding: folder.indicator.width + folder.spacing
                    Text {
                        text: modelData.name
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                    Text {
                        width: folders.width - 30
                        text: modelData.path
                        elide: Text.ElideMiddle
                        font.pixelSize: 10
                        font.family: Theme.monoFamily
                        color: Theme.sheetCaption
                    }
                }
            }
        }
        Item {
            width: sheet.width - 40
            height: buttons.implicitHeight
            ProminentButton {
                objectName: "grantAddFolder"
                bordered: true
                small: true
                tint: Theme.secondaryButtonTint
                iconName: "folder.fill"
                text: sheet.fr ? "Ajouter un dossier…" : "Add folder…"
                onClicked: dialogLoader.active = true
            }
            Row {
                id: buttons
                anchors.right: parent.right
                spacing: 10
                ProminentButton {
                    objectName: "grantCancel"
                    bordered: true
                    tint: Theme.secondaryButtonTint
                    text: sheet.fr ? "Annuler" : "Cancel"
                    onClicked: sheet.answer(false)
                }
                ProminentButton {
                    objectName: "grantAuthorize"
                    text: sheet.fr ? "Autoriser" : "Authorize"
                    onClicked: sheet.answer(true)
                }
            }
        }
    }

    // The folder dialog exists only while it is used.
    Loader {
        id: dialogLoader
        objectName: "grantFolderDialogLoader"
        visible: false
        active: false
        sourceComponent: FolderDialog {
            objectName: "grantFolderDialog"
            title: sheet.fr ? "Ajouter un dossier…" : "Add folder…"
            currentFolder: sheet.tabState ? sheet.tabState.homeFolderUrl : ""
            onAccepted: { sheet.tabState.addGrantFolder(selectedFolder); dialogLoader.active = false }
            onRejected: dialogLoader.active = false
        }
        onLoaded: item.open()
    }
}
