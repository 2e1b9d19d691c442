import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// A load card: symbol, title and value, the usage bar, the sparkline of the recent samples and
// the caption.
Item {
    id: card
    property string icon: ""
    property string fallbackIcon: ""
    property color tint: Theme.blue
    property string title: ""
    property string value: ""
    property real fraction: 0
    property var history: []
    property string caption: ""
    implicitHeight: 110
    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        StatTile { objectName: card.objectName + "Tile"; Layout.fillWidth: true; icon: card.icon; accent: card.tint; title: card.title; value: card.value }
        UsageBar { Layout.fillWidth: true; implicitHeight: 5; accent: card.tint; fraction: card.fraction }
        MiniSparkline { Layout.fillWidth: true; Layout.fillHeight: true; Layout.minimumHeight: 20; values: card.history; color: card.tint }
        Text {
            objectName: card.objectName + "Caption"
            text: card.caption
            color: Theme.withOpacity(Theme.white, 0.62); font.pixelSize: 11
            elide: Text.ElideRight; Layout.fillWidth: true
        }
    }
}
