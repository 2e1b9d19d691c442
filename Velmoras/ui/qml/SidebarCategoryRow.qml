import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// One row of the action-category card; index -1 is the "All" row.
AbstractButton {
    id: row
    required property var view
    required property int categoryIndex
    readonly property bool isAll: categoryIndex < 0
    readonly property bool chosen: view.selectedCategory === categoryIndex
    readonly property color tint: view.categoryColor(categoryIndex)
    readonly property int count: {
        view.vm ? view.vm.general.actionCount : 0;  // recount when the catalogue changes
        return view.actionCount(categoryIndex);
    }

    objectName: isAll ? "categoryRow_all" : "categoryRow_" + categoryIndex
    width: parent ? parent.width : implicitWidth
    implicitHeight: 22
    text: { view.french; return view.categoryTitle(categoryIndex) }
    onClicked: view.selectCategory(categoryIndex)

    background: Item {}
    contentItem: Item {
        SymbolIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            name: row.view.categoryIcon(row.categoryIndex)
            size: 16
            color: row.isAll ? (row.chosen ? Theme.accent : Theme.sidebarIconIdle)
                             : (row.chosen ? row.tint : Theme.withOpacity(row.tint, 0.84))
        }
        Text {
            objectName: "title"
            anchors.left: icon.right
            anchors.leftMargin: 8
            anchors.right: badge.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 12
            font.weight: row.chosen ? Font.DemiBold : Font.Normal
            color: row.chosen ? (row.isAll ? Theme.accent : row.tint) : Theme.sidebarCategoryTitleIdle
        }
        Rectangle {
            id: badge
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: countText.implicitWidth + 12
            height: countText.implicitHeight + 4
            radius: height / 2
            color: Theme.countBadgeFill
            Text {
                id: countText
                objectName: "count"
                anchors.centerIn: parent
                text: String(row.count)
                font.pixelSize: 10
                font.weight: Font.Medium
                color: Theme.countBadgeText
            }
        }
    }
}
