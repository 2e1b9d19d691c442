import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The first result rows of a successful run inside its card, with the count of rows left out and
// the button that opens the full result sheet.
Column {
    id: summary
    required property var view
    property color accent: Theme.accent
    property var rows: []
    property string moreItemsText: ""
    signal viewRequested()

    objectName: "actionResultSummary"

    function rowAccent(name) { return name === "" ? Theme.textSecondary : (name === "secondary" ? Theme.textSecondary : Theme[name]) }

    Rectangle { x: 14; width: parent.width - 28; height: 1; color: Theme.withOpacity(Theme.white, 0.08) }
    Rectangle {
        width: parent.width
        height: body.implicitHeight + 20
        color: Theme.withOpacity(summary.accent, 0.04)
        Column {
            id: body
            x: 14; y: 10
            width: parent.width - 28
            spacing: 8
            Item {
                width: parent.width
                height: Math.max(headerText.implicitHeight, viewButton.implicitHeight)
                Text {
                    id: headerText
                    anchors.verticalCenter: parent.verticalCenter
                    text: summary.view.french ? "Résultat" : "Result"
                    font.pixelSize: 11; font.weight: Font.DemiBold
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 0.5
                    color: Theme.textSecondary
                }
                ProminentButton {
                    id: viewButton
                    objectName: "summaryViewButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    bordered: true
                    small: true
                    tint: summary.accent
                    text: summary.view.french ? "Voir" : "View"
                    onClicked: summary.viewRequested()
                }
            }
            Repeater {
                model: summary.rows
                delegate: Item {
                    id: rowItem
                    required property var modelData
                    required property int index
                    objectName: "summaryRow_" + index
                    readonly property string kind: modelData.kind
                    readonly property color tint: summary.rowAccent(modelData.accent)
                    width: body.width
                    height: kind === "nothing" ? 0 : (kind === "heading" ? headingRow.implicitHeight + 8 : valueRow.implicitHeight)
                    Row {
                        id: headingRow
                        visible: rowItem.kind === "heading"
                        y: 6
                        spacing: 6
                        SymbolIcon { name: rowItem.modelData.icon; fallback: "info.circle.fill"; size: 10; color: rowItem.tint; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            text: rowItem.modelData.label
                            font.pixelSize: 10; font.weight: Font.DemiBold
                            font.capitalization: Font.AllUppercase; font.letterSpacing: 0.5
                            color: rowItem.tint
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Rectangle {
                            width: Math.max(0, body.width - x); height: 1
                            color: Theme.withOpacity(Theme.textSecondary, 0.2)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Item {
                        id: valueRow
                        visible: rowItem.kind === "value"
                        width: parent.width
                        implicitHeight: Math.max(valueText.implicitHeight, 14)
                        readonly property bool hasLabel: rowItem.modelData.label.length > 0
                        SymbolIcon { width: 14; name: rowItem.modelData.icon; fallback: "info.circle.fill"; size: 11; color: rowItem.tint }
                        Text {
                            id: labelText
                            visible: valueRow.hasLabel
                            x: 22
                            width: Math.min(implicitWidth, parent.width * 0.45)
                            text: rowItem.modelData.label
                            font.pixelSize: 12
                            color: Theme.withOpacity(Theme.textPrimary, 0.75)
                            elide: Text.ElideRight
                        }
                        Text {
                            id: valueText
                            objectName: "summaryValue"
                            x: valueRow.hasLabel ? labelText.x + labelText.width + 4 : 22
                            width: parent.width - x
                            text: rowItem.modelData.value
                            horizontalAlignment: valueRow.hasLabel ? Text.AlignRight : Text.AlignLeft
                            font.pixelSize: 12
                            font.weight: valueRow.hasLabel ? Font.Medium : Font.Normal
                            color: rowItem.modelData.accent !== "" ? rowItem.tint
                                 : (rowItem.modelData.isWarning ? Theme.orange : Theme.textPrimary)
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
            }
            Text {
                objectName: "moreItems"
                visible: summary.moreItemsText.length > 0
                text: summary.moreItemsText
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
    }
}
