import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The optimisation card: its state (progress and step while it runs, the summary after), the
// "Optimize now" button that opens the confirmation, the freed badge and the last run.
Item {
    id: card
    required property var screen
    required property var texts
    implicitHeight: column.implicitHeight + 28
    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    ColumnLayout {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            SymbolIcon { name: "wand.and.rays.inverse"; fallback: "wand.and.stars"; size: 14; color: Theme.white }
            Text { objectName: "cardTitle"; text: card.texts.cardTitle || ""; color: Theme.white; font.pixelSize: 14; font.weight: Font.DemiBold }
            Item { Layout.fillWidth: true }
            GlassButton {
                objectName: "cardReload"
                iconName: "arrow.clockwise"
                text: card.texts.reloadText || ""
                enabled: card.texts.reloadEnabled === true
                onClicked: card.screen.sampleNow()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            VLGradientLinearProgressStyle {
                objectName: "optimizationProgress"
                visible: card.texts.optimizationBusy === true
                Layout.fillWidth: true
                accent: Theme.teal
                barHeight: 5
                from: 0; to: 1
                value: card.texts.optimizationProgress || 0
            }
            Text {
                objectName: "cardState"
                Layout.fillWidth: true
                text: card.texts.cardState || ""
                wrapMode: Text.Wrap
                color: Theme.textSecondary; font.pixelSize: 11
            }
            Text {
                objectName: "cardSystemNote"
                visible: (card.texts.systemNote || "") !== ""
                Layout.fillWidth: true
                text: card.texts.systemNote || ""
                wrapMode: Text.Wrap
                color: Theme.withOpacity(Theme.orange, 0.85); font.pixelSize: 10
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ProminentButton {
                objectName: "optimizeNow"
                tint: Theme.teal
                small: true
                iconName: "bolt.fill"
                text: card.texts.optimizeText || ""
                enabled: card.texts.optimizeEnabled === true
                onClicked: card.screen.optimizeNow()
            }
            Rectangle {
                objectName: "freedBadge"
                visible: card.texts.freedShown === true
                implicitWidth: freed.implicitWidth + 16; implicitHeight: freed.implicitHeight + 8
                radius: 6
                color: Theme.withOpacity(Theme.mint, 0.12)
                Text { id: freed; objectName: "freedText"; anchors.centerIn: parent; text: card.texts.freedText || ""; color: Theme.mint; font.pixelSize: 11; font.bold: true }
            }
            Text {
                objectName: "lastRun"
                visible: card.texts.lastRunShown === true
                text: card.texts.lastRunText || ""
                color: Theme.withOpacity(Theme.white, 0.55); font.pixelSize: 10
            }
            Item { Layout.fillWidth: true }
        }
    }
}
