import QtQuick
import Velmoras.Kit

// A rounded rectangle filled with a linear gradient between two points given as fractions of
// its size (0, 0 is the top-leading corner, 1, 1 the bottom-trailing one), for the diagonal
// gradients a Rectangle cannot draw. The stops are its children:
//
//     VLGradientRect {
//         radius: 8
//         GradientStop { position: 0; color: Theme.darkCardTop }
//         GradientStop { position: 1; color: Theme.darkCardBottom }
//     }
//
// Painted into an image of its own, redrawn only when its size or colours change: a Shape in a
// layer (for smooth corners) was repainted whole under the software renderer on every frame of
// the window, with everything drawn over it.
Item {
    id: root
    property real radius: 0
    property real startX: 0
    property real startY: 0
    property real endX: 1
    property real endY: 1
    default property alias stops: fill.stops

    readonly property real cornerRadius: Math.max(0, Math.min(radius, width / 2, height / 2))

    Gradient { id: fill }
    GradientRectPainter {
        anchors.fill: parent
        radius: root.cornerRadius
        startX: root.startX; startY: root.startY
        endX: root.endX; endY: root.endY
        gradient: fill
    }
}
