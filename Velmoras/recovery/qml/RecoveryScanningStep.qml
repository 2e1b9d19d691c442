import QtQuick
import Velmoras.Kit

// The file-recovery scan's pane: emblem, bar, status, note and cancel.
Column {
    id: step
    required property var view
    property real progress: 0
    property string statusText: ""
    property string cancelLabel: ""
    signal cancel()

    objectName: "recoveryScanningStep"
    spacing: 14

    Item { width: 1; height: Math.max(0, (step.height - 190 - 40 - 30 - 30 - 14 * 4) / 2) }
    RecoveryScanningHeroView { anchors.horizontalCenter: parent.horizontalCenter; width: Math.min(420, step.width) }
    ScanningProgressGroup {
        anchors.horizontalCenter: parent.horizontalCenter
        maxWidth: Math.min(360, step.width)
        progress: step.progress
        barColor: Theme.mint
        statusText: { step.view.french; return ScanningStepTexts.statusText("recovery", step.statusText, step.view.french ? "fr" : "en") }
        percentText: ScanningStepTexts.percentText(step.progress)
    }
    Text {
        objectName: "scanNote"
        width: step.width - 48
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: { step.view.french; return ScanningStepTexts.noteText("recovery", step.view.french ? "fr" : "en") }
        font.pixelSize: 11
        color: Theme.textTertiary
    }
    ScanningCancelButton { anchors.horizontalCenter: parent.horizontalCenter; text: step.cancelLabel; onClicked: step.cancel() }
}
