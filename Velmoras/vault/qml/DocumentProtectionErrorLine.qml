import QtQuick
import Velmoras.Kit

// The vault's red error line; takes no space while there is no message.
Rectangle {
    id: line
    property string message: ""
    property real maximumWidth: 600
    property bool showSymbol: false
    property color tint: Theme.red
    property string symbol: "exclamationmark.triangle.fill"
    visible: message.length > 0
    width: visible ? Math.min(maximumWidth, content.implicitWidth + 20) : 0
    height: visible ? content.implicitHeight + 16 : 0
    radius: 10
    color: Theme.withOpacity(line.tint, 0.10)
    Row {
        id: content
        x: 10; y: 8
        spacing: 8
        SymbolIcon { visible: line.showSymbol; name: line.symbol; size: 12; color: line.tint }
        Text {
            objectName: "errorText"
            width: Math.min(implicitWidth, line.maximumWidth - 20 - (line.showSymbol ? 20 : 0))
            wrapMode: Text.WordWrap
            text: line.message
            font.pixelSize: 12; font.weight: Font.Medium
            color: line.tint
        }
    }
}
