import QtQuick
import Velmoras.Kit

// One residual path of the selected application: tick, kind tile, path, badge; a tap on the
// row or the tick toggles its selection.
Item {
    id: row
    required property int index
    required property string path
    required property bool selected
    required property bool exists
    required property string kindSymbol
    required property string kindColor
    required property string badge
    signal toggled()

    objectName: "residualRow_" + index
    height: 30

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: row.index % 2 === 0 ? Theme.rowFillEven : Theme.rowFillOdd
        border.width: row.selected ? 1 : 0.8
        border.color: Theme.withOpacity(Theme.white, row.selected ? Theme.rowSelectedStrokeOpacity : Theme.rowStrokeOpacity)
        Rectangle { anchors.fill: parent; radius: 6; color: row.selected ? Theme.withOpacity(Theme.purple, 0.09) : "transparent" }
    }
    MouseArea { anchors.fill: parent; onClicked: row.toggled() }
    Row {
        x: 8
        width: parent.width - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Item {
            objectName: "residualTick"
            width: 14; height: 14
            anchors.verticalCenter: parent.verticalCenter
            SymbolIcon {
                anchors.centerIn: parent
                name: row.selected ? "checkmark.square.fill" : "square"
                size: 14
                color: row.selected ? Theme.purple : Theme.textSecondary
            }
            MouseArea { anchors.fill: parent; onClicked: row.toggled() }
        }
        ResidualIconTile {
            width: 14; height: 20
            anchors.verticalCenter: parent.verticalCenter
            path: row.path
            symbol: row.kindSymbol
            tint: row.kindColor === "purple" ? Theme.purple : Theme.textSecondary
        }
        Text {
            objectName: "residualPath"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 14 - 14 - 24 - (badgeBox.visible ? badgeBox.width + 8 : 0)
            text: row.path
            elide: Text.ElideMiddle
            font.pixelSize: 11; font.family: "monospace"
            color: row.exists ? Theme.textPrimary : Theme.textTertiary
        }
        Rectangle {
            id: badgeBox
            objectName: "residualBadge"
            visible: row.badge.length > 0
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool bundle: row.badge === "bundle"
            width: badgeText.implicitWidth + 10; height: badgeText.implicitHeight + 4
            radius: height / 2
            color: bundle ? Theme.withOpacity(Theme.purple, 0.08) : Theme.withOpacity(Theme.textSecondary, 0.08)
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: row.badge
                font.pixelSize: 9
                color: badgeBox.bundle ? Theme.withOpacity(Theme.purple, 0.8) : Theme.textTertiary
            }
        }
    }
}
