import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Ui

// The confirmation before removed items are put back: the count, one acknowledgement and the
// typed word.
VLSheet {
    id: sheet
    required property var view
    readonly property var rollback: view.vm ? view.vm.rollback : null
    initialFocusItem: tokenField

    objectName: "rollbackConfirmSheet"
    width: 520
    onClosed: if (rollback && rollback.showRollbackConfirm) rollback.dismissRollbackConfirm()

    contentItem: Column {
        padding: 28
        spacing: 20
        width: sheet.width
        Row {
            spacing: 14
            Rectangle {
                width: 52; height: 52; radius: 14
                color: Theme.withOpacity(Theme.orange, 0.15)
                anchors.verticalCenter: parent.verticalCenter
                SymbolIcon { anchors.centerIn: parent; name: "arrow.uturn.backward.circle.fill"; fallback: "clock.arrow.circlepath"; size: 24; color: Theme.orange }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.view.french ? "Confirmer le rollback" : "Confirm rollback"
                font.pixelSize: 18; font.bold: true; color: Theme.textPrimary
            }
        }
        Rectangle {
            width: sheet.width - 56
            height: countText.implicitHeight + 24
            radius: 8
            color: Theme.withOpacity(Theme.textSecondary, 0.08)
            Text {
                id: countText
                objectName: "rollbackCount"
                x: 12; y: 12
                width: parent.width - 24
                text: { sheet.view.french; sheet.rollback ? sheet.rollback.selectedRollbackCount : 0; return sheet.rollback ? sheet.rollback.rollbackCountText() : "" }
                font.pixelSize: 13; color: Theme.textSecondary
                wrapMode: Text.WordWrap
            }
        }
        CheckBox {
            objectName: "rollbackAck"
            width: sheet.width - 56
            checked: sheet.rollback ? sheet.rollback.rollbackAck : false
            onToggled: sheet.rollback.rollbackAck = checked
            text: sheet.view.french ? "Je confirme restaurer cette sélection." : "I confirm restoring this selection."
        }
        Column {
            spacing: 6
            Text {
                textFormat: Text.StyledText
                text: (sheet.view.french ? "Tape " : "Type ") + "<b>" + (sheet.rollback ? sheet.rollback.rollbackTriggerWord : "") + "</b>"
                      + (sheet.view.french ? " pour confirmer" : " to confirm")
                font.pixelSize: 11; color: Theme.textSecondary
            }
            TextField {
                id: tokenField
                objectName: "rollbackTokenField"
                width: sheet.width - 56
                text: sheet.rollback ? sheet.rollback.rollbackToken : ""
                onTextEdited: sheet.rollback.rollbackToken = text
                placeholderText: "Confirmation"
                font.pixelSize: 13; font.family: Theme.monoFamily
            }
        }
        Item {
            width: sheet.width - 56
            height: confirmButton.implicitHeight
            Row {
                anchors.right: parent.right
                spacing: 10
                GlassButton {
                    objectName: "rollbackCancel"
                    text: sheet.view.french ? "Annuler" : "Cancel"
                    onClicked: sheet.rollback.dismissRollbackConfirm()
                }
                ProminentButton {
                    id: confirmButton
                    objectName: "rollbackConfirm"
                    tint: Theme.orange
                    enabled: { if (!sheet.rollback) return false; sheet.rollback.rollbackAck; sheet.rollback.rollbackToken; return sheet.rollback.canConfirmRollback() }
                    text: sheet.view.french ? "Restaurer" : "Restore"
                    onClicked: sheet.rollback.confirmRollback()
                }
            }
        }
    }
}
