import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The plain clear button of a chosen file: a secondary "xmark.circle.fill".
AbstractButton {
    implicitWidth: 18
    implicitHeight: 18
    contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 13; color: Theme.textSecondary }
    background: Item {}
}
