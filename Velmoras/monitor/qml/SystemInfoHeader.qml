import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The screen's title row: the computer symbol in its tile, the title and the subtitle.
RowLayout {
    id: header
    required property var texts
    spacing: 12
    Rectangle {
        implicitWidth: 44; implicitHeight: 44; radius: 12
        color: Theme.withOpacity(Theme.blue, 0.15)
        SymbolIcon { anchors.centerIn: parent; name: "desktopcomputer"; size: 20; color: Theme.blue }
    }
    ColumnLayout {
        spacing: 2
        Text { objectName: "headerTitle"; text: header.texts.headerTitle || ""; color: Theme.white; font.pixelSize: 18; font.bold: true }
        Text { objectName: "headerSubtitle"; text: header.texts.headerSubtitle || ""; color: Theme.textSecondary; font.pixelSize: 12 }
    }
    Item { Layout.fillWidth: true }
}
