import QtQuick
import Velmoras.Kit

// A small capsule of a symbol and a text, with an optional help tag.
Rectangle {
    id: chip
    property string iconName: ""
    property string text: ""
    property color foreground: Theme.textSecondary
    property color fill: Theme.withOpacity(Theme.white, 0.08)
    property string helpText: ""

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: fill

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        SymbolIcon { visible: chip.iconName.length > 0; name: chip.iconName; size: 9; color: chip.foreground; anchors.verticalCenter: parent.verticalCenter }
        Text {
            objectName: chip.objectName + "Text"
            text: chip.text
            color: chip.foreground
            font.pixelSize: 10
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    HoverHandler { id: hover }
    VLToolTip { visible: chip.helpText.length > 0 && hover.hovered; text: chip.helpText }
}
