import QtQuick

// The failure mark: pops in and shakes sideways once, ending at rest in the centre.
Item {
    id: mark
    property real markScale: 0.4
    property real shakeOffset: 0
    readonly property var shakeSteps: [0, -5, 5, -4, 4, -2, 2, 0]
    implicitWidth: 18
    implicitHeight: 18

    SymbolIcon {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: mark.shakeOffset
        name: "xmark.circle.fill"
        size: 18
        color: Theme.red
        scale: mark.markScale
    }
    SpringAnimation { running: true; target: mark; property: "markScale"; to: 1; spring: 3; damping: 0.3; epsilon: 0.005 }
    SequentialAnimation {
        running: true
        NumberAnimation { target: mark; property: "shakeOffset"; to: mark.shakeSteps[0]; duration: 50 }
        PauseAnimation { duration: 10 }
        NumberAnimation { target: mark; property: "shakeOffset"; to: mark.shakeSteps[1]; duration: 50; easing.type: Easing.InOutQuad }
        PauseAnimation { duration: 10 }
        NumberAnimation { target: mark; property: "shakeOffset"; to: mark.shakeSteps[2]; duration: 50; easing.type: Easing.InOutQuad }
        PauseAnimation { duration: 10 }
        NumberAnimation { target: mark; property: "shakeOffset"; to: mark.shakeSteps[3]; duration: 50; easing.type: Easing.InOutQuad }
        PauseAnimation { duration: 10 }
        NumberAnimation { target: mark; property: "shakeOffset"; to: mark.shakeSteps[4]; duration: 50; easing.type: Easing.InOutQuad }
        PauseAnimation { duration: 10 }
        NumberAnimation { target: mark; property: "shakeOffset"; to: mark.shakeSteps[5]; duration: 50; easing.type: Easing.InOutQuad }
        PauseAnimation { duration: 10 }
        NumberAnimation { target: mark; property: "shakeOffset"; to: mark.shakeSteps[6]; duration: 50; easing.type: Easing.InOutQuad }
        PauseAnimation { duration: 10 }
        NumberAnimation { target: mark; property: "shakeOffset"; to: mark.shakeSteps[7]; duration: 50; easing.type: Easing.InOutQuad }
    }
}
