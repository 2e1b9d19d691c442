import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The bottom row of the duplicates screen: shown groups and files to remove, the size they
// free, and the remove button, which only opens the confirmation.
Item {
    id: bar
    required property var tabState
    readonly property bool fr: tabState.french

    implicitHeight: layout.implicitHeight + 20

    RowLayout {
        id: layout
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Column {
            spacing: 2
            Text {
                objectName: "summaryLine"
                text: bar.tabState.summaryLine
                font.pixelSize: 12
                color: Theme.textSecondary
            }
            Text {
                objectName: "summaryReclaimable"
                text: bar.tabState.reclaimableText
                font.pixelSize: 17
                font.bold: true
                font.family: Theme.roundedFamily
                color: Theme.orange
            }
        }
        Item { Layout.fillWidth: true }
        ProminentButton {
            objectName: "removeDuplicatesButton"
            small: true
            tint: Theme.orange
            iconName: "trash.fill"
            font.pixelSize: 12
            font.weight: Font.DemiBold
            enabled: bar.tabState.removeEnabled
            text: bar.fr ? "Supprimer les doublons sélectionnés" : "Remove selected duplicates"
            onClicked: bar.tabState.requestDuplicateDelete()
        }
    }
}
