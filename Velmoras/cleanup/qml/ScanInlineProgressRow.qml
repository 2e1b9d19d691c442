import QtQuick
import Velmoras.Kit

// The one-line progress of the category being scanned or cleaned.
Item {
    id: row
    required property var tabState
    readonly property bool done: tabState.scanInlineCategoryDone

    objectName: "scanInlineProgressRow"
    implicitHeight: 22

    Item {
        id: icon
        width: 14; height: 14
        anchors.verticalCenter: parent.verticalCenter
        SymbolIcon { visible: row.done; anchors.centerIn: parent; name: "checkmark.circle.fill"; size: 12; color: Theme.green }
        CategoryCleaningSpinner {
            objectName: "inlineSpinner"
            visible: !row.done
            anchors.centerIn: parent
            color: row.tabState.stateName === "scanning" ? Theme.cleaningBlue : Theme.orange
        }
    }
    Text {
        objectName: "scanInlineLabel"
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: percent.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: row.tabState.scanInlineCategoryLabel
        elide: Text.ElideRight
        font.pixelSize: 13; font.weight: Font.DemiBold
        color: Theme.textPrimary
    }
    Text {
        id: percent
        objectName: "scanInlinePercent"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.tabState.scanInlinePercentText
        font.pixelSize: 12; font.weight: Font.DemiBold
        color: row.done ? Theme.green : Theme.textSecondary
    }
}
