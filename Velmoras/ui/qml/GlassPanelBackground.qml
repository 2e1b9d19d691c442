import QtQuick

// A light glass panel: a translucent fill with a thin outline in the tint (white without one).
Rectangle {
    id: root
    property color tint: "transparent"
    property bool hasTint: false
    property real cornerRadius: 12
    // Outline opacity of the glass look: 0.22 for rectangles, 0.2 for capsules.
    property real outlineOpacity: 0.22

    radius: cornerRadius
    color: Qt.rgba(1, 1, 1, 0.07)
    border.width: 1
    border.color: hasTint ? Qt.rgba(tint.r, tint.g, tint.b, tint.a * outlineOpacity) : Qt.rgba(1, 1, 1, outlineOpacity)
}
