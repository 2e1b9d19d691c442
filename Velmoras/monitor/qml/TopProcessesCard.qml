import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The busiest processes: a loading row until the first list arrives, then the table.
Item {
    id: card
    required property var texts
    required property bool loaded
    implicitHeight: 360
    clip: true
    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            SymbolIcon { name: "list.bullet.rectangle.portrait.fill"; fallback: "list.bullet.rectangle"; size: 14; color: Theme.white }
            Text { objectName: "processesTitle"; text: card.texts.processesTitle || ""; color: Theme.white; font.pixelSize: 14; font.weight: Font.DemiBold }
            Item { Layout.fillWidth: true }
            Text { text: "Top 10 — CPU + RAM"; color: Theme.withOpacity(Theme.white, 0.45); font.pixelSize: 11; font.weight: Font.Medium }
        }
        RowLayout {
            objectName: "processesLoading"
            visible: !card.loaded
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8; Layout.bottomMargin: 8
            BusyIndicator { running: !card.loaded; implicitWidth: 22; implicitHeight: 22; palette.dark: Theme.withOpacity(Theme.white, 0.5) }
            Text { objectName: "processesLoadingText"; text: card.texts.loadingText || ""; color: Theme.withOpacity(Theme.white, 0.5); font.pixelSize: 12 }
        }
        ColumnLayout {
            objectName: "processesTable"
            visible: card.loaded
            Layout.fillWidth: true
            spacing: 0
            ProcessTableHeaderRow {
                Layout.fillWidth: true
                Layout.leftMargin: 4; Layout.rightMargin: 4; Layout.bottomMargin: 2
                nameText: card.texts.nameHeader || ""
                ramColumnWidth: 62
                labelOpacity: 0.4
                labelWeight: Font.DemiBold
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.withOpacity(Theme.white, 0.08) }
            // Rows kept in place: a new list changes only the figures that moved.
            Repeater {
                model: LiveRowsModel { id: processRows; rows: card.texts.processRows || [] }
                delegate: ColumnLayout {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    ProcessRow {
                        objectName: "processRow" + index
                        Layout.fillWidth: true
                        Layout.leftMargin: 4; Layout.rightMargin: 4; Layout.topMargin: 6; Layout.bottomMargin: 6
                        process: modelData
                    }
                    Rectangle {
                        visible: index < processRows.count - 1
                        Layout.fillWidth: true; Layout.leftMargin: 30
                        implicitHeight: 1; color: Theme.withOpacity(Theme.white, 0.05)
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
