import QtQuick

// Determinate 4 pt bar: glides to `fraction` (clamped to 0...1) in 0.4 s.
Item {
    id: bar
    property real fraction: 0
    property color color: Theme.accent
    property real animatedFraction: 0
    readonly property real clampedFraction: Math.max(0, Math.min(1, fraction))
    readonly property var fillStops: Theme.accentGradientStops(bar.color)

    implicitHeight: 4
    height: 4

    Rectangle {
        anchors.fill: parent
        radius: 2
        color: Theme.withOpacity(bar.color, 0.12)
    }
    Rectangle {
        objectName: "fill"
        height: 4
        radius: 2
        width: Math.max(0, bar.width) * Math.max(0, Math.min(1, bar.animatedFraction))
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: bar.fillStops[0].position; color: bar.fillStops[0].color }
            GradientStop { position: bar.fillStops[1].position; color: bar.fillStops[1].color }
            GradientStop { position: bar.fillStops[2].position; color: bar.fillStops[2].color }
            GradientStop { position: bar.fillStops[3].position; color: bar.fillStops[3].color }
            GradientStop { position: bar.fillStops[4].position; color: bar.fillStops[4].color }
        }
    }
    Behavior on animatedFraction { NumberAnimation { duration: 400; easing.type: Easing.OutQuad } }
    Component.onCompleted: animatedFraction = Qt.binding(function() { return bar.clampedFraction; })
}
