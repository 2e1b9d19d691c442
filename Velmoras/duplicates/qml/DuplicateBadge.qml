import QtQuick
import Velmoras.Kit

// A small capsule badge: its text at size 9 semibold over the same colour at 12 % opacity.
Rectangle {
    id: badge
    property alias text: label.text
    property color tint: Theme.green
    property real verticalPadding: 2

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 2 * verticalPadding
    radius: height / 2
    color: Theme.withOpacity(tint, 0.12)

    Text {
        id: label
        anchors.centerIn: parent
        font.pixelSize: 9
        font.weight: Font.DemiBold
        color: badge.tint
    }
}
