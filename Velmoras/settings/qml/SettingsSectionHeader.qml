import QtQuick
import Velmoras.Kit

// The header of a settings-sheet section: its symbol at 12 points semibold in the section's
// tint, then the title at 13 points semibold in white.
Row {
    id: header
    property string symbol: ""
    property color tint: Theme.white
    property string title: ""

    spacing: 7
    SymbolIcon {
        objectName: "sectionSymbol"
        anchors.verticalCenter: parent.verticalCenter
        name: header.symbol
        size: 12
        color: header.tint
    }
    Text {
        objectName: "sectionTitle"
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.white
    }
}
