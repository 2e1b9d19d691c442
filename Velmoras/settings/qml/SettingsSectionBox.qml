import QtQuick
import Velmoras.Kit

// A section box: the header row, then the section's content, 14 points of padding, on a
// rounded rectangle of white at 0.04 outlined in the tint at 0.18. Full width.
Rectangle {
    id: box
    property string symbol: ""
    property color tint: Theme.white
    property string title: ""
    default property alias content: body.data
    property real contentSpacing: 10

    implicitHeight: column.implicitHeight + 28
    radius: 10
    color: Theme.withOpacity(Theme.white, 0.04)
    border.width: 1
    border.color: Theme.withOpacity(box.tint, 0.18)

    Column {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        spacing: 10
        SettingsSectionHeader {
            objectName: "sectionHeader"
            symbol: box.symbol
            tint: box.tint
            title: box.title
        }
        Column {
            id: body
            width: parent.width
            spacing: box.contentSpacing
        }
    }
}
