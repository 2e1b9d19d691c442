import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// One kind chip: symbol, title and count; mint while selected.
AbstractButton {
    id: chip
    required property var chipData
    signal chosen(string raw)
    readonly property bool selected: chipData.selected
    objectName: "recoveryChip_" + chipData.raw
    leftPadding: 10; rightPadding: 10; topPadding: 6; bottomPadding: 6
    onClicked: chip.chosen(chipData.raw)
    contentItem: Row {
        spacing: 6
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.chipData.symbol
            size: 11
            color: chip.selected ? Theme.mint : Theme.withOpacity(Theme.white, 0.78)
        }
        Text {
            objectName: "chipTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.chipData.title
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: chip.selected ? Theme.mint : Theme.withOpacity(Theme.white, 0.78)
        }
        Text {
            objectName: "chipCount"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.chipData.count
            font.pixelSize: 10
            font.bold: true
            font.family: "monospace"
            color: chip.selected ? Theme.withOpacity(Theme.white, 0.92) : Theme.textSecondary
        }
    }
    background: Rectangle {
        radius: 9
        color: chip.selected ? Theme.withOpacity(Theme.mint, 0.20) : Theme.withOpacity(Theme.white, 0.06)
        border.width: 1
        border.color: chip.selected ? Theme.withOpacity(Theme.mint, 0.45) : Theme.withOpacity(Theme.white, 0.10)
    }
}
