import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// A cleaning run that stopped before its end left items in the Trash that it would have emptied:
// what it freed, what waits in the Trash, and the choice to finish it or leave them there.
Item {
    id: card
    required property var tabState
    readonly property bool fr: tabState.french
    readonly property bool busy: tabState.interruptedCleaningBusy

    objectName: "interruptedCleaningCard"
    implicitHeight: content.implicitHeight + 28

    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }

    Column {
        id: content
        x: 16; y: 14
        width: parent.width - 32
        spacing: 10

        Row {
            spacing: 8
            SymbolIcon { name: "exclamationmark.triangle.fill"; size: 14; color: Theme.orange; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "interruptedCleaningTitle"
                text: card.fr ? "Nettoyage interrompu" : "Interrupted cleaning"
                font.pixelSize: 14
                font.bold: true
                color: Theme.textPrimary
            }
        }
        Text {
            objectName: "interruptedCleaningText"
            width: parent.width
            wrapMode: Text.WordWrap
            text: card.tabState.interruptedCleaningText
            font.pixelSize: 12
            color: Theme.textSecondary
        }
        Row {
            spacing: 10
            GlassButton {
                objectName: "leaveInterruptedCleaningButton"
                enabled: !card.busy
                text: card.fr ? "Laisser dans la corbeille" : "Leave in the Trash"
                onClicked: card.tabState.leaveInterruptedCleaning()
            }
            ProminentButton {
                objectName: "finishInterruptedCleaningButton"
                enabled: !card.busy
                tint: Theme.orange
                iconName: "trash.fill"
                text: card.fr ? "Terminer le nettoyage" : "Finish cleaning"
                onClicked: card.tabState.finishInterruptedCleaning()
            }
            BusyIndicator {
                visible: card.busy
                running: visible
                width: 16; height: 16
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
