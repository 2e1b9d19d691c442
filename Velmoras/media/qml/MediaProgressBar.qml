import QtQuick
import Velmoras.Kit

// A 6-point bar: a faint track and a gradient fill of the accent colour, its width the fraction
// (held to 0...1, not-a-number as 0), animated.
Item {
    id: bar
    property real fraction: 0
    property color accent: Theme.mediaAccent
    property real trackOpacity: 0.08
    readonly property real shown: isNaN(fraction) ? 0 : Math.max(0, Math.min(1, fraction))
    implicitHeight: 6
    Rectangle {
        anchors.fill: parent
        radius: 4
        color: Theme.withOpacity(Theme.white, bar.trackOpacity)
    }
    readonly property var stops: Theme.accentGradientStops(accent)
    Rectangle {
        objectName: bar.objectName + "Fill"
        height: parent.height
        width: parent.width * bar.shown
        radius: 4
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: bar.stops[0].position; color: bar.stops[0].color }
            GradientStop { position: bar.stops[1].position; color: bar.stops[1].color }
            GradientStop { position: bar.stops[2].position; color: bar.stops[2].color }
            GradientStop { position: bar.stops[3].position; color: bar.stops[3].color }
            GradientStop { position: bar.stops[4].position; color: bar.stops[4].color }
        }
        Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
    }
}
