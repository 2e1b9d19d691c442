import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The battery: power-source badge, charge and health gauges and the detail lines; without a
// battery, the power-source line and a note.
ColumnLayout {
    id: card
    required property var texts
    readonly property color chargeTint: SystemInfoColors.of(texts.chargeColor || "")
    spacing: 8

    component PowerBadge: Rectangle {
        property bool onBattery: false
        readonly property color tint: onBattery ? Theme.cyan : Theme.mint
        implicitWidth: badgeRow.implicitWidth + 16
        implicitHeight: badgeRow.implicitHeight + 6
        radius: height / 2
        color: Theme.withOpacity(tint, 0.16)
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 5
            SymbolIcon { name: parent.parent.onBattery ? "battery.25" : "powerplug.fill"; fallback: "bolt"; size: 10; color: parent.parent.tint }
            Text {
                objectName: parent.parent.objectName + "Text"
                text: card.texts.powerBadgeText || ""
                color: parent.parent.tint; font.pixelSize: 10; font.weight: Font.DemiBold
            }
        }
    }

    // With a battery.
    ColumnLayout {
        objectName: "batteryContent"
        visible: card.texts.hasBattery === true
        Layout.fillWidth: true
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon { name: card.texts.batteryIcon || "battery.100"; fallback: "bolt"; size: 12; color: card.chargeTint }
            Text { text: card.texts.batteryTitle || ""; color: Theme.white; font.pixelSize: 12; font.weight: Font.DemiBold }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                spacing: 3
                PowerBadge { objectName: "powerBadge"; onBattery: card.texts.onBattery === true; Layout.alignment: Qt.AlignRight }
                Text {
                    objectName: "batteryStatusLine"
                    visible: text.length > 0
                    text: card.texts.statusLine || ""
                    color: Theme.withOpacity(card.chargeTint, 0.9); font.pixelSize: 10; font.weight: Font.Medium
                    Layout.alignment: Qt.AlignRight
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Repeater {
                model: [
                    { key: "charge", label: card.texts.chargeLabel, heading: card.texts.chargeHeading, text: card.texts.chargeText,
                      fraction: card.texts.chargeFraction, tint: card.chargeTint },
                    { key: "health", label: card.texts.healthLabel, heading: card.texts.healthHeading, text: card.texts.healthText,
                      fraction: card.texts.healthFraction, tint: SystemInfoColors.of(card.texts.healthColor || "") }
                ]
                delegate: ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 5
                    RowLayout {
                        Layout.fillWidth: true
                        Text { text: modelData.label || ""; color: Theme.withOpacity(Theme.white, 0.7); font.pixelSize: 10; font.weight: Font.DemiBold; elide: Text.ElideRight; Layout.fillWidth: true }
                        Text { objectName: modelData.key + "Heading"; text: modelData.heading || ""; color: Theme.white; font.pixelSize: 10; font.bold: true }
                    }
                    BatteryGauge {
                        objectName: modelData.key + "Gauge"
                        Layout.fillWidth: true
                        tint: modelData.tint
                        text: modelData.text || ""
                        fraction: modelData.fraction || 0
                    }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.withOpacity(Theme.white, 0.08) }
        Repeater {
            model: LiveRowsModel { rows: card.texts.batteryDetails || [] }
            delegate: RowLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 8
                Text { text: modelData.label; color: Theme.withOpacity(Theme.white, 0.56); font.pixelSize: 10; font.weight: Font.Medium }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "battery_" + modelData.key
                    visible: !modelData.badgeColor
                    text: modelData.value; color: Theme.white; font.pixelSize: 11; font.bold: true
                }
                SystemInfoBadge {
                    objectName: "battery_" + modelData.key + "_badge"
                    visible: !!modelData.badgeColor
                    text: modelData.value
                    tint: SystemInfoColors.of(modelData.badgeColor || "")
                    fontSize: 10
                }
            }
        }
    }

    // Without a battery.
    ColumnLayout {
        objectName: "noBatteryContent"
        visible: card.texts.hasBattery !== true
        Layout.fillWidth: true
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon { name: "powerplug.fill"; fallback: "bolt"; size: 12; color: Theme.mint }
            Text { objectName: "powerSourceTitle"; text: card.texts.powerSourceTitle || ""; color: Theme.white; font.pixelSize: 12; font.weight: Font.DemiBold }
            Item { Layout.fillWidth: true }
            PowerBadge { objectName: "mainsBadge"; onBattery: false }
        }
        Text {
            objectName: "noBatteryNote"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: card.texts.noBatteryNote || ""
            color: Theme.withOpacity(Theme.white, 0.62); font.pixelSize: 11; font.weight: Font.Medium
        }
    }
}
