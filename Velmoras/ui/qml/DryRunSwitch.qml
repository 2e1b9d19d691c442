import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The mode switch: Simulation (dry run, commands only logged) or Live.
AbstractButton {
    id: control
    required property var view
    readonly property var vm: view.vm
    readonly property bool simulation: vm ? vm.general.dryRun : false

    objectName: "dryRunSwitch"
    hoverEnabled: true
    leftPadding: 8; rightPadding: 8; topPadding: 4; bottomPadding: 4
    onClicked: view.toggleDryRun()

    readonly property string helpText: simulation
        ? (view.french ? "Mode Simulation — cliquer pour activer Live (exécution réelle)" : "Dry Run mode — click to switch to Live (real execution)")
        : (view.french ? "Mode Live actif — cliquer pour revenir en Simulation" : "Live mode active — click to return to Dry Run")
    VLToolTip {
        objectName: "helpTag"
        visible: control.hovered
        text: control.helpText
    }

    background: Rectangle { radius: 8; color: Theme.modeSwitchFill }
    contentItem: Row {
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 28; height: 16; radius: 8
            color: control.simulation ? Theme.withOpacity(Theme.textSecondary, 0.25) : Theme.withOpacity(Theme.green, 0.25)
            Rectangle {
                objectName: "knob"
                anchors.verticalCenter: parent.verticalCenter
                x: control.simulation ? 2 : parent.width - width - 2
                width: 12; height: 12; radius: 6
                color: control.simulation ? Theme.textSecondary : Theme.green
                Behavior on x { SpringAnimation { spring: 4; damping: 0.35; epsilon: 0.01 } }
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "modeText"
                text: control.simulation ? (control.view.french ? "Simulation" : "Dry Run") : "Live"
                font.pixelSize: 12; font.weight: Font.DemiBold
                color: control.simulation ? Theme.modeSwitchSimulationText : Theme.green
            }
            Text {
                objectName: "effectText"
                text: control.simulation ? (control.view.french ? "Aucune modif" : "No changes") : "Active"
                font.pixelSize: 9
                color: control.simulation ? Theme.modeSwitchSimulationDetail : Theme.withOpacity(Theme.green, 0.8)
            }
        }
    }
}
