import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The bottom row of the duplicates screen: shown groups and files to remove, the size they
// free, and the remove button, which only opens the confirmation. While a removal runs, its
// progress and its cancel button take the button's place.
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
        Column {
            objectName: "removalProgress"
            visible: bar.tabState.removalBusy
            spacing: 4
            Text {
                objectName: "removalStatus"
                text: bar.tabState.removalStatusText
                font.pixelSize: 11
                color: Theme.textSecondary
            }
            VLGradientLinearProgressStyle {
                width: 180
                accent: Theme.orange
                barHeight: 5
                from: 0; to: 1
                value: bar.tabState.removalProgress
            }
        }
        ProminentButton {
            objectName: "cancelRemovalButton"
            visible: bar.tabState.removalBusy
            bordered: true
            destructive: true
            small: true
            iconName: "xmark.circle"
            text: bar.fr ? "Annuler" : "Cancel"
            onClicked: bar.tabState.cancelDuplicateRemoval()
        }
        ProminentButton {
            objectName: "removeDuplicatesButton"
            visible: !bar.tabState.removalBusy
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
