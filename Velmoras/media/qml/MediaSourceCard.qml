import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The chosen source of a studio tool: its symbol, name and full path on a dark card, with a
// button that shows the file in the file manager.
Item {
    id: card
    property string symbol: "film"
    property string path: ""
    property bool fr: false
    signal revealClicked()
    implicitHeight: row.implicitHeight + 20

    DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 8
        SymbolIcon { name: card.symbol; size: 18; color: Theme.mediaAccent }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Text {
                objectName: card.objectName + "Name"
                Layout.fillWidth: true
                text: card.path.substring(card.path.lastIndexOf("/") + 1)
                color: Theme.textPrimary
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Text {
                objectName: card.objectName + "Path"
                Layout.fillWidth: true
                text: card.path
                color: Theme.textSecondary
                font.pixelSize: 10
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
        }
        Button {
            objectName: card.objectName + "Reveal"
            flat: true
            padding: 4
            background: Item {}
            contentItem: SymbolIcon { name: "eye"; size: 14; color: Theme.textSecondary }
            onClicked: card.revealClicked()
        }
    }
}
