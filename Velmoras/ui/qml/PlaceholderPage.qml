import QtQuick
import Velmoras.Kit

// The page of a tool whose screen is not part of the application yet: its title and
// description, nothing else.
Item {
    id: page
    required property var view
    required property string tab

    objectName: "placeholderPage_" + tab

    Column {
        anchors.centerIn: parent
        spacing: 12
        width: Math.min(parent.width - 80, 520)
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64; height: 64; radius: 18
            readonly property color tint: page.view.tabColor(page.tab)
            color: Theme.withOpacity(tint, 0.14)
            border.width: 1
            border.color: Theme.withOpacity(tint, 0.3)
            SymbolIcon {
                anchors.centerIn: parent
                name: page.view.tabIcon(page.tab)
                size: 30
                color: parent.tint
            }
        }
        Text {
            objectName: "placeholderTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: { page.view.french; return page.view.tabTitle(page.tab) }
            font.pixelSize: 22; font.bold: true
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: { page.view.french; return page.view.tabSubtitle(page.tab) }
            font.pixelSize: 13
            color: Theme.detailSubtitle
        }
    }
}
