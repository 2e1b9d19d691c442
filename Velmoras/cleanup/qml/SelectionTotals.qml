import QtQuick
import Velmoras.Kit

// Bytes and items of the current selection, on the dark card.
Item {
    id: totals
    required property var tabState
    objectName: "selectionTotals"
    implicitHeight: 16 + Math.max(left.implicitHeight, right.implicitHeight) + 16

    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    Column {
        id: left
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text { text: totals.tabState.french ? "Total sélectionné" : "Selected total"; font.pixelSize: 11; color: Theme.textSecondary }
        Text {
            objectName: "selectedTotalValue"
            text: totals.tabState.selectedTotalText
            font.pixelSize: 20; font.bold: true
            color: Theme.textPrimary
            onTextChanged: totalFade.restart()
            NumberAnimation on opacity { id: totalFade; running: false; from: 0.5; to: 1; duration: 200; easing.type: Easing.InOutQuad }
        }
    }
    Column {
        id: right
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text { anchors.right: parent.right; text: totals.tabState.french ? "Éléments" : "Items"; font.pixelSize: 11; color: Theme.textSecondary }
        Text {
            objectName: "selectedItemsValue"
            anchors.right: parent.right
            text: String(totals.tabState.selectedItemCount)
            font.pixelSize: 20; font.bold: true
            color: Theme.textPrimary
        }
    }
}
