import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The tick of a found file: a filled mint check box when selected, an empty square otherwise.
AbstractButton {
    id: tick
    property bool ticked: false
    objectName: "fileTick"
    implicitWidth: 18
    implicitHeight: 18
    contentItem: SymbolIcon {
        name: tick.ticked ? "checkmark.square.fill" : "square"
        size: 16
        color: tick.ticked ? Theme.mint : Theme.textSecondary
    }
    background: Item {}
}
