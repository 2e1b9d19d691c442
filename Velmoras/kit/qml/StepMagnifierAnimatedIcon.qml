import QtQuick

// A magnifying glass that rocks and breathes while a step scans.
Item {
    id: root
    property color tint: Theme.accent
    property real phase: 0
    implicitWidth: 13
    implicitHeight: 13

    SymbolIcon {
        anchors.centerIn: parent
        name: "magnifyingglass"
        size: 12
        color: root.tint
        scale: 0.86 + (1.04 - 0.86) * root.phase
        rotation: -9 + 18 * root.phase
        opacity: 0.72 + 0.28 * root.phase
    }
    SequentialAnimation on phase {
        loops: Animation.Infinite
        running: root.visible
        NumberAnimation { from: 0; to: 1; duration: 580; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 580; easing.type: Easing.InOutQuad }
    }
}
