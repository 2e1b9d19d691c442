import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// One download of the video-link queue: the job's thumbnail, the state symbol (a running
// download in the download orange), the job's title (and the waiting badge), its address, then
// its bar, detail and percentage once it has started. No times.
Item {
    id: row
    required property int index
    required property string name
    required property string path
    required property string stateRaw
    required property string symbol
    required property double progress
    required property string percent
    required property string detail
    required property bool queued
    required property string thumbnail
    property bool french: false
    objectName: "videoURLQueueRow_" + index
    implicitHeight: content.implicitHeight + 16
    opacity: queued ? 0.55 : 1

    readonly property color tone: stateRaw === "running" ? Theme.mediaDownloadOrange
                                : stateRaw === "paused" ? Theme.orange
                                : stateRaw === "done" ? Theme.green
                                : stateRaw === "failed" ? Theme.red : Theme.textSecondary

    DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10; anchors.rightMargin: 10; anchors.topMargin: 8; anchors.bottomMargin: 8
        spacing: 10
        VideoURLJobThumbnail {
            objectName: "videoURLQueueThumbnail_" + row.index
            implicitWidth: 72; implicitHeight: 40
            source: row.thumbnail
        }
        SymbolIcon { objectName: "videoURLQueueSymbol_" + row.index; name: row.symbol; size: 14; color: row.tone; Layout.preferredWidth: 16 }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            RowLayout {
                spacing: 6
                Layout.fillWidth: true
                Text { objectName: "videoURLQueueTitle_" + row.index; text: row.name; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold; elide: Text.ElideRight; maximumLineCount: 1; Layout.fillWidth: true; Layout.maximumWidth: implicitWidth }
                MediaQueueWaitingBadge { objectName: "videoURLQueueWaiting_" + row.index; visible: row.queued; french: row.french }
                Item { Layout.fillWidth: true }
            }
            Text { text: row.path; color: Theme.textSecondary; font.pixelSize: 10; font.family: "monospace"; elide: Text.ElideMiddle; maximumLineCount: 1; Layout.fillWidth: true }
            VLGradientLinearProgressStyle { objectName: "videoURLQueueBar_" + row.index; visible: !row.queued; Layout.fillWidth: true; value: row.progress; accent: row.tone; barHeight: 5 }
            RowLayout {
                visible: !row.queued
                spacing: 8
                Layout.fillWidth: true
                Text { objectName: "videoURLQueueDetail_" + row.index; text: row.detail; color: Theme.textSecondary; font.pixelSize: 10; elide: Text.ElideRight; maximumLineCount: 1; Layout.fillWidth: true }
                Text { objectName: "videoURLQueuePercent_" + row.index; text: row.percent; color: row.tone; font.pixelSize: 10; font.bold: true; font.family: "monospace" }
            }
        }
    }
}
