import QtQuick

// A ring that breathes while something runs: two outlines grow and fade around a dot.
Item {
    id: ring
    property color color: Theme.accent
    property real size: 10
    property bool isAnimating: true
    property real ringScale: 0.6
    property real ringOpacity: 0.8

    implicitWidth: size * 2.2
    implicitHeight: size * 2.2

    Rectangle {
        anchors.centerIn: parent
        width: ring.ringScale * ring.size * 1.6; height: width; radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: Theme.withOpacity(ring.color, ring.ringOpacity * 0.4)
    }
    Rectangle {
        anchors.centerIn: parent
        width: ring.ringScale * ring.size * 2.1; height: width; radius: width / 2
        color: "transparent"
        border.width: 1.5
        border.color: Theme.withOpacity(ring.color, ring.ringOpacity * 0.25)
    }
    Rectangle {
        anchors.centerIn: parent
        width: ring.size; height: width; radius: width / 2
        color: Theme.withOpacity(ring.color, 0.15)
    }
    Rectangle {
        anchors.centerIn: parent
        width: ring.size * 0.45; height: width; radius: width / 2
        color: ring.color
    }

    SequentialAnimation {
        id: breathe
        loops: Animation.Infinite
        running: ring.isAnimating && ring.visible
        ParallelAnimation {
            NumberAnimation { target: ring; property: "ringScale"; to: 1.0; duration: 1200; easing.type: Easing.InOutQuad }
            NumberAnimation { target: ring; property: "ringOpacity"; to: 0.3; duration: 1200; easing.type: Easing.InOutQuad }
        }
        ParallelAnimation {
            NumberAnimation { target: ring; property: "ringScale"; to: 0.6; duration: 1200; easing.type: Easing.InOutQuad }
            NumberAnimation { target: ring; property: "ringOpacity"; to: 0.8; duration: 1200; easing.type: Easing.InOutQuad }
        }
    }
    ParallelAnimation {
        id: settle
        NumberAnimation { target: ring; property: "ringScale"; to: 0.6; duration: 200; easing.type: Easing.OutQuad }
        NumberAnimation { target: ring; property: "ringOpacity"; to: 0.8; duration: 200; easing.type: Easing.OutQuad }
    }
    onIsAnimatingChanged: if (!isAnimating) settle.restart()
}
