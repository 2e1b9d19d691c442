import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// A running or finished vault operation over the whole tab, which it blocks until dismissed.
Item {
    id: overlay
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    readonly property bool completed: screen ? screen.operationCompleted : false
    readonly property bool succeeded: screen ? screen.operationSucceeded : false
    objectName: "documentProtectionOperationOverlay"
    visible: screen ? screen.operationShown : false

    Rectangle { anchors.fill: parent; color: Theme.withOpacity(Theme.black, 0.45) }
    // Clicks and wheel turns stop here.
    MouseArea { anchors.fill: parent; hoverEnabled: true; onWheel: function(wheel) { wheel.accepted = true } }

    Rectangle {
        anchors.centerIn: parent
        width: card.width + 36
        height: card.height + 36
        radius: 14
        color: Theme.vaultOperationCard
        Column {
            id: card
            x: 18; y: 18
            width: 320
            spacing: 12
            PulsingRing {
                visible: !overlay.completed
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.orange
                size: 36
                isAnimating: overlay.visible && !overlay.completed
            }
            SymbolIcon {
                visible: overlay.completed
                anchors.horizontalCenter: parent.horizontalCenter
                name: overlay.succeeded ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"
                size: 34
                color: overlay.succeeded ? Theme.green : Theme.orange
            }
            Text {
                objectName: "operationTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: overlay.screen ? overlay.screen.operationTitle : ""
                font.pixelSize: 15; font.bold: true
                color: Theme.textPrimary
            }
            Text {
                objectName: "operationStatus"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: overlay.screen ? overlay.screen.operationStatusText : ""
                font.pixelSize: 12
                color: Theme.textSecondary
            }
            // What stopped each failed item, under the summary.
            Text {
                objectName: "operationFailures"
                visible: text.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: overlay.screen ? overlay.screen.operationFailureText : ""
                font.pixelSize: 11
                color: Theme.orange
            }
            VLGradientLinearProgressStyle {
                visible: !overlay.completed
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300
                accent: Theme.orange
                barHeight: 5
                value: overlay.screen ? overlay.screen.operationFraction : 0
            }
            Rectangle {
                visible: overlay.completed
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300; height: 6
                radius: 3
                color: Theme.withOpacity(Theme.white, 0.14)
                Rectangle {
                    objectName: "finishedBar"
                    width: 300 * (overlay.screen ? overlay.screen.operationFraction : 0)
                    height: 6
                    radius: 3
                    color: Theme.withOpacity(overlay.succeeded ? Theme.green : Theme.orange, 0.9)
                }
            }
            Text {
                objectName: "operationCounter"
                anchors.horizontalCenter: parent.horizontalCenter
                text: overlay.screen ? overlay.screen.operationCounterText : ""
                font.pixelSize: 11; font.family: "monospace"
                color: Theme.textSecondary
            }
            ProminentButton {
                objectName: "operationCancelButton"
                visible: !overlay.completed && overlay.screen && overlay.screen.operationCanCancel
                anchors.horizontalCenter: parent.horizontalCenter
                bordered: true; tint: Theme.secondaryButtonTint
                iconName: "xmark"
                text: overlay.fr ? "Annuler" : "Cancel"
                onClicked: overlay.screen.cancelOperation()
            }
            ProminentButton {
                objectName: "operationDoneButton"
                visible: overlay.completed
                anchors.horizontalCenter: parent.horizontalCenter
                tint: overlay.succeeded ? Theme.green : Theme.orange
                iconName: "checkmark"
                text: overlay.fr ? "Terminé" : "Done"
                onClicked: overlay.screen.dismissOperation()
            }
        }
    }
}
