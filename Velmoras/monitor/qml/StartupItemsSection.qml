import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The startup-items audit on request: one row per reported item (the first 20), the overflow,
// and the counts of missing programs and critical items. Items this system can switch show a
// button to switch them off, or back on.
Item {
    id: section
    required property var screen
    required property var texts
    readonly property var rows: texts.startupRows || []
    readonly property bool busy: texts.startupBusy === true
    // An audit (Scan, and the one after Disable or Re-enable) puts the progress line in the list's
    // place until it answers; the section keeps the height it had meanwhile, so that the page
    // above it is not pulled back to its top by a page suddenly shorter than its scroll.
    property real heldHeight: 0
    onBusyChanged: heldHeight = busy ? height : 0
    implicitHeight: Math.max(column.implicitHeight + 28, heldHeight)
    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    ColumnLayout {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            SymbolIcon { name: "bolt.shield.fill"; fallback: "bolt.circle"; size: 14; color: Theme.white }
            Text { objectName: "startupTitle"; text: section.texts.startupTitle || ""; color: Theme.white; font.pixelSize: 14; font.weight: Font.DemiBold }
            Item { Layout.fillWidth: true }
            BusyIndicator { objectName: "startupSpinner"; visible: section.busy; running: section.busy; implicitWidth: 18; implicitHeight: 18 }
            GlassButton {
                objectName: "startupScan"
                visible: !section.busy
                iconName: "arrow.clockwise"
                text: section.texts.scanText || ""
                onClicked: section.screen.scanStartupItems()
            }
        }
        RowLayout {
            objectName: "startupScanning"
            visible: section.busy
            spacing: 8
            Layout.topMargin: 6; Layout.bottomMargin: 6
            BusyIndicator { running: parent.visible; implicitWidth: 14; implicitHeight: 14 }
            Text { objectName: "startupScanningText"; text: section.texts.scanningText || ""; color: Theme.textSecondary; font.pixelSize: 12 }
        }
        Text {
            objectName: "startupHint"
            visible: !section.busy && section.rows.length === 0
            Layout.topMargin: 6; Layout.bottomMargin: 6
            text: section.texts.startupHint || ""
            color: Theme.textSecondary; font.pixelSize: 12
        }
        ColumnLayout {
            objectName: "startupList"
            visible: !section.busy && section.rows.length > 0
            Layout.fillWidth: true
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 4; Layout.rightMargin: 4
                Text { Layout.fillWidth: true; text: "Agent"; color: Theme.withOpacity(Theme.white, 0.42); font.pixelSize: 10; font.weight: Font.Medium }
                Text { Layout.preferredWidth: 52; horizontalAlignment: Text.AlignRight; text: "RAM"; color: Theme.withOpacity(Theme.white, 0.42); font.pixelSize: 10; font.weight: Font.Medium }
                Text { Layout.preferredWidth: 52; horizontalAlignment: Text.AlignRight; text: "CPU"; color: Theme.withOpacity(Theme.white, 0.42); font.pixelSize: 10; font.weight: Font.Medium }
                Item { Layout.preferredWidth: 86 }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.withOpacity(Theme.white, 0.08) }
            Repeater {
                model: section.rows
                delegate: ColumnLayout {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    RowLayout {
                        objectName: "startupRow" + index
                        Layout.fillWidth: true
                        Layout.leftMargin: 4; Layout.rightMargin: 4; Layout.topMargin: 6; Layout.bottomMargin: 6
                        spacing: 10
                        Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: SystemInfoColors.of(modelData.dotColor) }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            Text {
                                objectName: "startupLabel"
                                Layout.fillWidth: true
                                text: modelData.label
                                // Any program can write an entry's name: it is text, never markup.
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: modelData.labelOrange ? Theme.orange : Theme.white; font.pixelSize: 12; font.weight: Font.Medium
                            }
                            Text {
                                objectName: "startupReason"
                                Layout.fillWidth: true
                                text: modelData.reason
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Theme.textSecondary; font.pixelSize: 10
                            }
                        }
                        Text {
                            objectName: "startupMemory"
                            Layout.preferredWidth: 52; horizontalAlignment: Text.AlignRight
                            text: modelData.memoryText
                            color: modelData.memoryOrange ? Theme.orange : Theme.textSecondary
                            font.pixelSize: 11; font.weight: Font.Medium; font.family: Theme.monoFamily
                        }
                        Text {
                            objectName: "startupCpu"
                            Layout.preferredWidth: 52; horizontalAlignment: Text.AlignRight
                            text: modelData.cpuText
                            color: Theme.textSecondary; font.pixelSize: 11; font.weight: Font.Medium; font.family: Theme.monoFamily
                        }
                        Item {
                            Layout.preferredWidth: 86
                            implicitHeight: toggle.implicitHeight
                            GlassButton {
                                id: toggle
                                objectName: "startupToggle"
                                anchors.right: parent.right
                                visible: modelData.canToggle === true
                                enabled: section.texts.startupToggleEnabled === true
                                text: modelData.toggleText
                                onClicked: section.screen.toggleStartupItem(modelData.id)
                            }
                        }
                    }
                    Rectangle {
                        visible: index < section.rows.length - 1
                        Layout.fillWidth: true; Layout.leftMargin: 30
                        implicitHeight: 1; color: Theme.withOpacity(Theme.white, 0.05)
                    }
                }
            }
            Text {
                objectName: "startupOverflow"
                visible: (section.texts.overflowText || "") !== ""
                Layout.topMargin: 4
                text: section.texts.overflowText || ""
                color: Theme.textSecondary; font.pixelSize: 11
            }
            RowLayout {
                objectName: "startupCounts"
                visible: (section.texts.missingText || "") !== "" || (section.texts.criticalText || "") !== ""
                Layout.topMargin: 4
                spacing: 8
                Rectangle {
                    visible: (section.texts.missingText || "") !== ""
                    implicitWidth: missingRow.implicitWidth + 16; implicitHeight: missingRow.implicitHeight + 8
                    radius: height / 2
                    color: Theme.withOpacity(Theme.orange, 0.12)
                    Row {
                        id: missingRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon { name: "exclamationmark.triangle.fill"; size: 11; color: Theme.orange }
                        Text { objectName: "startupMissing"; text: section.texts.missingText || ""; color: Theme.orange; font.pixelSize: 11; font.weight: Font.DemiBold }
                    }
                }
                Rectangle {
                    visible: (section.texts.criticalText || "") !== ""
                    implicitWidth: criticalRow.implicitWidth + 16; implicitHeight: criticalRow.implicitHeight + 8
                    radius: height / 2
                    color: Theme.withOpacity(Theme.red, 0.10)
                    Row {
                        id: criticalRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon { name: "xmark.circle.fill"; size: 11; color: Theme.red }
                        Text { objectName: "startupCritical"; text: section.texts.criticalText || ""; color: Theme.red; font.pixelSize: 11; font.weight: Font.DemiBold }
                    }
                }
                Item { Layout.fillWidth: true }
            }
        }
    }
}
