import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// One process: kind symbol, name (with "sys" for system processes) and pid, the load bar and
// text, and the memory.
RowLayout {
    id: row
    required property var process
    readonly property color loadTint: SystemInfoColors.of(process.loadColor)
    spacing: 0
    RowLayout {
        Layout.fillWidth: true
        spacing: 7
        SymbolIcon {
            Layout.preferredWidth: 14
            name: row.process.system ? "gearshape.fill" : "app.fill"
            fallback: "gearshape"
            size: 10
            color: Theme.withOpacity(Theme.white, row.process.system ? 0.25 : 0.45)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            RowLayout {
                spacing: 5
                Text {
                    objectName: "processName"
                    text: row.process.name
                    textFormat: Text.PlainText  // a process names itself: text, never markup
                    color: Theme.white; font.pixelSize: 12; font.weight: Font.Medium
                    elide: Text.ElideMiddle
                    Layout.maximumWidth: 380
                }
                Rectangle {
                    visible: row.process.system === true
                    implicitWidth: sysText.implicitWidth + 8; implicitHeight: sysText.implicitHeight + 2
                    radius: height / 2
                    color: Theme.withOpacity(Theme.white, 0.07)
                    Text { id: sysText; anchors.centerIn: parent; text: "sys"; color: Theme.withOpacity(Theme.white, 0.35); font.pixelSize: 8; font.weight: Font.DemiBold }
                }
            }
            Text { text: row.process.pidText; color: Theme.withOpacity(Theme.white, 0.28); font.pixelSize: 9 }
        }
    }
    RowLayout {
        // The bar, then a load as wide as "100.0%" / "100,0 %" (a process may use more than one core).
        Layout.preferredWidth: 32 + spacing + loadWidth
        readonly property real loadWidth: Math.max(36, Math.ceil(loadMetrics.advanceWidth) + 2)
        spacing: 5
        TextMetrics {
            id: loadMetrics
            text: "100,0\u00A0%"
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
        Item { Layout.fillWidth: true }
        Rectangle {
            implicitWidth: 32; implicitHeight: 3; radius: 1.5
            color: Theme.withOpacity(row.loadTint, 0.18)
            Rectangle { width: 32 * row.process.loadFraction; height: 3; radius: 1.5; color: row.loadTint }
        }
        Text {
            objectName: "processLoad"
            Layout.preferredWidth: parent.loadWidth
            horizontalAlignment: Text.AlignRight
            text: row.process.loadText
            color: row.loadTint; font.pixelSize: 11; font.weight: Font.DemiBold
        }
    }
    Text {
        objectName: "processMemory"
        Layout.preferredWidth: 62
        horizontalAlignment: Text.AlignRight
        text: row.process.memoryText
        color: Theme.withOpacity(Theme.white, 0.65); font.pixelSize: 11; font.weight: Font.Medium
    }
}
