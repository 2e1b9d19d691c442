import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// A line of explanation: an information symbol, the text, then space.
RowLayout {
    id: note
    property string text: ""
    property string symbol: "info.circle"
    spacing: 6
    SymbolIcon { name: note.symbol; fallback: "info.circle.fill"; size: 12; color: Theme.textSecondary }
    Text {
        objectName: note.objectName + "Text"
        Layout.fillWidth: true
        text: note.text
        color: Theme.textSecondary
        font.pixelSize: 11
        elide: Text.ElideRight
    }
}
