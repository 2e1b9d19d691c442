import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Ui

// The last step before the selected application and its selected traces are removed: the target,
// the number of items and one acknowledgement.
VLSheet {
    id: sheet
    required property var view
    readonly property var uninstaller: view.vm ? view.vm.uninstaller : null

    objectName: "deepUninstallConfirmSheet"
    width: 520
    onClosed: if (uninstaller && uninstaller.showDeepUninstallConfirm) uninstaller.dismissDeepUninstallConfirm()

    contentItem: Column {
        padding: 28
        spacing: 20
        width: sheet.width
        Row {
            spacing: 14
            Rectangle {
                width: 52; height: 52; radius: 14
                color: Theme.withOpacity(Theme.red, 0.15)
                anchors.verticalCenter: parent.verticalCenter
                SymbolIcon { anchors.centerIn: parent; name: "trash.fill"; size: 24; color: Theme.red }
            }
            Column {
                spacing: 4
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: sheet.view.french ? "Confirmer la désinstallation" : "Confirm uninstall"
                    font.pixelSize: 18; font.bold: true; color: Theme.textPrimary
                }
                Text {
                    objectName: "deepTarget"
                    text: sheet.uninstaller ? sheet.uninstaller.deepUninstallTargetText : ""
                    font.pixelSize: 13; color: Theme.textSecondary
                }
            }
        }
        Rectangle {
            width: sheet.width - 56
            height: countText.implicitHeight + 24
            radius: 8
            color: Theme.withOpacity(Theme.textSecondary, 0.08)
            Text {
                id: countText
                objectName: "deepCount"
                x: 12; y: 12
                width: parent.width - 24
                text: { sheet.view.french; sheet.uninstaller ? sheet.uninstaller.selectedResidualCount : 0; return sheet.uninstaller ? sheet.uninstaller.deepUninstallCountText() : "" }
                font.pixelSize: 13; color: Theme.textSecondary
                wrapMode: Text.WordWrap
            }
        }
        CheckBox {
            objectName: "deepAck"
            width: sheet.width - 56
            checked: sheet.uninstaller ? sheet.uninstaller.deepAck : false
            onToggled: sheet.uninstaller.deepAck = checked
            text: sheet.view.french ? "Je confirme vouloir supprimer uniquement la sélection affichée."
                                    : "I confirm removing only the displayed selection."
        }
        Item {
            width: sheet.width - 56
            height: confirmButton.implicitHeight
            Row {
                anchors.right: parent.right
                spacing: 10
                GlassButton {
                    objectName: "deepCancel"
                    text: sheet.view.french ? "Annuler" : "Cancel"
                    onClicked: sheet.uninstaller.dismissDeepUninstallConfirm()
                }
                ProminentButton {
                    id: confirmButton
                    objectName: "deepConfirm"
                    destructive: true
                    enabled: sheet.uninstaller ? sheet.uninstaller.deepAck : false
                    text: sheet.view.french ? "Désinstaller" : "Uninstall"
                    onClicked: sheet.uninstaller.confirmDeepUninstall()
                }
            }
        }
    }
}
