import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Ui

// The results step's list of group cards (one per visible group, with its matching files). The
// review's full cards and file rows plug in here.
ListView {
    id: list
    required property var wizard
    objectName: "smartSortGroupList"
    clip: true
    spacing: 10
    topMargin: 12
    bottomMargin: 12
    leftMargin: 14
    rightMargin: 14
    model: list.wizard.visibleGroups
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
    function t(fr, en) { return list.wizard.french ? fr : en }

    delegate: Item {
        id: card
        required property var modelData
        objectName: "smartSortGroupCard"
        width: list.width - list.leftMargin - list.rightMargin
        implicitHeight: body.implicitHeight + 24
        height: implicitHeight

        DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }
        ColumnLayout {
            id: body
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    implicitWidth: 28
                    implicitHeight: 28
                    radius: 7
                    color: Theme.withOpacity(card.modelData.color, 0.15)
                    SymbolIcon { anchors.centerIn: parent; name: card.modelData.iconName; fallback: "folder.fill"; size: 14; color: card.modelData.color }
                }
                Column {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "groupTitle"
                        width: parent.width
                        text: card.modelData.title
                        color: Theme.textPrimary
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: card.modelData.destination
                        color: Theme.textSecondary
                        font.family: Theme.monoFamily
                        font.pixelSize: 10
                        elide: Text.ElideMiddle
                    }
                }
                Text {
                    objectName: "groupCount"
                    text: card.modelData.countText
                    color: Theme.textSecondary
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
                Text {
                    text: card.modelData.sizeText
                    color: Theme.textSecondary
                    font.pixelSize: 11
                }
                AbstractButton {
                    objectName: "groupToggle"
                    implicitWidth: 18
                    implicitHeight: 18
                    background: null
                    contentItem: SymbolIcon {
                        name: card.modelData.allSelected ? "checkmark.square.fill" : "square"
                        size: 15
                        color: card.modelData.allSelected ? Theme.smartSortTeal : Theme.textSecondary
                    }
                    onClicked: list.wizard.setGroupSelection(card.modelData.id, !card.modelData.allSelected)
                }
            }
            Repeater {
                model: card.modelData.files
                delegate: RowLayout {
                    required property var modelData
                    objectName: "smartSortFileLine"
                    Layout.fillWidth: true
                    spacing: 8
                    AbstractButton {
                        objectName: "fileToggle"
                        implicitWidth: 16
                        implicitHeight: 16
                        background: null
                        contentItem: SymbolIcon {
                            name: modelData.selected ? "checkmark.square.fill" : "square"
                            size: 15
                            color: modelData.selected ? Theme.smartSortTeal : Theme.textSecondary
                        }
                        onClicked: list.wizard.toggleFileSelection(card.modelData.id, modelData.id)
                    }
                    Text {
                        objectName: "fileName"
                        Layout.fillWidth: true
                        text: modelData.fileName
                        color: Theme.textPrimary
                        font.pixelSize: 12
                        font.weight: modelData.selected ? Font.DemiBold : Font.Normal
                        elide: Text.ElideMiddle
                    }
                    Text { text: modelData.sizeText; color: Theme.textSecondary; font.pixelSize: 10 }
                }
            }
        }
    }
}
