import QtQuick
import QtQuick.Shapes

// A rounded rectangle filled with a linear gradient between two points given as fractions of
// its size (0, 0 is the top-leading corner, 1, 1 the bottom-trailing one), for the diagonal
// gradients a Rectangle cannot draw. The stops are its children:
//
//     VLGradientRect {
//         radius: 8
//         GradientStop { position: 0; color: Theme.darkCardTop }
//         GradientStop { position: 1; color: Theme.darkCardBottom }
//     }
Item {
    id: root
    property real radius: 0
    property real startX: 0
    property real startY: 0
    property real endX: 1
    property real endY: 1
    default property alias stops: fill.stops

    readonly property real cornerRadius: Math.max(0, Math.min(radius, width / 2, height / 2))

    Shape {
        anchors.fill: parent
        // Smooth curved edges without a renderer of its own.
        layer.enabled: root.cornerRadius > 0
        layer.samples: 4
        ShapePath {
            strokeColor: "transparent"
            strokeWidth: 0
            fillGradient: LinearGradient {
                id: fill
                x1: root.startX * root.width; y1: root.startY * root.height
                x2: root.endX * root.width; y2: root.endY * root.height
            }
            startX: root.cornerRadius; startY: 0
            PathLine { x: root.width - root.cornerRadius; y: 0 }
            PathArc { x: root.width; y: root.cornerRadius; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
            PathLine { x: root.width; y: root.height - root.cornerRadius }
            PathArc { x: root.width - root.cornerRadius; y: root.height; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
            PathLine { x: root.cornerRadius; y: root.height }
            PathArc { x: 0; y: root.height - root.cornerRadius; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
            PathLine { x: 0; y: root.cornerRadius }
            PathArc { x: root.cornerRadius; y: 0; radiusX: root.cornerRadius; radiusY: root.cornerRadius }
        }
    }
}
