import QtQuick
import Velmoras.Kit
import "CleaningColors.js" as Colors

// One summary card of the overview grid: badge, title, headline value, then its rows.
Item {
    id: card
    required property var info
    readonly property color accent: Colors.colorFor(Theme, info.accent, Theme.blue)

    objectName: "overviewCard_" + info.id
    implicitHeight: column.implicitHeight

    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    Column {
        id: column
        width: parent.width
        Item {
            width: parent.width
            height: 54
            Rectangle {
                id: badge
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 34; height: 34; radius: 9
                color: Theme.withOpacity(card.accent, 0.16)
                NativeFileIconView {
                    anchors.centerIn: parent
                    filePath: card.info.iconPath
                    fallbackSymbol: card.info.fallbackSymbol
                    size: 20
                    tint: card.accent
                }
            }
            Column {
                anchors.left: badge.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text { text: card.info.title; font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.overviewCardTitle }
                Text { text: card.tabFrench ? "Résumé" : "Summary"; font.pixelSize: 10; font.weight: Font.Medium; color: Theme.overviewCardSubtitle }
            }
            Text {
                objectName: "overviewCardValue"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: card.info.value
                font.pixelSize: 19; font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 14
                width: Math.min(implicitWidth, card.width * 0.45)
                horizontalAlignment: Text.AlignRight
                color: card.accent
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.overviewCardDivider }
        Repeater {
            model: card.info.rows
            delegate: Column {
                required property var modelData
                required property int index
                width: column.width
                Item {
                    width: parent.width
                    height: 30
                    Text {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.label
                        font.pixelSize: 11; font.weight: Font.Medium
                        color: Theme.overviewRowLabel
                    }
                    TextEdit {
                        objectName: "overviewRowValue"
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        readOnly: true
                        selectByMouse: true
                        text: modelData.value
                        font.pixelSize: 11; font.weight: Font.DemiBold; font.family: "monospace"
                        color: Theme.white
                    }
                }
                Rectangle { visible: index < card.info.rows.length - 1; width: parent.width; height: 1; color: Theme.overviewRowDivider }
            }
        }
    }
    property bool tabFrench: false
}
