import QtQuick
import Velmoras.Kit

// A capsule badge: its text in the badge colour on the same colour, faint.
Rectangle {
    id: badge
    property string text: ""
    property color tint: Theme.white
    property real fillOpacity: 0.18
    property int fontSize: 11
    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: Theme.withOpacity(tint, fillOpacity)
    Text {
        id: label
        objectName: badge.objectName + "Text"
        anchors.centerIn: parent
        text: badge.text
        color: badge.tint
        font.pixelSize: badge.fontSize
        font.bold: true
    }
}
