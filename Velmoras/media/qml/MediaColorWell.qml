import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// A colour well: the colour it holds, 44 x 24; a click asks for another.
AbstractButton {
    id: well
    property color value: Theme.white
    implicitWidth: 44
    implicitHeight: 24
    opacity: enabled ? 1 : 0.45
    background: Rectangle {
        radius: 5
        color: Theme.withOpacity(Theme.white, 0.06)
        border.color: Theme.withOpacity(Theme.white, 0.2)
        Rectangle {
            anchors.fill: parent; anchors.margins: 3
            radius: 3
            color: well.value
        }
    }
}
