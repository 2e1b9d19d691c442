import QtQuick
import QtQuick.Shapes

// A 15 pt spinner: a turning gradient arc around a breathing dot.
Item {
    id: spinner
    property color color: Theme.accent
    implicitWidth: 15
    implicitHeight: 15
    width: 15
    height: 15

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1.6
        border.color: Theme.withOpacity(spinner.color, 0.18)
    }
    Shape {
        id: arc
        anchors.fill: parent
        ShapePath {
            strokeWidth: 2
            capStyle: ShapePath.RoundCap
            fillColor: "transparent"
            strokeColor: spinner.color
            PathAngleArc {
                centerX: 7.5; centerY: 7.5; radiusX: 6.5; radiusY: 6.5
                startAngle: -90 + 0.12 * 360
                sweepAngle: (0.84 - 0.12) * 360
            }
        }
        RotationAnimation on rotation { from: 0; to: 360; duration: 900; loops: Animation.Infinite; running: spinner.visible }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 3.8; height: 3.8; radius: 1.9
        color: Theme.withOpacity(spinner.color, 0.22)
        SequentialAnimation on scale {
            loops: Animation.Infinite
            running: spinner.visible
            NumberAnimation { from: 0.7; to: 1; duration: 750; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1; to: 0.7; duration: 750; easing.type: Easing.InOutQuad }
        }
    }
}
