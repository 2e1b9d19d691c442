import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The machine card: its symbol, name and system, the two overview columns and the battery card.
Item {
    id: card
    required property var texts
    implicitHeight: row.implicitHeight + 32
    DarkCardBackground { anchors.fill: parent; cornerRadius: 14 }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14
        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 92; implicitHeight: 92; radius: 12
            color: Theme.withOpacity(Theme.white, 0.06)
            SymbolIcon { anchors.centerIn: parent; name: "laptopcomputer"; fallback: "desktopcomputer"; size: 36; color: Theme.withOpacity(Theme.white, 0.78) }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 8
            Text { objectName: "machineTitle"; text: card.texts.machineTitle || ""; color: Theme.white; font.pixelSize: 30; font.bold: true; elide: Text.ElideRight; Layout.fillWidth: true }
            Text { objectName: "machineSubtitle"; text: card.texts.machineSubtitle || ""; color: Theme.withOpacity(Theme.white, 0.7); font.pixelSize: 14; font.weight: Font.Medium; elide: Text.ElideRight; Layout.fillWidth: true }
            RowLayout {
                spacing: 20
                OverviewColumn { rows: card.texts.overviewPrimary || []; Layout.alignment: Qt.AlignVCenter }
                Rectangle { implicitWidth: 1; implicitHeight: 108; color: Theme.withOpacity(Theme.white, 0.15) }
                OverviewColumn { rows: card.texts.overviewSecondary || []; Layout.alignment: Qt.AlignVCenter }
            }
        }
        Rectangle {
            Layout.fillHeight: true
            Layout.topMargin: 4; Layout.bottomMargin: 4
            implicitWidth: 1
            color: Theme.withOpacity(Theme.white, 0.12)
        }
        BatteryCard {
            Layout.alignment: Qt.AlignTop
            Layout.minimumWidth: 290; Layout.maximumWidth: 360; Layout.preferredWidth: 320
            texts: card.texts
        }
    }
}
