import QtQuick
import Velmoras.Kit

// The smart-sort wizard's scanning pane: emblem, bar, status and cancel.
Column {
    id: step
    required property var view
    property real progress: 0
    property string statusText: ""
    property string cancelLabel: ""
    signal cancel()
    readonly property color barColor: Theme.smartSortScanTeal

    objectName: "smartSortScanningStep"
    spacing: 14

    Item { width: 1; height: Math.max(0, (step.height - 190 - 40 - 30 - 14 * 3) / 2) }
    SmartSortScanningHeroView { anchors.horizontalCenter: parent.horizontalCenter; width: Math.min(420, step.width); tealColor: step.barColor }
    ScanningProgressGroup {
        anchors.horizontalCenter: parent.horizontalCenter
        maxWidth: Math.min(360, step.width)
        progress: step.progress
        barColor: step.barColor
        statusText: { step.view.french; return ScanningStepTexts.statusText("smartSort", step.statusText, step.view.french ? "fr" : "en") }
        percentText: ScanningStepTexts.percentText(step.progress)
    }
    ScanningCancelButton { anchors.horizontalCenter: parent.horizontalCenter; text: step.cancelLabel; onClicked: step.cancel() }
}
