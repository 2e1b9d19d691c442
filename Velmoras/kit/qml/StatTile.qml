import QtQuick

// The header row of a usage card: symbol, title, and the value on the right.
Item {
    id: tile
    property string icon: ""
    property color accent: Theme.accent
    property string title: ""
    property string value: ""

    objectName: "statTile"
    implicitHeight: Math.max(titleText.implicitHeight, valueText.implicitHeight)
    SymbolIcon {
        id: symbol
        anchors.verticalCenter: parent.verticalCenter
        name: tile.icon
        size: 12
        color: tile.accent
    }
    Text {
        id: titleText
        x: symbol.width + 8
        anchors.verticalCenter: parent.verticalCenter
        text: tile.title
        font.pixelSize: 13; font.weight: Font.DemiBold
        color: Theme.white
    }
    Text {
        id: valueText
        objectName: "statValue"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: tile.value
        font.pixelSize: 16; font.bold: true
        color: Theme.white
    }
}
