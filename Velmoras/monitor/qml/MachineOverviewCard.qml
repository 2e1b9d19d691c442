import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The machine card: its symbol, name and system, the two overview columns and the battery card.
Item {
    id: card
    required property var texts
    implicitHeight: row.implicitHeight + 32
    DarkCardBackground { anchors.fill: parent; cornerRadius: 14 }
    // Side by side when the battery card fits at its usual width beside the whole overview;
    // in a narrower window it goes below it, so no value is cut and nothing leaves the card.
    readonly property bool sideBySide: row.width >= 92 + overviewColumns.implicitWidth + 1 + 320 + 3 * 14
    GridLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 16
        columns: card.sideBySide ? 4 : 2
        columnSpacing: 14
        rowSpacing: 14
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
                id: overviewColumns
                objectName: "overviewColumns"
                spacing: 20
                OverviewColumn { rows: card.texts.overviewPrimary || []; Layout.alignment: Qt.AlignVCenter }
                Rectangle { implicitWidth: 1; implicitHeight: 108; color: Theme.withOpacity(Theme.white, 0.15) }
                OverviewColumn { rows: card.texts.overviewSecondary || []; Layout.alignment: Qt.AlignVCenter }
            }
        }
        Rectangle {
            visible: card.sideBySide
            Layout.fillHeight: true
            Layout.topMargin: 4; Layout.bottomMargin: 4
            implicitWidth: 1
            color: Theme.withOpacity(Theme.white, 0.12)
        }
        BatteryCard {
            objectName: "batteryCard"
            Layout.alignment: Qt.AlignTop
            Layout.columnSpan: card.sideBySide ? 1 : 2
            Layout.fillWidth: !card.sideBySide
            Layout.minimumWidth: 290; Layout.maximumWidth: card.sideBySide ? 360 : Number.POSITIVE_INFINITY; Layout.preferredWidth: 320
            texts: card.texts
        }
    }
}
