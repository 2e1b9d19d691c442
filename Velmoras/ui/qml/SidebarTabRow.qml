import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// One tool of the Navigation section: icon, title and the tab's live status mark.
AbstractButton {
    id: row
    required property var view
    required property string tab
    readonly property bool selected: view.activeTab === tab
    readonly property color accent: view.tabColor(tab)

    objectName: "sidebarTab_" + tab
    width: parent ? parent.width : implicitWidth
    implicitHeight: 18 + 10
    hoverEnabled: true
    text: { view.french; return view.tabTitle(tab) }

    VLToolTip {
        objectName: "helpTag"
        visible: row.hovered
        delay: 700
        text: { row.view.french; return row.view.tabSubtitle(row.tab) }
    }

    onClicked: view.selectSidebarTab(tab)

    background: Rectangle {
        radius: height / 2
        color: row.selected ? Theme.sidebarTabSelectedFill : (row.hovered ? Theme.sidebarTabHoverFill : "transparent")
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    }

    contentItem: Item {
        implicitHeight: 18
        SymbolIcon {
            id: icon
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            name: row.view.tabIcon(row.tab)
            size: 17
            color: row.selected ? row.accent : Theme.sidebarIconIdle
            scale: row.selected ? 1.04 : 1
            Behavior on scale { SpringAnimation { spring: 4; damping: 0.35; epsilon: 0.001 } }
            Rectangle {
                // Soft glow of the selected tab's accent colour.
                anchors.centerIn: parent
                z: -1
                width: 26; height: 26; radius: 13
                color: row.accent
                opacity: row.selected ? 0.12 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
            }
        }
        Text {
            id: title
            objectName: "title"
            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.right: mark.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 13
            font.weight: row.selected ? Font.DemiBold : Font.Medium
            color: row.selected ? Theme.sidebarTabTitleSelected : Theme.sidebarTabTitleIdle
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        SidebarTabStatusMark {
            id: mark
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            view: row.view
            tab: row.tab
        }
    }
}
