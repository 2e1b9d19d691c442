import QtQuick
import Velmoras.Kit

// A horizontal usage bar: a light track and a gradient fill as wide as the fraction (at least 4).
Item {
    id: bar
    property color accent: Theme.accent
    property real fraction: 0
    readonly property var stops: Theme.accentGradientStops(accent)

    objectName: "usageBar"
    implicitHeight: 5
    Rectangle { anchors.fill: parent; radius: height / 2; color: Theme.withOpacity(Theme.white, 0.12) }
    Rectangle {
        objectName: "usageFill"
        width: SmallViews.usageFillWidth(bar.width, bar.fraction)
        height: parent.height
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: bar.stops[0].position; color: bar.stops[0].color }
            GradientStop { position: bar.stops[1].position; color: bar.stops[1].color }
            GradientStop { position: bar.stops[2].position; color: bar.stops[2].color }
            GradientStop { position: bar.stops[3].position; color: bar.stops[3].color }
            GradientStop { position: bar.stops[4].position; color: bar.stops[4].color }
        }
    }
}
