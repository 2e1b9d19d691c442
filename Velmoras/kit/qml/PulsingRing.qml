import QtQuick

// A ring that breathes while something runs: two outlines grow and fade around a dot.
Item {
    id: ring
    property color color: Theme.accent
    property real size: 10
    property bool isAnimating: true
    property real ringScale: 0.6
    property real ringOpacity: 0.8
    // Above 0, the breath advances in that many steps a second instead of every frame: a ring
    // that animates for as long as a screen is shown then costs a few frames a second.
    property real stepsPerSecond: 0
    property real phase: 0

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
        running: ring.isAnimating && ring.visible && ring.stepsPerSecond <= 0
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
    Timer {
        interval: ring.stepsPerSecond > 0 ? 1000 / ring.stepsPerSecond : 1000
        repeat: true
        running: ring.isAnimating && ring.visible && ring.stepsPerSecond > 0
        onTriggered: {
            // One breath every 2.4 s, as the smooth animation.
            ring.phase = (ring.phase + interval / 2400) % 1;
            const t = 0.5 - 0.5 * Math.cos(2 * Math.PI * ring.phase);
            ring.ringScale = 0.6 + 0.4 * t;
            ring.ringOpacity = 0.8 - 0.5 * t;
        }
    }
    onIsAnimatingChanged: if (!isAnimating) settle.restart()
}
