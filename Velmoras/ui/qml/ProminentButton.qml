import QtQuick
import QtQuick.Controls.Basic

// A bordered-prominent button: filled with its tint, white text; `bordered` gives the plain
// bordered look in the tint instead.
Button {
    id: control
    property color tint: ShellPalette.accent
    property bool bordered: false
    property string iconName: ""
    property bool small: false
    property bool destructive: false

    hoverEnabled: true
    leftPadding: small ? 10 : 16
    rightPadding: small ? 10 : 16
    topPadding: small ? 4 : 6
    bottomPadding: small ? 4 : 6

    readonly property color fillColor: destructive ? ShellPalette.red : tint

    contentItem: Row {
        spacing: 5
        SymbolIcon {
            visible: control.iconName.length > 0
            name: control.iconName
            size: 11
            color: control.bordered ? control.fillColor : "white"
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: control.text
            color: control.bordered ? control.fillColor : "white"
            font.pixelSize: control.small ? 12 : 13
            font.weight: Font.Medium
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        radius: 7
        color: control.bordered ? Qt.rgba(control.fillColor.r, control.fillColor.g, control.fillColor.b, 0.16)
                                : Qt.rgba(control.fillColor.r, control.fillColor.g, control.fillColor.b, control.pressed ? 0.75 : 1)
        border.width: control.bordered ? 1 : 0
        border.color: Qt.rgba(control.fillColor.r, control.fillColor.g, control.fillColor.b, 0.35)
    }
    opacity: enabled ? 1 : 0.45
}
