import QtQuick
import Velmoras.Kit

// A small status label: a short text in a colour over a capsule of the same colour.
Rectangle {
    id: badge
    property alias text: label.text
    property color tint: Theme.textSecondary
    property color fill: Theme.withOpacity(badge.tint, 0.12)
    property int fontSize: 9
    property int fontWeight: Font.DemiBold
    property real horizontalInset: 6
    property real verticalInset: 2
    property string help: ""

    implicitWidth: label.implicitWidth + 2 * horizontalInset
    implicitHeight: label.implicitHeight + 2 * verticalInset
    radius: height / 2
    color: badge.fill

    Text {
        id: label
        objectName: "badgeText"
        anchors.centerIn: parent
        color: badge.tint
        font.pixelSize: badge.fontSize
        font.weight: badge.fontWeight
    }
    HoverHandler { id: hover; enabled: badge.help.length > 0 }
    VLToolTip { visible: hover.hovered && badge.help.length > 0; text: badge.help }
}
