import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// One credited component: name and licence badge, role, "© holder", and the link button that
// opens the project's page.
Item {
    id: row
    required property var sheet
    required property var component

    implicitHeight: Math.max(texts.implicitHeight, link.height) + 8

    Column {
        id: texts
        y: 4
        width: parent.width - link.width - 10
        spacing: 2
        Row {
            spacing: 6
            Text {
                objectName: "componentName"
                anchors.verticalCenter: parent.verticalCenter
                text: row.component.name
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Theme.white
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: badge.implicitWidth + 10
                height: badge.implicitHeight + 4
                radius: height / 2
                color: Theme.withOpacity(Theme.green, 0.12)
                Text {
                    id: badge
                    objectName: "componentLicense"
                    anchors.centerIn: parent
                    text: row.component.license
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: Theme.green
                }
            }
        }
        Text {
            objectName: "componentRole"
            width: parent.width
            wrapMode: Text.WordWrap
            text: row.component.role
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.withOpacity(Theme.white, 0.65)
        }
        Text {
            objectName: "componentHolder"
            width: parent.width
            wrapMode: Text.WordWrap
            text: "© " + row.component.holder
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: Theme.withOpacity(Theme.white, 0.4)
        }
    }
    AbstractButton {
        id: link
        objectName: "componentLink"
        anchors.right: parent.right
        y: 4
        width: 16; height: 16
        contentItem: SymbolIcon {
            name: "arrow.up.right.square"
            size: 12
            color: Theme.withOpacity(Theme.white, 0.45)
        }
        onClicked: if (row.sheet.settings) row.sheet.settings.openComponentWebPage(row.component.webAddress)
    }
}
