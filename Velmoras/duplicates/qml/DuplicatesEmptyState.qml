import QtQuick
import Velmoras.Kit

// What the content area shows without a group to list: the mark, the title and the status line
// the last scan left.
Item {
    id: empty
    required property var tabState
    objectName: "duplicatesEmptyState"

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 10
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "checkmark.circle"
            size: 34
            color: Theme.green
        }
        Text {
            objectName: "emptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: empty.tabState.french ? "Aucun doublon à afficher" : "No duplicate to display"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.textSecondary
        }
        Text {
            objectName: "emptyStatus"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: empty.tabState.statusText
            font.pixelSize: 11
            color: Theme.textTertiary
        }
    }
}
