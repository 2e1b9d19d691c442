import QtQuick
import QtQuick.Shapes
import Velmoras.Kit

// The animated picture of a running diagnosis: a breathing stethoscope in turning rings with
// three circling dots, in the category's colour. Frames are computed only while it is shown.
Item {
    id: root
    required property var screen
    property color tint: Theme.accent
    property real t: 0
    readonly property var frame: screen.emblemFrame(t)

    objectName: "diagnosisEmblem"
    implicitHeight: 210
    implicitWidth: 380

    FrameAnimation {
        objectName: "emblemFrames"
        running: root.visible
        onTriggered: root.t = Date.now() / 1000 - 978307200
    }

    Item {
        anchors.centerIn: parent
        width: 200; height: 200
        Rectangle {
            anchors.fill: parent
            radius: 100
            gradient: null
            color: "transparent"
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: "transparent"
                    fillGradient: RadialGradient {
                        centerX: 100; centerY: 100; centerRadius: 100
                        focalX: 100; focalY: 100
                        GradientStop { position: 0.14; color: Theme.withOpacity(root.tint, 0.2) }
                        GradientStop { position: 0.5; color: Theme.withOpacity(root.tint, 0.04) }
                        GradientStop { position: 1.0; color: "transparent" }
                    }
                    PathAngleArc { centerX: 100; centerY: 100; radiusX: 100; radiusY: 100; startAngle: 0; sweepAngle: 360 }
                }
            }
        }
        Rectangle {
            anchors.centerIn: parent
            width: 150; height: 150; radius: 75
            color: "transparent"
            border.width: 1; border.color: Theme.withOpacity(Theme.white, 0.08)
        }
        Rectangle {
            anchors.centerIn: parent
            width: 120; height: 120; radius: 60
            color: "transparent"
            border.width: 1; border.color: Theme.withOpacity(root.tint, 0.25)
            rotation: root.frame.rotation
        }
        Shape {
            anchors.centerIn: parent
            width: 90; height: 90
            rotation: -0.6 * root.frame.rotation
            ShapePath {
                strokeColor: Theme.withOpacity(root.tint, 0.15)
                strokeWidth: 1
                strokeStyle: ShapePath.DashLine
                dashPattern: [4, 4]
                fillColor: "transparent"
                PathAngleArc { centerX: 45; centerY: 45; radiusX: 44.5; radiusY: 44.5; startAngle: 0; sweepAngle: 360 }
            }
        }
        SymbolIcon {
            anchors.centerIn: parent
            name: "stethoscope"
            size: 42
            color: Qt.tint(root.tint, Theme.diagnosisEmblemLift)
            scale: root.frame.pulse
        }
        Rectangle {
            width: 7; height: 7; radius: 3.5
            color: root.tint
            x: 100 + root.frame.dot1x - 3.5; y: 100 + root.frame.dot1y - 3.5
        }
        Rectangle {
            width: 5; height: 5; radius: 2.5
            color: Theme.withOpacity(root.tint, 0.6)
            x: 100 + root.frame.dot2x - 2.5; y: 100 + root.frame.dot2y - 2.5
        }
        Rectangle {
            width: 4; height: 4; radius: 2
            color: Theme.withOpacity(Theme.white, 0.5)
            x: 100 + root.frame.dot3x - 2; y: 100 + root.frame.dot3y - 2
        }
    }
}
