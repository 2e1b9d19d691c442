import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The system disk: the used share as a ring, the used and free sizes.
Item {
    id: card
    required property var texts
    readonly property color tint: SystemInfoColors.of(texts.diskColor || "")
    readonly property real fraction: Math.min(1, Math.max(0, texts.diskFraction || 0))
    implicitHeight: column.implicitHeight + 24
    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon { name: "internaldrive.fill"; fallback: "internaldrive"; size: 12; color: card.tint }
            Text { text: card.texts.diskTitle || ""; color: Theme.white; font.pixelSize: 13; font.weight: Font.DemiBold }
            Item { Layout.fillWidth: true }
            Text { objectName: "diskPercent"; text: card.texts.diskPercent || ""; color: Theme.white; font.pixelSize: 16; font.bold: true }
        }
        RowLayout {
            spacing: 14
            Item {
                implicitWidth: 60; implicitHeight: 60
                // Painted into an image of its own: a scrolled page clips it under every renderer.
                RingPainter {
                    objectName: "diskRing"
                    anchors.fill: parent
                    lineWidth: 8
                    trackColor: Theme.withOpacity(Theme.white, 0.10)
                    color: card.tint
                    fraction: card.fraction
                    Behavior on fraction { NumberAnimation { duration: 600; easing.type: Easing.InOutQuad } }
                }
                Text { anchors.centerIn: parent; text: card.texts.diskPercent || ""; color: Theme.white; font.pixelSize: 13; font.bold: true }
            }
            ColumnLayout {
                spacing: 6
                ColumnLayout {
                    spacing: 1
                    Text { text: card.texts.diskUsedLabel || ""; color: Theme.withOpacity(Theme.white, 0.5); font.pixelSize: 10; font.weight: Font.Medium }
                    Text { objectName: "diskUsed"; text: card.texts.diskUsedText || ""; color: card.tint; font.pixelSize: 13; font.bold: true }
                }
                ColumnLayout {
                    spacing: 1
                    Text { text: card.texts.diskFreeLabel || ""; color: Theme.withOpacity(Theme.white, 0.5); font.pixelSize: 10; font.weight: Font.Medium }
                    Text { objectName: "diskFree"; text: card.texts.diskFreeText || ""; color: Theme.white; font.pixelSize: 13; font.bold: true }
                }
            }
            Item { Layout.fillWidth: true }
        }
        Text { text: card.texts.diskCaption || ""; color: Theme.withOpacity(Theme.white, 0.62); font.pixelSize: 11 }
    }
}
