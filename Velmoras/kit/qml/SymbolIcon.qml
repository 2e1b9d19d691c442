import QtQuick

// A symbol of the shipped icon set, drawn in one colour.
Item {
    id: root
    property string name: "questionmark.circle"
    // Drawn when the set has no symbol `name` (then the generic one).
    property string fallback: ""
    property color color: Theme.textPrimary
    property real size: 16

    implicitWidth: size
    implicitHeight: size

    Image {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        sourceSize: Qt.size(Math.max(1, Math.ceil(root.size * 2)), Math.max(1, Math.ceil(root.size * 2)))
        smooth: true
        source: "image://symbol/" + root.name + "?color=" + encodeURIComponent(String(root.color))
                + (root.fallback.length > 0 ? "&fallback=" + encodeURIComponent(root.fallback) : "")
    }
}
