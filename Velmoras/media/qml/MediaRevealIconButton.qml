import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Ui

// The plain folder button of a result row: shows its file in the file manager.
AbstractButton {
    id: button
    property string symbol: "folder.fill"
    implicitWidth: 20
    implicitHeight: 20
    hoverEnabled: true
    contentItem: SymbolIcon { name: button.symbol; size: 11; color: button.hovered ? Theme.textPrimary : Theme.textSecondary }
    background: Item {}
}
