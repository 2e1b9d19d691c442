import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// One of the folder step's two mode cards: a mark, a title and a subtitle on the dark card,
// outlined in teal while its mode is the current one.
AbstractButton {
    id: card
    property bool current: false
    property string title: ""
    property string subtitle: ""
    hoverEnabled: true

    background: Item {
        DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border.width: 1.5
            border.color: card.current ? Theme.withOpacity(Theme.smartSortTeal, 0.5) : "transparent"
        }
    }
    contentItem: Column {
        id: body
        spacing: 8
        topPadding: 12
        bottomPadding: 12
        SymbolIcon {
            objectName: "modeMark"
            anchors.horizontalCenter: parent.horizontalCenter
            name: card.current ? "checkmark.circle.fill" : "circle"
            size: 20
            color: card.current ? Theme.smartSortTeal : Theme.textSecondary
        }
        Column {
            width: parent.width
            spacing: 3
            Text {
                objectName: "modeTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.title
                color: Theme.textPrimary
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "modeSubtitle"
                width: parent.width
                leftPadding: 12
                rightPadding: 12
                horizontalAlignment: Text.AlignHCenter
                text: card.subtitle
                color: Theme.textSecondary
                font.pixelSize: 9
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
