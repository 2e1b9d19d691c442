import QtQuick
import Velmoras.Kit

// The badge of a queued job in the queue panes: "En attente" / "Waiting".
Rectangle {
    id: badge
    property bool french: false
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: Theme.withOpacity(Theme.textSecondary, 0.12)
    Text {
        id: label
        anchors.centerIn: parent
        text: badge.french ? "En attente" : "Waiting"
        color: Theme.textSecondary
        font.pixelSize: 9
        font.weight: Font.DemiBold
    }
}
