import QtQuick
import Velmoras.Kit

// The pulsing green mark of an open application.
Item {
    id: led
    property real size: 7
    property real stroke: 0.8
    implicitWidth: size
    implicitHeight: size
    Rectangle {
        id: dot
        anchors.centerIn: parent
        width: led.size; height: led.size; radius: led.size / 2
        color: Theme.green
        border.width: led.stroke
        border.color: Theme.uninstallLedStroke
        SequentialAnimation on scale {
            loops: Animation.Infinite
            NumberAnimation { from: 0.88; to: 1.23; duration: 880; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1.23; to: 0.88; duration: 880; easing.type: Easing.InOutQuad }
        }
        SequentialAnimation on opacity {
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.72; duration: 880; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 0.72; to: 1; duration: 880; easing.type: Easing.InOutQuad }
        }
    }
}
