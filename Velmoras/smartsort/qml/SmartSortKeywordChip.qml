import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// One keyword of a custom prediction: the keyword, its weight in parentheses and its remove
// button, on a teal capsule.
Rectangle {
    id: chip
    property string keyword: ""
    property string weightText: ""
    signal remove()
    objectName: "smartSortKeywordChip"

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 6
    radius: height / 2
    color: Theme.withOpacity(Theme.smartSortTeal, 0.12)
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 3
        Text { objectName: "chipKeyword"; anchors.verticalCenter: parent.verticalCenter; text: chip.keyword; color: Theme.smartSortTeal; font.pixelSize: 10; font.weight: Font.Medium }
        Text { objectName: "chipWeight"; anchors.verticalCenter: parent.verticalCenter; text: chip.weightText; color: Theme.textSecondary; font.pixelSize: 8 }
        SmartSortIconButton {
            objectName: "chipRemoveButton"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "xmark"
            iconSize: 8
            tint: Theme.smartSortTeal
            onClicked: chip.remove()
        }
    }
}
