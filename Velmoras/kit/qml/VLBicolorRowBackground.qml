import QtQuick
import Velmoras.Kit

// The background of a list row: alternating fills by the row's position, an accent tint when
// selected and an optional outline.
Item {
    id: root

    property int index: 0
    property bool isSelected: false
    property color accent: Theme.accent
    property real cornerRadius: 6
    property bool showsStroke: true

    readonly property bool isOdd: (root.index % 2) !== 0

    Rectangle {
        objectName: "rowFill"
        anchors.fill: parent
        radius: root.cornerRadius
        color: root.isOdd ? Theme.rowFillOdd : Theme.rowFillEven
    }
    Rectangle {
        objectName: "selectionTint"
        anchors.fill: parent
        radius: root.cornerRadius
        color: root.isSelected ? Theme.withOpacity(root.accent, Theme.rowSelectedTintOpacity) : "transparent"
    }
    Rectangle {
        objectName: "outline"
        anchors.fill: parent
        visible: root.showsStroke
        radius: root.cornerRadius
        color: "transparent"
        border.width: root.isSelected ? Theme.rowSelectedStrokeWidth : Theme.rowStrokeWidth
        border.color: Theme.withOpacity(Theme.white, root.isSelected ? Theme.rowSelectedStrokeOpacity : Theme.rowStrokeOpacity)
    }
}
