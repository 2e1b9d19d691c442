import QtQuick
import Velmoras.Kit

// The recovery icon tile: a mint-tinted rounded square with the recovery symbol.
Rectangle {
    property real tileSize: 44
    property real symbolSize: 20
    implicitWidth: tileSize
    implicitHeight: tileSize
    radius: 12
    color: Theme.withOpacity(Theme.mint, 0.16)
    SymbolIcon {
        anchors.centerIn: parent
        name: "arrow.uturn.backward.circle.fill"
        size: parent.symbolSize
        color: Theme.mint
    }
}
