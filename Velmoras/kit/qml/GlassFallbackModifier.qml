import QtQuick
import Velmoras.Kit

// The glass surface: the ultra-thin material behind the content in a capsule or a rounded
// rectangle, and a 1-point outline in the tint (white when none) over it.
Item {
    id: root

    // "rect" (with cornerRadius) or "capsule".
    property string shape: "rect"
    property real cornerRadius: 12
    // The outline's colour; null means white. The material itself is never tinted.
    property var tint: null
    default property alias content: holder.data

    readonly property real shapeRadius: root.shape === "capsule" ? Math.min(width, height) / 2 : root.cornerRadius
    readonly property real strokeOpacity: root.shape === "capsule" ? Theme.glassCapsuleStrokeOpacity : Theme.glassRectStrokeOpacity
    readonly property color outlineColor: Theme.withOpacity(root.tint ? root.tint : Theme.white, root.strokeOpacity)

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Rectangle {
        objectName: "material"
        anchors.fill: parent
        radius: root.shapeRadius
        color: Theme.ultraThinMaterial
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    Rectangle {
        objectName: "outline"
        anchors.fill: parent
        radius: root.shapeRadius
        color: "transparent"
        border.width: 1
        border.color: root.outlineColor
    }
}
