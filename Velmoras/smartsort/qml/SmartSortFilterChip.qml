import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// A category chip of the results step: title and count on a capsule, brighter when selected.
AbstractButton {
    id: chip
    property string title: ""
    property string count: ""
    property bool selected: false
    property color accent: Theme.white
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Theme.withOpacity(chip.accent, 0.3) : Theme.withOpacity(Theme.white, 0.06)
    }
    contentItem: Row {
        spacing: 4
        Text {
            objectName: "chipTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.title
            font.pixelSize: 11
            font.weight: chip.selected ? Font.DemiBold : Font.Normal
            color: chip.selected ? Theme.white : Theme.textSecondary
        }
        Rectangle {
            visible: chip.count.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: countText.implicitWidth + 10
            height: countText.implicitHeight + 2
            radius: height / 2
            color: Theme.withOpacity(Theme.white, chip.selected ? 0.15 : 0.06)
            Text {
                id: countText
                objectName: "chipCount"
                anchors.centerIn: parent
                text: chip.count
                font.family: Theme.roundedFamily
                font.pixelSize: 9
                font.bold: true
                color: chip.selected ? Theme.withOpacity(Theme.white, 0.9) : Theme.withOpacity(Theme.textSecondary, 0.7)
            }
        }
    }
}
