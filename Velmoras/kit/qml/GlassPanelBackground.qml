import QtQuick

// A light glass panel: a translucent fill with a thin outline in the tint (white without one).
Rectangle {
    id: root
    property color tint: "transparent"
    property bool hasTint: false
    property real cornerRadius: 12
    // Outline opacity of the glass look: 0.22 for rectangles, 0.2 for capsules.
    property real outlineOpacity: Theme.glassRectStrokeOpacity

    radius: cornerRadius
    color: Theme.ultraThinMaterial
    border.width: 1
    border.color: Theme.withOpacity(hasTint ? tint : Theme.white, outlineOpacity)
}
