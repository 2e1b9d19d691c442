import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The Memory tab: the header with the pressure badge, then the gauge, the three figures, the
// optimisation card, the heavy processes and the startup items. Showing the tab starts the
// monitor and samples at once; leaving it stops the monitor. Every text comes from the screen.
Item {
    id: tab
    required property var screen
    readonly property var texts: screen.texts
    readonly property var monitor: screen.monitor
    objectName: "memoryTab"

    Component.onCompleted: screen.appeared()
    Component.onDestruction: screen.disappeared()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20; Layout.rightMargin: 20; Layout.topMargin: 14; Layout.bottomMargin: 14
            spacing: 14
            Rectangle {
                implicitWidth: 46; implicitHeight: 46; radius: 12
                color: Theme.withOpacity(Theme.teal, 0.16)
                PulsingRing { anchors.centerIn: parent; width: 22; height: 22; color: Theme.teal; size: 12; stepsPerSecond: 4
                              isAnimating: tab.visible && Qt.application.state === Qt.ApplicationActive }
                SymbolIcon { anchors.centerIn: parent; name: "memorychip.fill"; size: 17; color: Theme.teal }
            }
            ColumnLayout {
                spacing: 3
                Text { objectName: "memoryTitle"; text: tab.texts.title || ""; color: Theme.white; font.pixelSize: 18; font.bold: true }
                Text { objectName: "memorySubtitle"; text: tab.texts.subtitle || ""; color: Theme.textSecondary; font.pixelSize: 12 }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "ramPressureBadge"
                readonly property color tint: SystemInfoColors.of(tab.texts.pressureColor || "")
                implicitWidth: badgeRow.implicitWidth + 16; implicitHeight: badgeRow.implicitHeight + 10
                radius: height / 2
                color: Theme.withOpacity(tint, 0.12)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 6
                    Rectangle { width: 8; height: 8; radius: 4; color: parent.parent.tint; anchors.verticalCenter: parent.verticalCenter }
                    Text { objectName: "ramPressureText"; text: tab.texts.pressureText || ""; color: parent.parent.tint; font.pixelSize: 11; font.weight: Font.DemiBold }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }

        Flickable {
            id: scroller
            objectName: "memoryScroll"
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

                // The gauge.
                Item {
                    objectName: "ramMemoryGauge"
                    Layout.fillWidth: true
                    implicitHeight: 110
                    readonly property color tint: SystemInfoColors.of(tab.texts.gaugeColor || "")
                    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 5
                        StatTile {
                            Layout.fillWidth: true
                            icon: "memorychip.fill"; accent: parent.parent.tint
                            title: tab.texts.gaugeTitle || ""; value: tab.texts.gaugeValue || ""
                            objectName: "ramGaugeTile"
                        }
                        UsageBar { Layout.fillWidth: true; implicitHeight: 5; accent: parent.parent.tint; fraction: tab.texts.gaugeFraction || 0 }
                        MiniSparkline { Layout.fillWidth: true; implicitHeight: 36; values: tab.monitor ? tab.monitor.ramHistory : []; color: parent.parent.tint }
                        Text { text: tab.texts.liveCaption || ""; color: Theme.withOpacity(Theme.white, 0.62); font.pixelSize: 11 }
                    }
                }

                // The three figures, sharing the row's width.
                Row {
                    id: figuresRow
                    objectName: "ramMemoryFigures"
                    Layout.fillWidth: true
                    spacing: 12
                    readonly property real tileWidth: (content.width - 2 * spacing) / 3
                    Repeater {
                        model: tab.texts.figures || []
                        delegate: Item {
                            required property var modelData
                            objectName: "ramFigure_" + modelData.key
                            width: figuresRow.tileWidth
                            height: figure.implicitHeight + 28
                            DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
                            ColumnLayout {
                                id: figure
                                x: 14; y: 14
                                width: parent.width - 28
                                spacing: 9
                                RowLayout {
                                    spacing: 8
                                    SymbolIcon { name: modelData.icon; fallback: modelData.fallback; size: 12; color: SystemInfoColors.of(modelData.color) }
                                    Text { text: modelData.title; color: Theme.white; font.pixelSize: 13; font.weight: Font.DemiBold }
                                }
                                Text { objectName: "figureValue"; text: modelData.value; color: Theme.white; font.pixelSize: 20; font.bold: true }
                                Text {
                                    Layout.fillWidth: true
                                    text: modelData.caption; color: Theme.withOpacity(Theme.white, 0.58); font.pixelSize: 11
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }

                RAMOptimizationCard { objectName: "ramOptimizationCard"; Layout.fillWidth: true; screen: tab.screen; texts: tab.texts }
                HeavyProcessesSection { objectName: "heavyProcessesSection"; Layout.fillWidth: true; screen: tab.screen; texts: tab.texts }
                StartupItemsSection { objectName: "startupAgentsSection"; Layout.fillWidth: true; screen: tab.screen; texts: tab.texts }
            }
        }
    }
}
