import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The tick box of the media lists: "checkmark.square.fill" in the accent when ticked, else
// "square" in the secondary colour.
AbstractButton {
    id: box
    property bool ticked: false
    property real size: 15
    implicitWidth: size + 4
    implicitHeight: size + 4
    contentItem: SymbolIcon {
        name: box.ticked ? "checkmark.square.fill" : "square"
        size: box.size
        color: box.ticked ? Theme.mediaAccent : Theme.textSecondary
    }
    background: Item {}
}
