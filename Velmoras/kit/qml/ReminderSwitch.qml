import QtQuick
import QtQuick.Controls.Basic

// A small switch without a visible label that shows `on` and asks `toggledTo` for a change (the
// shown value always comes back from its owner).
Switch {
    id: toggle
    property bool on: false
    property color onTint: Theme.green
    signal toggledTo(bool wanted)

    checked: on
    padding: 0
    onToggled: {
        const wanted = checked
        checked = Qt.binding(function() { return toggle.on })
        toggledTo(wanted)
    }
    indicator: Rectangle {
        implicitWidth: 28; implicitHeight: 16
        radius: 8
        color: toggle.checked ? toggle.onTint : Theme.switchTrackOff
        Rectangle {
            x: toggle.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 12; height: 12; radius: 6
            color: Theme.switchKnob
            Behavior on x { NumberAnimation { duration: 160 } }
        }
    }
}
