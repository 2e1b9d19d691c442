import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The volume the disk diagnosis examines: refresh, the volume menu and the usage of the chosen one.
GlassPanelBackground {
    id: root
    required property var screen
    readonly property var v: screen.view
    readonly property bool french: screen.french
    readonly property color tint: v.tint || Theme.accent

    objectName: "diskTargetChooser"
    cornerRadius: 12
    height: content.height + 24

    Column {
        id: content
        x: 16; y: 12
        width: parent.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: refresh.height
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SymbolIcon { name: "externaldrive.badge.wifi"; size: 12; color: root.tint; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: root.french ? "Disque ciblé pour ce diagnostic" : "Disk target for this diagnostic"
                    font.pixelSize: 12; font.weight: Font.DemiBold
                    color: Theme.textPrimary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            ProminentButton {
                id: refresh
                objectName: "diskRefreshButton"
                anchors.right: parent.right
                bordered: true
                small: true
                tint: Theme.textSecondary
                iconName: "arrow.clockwise"
                text: root.french ? "Actualiser" : "Refresh"
                onClicked: root.screen.refreshDiskTargets()
            }
        }

        Text {
            objectName: "noDiskText"
            visible: root.v.hasDiskTargets !== true
            text: root.french ? "Aucun disque local détecté." : "No local disk detected."
            font.pixelSize: 11
            color: Theme.textSecondary
        }

        ComboBox {
            id: picker
            objectName: "diskPicker"
            visible: root.v.hasDiskTargets === true
            width: Math.min(parent.width, 360)
            model: root.v.diskTargets || []
            textRole: "text"
            valueRole: "targetId"
            currentIndex: root.v.selectedDiskIndex !== undefined ? root.v.selectedDiskIndex : -1
            displayText: currentIndex >= 0 ? currentText : "Volume"
            onActivated: function(index) { root.screen.selectDiskTarget(valueAt(index)) }
            background: Rectangle {
                implicitHeight: 28
                radius: 7
                color: picker.pressed ? Theme.ultraThinMaterialHovered : Theme.ultraThinMaterial
                border.width: 1
                border.color: Theme.withOpacity(Theme.white, 0.12)
            }
            contentItem: Text {
                leftPadding: 10
                rightPadding: picker.indicator.width + 6
                text: picker.displayText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 12
                color: Theme.textPrimary
            }
        }

        Row {
            objectName: "diskTargetDetails"
            visible: root.v.hasSelectedDisk === true
            spacing: 14
            readonly property color gauge: DiagnosticsTones.color(root.v.diskGaugeTone, root.tint)
            DiskUsageRing {
                fraction: root.v.diskFraction || 0
                percentText: root.v.diskPercentText || "0%"
                tint: parent.gauge
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    objectName: "diskName"
                    text: root.v.diskName || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12; font.bold: true
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "diskInfoLine"
                    text: root.v.diskInfoLine || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "diskUsageLine"
                    text: root.v.diskUsageLine || ""
                    font.pixelSize: 10; font.weight: Font.DemiBold
                    color: parent.parent.gauge
                }
            }
        }
    }
}
