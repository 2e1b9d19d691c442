import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// A plain symbol button of the media rows (the folder or eye that shows a file in the file
// manager, a row's settings), with an optional tooltip.
AbstractButton {
    id: button
    property string symbol: "folder.fill"
    property color tint: Theme.textSecondary
    property string help: ""
    implicitWidth: 20
    implicitHeight: 20
    hoverEnabled: true
    contentItem: SymbolIcon { name: button.symbol; size: 11; color: button.hovered ? Theme.textPrimary : button.tint }
    background: Item {}
    VLToolTip { visible: button.hovered && button.help.length > 0; text: button.help }
}
