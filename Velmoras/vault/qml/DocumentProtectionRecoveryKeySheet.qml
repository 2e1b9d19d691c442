import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The backup key, shown once after set-up: copy it, save it to a text file, or finish. Closing
// the sheet in any way forgets the key.
DocumentProtectionSheet {
    id: sheet
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    objectName: "documentProtectionRecoveryKeySheet"
    shown: screen ? screen.documentProtectionShowRecoveryKeySheet : false
    minimumWidth: 700
    minimumHeight: 360
    onClosed: if (screen) screen.closeDocumentProtectionRecoveryKeySheet()

    contentItem: Column {
        Item {
            width: parent.width
            height: 52
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SymbolIcon { name: "checkmark.seal.fill"; size: 14; color: Theme.green; anchors.verticalCenter: parent.verticalCenter }
                Text { objectName: "recoveryKeyTitle"; text: sheet.fr ? "Initialisation terminée" : "Initialization complete"; font.pixelSize: 14; font.bold: true; color: Theme.green }
            }
            ProminentButton {
                objectName: "recoveryKeyCloseButton"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                bordered: true; tint: Theme.secondaryButtonTint
                iconName: "xmark"
                text: sheet.fr ? "Fermer" : "Close"
                onClicked: sheet.screen.closeDocumentProtectionRecoveryKeySheet()
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.sheetDivider }
        Column {
            x: 16
            width: parent.width - 32
            topPadding: 16
            spacing: 12
            Text {
                objectName: "recoveryKeyLead"
                width: parent.width
                wrapMode: Text.WordWrap
                text: sheet.fr ? "Voici votre clé de secours. Conservez-la dans un endroit sûr." : "Here is your backup key. Store it in a safe place."
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: sheet.fr ? "Sans mot de passe et sans clé de secours, vos données chiffrées sont irrécupérables."
                               : "Without both your password and backup key, encrypted data is unrecoverable."
                font.pixelSize: 11
                color: Theme.textSecondary
            }
            Rectangle {
                width: parent.width
                height: keyText.implicitHeight + 20
                radius: 8
                color: Theme.withOpacity(Theme.white, 0.05)
                TextEdit {
                    id: keyText
                    objectName: "recoveryKeyText"
                    x: 10; y: 10
                    width: parent.width - 20
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    text: sheet.screen ? sheet.screen.documentProtectionGeneratedRecoveryKey : ""
                    font.pixelSize: 15; font.weight: Font.DemiBold; font.family: "monospace"
                    color: Theme.textPrimary
                }
            }
            Item {
                width: parent.width
                height: doneButton.height
                Row {
                    spacing: 8
                    ProminentButton {
                        objectName: "recoveryKeyCopyButton"
                        bordered: true; tint: Theme.secondaryButtonTint
                        iconName: "doc.on.doc"
                        text: sheet.fr ? "Copier" : "Copy"
                        onClicked: sheet.screen.copyRecoveryKey()
                    }
                    ProminentButton {
                        objectName: "recoveryKeyExportButton"
                        bordered: true; tint: Theme.secondaryButtonTint
                        iconName: "square.and.arrow.down"
                        text: sheet.fr ? "Exporter .txt" : "Export .txt"
                        onClicked: sheet.screen.exportRecoveryKey()
                    }
                }
                ProminentButton {
                    id: doneButton
                    objectName: "recoveryKeyDoneButton"
                    anchors.right: parent.right
                    tint: Theme.green
                    iconName: "checkmark"
                    text: sheet.fr ? "Terminé" : "Done"
                    onClicked: sheet.screen.closeDocumentProtectionRecoveryKeySheet()
                }
            }
        }
    }
}
