import QtQuick
import QtQuick.Shapes
import Velmoras.Kit

// A usage ring: a faint full circle, the used arc from the top clockwise in the ring gradient of
// the colour, and the truncated percentage in the middle.
Item {
    id: root
    property real fraction: 0
    property color tint: Theme.accent
    property string percentText: "0%"
    readonly property real shown: Math.max(0, Math.min(1, isFinite(fraction) ? fraction : 0))
    property real animated: shown
    Behavior on animated { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
    readonly property var ring: Theme.accentRingColors(tint)

    objectName: "diskUsageRing"
    implicitWidth: 58
    implicitHeight: 58

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: Theme.withOpacity(Theme.white, 0.1)
            strokeWidth: 8
            fillColor: "transparent"
            PathAngleArc { centerX: 29; centerY: 29; radiusX: 25; radiusY: 25; startAngle: 0; sweepAngle: 360 }
        }
        ShapePath {
            // The used part: a filled ring sector in the ring gradient, clockwise from the top.
            strokeColor: "transparent"
            fillGradient: ConicalGradient {
                centerX: 29; centerY: 29; angle: 90
                GradientStop { position: 0.0; color: root.ring[3] }
                GradientStop { position: 0.34; color: root.ring[2] }
                GradientStop { position: 0.67; color: root.ring[1] }
                GradientStop { position: 1.0; color: root.ring[0] }
            }
            PathAngleArc { centerX: 29; centerY: 29; radiusX: 29; radiusY: 29; startAngle: -90; sweepAngle: 360 * root.animated }
            PathAngleArc {
                moveToStart: false
                centerX: 29; centerY: 29; radiusX: 21; radiusY: 21
                startAngle: -90 + 360 * root.animated; sweepAngle: -360 * root.animated
            }
        }
    }
    // Round caps at both ends of the used arc.
    Rectangle {
        visible: root.animated > 0
        width: 8; height: 8; radius: 4
        color: root.ring[0]
        x: 29 - 4; y: 29 - 25 - 4
    }
    Rectangle {
        visible: root.animated > 0
        width: 8; height: 8; radius: 4
        readonly property real angle: (-90 + 360 * root.animated) * Math.PI / 180
        color: root.ring[Math.min(3, Math.floor(root.animated * 4))]
        x: 29 + 25 * Math.cos(angle) - 4; y: 29 + 25 * Math.sin(angle) - 4
    }
    Text {
        objectName: "diskUsagePercent"
        anchors.centerIn: parent
        text: root.percentText
        font.pixelSize: 12; font.bold: true
        color: Theme.textPrimary
    }
}
