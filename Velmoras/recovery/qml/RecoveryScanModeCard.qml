import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// One scan mode of the preparation sheet: symbol, title and subtitle; mint with a check mark
// while selected.
AbstractButton {
    id: card
    property string symbol: ""
    property string title: ""
    property string subtitle: ""
    property bool selected: false
    leftPadding: 12; rightPadding: 12; topPadding: 8; bottomPadding: 8
    contentItem: RowLayout {
        spacing: 8
        SymbolIcon { name: card.symbol; size: 16; color: card.selected ? Theme.mint : Theme.withOpacity(Theme.white, 0.5) }
        Column {
            Layout.fillWidth: true
            spacing: 1
            Text {
                objectName: "modeTitle"
                text: card.title
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: card.selected ? Theme.mint : Theme.withOpacity(Theme.white, 0.8)
            }
            Text {
                objectName: "modeSubtitle"
                width: parent.width
                elide: Text.ElideRight
                text: card.subtitle
                font.pixelSize: 10
                color: Theme.withOpacity(Theme.white, card.selected ? 0.72 : 0.4)
            }
        }
        SymbolIcon { visible: card.selected; name: "checkmark.circle.fill"; size: 13; color: Theme.mint }
    }
    background: Rectangle {
        radius: 8
        color: card.selected ? Theme.withOpacity(Theme.mint, 0.12) : Theme.withOpacity(Theme.white, 0.05)
        border.width: 1
        border.color: card.selected ? Theme.withOpacity(Theme.mint, 0.4) : Theme.withOpacity(Theme.white, 0.1)
    }
}
