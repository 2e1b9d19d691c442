import QtQuick

// The success mark: pops in while a halo grows and fades; plays once per appearance.
Item {
    id: burst
    property real markScale: 0.4
    property real ringScale: 0.4
    property real ringOpacity: 0.5
    implicitWidth: 28
    implicitHeight: 28

    Rectangle {
        anchors.centerIn: parent
        width: 28; height: 28; radius: 14
        color: Theme.withOpacity(Theme.green, 0.15)
        scale: burst.ringScale * 1.6
        opacity: burst.ringOpacity
    }
    SymbolIcon {
        anchors.centerIn: parent
        name: "checkmark.circle.fill"
        size: 18
        color: Theme.green
        scale: burst.markScale
    }
    ParallelAnimation {
        running: true
        SpringAnimation { target: burst; property: "markScale"; to: 1; spring: 3; damping: 0.3; epsilon: 0.005 }
        SpringAnimation { target: burst; property: "ringScale"; to: 1; spring: 3; damping: 0.3; epsilon: 0.005 }
        SequentialAnimation {
            PauseAnimation { duration: 400 }
            NumberAnimation { target: burst; property: "ringOpacity"; to: 0; duration: 500; easing.type: Easing.OutQuad }
        }
    }
}
