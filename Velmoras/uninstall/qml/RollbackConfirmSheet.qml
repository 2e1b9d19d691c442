import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit
import Velmoras.Uninstall

// Confirmation of a restore from the last uninstall's snapshot: an acknowledgement and the
// typed word; every way of closing clears both.
VLSheet {
    id: sheet
    required property UninstallTabState state
    property bool french: false
    function t(fr, en) { return sheet.french ? fr : en }

    objectName: "rollbackConfirmSheet"
    width: 520
    initialFocusItem: tokenField
    onClosed: state.dismissRollbackConfirm()

    contentItem: Column {
        padding: 28
        spacing: 20
        width: sheet.width
        Row {
            spacing: 14
            Rectangle {
                width: 52; height: 52; radius: 14
                color: Theme.withOpacity(Theme.orange, 0.15)
                SymbolIcon { anchors.centerIn: parent; name: "arrow.uturn.backward.circle.fill"; size: 24; color: Theme.orange }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.t("Confirmer le rollback", "Confirm rollback"); font.pixelSize: 18; font.bold: true; color: Theme.textPrimary
            }
        }
        Rectangle {
            width: sheet.width - 56
            height: summary.implicitHeight + 24
            radius: 8
            color: Theme.withOpacity(Theme.textSecondary, 0.08)
            Text {
                id: summary
                objectName: "rollbackSummary"
                x: 12; y: 12
                width: parent.width - 24
                wrapMode: Text.WordWrap
                text: sheet.state.rollbackSelectedCount + " " + sheet.t("élément(s) à restaurer depuis le snapshot local.", "item(s) to restore from local snapshot.")
                font.pixelSize: 13; color: Theme.textSecondary
            }
        }
        CheckBox {
            objectName: "rollbackAck"
            checked: sheet.state.rollbackAck
            onToggled: sheet.state.rollbackAck = checked
            text: sheet.t("Je confirme restaurer cette sélection.", "I confirm restoring this selection.")
            contentItem: Text {
                leftPadding: parent.indicator.width + 6
                text: parent.text; font.pixelSize: 13; color: Theme.textPrimary
                verticalAlignment: Text.AlignVCenter
            }
        }
        Column {
            spacing: 6
            Text {
                objectName: "rollbackPrompt"
                textFormat: Text.StyledText
                text: sheet.t("Tape", "Type") + " <b>RESTAURER</b> " + sheet.t("pour confirmer", "to confirm")
                font.pixelSize: 11; color: Theme.textSecondary
            }
            TextField {
                id: tokenField
                objectName: "rollbackTokenField"
                width: 240
                placeholderText: "Confirmation"
                font.pixelSize: 13; font.family: "monospace"
                text: sheet.state.rollbackToken
                onTextEdited: sheet.state.rollbackToken = text
            }
        }
        Row {
            spacing: 10
            layoutDirection: Qt.RightToLeft
            width: sheet.width - 56
            ProminentButton {
                objectName: "rollbackConfirmButton"
                tint: Theme.orange
                text: sheet.t("Restaurer", "Restore")
                enabled: sheet.state.canConfirmRollback
                onClicked: sheet.state.confirmRollback()
            }
            GlassButton {
                objectName: "rollbackCancelButton"
                text: sheet.t("Annuler", "Cancel")
                onClicked: sheet.state.dismissRollbackConfirm()
            }
        }
    }
}
