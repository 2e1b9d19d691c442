import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// A determinate progress bar: a white track and a capsule filled with the accent's gradient.
ProgressBar {
    id: control

    property color accent: Theme.accent
    property real barHeight: 5
    // The drawn fraction: 0 when indeterminate or not above 0, at most 1.
    readonly property real fraction: (control.indeterminate || !(control.position > 0)) ? 0 : Math.min(1, control.position)
    readonly property var stops: Theme.accentGradientStops(control.accent)

    implicitWidth: 200
    implicitHeight: barHeight
    padding: 0

    background: Rectangle {
        objectName: "track"
        implicitHeight: control.barHeight
        radius: height / 2
        color: Theme.progressTrack
    }

    contentItem: Item {
        implicitHeight: control.barHeight
        clip: true

        Rectangle {
            objectName: "fill"
            width: Math.max(0, parent.width * control.fraction)
            height: parent.height
            radius: height / 2
            visible: width > 0
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: control.stops[0].position; color: control.stops[0].color }
                GradientStop { position: control.stops[1].position; color: control.stops[1].color }
                GradientStop { position: control.stops[2].position; color: control.stops[2].color }
                GradientStop { position: control.stops[3].position; color: control.stops[3].color }
                GradientStop { position: control.stops[4].position; color: control.stops[4].color }
            }
        }
    }
}
