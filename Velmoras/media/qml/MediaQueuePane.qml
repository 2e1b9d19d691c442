import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The live queue: the running block, the counters and one row per job. Rows keep their identity
// while their state and progress change, so an update redraws that row only.
Item {
    id: pane
    required property var workspace
    readonly property bool fr: workspace.french
    objectName: "mediaQueuePane"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        MediaOptimizationRunningStep {
            Layout.fillWidth: true
            // The ring's 170-point area, the bar and the status line need more than 180 points;
            // the block takes what they need so that nothing runs into the counters below.
            Layout.preferredHeight: 240
            view: pane.workspace
            progress: pane.workspace.queueProgress
            statusText: pane.workspace.queueStatusLine
            accent: Theme.mediaAccent
        }
        MediaDivider { Layout.fillWidth: true }
        Column {
            visible: queueList.count === 0
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            spacing: 8
            SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "clock"; size: 20; color: Theme.textSecondary }
            Text { objectName: "mediaQueuePreparing"; text: pane.fr ? "Préparation de la file…" : "Preparing queue…"; color: Theme.textSecondary; font.pixelSize: 12 }
        }
        Rectangle {
            visible: queueList.count > 0
            Layout.fillWidth: true
            implicitHeight: counters.implicitHeight + 16
            color: Theme.withOpacity(Theme.textSecondary, 0.05)
            Row {
                id: counters
                objectName: "mediaQueueCountersBar"
                x: 16; anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Row {
                    spacing: 4
                    SymbolIcon { name: "square.stack.3d.up.fill"; size: 10; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Text { objectName: "queueCounterFiles"; text: pane.workspace.filesCounterText; color: Theme.textSecondary; font.pixelSize: 11; font.weight: Font.DemiBold }
                }
                Row {
                    visible: pane.workspace.runningCounterText.length > 0
                    spacing: 4
                    Rectangle { width: 6; height: 6; radius: 3; color: Theme.mediaAccent; anchors.verticalCenter: parent.verticalCenter }
                    Text { objectName: "queueCounterRunning"; text: pane.workspace.runningCounterText; color: Theme.mediaAccent; font.pixelSize: 10 }
                }
                Row {
                    visible: pane.workspace.waitingCounterText.length > 0
                    spacing: 4
                    SymbolIcon { name: "clock.fill"; size: 9; color: Theme.textTertiary; anchors.verticalCenter: parent.verticalCenter }
                    Text { objectName: "queueCounterWaiting"; text: pane.workspace.waitingCounterText; color: Theme.textTertiary; font.pixelSize: 10 }
                }
                Row {
                    visible: pane.workspace.errorsCounterText.length > 0
                    spacing: 4
                    SymbolIcon { name: "xmark.circle.fill"; size: 9; color: Theme.red; anchors.verticalCenter: parent.verticalCenter }
                    Text { objectName: "queueCounterErrors"; text: pane.workspace.errorsCounterText; color: Theme.red; font.pixelSize: 10 }
                }
            }
        }
        MediaDivider { Layout.fillWidth: true; visible: queueList.count > 0 }
        ListView {
            id: queueList
            objectName: "mediaQueueList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            leftMargin: 14; rightMargin: 14; topMargin: 12; bottomMargin: 12
            model: pane.workspace.queueRows
            ScrollBar.vertical: ScrollBar {}
            delegate: MediaQueueJobRow {
                width: queueList.width - queueList.leftMargin - queueList.rightMargin
                french: pane.fr
            }
        }
    }
}
