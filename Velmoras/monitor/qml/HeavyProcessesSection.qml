import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The heaviest processes by memory or by processor, as the monitor last sampled them.
Item {
    id: section
    required property var screen
    required property var texts
    readonly property var rows: texts.heavyRows || []
    implicitHeight: column.implicitHeight + 28
    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    ColumnLayout {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            SymbolIcon { name: "waveform.path.ecg.rectangle.fill"; fallback: "chart.bar.fill"; size: 14; color: Theme.white }
            Text { objectName: "heavyTitle"; text: section.texts.heavyTitle || ""; color: Theme.white; font.pixelSize: 14; font.weight: Font.DemiBold }
            Item { Layout.fillWidth: true }
            // The mode picker: two segments.
            Rectangle {
                objectName: "ramProcessModePicker"
                implicitWidth: 190; implicitHeight: 24
                radius: 7
                color: Theme.withOpacity(Theme.white, 0.08)
                Row {
                    anchors.fill: parent
                    anchors.margins: 2
                    Repeater {
                        model: [{ mode: "memory", text: section.texts.byRamText || "" }, { mode: "cpu", text: section.texts.byCpuText || "" }]
                        delegate: Rectangle {
                            required property var modelData
                            readonly property bool selected: section.screen.ramProcessMode === modelData.mode
                            objectName: "mode_" + modelData.mode
                            width: (186) / 2; height: 20
                            radius: 5
                            color: selected ? Theme.withOpacity(Theme.white, 0.22) : "transparent"
                            Text { anchors.centerIn: parent; text: modelData.text; color: Theme.white; font.pixelSize: 11; font.weight: selected ? Font.DemiBold : Font.Normal }
                            MouseArea { anchors.fill: parent; onClicked: section.screen.ramProcessMode = modelData.mode }
                        }
                    }
                }
            }
        }
        RowLayout {
            objectName: "heavyLoading"
            visible: section.texts.processesLoaded !== true
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10; Layout.bottomMargin: 10
            BusyIndicator { running: parent.visible; implicitWidth: 18; implicitHeight: 18 }
            Text { objectName: "heavyLoadingText"; text: section.texts.readingText || ""; color: Theme.textSecondary; font.pixelSize: 12 }
        }
        Text {
            objectName: "heavyEmpty"
            visible: section.texts.processesLoaded === true && section.rows.length === 0
            Layout.topMargin: 10; Layout.bottomMargin: 10
            text: section.texts.noProcessText || ""
            color: Theme.textSecondary; font.pixelSize: 12
        }
        ColumnLayout {
            objectName: "heavyTable"
            visible: section.texts.processesLoaded === true && section.rows.length > 0
            Layout.fillWidth: true
            spacing: 0
            ProcessTableHeaderRow {
                Layout.fillWidth: true
                Layout.leftMargin: 4; Layout.rightMargin: 4; Layout.bottomMargin: 2
                nameText: section.texts.nameHeader || ""
                ramColumnWidth: 72
                labelOpacity: 0.42
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.withOpacity(Theme.white, 0.08) }
            Repeater {
                model: section.rows
                delegate: ColumnLayout {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    ProcessRow {
                        objectName: "heavyRow" + index
                        Layout.fillWidth: true
                        Layout.leftMargin: 4; Layout.rightMargin: 4; Layout.topMargin: 6; Layout.bottomMargin: 6
                        process: modelData
                    }
                    Rectangle {
                        objectName: "heavyDivider"
                        visible: index < section.rows.length - 1
                        Layout.fillWidth: true; Layout.leftMargin: 30
                        implicitHeight: 1; color: Theme.withOpacity(Theme.white, 0.05)
                    }
                }
            }
        }
    }
}
