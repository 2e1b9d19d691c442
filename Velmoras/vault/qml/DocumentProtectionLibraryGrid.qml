import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The library as tiles, grouped by folder (always open); a click on a tile adds or removes it.
Flickable {
    id: grid
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    objectName: "documentProtectionLibraryGrid"
    clip: true
    contentHeight: sections.height + 12
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: sections
        y: 6
        width: grid.width
        spacing: 14
        Repeater {
            model: grid.screen ? grid.screen.groups : []
            delegate: Column {
                id: section
                required property var modelData
                readonly property int columns: Math.max(1, Math.floor((width + 10) / (210 + 10)))
                readonly property real tileWidth: (width - (columns - 1) * 10) / columns
                objectName: "gridSection"
                width: sections.width
                spacing: 8
                Row {
                    spacing: 8
                    SymbolIcon { name: "folder.fill"; size: 12; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: section.modelData.directory; font.pixelSize: 11; font.family: "monospace"; color: Theme.textSecondary; elide: Text.ElideMiddle; width: section.width - 30 }
                }
                Flow {
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: section.modelData.items
                        delegate: Rectangle {
                            id: tile
                            required property var modelData
                            readonly property color accent: modelData.locked ? Theme.orange : Theme.mint
                            objectName: "libraryTile"
                            width: section.tileWidth
                            height: Math.max(96, body.height + 20)
                            radius: 10
                            color: modelData.selected ? Theme.withOpacity(Theme.orange, 0.16) : Theme.withOpacity(Theme.white, 0.05)
                            border.width: 1
                            border.color: modelData.selected ? Theme.withOpacity(Theme.orange, 0.65) : Theme.withOpacity(Theme.white, 0.08)
                            MouseArea {
                                anchors.fill: parent
                                acceptedButtons: Qt.LeftButton | Qt.RightButton
                                onClicked: function(mouse) {
                                    if (mouse.button === Qt.RightButton) tileMenu.popup()
                                    else grid.screen.toggleSelection(tile.modelData.id)
                                }
                            }
                            Column {
                                id: body
                                x: 10; y: 10
                                width: parent.width - 20
                                spacing: 6
                                Item {
                                    width: parent.width
                                    height: 18
                                    Row {
                                        spacing: 8
                                        anchors.verticalCenter: parent.verticalCenter
                                        DocumentProtectionSelectionToggle {
                                            selected: tile.modelData.selected
                                            fr: grid.fr
                                            onClicked: grid.screen.toggleSelection(tile.modelData.id)
                                        }
                                        SymbolIcon { name: tile.modelData.symbol; size: 16; color: tile.accent }
                                    }
                                    Rectangle {
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: pill.implicitWidth + 12; height: pill.implicitHeight + 4
                                        radius: height / 2
                                        color: Theme.withOpacity(tile.accent, 0.18)
                                        Text { id: pill; anchors.centerIn: parent; objectName: "tileStatus"; text: tile.modelData.statusText; font.pixelSize: 9; font.weight: Font.DemiBold; color: tile.accent }
                                    }
                                }
                                Text {
                                    objectName: "tileName"
                                    width: parent.width
                                    maximumLineCount: 2
                                    wrapMode: Text.WrapAnywhere
                                    elide: Text.ElideMiddle
                                    text: tile.modelData.name
                                    font.pixelSize: 12; font.weight: Font.DemiBold
                                    color: Theme.textPrimary
                                }
                                Text { text: tile.modelData.dateText; font.pixelSize: 10; color: Theme.textSecondary }
                            }
                            DocumentProtectionItemMenu { id: tileMenu; screen: grid.screen; itemId: tile.modelData.id }
                        }
                    }
                }
            }
        }
    }
}
