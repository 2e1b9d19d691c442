import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// Sensors and environment: the thermal-pressure badge, the three sensor tiles, the cluster
// temperatures, the fans and the power cells, and the footnote when nothing could be read.
Item {
    id: card
    required property var texts
    implicitHeight: 248
    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 14
        RowLayout {
            Layout.fillWidth: true
            SymbolIcon { name: "thermometer.medium"; size: 14; color: Theme.white }
            Text { objectName: "sensorsTitle"; text: card.texts.sensorsTitle || ""; color: Theme.white; font.pixelSize: 14; font.weight: Font.DemiBold }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "thermalPressureBadge"
                visible: card.texts.pressureShown === true
                readonly property color tint: SystemInfoColors.of(card.texts.pressureColor || "")
                implicitWidth: pressureRow.implicitWidth + 14
                implicitHeight: pressureRow.implicitHeight + 6
                radius: height / 2
                color: Theme.withOpacity(tint, 0.12)
                Row {
                    id: pressureRow
                    anchors.centerIn: parent
                    spacing: 3
                    Rectangle { width: 6; height: 6; radius: 3; color: parent.parent.tint; anchors.verticalCenter: parent.verticalCenter }
                    Text { objectName: "thermalPressureLabel"; text: card.texts.pressureLabel || ""; color: parent.parent.tint; font.pixelSize: 10; font.weight: Font.Medium }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Repeater {
                // Kept in place, as the chips below: a new reading changes only its text.
                model: LiveRowsModel { rows: card.texts.sensorTiles || [] }
                delegate: Rectangle {
                    required property var modelData
                    readonly property color tint: SystemInfoColors.of(modelData.color)
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: tileRow.implicitHeight + 24
                    radius: 12
                    color: Theme.withOpacity(tint, modelData.dimmed ? 0.04 : 0.08)
                    RowLayout {
                        id: tileRow
                        anchors.fill: parent
                        anchors.leftMargin: 14; anchors.rightMargin: 14
                        spacing: 12
                        Rectangle {
                            implicitWidth: 44; implicitHeight: 44; radius: 10
                            color: Theme.withOpacity(parent.parent.tint, 0.15)
                            SymbolIcon {
                                anchors.centerIn: parent; name: modelData.icon; size: 20
                                color: modelData.dimmed ? Theme.withOpacity(Theme.white, 0.25) : parent.parent.parent.tint
                            }
                        }
                        ColumnLayout {
                            spacing: 3
                            Text {
                                objectName: "sensor_" + modelData.key
                                text: modelData.value
                                color: modelData.dimmed ? Theme.withOpacity(Theme.white, 0.3) : Theme.white
                                font.pixelSize: 22; font.bold: true
                                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 15
                            }
                            Text {
                                text: modelData.label
                                color: modelData.dimmed ? Theme.withOpacity(Theme.white, 0.25) : Theme.withOpacity(parent.parent.parent.tint, 0.85)
                                font.pixelSize: 11; font.weight: Font.Medium
                            }
                        }
                        Item { Layout.fillWidth: true }
                    }
                }
            }
        }
        ColumnLayout {
            objectName: "clusterBlock"
            visible: (card.texts.clusters || []).length > 0
            spacing: 6
            Text { text: card.texts.clusterCaption || ""; color: Theme.withOpacity(Theme.white, 0.5); font.pixelSize: 11; font.weight: Font.Medium }
            Row {
                spacing: 8
                Repeater {
                    model: LiveRowsModel { rows: card.texts.clusters || [] }
                    delegate: MetricChip { required property var modelData; caption: modelData.label; value: modelData.value; tint: SystemInfoColors.of(modelData.color) }
                }
            }
        }
        RowLayout {
            visible: card.texts.fansShown === true || card.texts.powerShown === true
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                objectName: "fansBlock"
                visible: card.texts.fansShown === true
                Layout.fillWidth: true
                spacing: 6
                Text { text: card.texts.fansCaption || ""; color: Theme.withOpacity(Theme.white, 0.5); font.pixelSize: 11; font.weight: Font.Medium }
                Row {
                    spacing: 8
                    Repeater {
                        model: LiveRowsModel { rows: card.texts.fans || [] }
                        delegate: MetricChip { required property var modelData; required property int index; objectName: "fanChip" + index; caption: modelData.name; value: modelData.value; tint: Theme.cyan }
                    }
                }
            }
            ColumnLayout {
                objectName: "powerBlock"
                visible: card.texts.powerShown === true
                Layout.fillWidth: true
                spacing: 6
                Text { text: card.texts.powerCaption || ""; color: Theme.withOpacity(Theme.white, 0.5); font.pixelSize: 11; font.weight: Font.Medium }
                Row {
                    spacing: 10
                    Repeater {
                        model: LiveRowsModel { rows: card.texts.powerCells || [] }
                        delegate: MetricChip { required property var modelData; objectName: "power_" + modelData.caption; caption: modelData.caption; value: modelData.value; tint: SystemInfoColors.of(modelData.color) }
                    }
                }
            }
        }
        Text {
            objectName: "sensorsFootnote"
            visible: text.length > 0
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: card.texts.footnote || ""
            color: Theme.withOpacity(Theme.white, 0.62); font.pixelSize: 11
        }
        Item { Layout.fillHeight: true }
    }
}
