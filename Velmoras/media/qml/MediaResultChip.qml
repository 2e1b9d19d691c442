import QtQuick
import Velmoras.Kit

// One count chip of a result card: the coloured symbol and its text on a faint fill of the colour.
Rectangle {
    id: chip
    property string symbol: ""
    property color tone: Theme.green
    property string text: ""
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: 6
    color: Theme.withOpacity(tone, 0.1)
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        SymbolIcon { name: chip.symbol; size: 11; color: chip.tone; anchors.verticalCenter: parent.verticalCenter }
        Text {
            objectName: chip.objectName + "Text"
            text: chip.text
            color: Theme.textPrimary
            font.pixelSize: 11
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
