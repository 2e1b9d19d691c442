import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// An icon-only plain button with its help tag.
AbstractButton {
    id: button
    property string iconName: "questionmark.circle"
    property string fallbackIcon: ""
    property color tint: Theme.textSecondary
    property real iconSize: 13
    property string help: ""

    implicitWidth: iconSize + 6
    implicitHeight: iconSize + 6
    hoverEnabled: true
    background: null
    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: button.iconName
            fallback: button.fallbackIcon
            size: button.iconSize
            color: button.enabled ? button.tint : Theme.withOpacity(button.tint, 0.4)
        }
    }
    VLToolTip { visible: button.hovered && button.help.length > 0; text: button.help }
}
