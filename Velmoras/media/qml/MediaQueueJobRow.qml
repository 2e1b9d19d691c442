import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// One job of the media queue: state symbol, name (and the waiting badge), path, then the job's
// bar, detail, percentage and times once it has started.
Item {
    id: row
    required property string rowId
    required property string name
    required property string path
    required property string stateRaw
    required property string symbol
    required property double progress
    required property string percent
    required property string detail
    required property string elapsedText
    required property string etaText
    required property bool queued
    property bool french: false
    objectName: "mediaQueueRow_" + name
    implicitHeight: content.implicitHeight + 16
    opacity: queued ? 0.55 : 1

    readonly property color tone: stateRaw === "running" ? Theme.mediaAccent
                                : stateRaw === "paused" ? Theme.orange
                                : stateRaw === "done" ? Theme.green
                                : stateRaw === "failed" ? Theme.red : Theme.textSecondary

    DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10; anchors.rightMargin: 10; anchors.topMargin: 8; anchors.bottomMargin: 8
        spacing: 10
        SymbolIcon { name: row.symbol; size: 14; color: row.tone; Layout.preferredWidth: 16 }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    objectName: "mediaQueueRowName"
                    Layout.fillWidth: !row.queued
                    Layout.maximumWidth: content.width - 40
                    text: row.name; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold
                    maximumLineCount: 1; elide: Text.ElideRight
                }
                MediaQueueWaitingBadge { visible: row.queued; french: row.french }
                Item { Layout.fillWidth: row.queued }
            }
            Text { text: row.path; color: Theme.textSecondary; font.pixelSize: 10; font.family: "monospace"; elide: Text.ElideMiddle; Layout.fillWidth: true }
            VLGradientLinearProgressStyle { visible: !row.queued; Layout.fillWidth: true; value: row.progress; accent: row.tone; barHeight: 5 }
            RowLayout {
                visible: !row.queued
                Layout.fillWidth: true
                spacing: 8
                Text {
                    objectName: "mediaQueueRowDetail"
                    visible: text.length > 0
                    Layout.maximumWidth: content.width / 2
                    text: row.detail; color: Theme.textSecondary; font.pixelSize: 10
                    maximumLineCount: 1; elide: Text.ElideRight
                }
                Item { Layout.fillWidth: true }
                Text { objectName: "mediaQueueRowPercent"; text: row.percent; color: row.tone; font.pixelSize: 10; font.bold: true; font.family: "monospace" }
                Text { objectName: "mediaQueueRowElapsed"; visible: text.length > 0; text: row.elapsedText; color: Theme.textSecondary; font.pixelSize: 10; font.family: "monospace" }
                Text { objectName: "mediaQueueRowEta"; visible: text.length > 0; text: row.etaText; color: Theme.textTertiary; font.pixelSize: 10; font.family: "monospace" }
            }
        }
    }
}
