import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The console: header with the run indicator and tools, then the live journal following its
// newest line, or the empty state.
Item {
    id: panel
    required property var view
    readonly property var vm: view.vm
    readonly property bool running: vm ? vm.general.isRunning : false
    readonly property var logs: vm ? vm.general.logModel : null
    readonly property int entryCount: logs ? logs.count : 0
    // Follow the newest line whenever the number of entries changes, and on every batch of new
    // lines (a full journal keeps its count while it takes new lines).
    onEntryCountChanged: if (entryCount > 0) Qt.callLater(list.positionViewAtEnd)
    Connections {
        target: panel.logs
        function onEntriesAppended() { Qt.callLater(list.positionViewAtEnd) }
    }

    objectName: "logPanel"

    Rectangle {
        id: header
        width: parent.width
        height: 44
        color: Theme.consoleHeaderBackground
        Row {
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Rectangle {
                id: indicator
                objectName: "runIndicator"
                anchors.verticalCenter: parent.verticalCenter
                width: 8; height: 8; radius: 4
                color: panel.running ? Theme.green : Theme.withOpacity(Theme.textSecondary, 0.4)
                SequentialAnimation on opacity {
                    loops: Animation.Infinite
                    running: panel.running
                    NumberAnimation { from: 1; to: 0.35; duration: 500; easing.type: Easing.InOutQuad }
                    NumberAnimation { from: 0.35; to: 1; duration: 500; easing.type: Easing.InOutQuad }
                    onStopped: indicator.opacity = 1
                }
            }
            Text {
                text: "Console"
                font.pixelSize: 13; font.weight: Font.DemiBold
                font.family: Theme.monoFamily
                color: Theme.textPrimary
            }
            Rectangle {
                objectName: "runningBadge"
                visible: panel.running
                anchors.verticalCenter: parent.verticalCenter
                width: badgeText.implicitWidth + 12
                height: badgeText.implicitHeight + 4
                radius: height / 2
                color: Theme.consoleRunningBadgeFill
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: panel.view.french ? "EN COURS" : "RUNNING"
                    font.pixelSize: 10; font.bold: true
                    font.family: Theme.monoFamily
                    color: Theme.green
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            GlassButton {
                objectName: "quickDiagnosticButton"
                iconOnly: true
                iconName: "stethoscope"
                enabled: !panel.running
                helpText: panel.view.french ? "Diagnostic rapide" : "Quick diagnostic"
                onClicked: panel.view.runQuickDiagnostic()
            }
            GlassButton {
                objectName: "clearLogsButton"
                iconOnly: true
                iconName: "trash"
                helpText: panel.view.french ? "Vider les logs" : "Clear logs"
                onClicked: panel.view.clearLogs()
            }
        }
    }
    Rectangle {
        anchors.top: header.bottom
        width: parent.width
        height: 1
        color: Theme.consoleDivider
    }
    Rectangle {
        anchors.top: header.bottom
        anchors.topMargin: 1
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.consoleBackground

        ListView {
            id: list
            objectName: "logList"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 10
            anchors.bottomMargin: 10
            clip: true
            spacing: 2
            model: panel.logs
            visible: panel.entryCount > 0
            reuseItems: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            // The time column fits a time with seconds and a 12-hour mark ("12:24:38 PM"), with a gap.
            readonly property real timeColumn: Math.max(68, Math.ceil(timeMetrics.advanceWidth) + 8)
            TextMetrics {
                id: timeMetrics
                font.pixelSize: 10
                font.family: Theme.monoFamily
                text: "00:00:00 PM"
            }
            delegate: Item {
                id: rowItem
                required property string time
                required property string line
                required property string lineStyle
                width: ListView.view ? ListView.view.width : 0
                height: Math.max(lineText.implicitHeight, 14) + 2
                Text {
                    id: timeText
                    objectName: "logTime"
                    y: 2
                    width: list.timeColumn
                    text: rowItem.time
                    font.pixelSize: 10
                    font.family: Theme.monoFamily
                    color: Theme.logTime
                }
                Rectangle {
                    id: sectionBar
                    visible: rowItem.lineStyle === "section"
                    x: list.timeColumn; y: 1
                    width: 3; height: parent.height - 2
                    radius: 2
                    color: Theme.logSectionBar
                }
                SymbolIcon {
                    id: mark
                    visible: rowItem.lineStyle === "error" || rowItem.lineStyle === "dryRun"
                    x: list.timeColumn; y: 2
                    size: 10
                    name: rowItem.lineStyle === "error" ? "exclamationmark.circle.fill" : "shield.fill"
                    color: rowItem.lineStyle === "error" ? Theme.red : Theme.orange
                }
                TextEdit {
                    id: lineText
                    objectName: "logLine"
                    x: list.timeColumn + (sectionBar.visible ? 9 : (mark.visible ? 15 : 0))
                    y: 1
                    width: parent.width - x
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    text: rowItem.line
                    font.pixelSize: 11
                    font.family: Theme.monoFamily
                    font.bold: rowItem.lineStyle === "section"
                    color: rowItem.lineStyle === "section" ? Theme.logSection
                         : rowItem.lineStyle === "error" ? Theme.logError
                         : rowItem.lineStyle === "dryRun" ? Theme.logDryRun
                         : rowItem.lineStyle === "success" ? Theme.logSuccess : Theme.logText
                }
            }
        }
        Column {
            objectName: "logEmptyState"
            visible: panel.entryCount === 0
            width: parent.width
            y: 60
            spacing: 12
            SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "terminal.fill"; size: 32; color: Theme.textTertiary }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: panel.view.french ? "Aucune sortie pour le moment" : "No output yet"
                font.pixelSize: 13; font.family: Theme.monoFamily
                color: Theme.textTertiary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: panel.view.french ? "Exécutez une action pour voir les résultats" : "Run an action to see results"
                font.pixelSize: 11; font.family: Theme.monoFamily
                color: Theme.textQuaternary
            }
        }
    }
}
