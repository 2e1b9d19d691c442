import QtQuick
import Velmoras.Ui
import QtQuick.Controls.Basic
import Velmoras.Kit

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
            spacing: 14
            // The tinted badge of the destructive confirmations.
            Rectangle {
                width: 52; height: 52; radius: 14
                color: Theme.withOpacity(Theme.red, 0.15)
                anchors.verticalCenter: parent.verticalCenter
                SymbolIcon { anchors.centerIn: parent; name: "flame.fill"; fallback: "exclamationmark.triangle.fill"; size: 24; color: Theme.red }
            }
            Column {
                spacing: 4
                width: sheet.width - 56 - 66
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    objectName: "aggressiveTitle"
                    text: sheet.view.french ? "Validation forte requise" : "Strong confirmation required"
                    font.pixelSize: 18; font.bold: true; color: Theme.textPrimary
                }
                Text {
                    objectName: "aggressiveActionTitle"
                    visible: sheet.view.hasPendingAction
                    width: parent.width
                    text: sheet.view.pendingActionTitle
                    font.pixelSize: 13; color: Theme.textSecondary
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
        Rectangle {
            objectName: "aggressiveSubtitleBox"
            visible: sheet.view.hasPendingAction
            width: sheet.width - 56
            height: subtitleText.implicitHeight + 24
            radius: 8
            color: Theme.withOpacity(Theme.textSecondary, 0.08)
            Text {
                id: subtitleText
                x: 12; y: 12
                width: parent.width - 24
                text: sheet.view.pendingActionSubtitle
                font.pixelSize: 13; color: Theme.textSecondary
                wrapMode: Text.WordWrap
            }
        }
        Rectangle { width: sheet.width - 56; height: 1; color: Theme.sheetOutline }
        Column {
            spacing: 10
            width: sheet.width - 56
            CheckBox {
                objectName: "ackRisk"
                width: parent.width
                checked: sheet.view.aggressiveAckRisk
                onToggled: sheet.view.aggressiveAckRisk = checked
                text: sheet.view.french ? "Je comprends que cette action peut supprimer des données ou modifier le système."
                                        : "I understand this action can delete data or modify the system."
            }
            CheckBox {
                objectName: "ackBackup"
                width: parent.width
                checked: sheet.view.aggressiveAckBackup
                onToggled: sheet.view.aggressiveAckBackup = checked
                text: PlatformWords.macOS
                      ? (sheet.view.french ? "J'ai effectué une sauvegarde récente (Time Machine / clone)."
                                           : "I made a recent backup (Time Machine / clone).")
                      : (sheet.view.french ? "J'ai effectué une sauvegarde récente." : "I made a recent backup.")
            }
        }
        Column {
            spacing: 6
            Text {
                objectName: "aggressiveCaption"
                textFormat: Text.StyledText
                text: (sheet.view.french ? "Tape " : "Type ") + "<b>" + sheet.view.aggressiveTriggerWord + "</b>"
                      + (sheet.view.french ? " pour confirmer" : " to confirm")
                font.pixelSize: 11; color: Theme.textSecondary
            }
            TextField {
                id: tokenField
                objectName: "tokenField"
                width: sheet.width - 56
                text: sheet.view.aggressiveToken
                onTextEdited: sheet.view.aggressiveToken = text
                placeholderText: "Confirmation"
                font.pixelSize: 13; font.family: Theme.monoFamily
            }
        }
        Item {
            width: sheet.width - 56
            height: runButton.implicitHeight
            Row {
                anchors.right: parent.right
                spacing: 10
                GlassButton {
                    objectName: "aggressiveCancel"
                    text: sheet.view.french ? "Annuler" : "Cancel"
                    onClicked: sheet.view.dismissAggressive()
                }
                ProminentButton {
                    id: runButton
                    objectName: "aggressiveRun"
                    destructive: true
                    enabled: sheet.view.aggressiveRunEnabled
                    text: sheet.view.french ? "Exécuter maintenant" : "Run now"
                    onClicked: sheet.view.runAggressive()
                }
            }
        }
    }
}
