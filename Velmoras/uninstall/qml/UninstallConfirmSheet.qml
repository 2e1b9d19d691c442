import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit
import Velmoras.Uninstall

// Confirmation of an uninstall: the target, the count of ticked paths, one acknowledgement.
// Every way of closing clears the acknowledgement.
VLSheet {
    id: sheet
    required property UninstallTabState state
    property bool french: false
    function t(fr, en) { return sheet.french ? fr : en }

    objectName: "deepUninstallConfirmSheet"
    width: 520
    onClosed: state.dismissUninstallConfirm()

    contentItem: Column {
        padding: 28
        spacing: 20
        width: sheet.width
        Row {
            spacing: 14
            Rectangle {
                width: 52; height: 52; radius: 14
                color: Theme.withOpacity(Theme.red, 0.15)
                SymbolIcon { anchors.centerIn: parent; name: "trash.fill"; size: 24; color: Theme.red }
            }
            Column {
                spacing: 4
                anchors.verticalCenter: parent.verticalCenter
                Text { text: sheet.t("Confirmer la désinstallation", "Confirm uninstall"); font.pixelSize: 18; font.bold: true; color: Theme.textPrimary }
                Text {
                    objectName: "deepUninstallTarget"
                    text: sheet.t("Cible : ", "Target: ") + sheet.state.selectedName
                    font.pixelSize: 13; color: Theme.textSecondary
                }
            }
        }
        Rectangle {
            width: sheet.width - 56
            height: summary.implicitHeight + 24
            radius: 8
            color: Theme.withOpacity(Theme.textSecondary, 0.08)
            Text {
                id: summary
                objectName: "deepUninstallSummary"
                x: 12; y: 12
                width: parent.width - 24
                wrapMode: Text.WordWrap
                text: sheet.state.selectedCount + " " + sheet.t(
                          "élément(s) sélectionné(s) seront désinstallé(s) (Corbeille ou suppression définitive selon permissions).",
                          "selected item(s) will be uninstalled (Trash or permanent deletion depending on permissions).")
                      + (sheet.state.packageRemovalNote.length > 0 ? "\n" + sheet.state.packageRemovalNote : "")
                font.pixelSize: 13; color: Theme.textSecondary
            }
        }
        CheckBox {
            objectName: "deepUninstallAck"
            checked: sheet.state.deepAck
            onToggled: sheet.state.deepAck = checked
            text: sheet.t("Je confirme vouloir supprimer uniquement la sélection affichée.", "I confirm removing only the displayed selection.")
            contentItem: Text {
                leftPadding: parent.indicator.width + 6
                text: parent.text; font.pixelSize: 13; color: Theme.textPrimary
                verticalAlignment: Text.AlignVCenter
            }
        }
        Row {
            spacing: 10
            layoutDirection: Qt.RightToLeft
            width: sheet.width - 56
            ProminentButton {
                objectName: "deepUninstallConfirmButton"
                tint: Theme.red
                text: sheet.t("Désinstaller", "Uninstall")
                enabled: sheet.state.deepAck
                onClicked: sheet.state.confirmUninstall()
            }
            GlassButton {
                objectName: "deepUninstallCancelButton"
                text: sheet.t("Annuler", "Cancel")
                onClicked: sheet.state.dismissUninstallConfirm()
            }
        }
    }
}
