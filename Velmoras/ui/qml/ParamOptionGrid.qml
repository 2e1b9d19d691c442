import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// A two-column grid of choices; the chosen cell is the one whose value equals the text.
Grid {
    id: grid
    property var options: []
    property string value: ""
    property color accent: Theme.accent
    signal picked(string value)

    objectName: "paramOptionGrid"
    columns: 2
    columnSpacing: 8
    rowSpacing: 8
    readonly property real cellWidth: (width - columnSpacing) / 2

    Repeater {
        model: grid.options
        delegate: AbstractButton {
            id: cell
            required property var modelData
            readonly property bool chosen: modelData.value === grid.value
            objectName: "optionCell_" + modelData.value
            width: grid.cellWidth
            height: Math.max(34, cellRow.implicitHeight + 16)
            hoverEnabled: true
            background: Rectangle {
                radius: 8
                color: cell.chosen ? Theme.withOpacity(grid.accent, 0.16) : Theme.withOpacity(Theme.textSecondary, 0.08)
                border.width: 1
                border.color: cell.chosen ? Theme.withOpacity(grid.accent, 0.55) : Theme.withOpacity(Theme.textSecondary, 0.12)
            }
            contentItem: Item {
                Row {
                    id: cellRow
                    x: 10
                    width: parent.width - 20
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    SymbolIcon {
                        name: cell.chosen ? "checkmark.circle.fill" : "circle"
                        size: 13
                        color: cell.chosen ? grid.accent : Theme.withOpacity(Theme.textSecondary, 0.65)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        width: parent.width - 21
                        text: cell.modelData.label
                        font.pixelSize: 12; font.weight: Font.DemiBold
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        elide: Text.ElideRight
                        color: cell.chosen ? Theme.textPrimary : Theme.textSecondary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            VLToolTip { visible: cell.hovered; text: cell.modelData.label }
            onClicked: grid.picked(modelData.value)
        }
    }
}
