import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// One traffic card: its title and two rate chips.
Item {
    id: card
    property string icon: ""
    property string title: ""
    property var chips: []  // {key, caption, icon, color, text}
    implicitHeight: 100
    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            SymbolIcon { name: card.icon; size: 14; color: Theme.white }
            Text { text: card.title; color: Theme.white; font.pixelSize: 14; font.weight: Font.DemiBold }
            Item { Layout.fillWidth: true }
            Text { text: "I/O"; color: Theme.withOpacity(Theme.white, 0.45); font.pixelSize: 11; font.weight: Font.Medium }
        }
        RowLayout {
            spacing: 10
            Repeater {
                // Chips kept in place: a new rate changes only its text.
                model: LiveRowsModel { rows: card.chips || [] }
                delegate: Rectangle {
                    required property var modelData
                    readonly property color tint: SystemInfoColors.of(modelData.color)
                    implicitWidth: chipRow.implicitWidth + 24
                    implicitHeight: chipRow.implicitHeight + 16
                    radius: 10
                    color: Theme.withOpacity(tint, 0.10)
                    RowLayout {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 7
                        SymbolIcon { name: modelData.icon; size: 14; color: parent.parent.tint }
                        ColumnLayout {
                            spacing: 1
                            Text { text: modelData.caption; color: Theme.withOpacity(Theme.white, 0.55); font.pixelSize: 10; font.weight: Font.Medium }
                            Text { objectName: "rate_" + modelData.key; text: modelData.text; color: Theme.white; font.pixelSize: 13; font.bold: true }
                        }
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }
    }
}
