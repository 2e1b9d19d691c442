import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The selection summary, the last scan and the cancel and recover buttons.
Item {
    id: bar
    required property var tabState
    readonly property bool fr: tabState.french
    implicitHeight: row.implicitHeight + 20

    RowLayout {
        id: row
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Column {
            spacing: 2
            Text { objectName: "selectionCount"; text: bar.tabState.selectionCountText; font.pixelSize: 12; color: Theme.textSecondary }
            Text { objectName: "selectionBytes"; text: bar.tabState.selectedBytesText; font.pixelSize: 17; font.bold: true; color: Theme.mint }
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "lastScan"
            visible: text.length > 0
            text: bar.tabState.lastScanText
            font.pixelSize: 11
            color: Theme.textSecondary
        }
        ProminentButton {
            objectName: "resetButton"
            bordered: true
            destructive: true
            small: true
            iconName: "xmark.circle"
            enabled: bar.tabState.resetEnabled
            text: bar.fr ? "Annuler" : "Cancel"
            onClicked: bar.tabState.resetRecovery()
        }
        ProminentButton {
            objectName: "recoverButton"
            small: true
            tint: Theme.mint
            iconName: "square.and.arrow.down"
            enabled: bar.tabState.recoverEnabled
            text: bar.fr ? "Récupérer" : "Recover"
            onClicked: bar.tabState.recoverSelectedFiles()
        }
    }
}
