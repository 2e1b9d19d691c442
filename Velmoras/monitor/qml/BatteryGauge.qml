import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// A battery-shaped gauge: the body filled to the fraction with the colour's gradient, three
// separators, the outline, the text, and the terminal tip.
RowLayout {
    id: gauge
    property color tint: Theme.green
    property string text: ""
    property real fraction: 0
    readonly property var stops: Theme.accentGradientStops(tint)
    spacing: 4
    Item {
        id: body
        Layout.fillWidth: true
        implicitHeight: 24
        readonly property real w: Math.max(0, width - 2)
        Rectangle { anchors.fill: parent; radius: 6; color: Theme.withOpacity(Theme.white, 0.08) }
        Rectangle {
            objectName: "gaugeFill"
            x: 2; y: 2
            height: parent.height - 4
            width: gauge.fraction <= 0 ? 0 : Math.max(3, Math.max(0, body.w - 4) * gauge.fraction)
            visible: width > 0
            radius: 4.5
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: gauge.stops[0].position; color: gauge.stops[0].color }
                GradientStop { position: gauge.stops[2].position; color: gauge.stops[2].color }
                GradientStop { position: gauge.stops[4].position; color: gauge.stops[4].color }
            }
        }
        Row {
            anchors.centerIn: parent
            spacing: Math.max(body.w * 0.0625, 8)
            Repeater { model: 3; Rectangle { width: 1; height: body.height; color: Theme.withOpacity(Theme.white, 0.06) } }
        }
        Rectangle { anchors.fill: parent; radius: 6; color: "transparent"; border.width: 1; border.color: Theme.withOpacity(Theme.white, 0.24) }
        Text {
            objectName: gauge.objectName + "Text"
            anchors.centerIn: parent
            text: gauge.text
            font.pixelSize: 10; font.bold: true
            color: gauge.fraction > 0.38 ? Theme.withOpacity(Theme.black, 0.72) : Theme.withOpacity(Theme.white, 0.86)
        }
    }
    Rectangle { implicitWidth: 6; implicitHeight: 12; radius: 2.2; color: Theme.withOpacity(Theme.white, 0.34) }
}
