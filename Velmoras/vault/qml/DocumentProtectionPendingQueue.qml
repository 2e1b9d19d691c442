import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The paths waiting to be encrypted, in queue order, in a box of fixed height.
Rectangle {
    id: queue
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    readonly property bool busy: screen ? screen.busy : false
    objectName: "documentProtectionPendingQueue"
    height: visible ? content.height + 16 : 0
    radius: 10
    color: Theme.withOpacity(Theme.orange, 0.10)

    Column {
        id: content
        x: 10; y: 8
        width: parent.width - 20
        spacing: 8
        Item {
            width: parent.width
            height: 20
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                SymbolIcon { name: "clock.badge.exclamationmark"; size: 12; color: Theme.orange; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "pendingCountText"
                    text: queue.screen ? queue.screen.pendingCountText : ""
                    font.pixelSize: 12; font.weight: Font.Medium
                    color: Theme.orange
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            AbstractButton {
                id: clearButton
                objectName: "clearQueueButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: !queue.busy
                opacity: enabled ? 1 : 0.45
                implicitWidth: clearRow.implicitWidth; implicitHeight: clearRow.implicitHeight
                contentItem: Row {
                    id: clearRow
                    spacing: 4
                    SymbolIcon { name: "trash"; size: 11; color: Theme.orange; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: queue.fr ? "Vider" : "Clear"; font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.orange }
                }
                onClicked: queue.screen.clearPendingPaths()
            }
        }
        ListView {
            objectName: "pendingList"
            width: parent.width
            height: 140
            clip: true
            spacing: 6
            model: queue.screen ? queue.screen.pendingRows : []
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                required property var modelData
                objectName: "pendingRow"
                width: ListView.view.width
                height: 40
                radius: 8
                color: Theme.withOpacity(Theme.white, 0.04)
                SymbolIcon {
                    id: kind
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    name: modelData.directory ? "folder.badge.clock" : "doc.badge.clock"
                    size: 12
                    color: Theme.orange
                }
                Column {
                    anchors.left: kind.right
                    anchors.leftMargin: 8
                    anchors.right: removeButton.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1
                    Text { width: parent.width; elide: Text.ElideMiddle; text: modelData.name; font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.textPrimary }
                    Text { width: parent.width; elide: Text.ElideMiddle; text: modelData.path; font.pixelSize: 10; font.family: "monospace"; color: Theme.textSecondary }
                }
                AbstractButton {
                    id: removeButton
                    objectName: "removePendingButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 16; implicitHeight: 16
                    hoverEnabled: true
                    enabled: !queue.busy
                    opacity: enabled ? 1 : 0.45
                    contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 14; color: Theme.textSecondary }
                    onClicked: queue.screen.removePendingPath(modelData.path)
                    VLToolTip { visible: removeButton.hovered; text: queue.fr ? "Retirer de la file d'attente" : "Remove from queue" }
                }
            }
        }
    }
}
