import QtQuick
import Velmoras.Kit

// A row box: a row (spacing 10) with 12 points of padding on a rounded rectangle filled with
// the tint at 0.08 and outlined with the tint at 0.25. Full width.
Rectangle {
    id: box
    property color tint: Theme.white
    default property alias content: row.data

    implicitHeight: row.implicitHeight + 24
    radius: 10
    color: Theme.withOpacity(box.tint, 0.08)
    border.width: 1
    border.color: Theme.withOpacity(box.tint, 0.25)

    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 24
        spacing: 10
    }
}
