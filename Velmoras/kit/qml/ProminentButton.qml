import QtQuick
import QtQuick.Controls.Basic

// A bordered-prominent button: filled with its tint, white text; `bordered` gives the plain
// bordered look in the tint instead.
Button {
    id: control
    property color tint: Theme.accent
    property bool bordered: false
    property string iconName: ""
    // Drawn when the symbol set has no `iconName`.
    property string iconFallback: ""
    property bool small: false
    property bool destructive: false
    // When set (> 0), a longer label wraps onto more lines instead of running past the button.
    property real maximumTextWidth: -1

    hoverEnabled: true
    leftPadding: small ? 10 : 16
    rightPadding: small ? 10 : 16
    topPadding: small ? 4 : 6
    bottomPadding: small ? 4 : 6

    readonly property color fillColor: destructive ? Theme.red : tint

    contentItem: Row {
        spacing: 5
        SymbolIcon {
            visible: control.iconName.length > 0
            name: control.iconName
            fallback: control.iconFallback
            size: 11
            color: control.bordered ? control.fillColor : Theme.onTintText
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "buttonLabel"
            width: control.maximumTextWidth > 0 ? Math.min(implicitWidth, control.maximumTextWidth) : implicitWidth
            wrapMode: control.maximumTextWidth > 0 ? Text.Wrap : Text.NoWrap
            text: control.text
            color: control.bordered ? control.fillColor : Theme.onTintText
            font.pixelSize: control.small ? 12 : 13
            font.weight: Font.Medium
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        radius: 7
        color: Theme.withOpacity(control.fillColor, control.bordered ? 0.16 : (control.pressed ? 0.75 : 1))
        border.width: control.bordered ? 1 : 0
        border.color: Theme.withOpacity(control.fillColor, 0.35)
    }
    opacity: enabled ? 1 : 0.45
}
