import QtQuick

// Determinate 4 pt bar: glides to `fraction` (clamped to 0...1) in 0.4 s.
Item {
    id: bar
    property real fraction: 0
    property color color: ShellPalette.accent
    property real animatedFraction: 0
    readonly property real clampedFraction: Math.max(0, Math.min(1, fraction))

    implicitHeight: 4
    height: 4

    Rectangle {
        anchors.fill: parent
        radius: 2
        color: Qt.rgba(bar.color.r, bar.color.g, bar.color.b, 0.12)
    }
    Rectangle {
        objectName: "fill"
        height: 4
        radius: 2
        width: Math.max(0, bar.width) * Math.max(0, Math.min(1, bar.animatedFraction))
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.lighter(bar.color, 1.25) }
            GradientStop { position: 1; color: bar.color }
        }
    }
    Behavior on animatedFraction { NumberAnimation { duration: 400; easing.type: Easing.OutQuad } }
    Component.onCompleted: animatedFraction = Qt.binding(function() { return bar.clampedFraction; })
}
