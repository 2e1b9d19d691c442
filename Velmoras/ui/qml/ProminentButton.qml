import QtQuick
import QtQuick.Controls.Basic

// A bordered-prominent button: filled with its tint, white text; `bordered` gives the plain
// bordered look in the tint instead.
Button {
    id: control
    property color tint: Theme.accent
    property bool bordered: false
    property string iconName: ""
    property bool small: false
    property bool destructive: false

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
            size: 11
            color: control.bordered ? control.fillColor : Theme.onTintText
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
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
