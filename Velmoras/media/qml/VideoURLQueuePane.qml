import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The video-link queue while the downloads run: the global progress in the download orange,
// then one row per download. Rows keep their identity while their state and progress change,
// so an update redraws that row only.
Item {
    id: pane
    // The video-link panel's state.
    required property var vp
    readonly property bool fr: vp.french
    objectName: "videoURLQueuePane"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        ColumnLayout {
            objectName: "videoURLQueueSummary"
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 12; Layout.bottomMargin: 12
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    implicitWidth: 44; implicitHeight: 44; radius: 22
                    color: Theme.withOpacity(Theme.mediaDownloadOrange, 0.16)
                    SymbolIcon { anchors.centerIn: parent; name: "arrow.down.circle.fill"; size: 20; color: Theme.mediaDownloadOrange }
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Text { objectName: "videoURLQueueTitle"; text: pane.fr ? "Progression globale" : "Global progress"; color: Theme.textPrimary; font.pixelSize: 12; font.bold: true }
                    Text { objectName: "videoURLQueueStatus"; text: pane.vp.queueStatusLine; color: Theme.textSecondary; font.pixelSize: 11; elide: Text.ElideMiddle; maximumLineCount: 1; Layout.fillWidth: true }
                }
                Text { objectName: "videoURLQueuePercent"; text: pane.vp.queuePercentText; color: Theme.mediaDownloadOrange; font.pixelSize: 12; font.bold: true; font.family: "monospace" }
            }
            VLGradientLinearProgressStyle { objectName: "videoURLQueueProgress"; Layout.fillWidth: true; value: pane.vp.queueProgress; accent: Theme.mediaDownloadOrange; barHeight: 5 }
        }
        MediaDivider { Layout.fillWidth: true }
        Column {
            visible: queueList.count === 0
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            spacing: 8
            SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "clock"; size: 20; color: Theme.textSecondary }
            Text { objectName: "videoURLQueuePreparing"; text: pane.fr ? "Préparation de la file URL…" : "Preparing URL queue…"; color: Theme.textSecondary; font.pixelSize: 12 }
        }
        ListView {
            id: queueList
            objectName: "videoURLQueueList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: count > 0
            clip: true
            spacing: 8
            leftMargin: 14; rightMargin: 14; topMargin: 12; bottomMargin: 12
            model: pane.vp.queueRows
            ScrollBar.vertical: ScrollBar {}
            delegate: VideoURLQueueJobRow {
                width: queueList.width - queueList.leftMargin - queueList.rightMargin
                french: pane.fr
            }
        }
        Item { Layout.fillHeight: true; visible: queueList.count === 0 }
    }
}
