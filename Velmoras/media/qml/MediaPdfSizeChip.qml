import QtQuick
import Velmoras.Kit

// One size chip of the PDF merge card: its text in the chip colour on a faint fill of it.
Rectangle {
    id: chip
    property string text: ""
    property color tone: Theme.green
    property real fillOpacity: 0.12
    implicitWidth: label.implicitWidth + 18
    implicitHeight: label.implicitHeight + 10
    radius: 7
    color: Theme.withOpacity(tone, fillOpacity)
    Text {
        id: label
        objectName: chip.objectName + "Text"
        anchors.centerIn: parent
        text: chip.text
        color: chip.tone
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
}
