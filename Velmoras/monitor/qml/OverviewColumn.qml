import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// One column of the overview: label and value lines; a line with a badge shows it after the value.
ColumnLayout {
    id: column
    property var rows: []
    spacing: 5
    Repeater {
        model: LiveRowsModel { rows: column.rows || [] }
        delegate: RowLayout {
            required property var modelData
            spacing: 8
            Text { text: modelData.label; color: Theme.withOpacity(Theme.white, 0.62); font.pixelSize: 12; font.weight: Font.Medium }
            Text {
                objectName: "overview_" + modelData.key
                visible: modelData.value.length > 0
                text: modelData.value
                color: Theme.white
                font.pixelSize: 12; font.weight: Font.DemiBold
                elide: Text.ElideMiddle
                Layout.maximumWidth: 260
                // The full value (serial, identifier) stays readable and copyable from its tooltip.
                ToolTip.visible: hover.hovered && truncated
                ToolTip.text: modelData.value
                HoverHandler { id: hover }
            }
            SystemInfoBadge {
                objectName: "overview_" + modelData.key + "_badge"
                visible: (modelData.badgeText || "").length > 0
                text: modelData.badgeText || ""
                tint: SystemInfoColors.of(modelData.badgeColor || "")
            }
            Text {
                objectName: "overview_" + modelData.key + "_note"
                visible: (modelData.note || "").length > 0
                text: modelData.note || ""
                color: Theme.withOpacity(Theme.white, 0.52); font.pixelSize: 10; font.weight: Font.Medium
            }
        }
    }
}
