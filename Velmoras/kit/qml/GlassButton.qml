import QtQuick
import QtQuick.Controls.Basic

// A secondary button of the glass look: capsule of thin material, white outline, dimmed while
// pressed. `iconName` is optional.
Button {
    id: control
    property string iconName: ""
    property color foreground: Theme.glassButtonForeground
    property bool iconOnly: false
    property string helpText: ""

    leftPadding: iconOnly ? 6 : 10
    rightPadding: iconOnly ? 6 : 10
    topPadding: 6
    bottomPadding: 6
    hoverEnabled: true
    opacity: enabled ? (pressed ? 0.85 : 1) : 0.45

    VLToolTip {
        objectName: "helpTag"
        visible: control.helpText.length > 0 && control.hovered
        text: control.helpText
    }

    contentItem: Row {
        spacing: 5
        SymbolIcon {
            visible: control.iconName.length > 0
            name: control.iconName
            size: 13
            color: control.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: !control.iconOnly && control.text.length > 0
            text: control.text
            color: control.foreground
            font.pixelSize: 12
            font.weight: Font.Medium
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        radius: control.iconOnly ? 8 : height / 2
        color: control.hovered ? Theme.ultraThinMaterialHovered : Theme.ultraThinMaterial
        border.width: 1
        border.color: Theme.withOpacity(Theme.white, Theme.glassButtonStrokeOpacity)
    }
}
