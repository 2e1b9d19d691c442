import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The library as folder groups that open and close; a row click selects the row (Ctrl-click
// adds or removes it), the toggle adds or removes it.
ListView {
    id: list
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    objectName: "documentProtectionLibraryList"
    clip: true
    spacing: 4
    model: screen ? screen.groups : []
    ScrollBar.vertical: ScrollBar {}

    delegate: Column {
        id: group
        required property var modelData
        objectName: "folderGroup"
        width: ListView.view.width
        spacing: 2

        AbstractButton {
            objectName: "folderGroupHeader"
            width: parent.width
            height: 26
            onClicked: list.screen.setDirectoryExpanded(group.modelData.directory, !group.modelData.expanded)
            contentItem: Row {
                spacing: 8
                SymbolIcon { name: group.modelData.expanded ? "chevron.down" : "chevron.right"; size: 10; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                SymbolIcon { name: "folder.fill"; size: 12; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "folderGroupTitle"
                    width: group.width - 50
                    elide: Text.ElideMiddle
                    text: group.modelData.directory
                    font.pixelSize: 11; font.family: "monospace"
                    color: Theme.textSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
        Repeater {
            model: group.modelData.expanded ? group.modelData.items : []
            delegate: Rectangle {
                id: row
                required property var modelData
                readonly property color accent: modelData.locked ? Theme.orange : Theme.mint
                objectName: "libraryRow"
                width: group.width
                height: 40
                radius: 8
                color: modelData.selected ? Theme.withOpacity(Theme.orange, 0.16) : Theme.withOpacity(Theme.white, 0.03)
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: function(mouse) {
                        if (mouse.button === Qt.RightButton) { itemMenu.popup(); return }
                        if (mouse.modifiers & Qt.ControlModifier) list.screen.toggleSelection(row.modelData.id)
                        else list.screen.selectOnly(row.modelData.id)
                    }
                }
                Row {
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    DocumentProtectionSelectionToggle {
                        anchors.verticalCenter: parent.verticalCenter
                        selected: row.modelData.selected
                        fr: list.fr
                        onClicked: list.screen.toggleSelection(row.modelData.id)
                    }
                    SymbolIcon { width: 18; name: row.modelData.symbol; size: 14; color: row.accent; anchors.verticalCenter: parent.verticalCenter }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            objectName: "libraryRowName"
                            width: row.width - 200
                            elide: Text.ElideMiddle
                            text: row.modelData.name
                            font.pixelSize: 12; font.weight: Font.DemiBold
                            color: Theme.textPrimary
                        }
                        Text {
                            objectName: "libraryRowStatus"
                            text: row.modelData.statusText
                            font.pixelSize: 10; font.weight: Font.Medium
                            color: row.accent
                        }
                    }
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.dateText
                    font.pixelSize: 10
                    color: Theme.textSecondary
                }
                DocumentProtectionItemMenu { id: itemMenu; screen: list.screen; itemId: row.modelData.id }
            }
        }
    }
}
