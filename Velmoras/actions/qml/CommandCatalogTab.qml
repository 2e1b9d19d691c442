import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit
import Velmoras.Actions

// The read-only macOS command catalogue: header with the count, three counters and a five-column
// table whose examples the user can select and copy. It runs nothing.
Item {
    id: tab
    required property var view
    readonly property var vm: view.vm

    objectName: "commandCatalogTab"

    CommandCatalogTableModel {
        id: table
        catalog: tab.vm ? tab.vm.catalog : null
        languageCode: tab.vm ? tab.vm.language.languageCode : "en"
    }

    // Column widths: minimum and ideal of each fixed column; the description takes the rest.
    readonly property real tableWidth: width - 40
    readonly property real commandWidth: Math.max(180, Math.min(240, tableWidth * 0.22))
    readonly property real exampleWidth: Math.max(200, Math.min(260, tableWidth * 0.24))
    readonly property real categoryWidth: Math.max(100, Math.min(130, tableWidth * 0.13))
    readonly property real riskWidth: Math.max(70, Math.min(80, tableWidth * 0.08))

    component StatChip: Rectangle {
        property string label
        property string value
        property color accent
        width: chipColumn.implicitWidth + 20
        height: chipColumn.implicitHeight + 14
        radius: 9
        color: Theme.withOpacity(accent, 0.12)
        Column {
            id: chipColumn
            x: 10; y: 7
            spacing: 2
            Text { text: label; font.pixelSize: 10; font.weight: Font.Medium; color: Theme.withOpacity(Theme.white, 0.65) }
            Text { objectName: "chipValue"; text: value; font.pixelSize: 14; font.bold: true; color: accent }
        }
    }

    Column {
        anchors.fill: parent
        Row {
            x: 20
            height: 72
            spacing: 14
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 44; height: 44; radius: 12
                color: Theme.withOpacity(Theme.cyan, 0.15)
                SymbolIcon { anchors.centerIn: parent; name: "terminal.fill"; size: 20; color: Theme.cyan }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Text {
                    objectName: "catalogTitle"
                    text: tab.view.french ? "Catalogue de commandes macOS" : "macOS command catalog"
                    font.pixelSize: 18; font.bold: true; color: Theme.textPrimary
                }
                Text {
                    objectName: "catalogHeaderLine"
                    text: table.headerLine
                    font.pixelSize: 12; color: Theme.textSecondary
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.withOpacity(Theme.white, 0.08) }
        Item { width: 1; height: 14 }
        Row {
            x: 20
            spacing: 10
            StatChip { objectName: "chipCommands"; label: tab.view.french ? "Commandes" : "Commands"; value: String(table.total); accent: Theme.cyan }
            StatChip { objectName: "chipSafe"; label: tab.view.french ? "Sûres" : "Safe"; value: String(table.safeCount); accent: Theme.green }
            StatChip { objectName: "chipAdvanced"; label: tab.view.french ? "Avancées" : "Advanced"; value: String(table.advancedCount); accent: Theme.orange }
        }
        Item { width: 1; height: 12 }
        Rectangle {
            x: 20
            width: tab.tableWidth
            height: parent.height - y - 14
            radius: 12
            clip: true
            color: Theme.withOpacity(Theme.white, 0.03)
            // Column titles.
            Row {
                id: headerRow
                x: 10
                height: 28
                spacing: 0
                Repeater {
                    model: [
                        { w: tab.commandWidth, fr: "Commande", en: "Command" },
                        { w: tab.exampleWidth, fr: "Exemple", en: "Example" },
                        { w: tab.categoryWidth, fr: "Catégorie", en: "Category" },
                        { w: tab.riskWidth, fr: "Risque", en: "Risk" },
                        { w: tab.tableWidth - 20 - tab.commandWidth - tab.exampleWidth - tab.categoryWidth - tab.riskWidth, fr: "Description", en: "Description" }
                    ]
                    delegate: Text {
                        required property var modelData
                        width: modelData.w
                        height: 28
                        verticalAlignment: Text.AlignVCenter
                        text: tab.view.french ? modelData.fr : modelData.en
                        font.pixelSize: 11; font.weight: Font.DemiBold
                        color: Theme.textSecondary
                    }
                }
            }
            Rectangle { y: headerRow.height; width: parent.width; height: 1; color: Theme.withOpacity(Theme.white, 0.06) }
            ListView {
                id: rows
                objectName: "catalogTable"
                y: headerRow.height + 1
                width: parent.width
                height: parent.height - y
                clip: true
                model: table
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property string command
                    required property string example
                    required property string description
                    required property string categoryIcon
                    required property string categoryColor
                    required property string categoryTitle
                    required property string riskLabel
                    required property string riskSymbol
                    required property string riskColor
                    width: ListView.view ? ListView.view.width : 0
                    height: Math.max(30, descriptionText.implicitHeight + 12, exampleText.implicitHeight + 12)
                    color: index % 2 === 0 ? "transparent" : Theme.withOpacity(Theme.white, 0.02)
                    Row {
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            width: tab.commandWidth
                            spacing: 6
                            SymbolIcon { width: 14; name: row.categoryIcon; size: 13; color: row.categoryColor; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                width: tab.commandWidth - 26
                                text: row.command
                                font.pixelSize: 13; font.weight: Font.Medium; font.family: Theme.monoFamily
                                color: Theme.textPrimary
                                elide: Text.ElideRight
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        TextEdit {
                            id: exampleText
                            objectName: "exampleText"
                            width: tab.exampleWidth - 8
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            text: row.example
                            font.pixelSize: 11; font.family: Theme.monoFamily
                            color: Theme.textSecondary
                            selectionColor: Theme.withOpacity(Theme.accent, 0.5)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Item { width: 8; height: 1 }
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            width: tab.categoryWidth
                            spacing: 4
                            SymbolIcon { name: row.categoryIcon; size: 11; color: row.categoryColor; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                width: tab.categoryWidth - 20
                                text: row.categoryTitle
                                font.pixelSize: 11; color: row.categoryColor
                                elide: Text.ElideRight
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            width: tab.riskWidth
                            spacing: 4
                            SymbolIcon { name: row.riskSymbol; fallback: "exclamationmark.circle"; size: 11; color: Theme[row.riskColor]; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                objectName: "riskText"
                                text: row.riskLabel
                                font.pixelSize: 11; font.weight: Font.DemiBold
                                color: Theme[row.riskColor]
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        Text {
                            id: descriptionText
                            width: tab.tableWidth - 20 - tab.commandWidth - tab.exampleWidth - tab.categoryWidth - tab.riskWidth
                            text: row.description
                            font.pixelSize: 12; color: Theme.textSecondary
                            wrapMode: Text.WordWrap
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }
}
