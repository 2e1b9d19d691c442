import QtQuick

// Indeterminate 4 pt bar: a highlight sweeps left to right every 1.4 s.
Item {
    id: bar
    property color color: Theme.accent
    readonly property real highlightLength: Math.max(width * 0.4, 24)
    property real offset: -highlightLength

    implicitHeight: 4
    height: 4
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: 2
        color: Theme.withOpacity(bar.color, 0.12)
    }
    Rectangle {
        objectName: "highlight"
        x: bar.offset
        width: bar.highlightLength
        height: 4
        radius: 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.333; color: bar.color }
            GradientStop { position: 0.667; color: Theme.withOpacity(bar.color, 0.6) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    NumberAnimation on offset {
        id: sweep
        running: bar.visible && bar.width > 0
        from: -bar.highlightLength
        to: bar.width
        duration: 1400
        loops: Animation.Infinite
    }
}
