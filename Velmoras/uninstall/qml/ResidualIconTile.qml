import QtQuick
import Velmoras.Kit

// A residual's icon: the file's own icon, or the kind symbol in its colour, on a dark 20-point
// tile centred in the slot it is given.
Item {
    id: tile
    property string path: ""
    property string symbol: "doc.fill"
    property color tint: Theme.textSecondary
    Rectangle {
        anchors.centerIn: parent
        width: 20; height: 20; radius: 6
        color: Theme.iconTileFill
        NativeFileIconView {
            anchors.centerIn: parent
            filePath: tile.path
            fallbackSymbol: tile.symbol
            size: 13
            tint: tile.tint
        }
    }
}
