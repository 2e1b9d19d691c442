import QtQuick
import Velmoras.Kit

// "Before" size (on red) → "After" size (on green), then an optional gain text and tag.
Row {
    id: sizes
    property bool fr: false
    property string beforeText: ""
    property string afterText: ""
    property string gainText: ""
    property string tagText: ""
    property int fontSize: 9
    spacing: 6
    Text { text: sizes.fr ? "Avant" : "Before"; color: Theme.textSecondary; font.pixelSize: sizes.fontSize; anchors.verticalCenter: parent.verticalCenter }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: before.implicitWidth + 12; implicitHeight: before.implicitHeight + 4
        radius: height / 2
        color: Theme.withOpacity(Theme.red, 0.16)
        Text { id: before; objectName: sizes.objectName + "Before"; anchors.centerIn: parent; text: sizes.beforeText; color: Theme.textPrimary; font.pixelSize: sizes.fontSize; font.bold: true }
    }
    SymbolIcon { name: "arrow.right"; size: sizes.fontSize - 1; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
    Text { text: sizes.fr ? "Après" : "After"; color: Theme.textSecondary; font.pixelSize: sizes.fontSize; anchors.verticalCenter: parent.verticalCenter }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: after.implicitWidth + 12; implicitHeight: after.implicitHeight + 4
        radius: height / 2
        color: Theme.withOpacity(Theme.green, 0.16)
        Text { id: after; objectName: sizes.objectName + "After"; anchors.centerIn: parent; text: sizes.afterText; color: Theme.textPrimary; font.pixelSize: sizes.fontSize; font.bold: true }
    }
    Text {
        objectName: sizes.objectName + "Gain"
        visible: text.length > 0
        anchors.verticalCenter: parent.verticalCenter
        text: sizes.gainText; color: Theme.green; font.pixelSize: sizes.fontSize; font.bold: true
    }
    Rectangle {
        visible: sizes.tagText.length > 0
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: tag.implicitWidth + 10; implicitHeight: tag.implicitHeight + 2
        radius: height / 2
        color: Theme.withOpacity(Theme.textSecondary, 0.12)
        Text { id: tag; objectName: sizes.objectName + "Tag"; anchors.centerIn: parent; text: sizes.tagText; color: Theme.textSecondary; font.pixelSize: 8; font.weight: Font.Medium }
    }
}
