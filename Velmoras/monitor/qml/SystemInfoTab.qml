import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The System information tab: the header, then the machine card, the live load cards, the
// sensors card, the traffic cards and the busiest processes. Showing the tab starts the monitor;
// leaving it stops it. Every text and colour comes from the screen state.
Item {
    id: tab
    required property var screen
    readonly property var texts: screen.texts
    readonly property var monitor: screen.monitor
    objectName: "systemInfoTab"

    Component.onCompleted: screen.appeared()
    Component.onDestruction: screen.disappeared()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        SystemInfoHeader {
            Layout.fillWidth: true
            Layout.leftMargin: 20; Layout.rightMargin: 20; Layout.topMargin: 14; Layout.bottomMargin: 14
            texts: tab.texts
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }

        Flickable {
            id: scroller
            objectName: "systemInfoScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 18 + 24
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                id: content
                x: 20
                y: 18
                width: scroller.width - 40
                spacing: 14

                MachineOverviewCard { objectName: "machineCard"; Layout.fillWidth: true; texts: tab.texts }

                GridLayout {
                    objectName: "gaugeGrid"
                    Layout.fillWidth: true
                    columns: Math.max(1, Math.floor((content.width + 12) / (240 + 12)))
                    columnSpacing: 12
                    rowSpacing: 12
                    LoadCard {
                        objectName: "cpuCard"
                        Layout.fillWidth: true; Layout.alignment: Qt.AlignTop
                        icon: "cpu.fill"; tint: SystemInfoColors.of(tab.texts.cpuColor || "")
                        title: "CPU"; value: tab.texts.cpuValue || ""; fraction: tab.texts.cpuFraction || 0
                        history: tab.monitor ? tab.monitor.cpuHistory : []; caption: tab.texts.cpuCaption || ""
                    }
                    LoadCard {
                        objectName: "ramCard"
                        Layout.fillWidth: true; Layout.alignment: Qt.AlignTop
                        icon: "memorychip.fill"; tint: SystemInfoColors.of(tab.texts.ramColor || "")
                        title: "RAM"; value: tab.texts.ramValue || ""; fraction: tab.texts.ramFraction || 0
                        history: tab.monitor ? tab.monitor.ramHistory : []; caption: tab.texts.ramCaption || ""
                    }
                    LoadCard {
                        objectName: "gpuCard"
                        Layout.fillWidth: true; Layout.alignment: Qt.AlignTop
                        icon: "circle.grid.2x2.fill"; tint: Theme.purple
                        title: "GPU"; value: tab.texts.gpuValue || ""; fraction: tab.texts.gpuFraction || 0
                        history: tab.monitor ? tab.monitor.gpuHistory : []; caption: tab.texts.gpuCaption || ""
                    }
                    DiskUsageCard { objectName: "diskCard"; Layout.fillWidth: true; Layout.alignment: Qt.AlignTop; texts: tab.texts }
                }

                SensorsCard { objectName: "sensorsCard"; Layout.fillWidth: true; texts: tab.texts }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    ThroughputCard {
                        objectName: "diskThroughputCard"
                        Layout.fillWidth: true; Layout.preferredWidth: 1
                        icon: "internaldrive.fill"; title: tab.texts.diskIOTitle || ""
                        chips: tab.texts.diskChips || []
                    }
                    ThroughputCard {
                        objectName: "networkThroughputCard"
                        Layout.fillWidth: true; Layout.preferredWidth: 1
                        icon: "network"; title: tab.texts.networkTitle || ""
                        chips: tab.texts.networkChips || []
                    }
                }

                TopProcessesCard {
                    objectName: "processesCard"
                    Layout.fillWidth: true
                    texts: tab.texts
                    loaded: tab.monitor ? tab.monitor.processesLoaded : false
                }
            }
        }
    }
}
