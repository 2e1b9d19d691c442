import QtQuick
import QtQuick.Controls.Basic

// Confirmation of an aggressive action: two acknowledgements and the typed word. Every way
// of closing resets them and drops the pending action.
VLSheet {
    initialFocusItem: tokenField
    id: sheet
    required property var view

    objectName: "aggressiveConfirmSheet"
    width: 540
    onClosed: if (view.showAggressiveConfirm) view.dismissAggressive()

    contentItem: Column {
        padding: 28
        spacing: 20
        width: sheet.width
        Row {
            spacing: 10
            SymbolIcon { name: "exclamationmark.triangle.fill"; size: 22; color: Theme.red }
            Text {
                text: sheet.view.french ? "Action agressive" : "Aggressive action"
                font.pixelSize: 18; font.bold: true; color: Theme.textPrimary
            }
        }
        Text {
            width: sheet.width - 56
            wrapMode: Text.WordWrap
            text: sheet.view.pendingActionTitle
            font.pixelSize: 13; color: Theme.sheetBodyText
        }
        CheckBox {
            objectName: "ackRisk"
            checked: sheet.view.aggressiveAckRisk
            onToggled: sheet.view.aggressiveAckRisk = checked
            text: sheet.view.french ? "Je comprends les risques de cette action" : "I understand the risks of this action"
        }
        CheckBox {
            objectName: "ackBackup"
            checked: sheet.view.aggressiveAckBackup
            onToggled: sheet.view.aggressiveAckBackup = checked
            text: sheet.view.french ? "J'ai une sauvegarde récente" : "I have a recent backup"
        }
        TextField {
            id: tokenField
            objectName: "tokenField"
            width: sheet.width - 56
            text: sheet.view.aggressiveToken
            onTextEdited: sheet.view.aggressiveToken = text
            placeholderText: (sheet.view.french ? "Tapez " : "Type ") + sheet.view.aggressiveTriggerWord
        }
        Row {
            spacing: 10
            GlassButton {
                objectName: "aggressiveCancel"
                text: sheet.view.french ? "Annuler" : "Cancel"
                onClicked: sheet.view.dismissAggressive()
            }
            ProminentButton {
                objectName: "aggressiveRun"
                destructive: true
                enabled: sheet.view.aggressiveRunEnabled
                text: sheet.view.french ? "Exécuter" : "Run"
                onClicked: sheet.view.runAggressive()
            }
        }
    }
}
