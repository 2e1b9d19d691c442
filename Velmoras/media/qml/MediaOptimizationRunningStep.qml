import QtQuick
import Velmoras.Kit

// The media queue's and smart scan's progress pane: a turning icon, the bar and the status.
Column {
    id: step
    required property var view
    property real progress: 0
    property string statusText: ""
    property color accent: Theme.accent
    property bool spinning: false

    objectName: "mediaOptimizationRunningStep"
    spacing: 14

    Item { width: 1; height: Math.max(0, (step.height - 170 - 40 - 14 * 2) / 2) }
    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 120; height: 170
        Component.onCompleted: step.spinning = true
        Rectangle { anchors.centerIn: parent; width: 120; height: 120; radius: 60; color: Theme.withOpacity(step.accent, 0.16) }
        SymbolIcon {
            objectName: "spinningIcon"
            anchors.centerIn: parent
            name: "arrow.triangle.2.circlepath.camera.fill"
            fallback: "arrow.triangle.2.circlepath"
            size: 44
            color: step.accent
            RotationAnimation on rotation { running: step.spinning; from: 0; to: 360; duration: 1200; loops: Animation.Infinite }
        }
    }
    ScanningProgressGroup {
        anchors.horizontalCenter: parent.horizontalCenter
        maxWidth: Math.min(360, step.width)
        progress: step.progress
        barColor: step.accent
        statusText: { step.view.french; return ScanningStepTexts.statusText("media", step.statusText, step.view.french ? "fr" : "en") }
        percentText: ScanningStepTexts.percentText(step.progress)
    }
}
