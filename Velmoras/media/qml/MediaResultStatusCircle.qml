import QtQuick
import Velmoras.Kit

// The 64-point status circle of a result card: the state's symbol on a faint disc of its colour.
Rectangle {
    id: circle
    property string symbol: ""
    property color tone: Theme.green
    implicitWidth: 64
    implicitHeight: 64
    radius: 32
    color: Theme.withOpacity(tone, 0.15)
    SymbolIcon { objectName: circle.objectName + "Symbol"; anchors.centerIn: parent; name: circle.symbol; size: 30; color: circle.tone }
}
