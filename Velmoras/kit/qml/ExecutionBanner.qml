import QtQuick

// The card shown while a catalogue action runs: title, step counter, seconds elapsed since the
// start (recomputed from the start time every second), progress and the running step.
Item {
    id: banner
    property string actionTitle: ""
    property int currentStep: 0
    property int totalSteps: 0
    property string currentStepTitle: ""
    property date startTime: new Date()
    property int elapsedSeconds: 0
    property bool french: false
    property color accent: Theme.accent

    objectName: "executionBanner"
    implicitWidth: 420
    implicitHeight: content.implicitHeight + 20

    function refreshElapsed() {
        elapsedSeconds = Math.max(0, Math.trunc((Date.now() - startTime.getTime()) / 1000));
    }
    Timer { interval: 1000; repeat: true; running: banner.visible; onTriggered: banner.refreshElapsed() }

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 5
        anchors.bottomMargin: -5
        radius: 14
        color: Theme.executionBannerShadow
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.floatingCardFill
        border.width: 1
        border.color: Theme.withOpacity(banner.accent, 0.26)
    }
    Row {
        id: content
        x: 14; y: 10
        width: parent.width - 28
        spacing: 12
        PulsingRing {
            width: 22; height: 22
            anchors.verticalCenter: parent.verticalCenter
            color: banner.accent; size: 10; isAnimating: true
        }
        Column {
            width: parent.width - 34
            spacing: 4
            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, counter.height)
                Text {
                    id: title
                    objectName: "bannerTitle"
                    anchors.left: parent.left
                    anchors.right: counter.left
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    text: banner.actionTitle
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 12; font.weight: Font.DemiBold
                    color: Theme.floatingCardTitle
                }
                Rectangle {
                    id: counter
                    anchors.right: elapsed.left
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: counterText.implicitWidth + 12
                    height: counterText.implicitHeight + 4
                    radius: height / 2
                    color: Theme.withOpacity(banner.accent, 0.15)
                    Text {
                        id: counterText
                        objectName: "bannerCounter"
                        anchors.centerIn: parent
                        text: (banner.currentStep + 1) + "/" + banner.totalSteps
                        font.pixelSize: 10; font.bold: true
                        color: banner.accent
                    }
                }
                Text {
                    id: elapsed
                    objectName: "bannerElapsed"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: banner.elapsedSeconds + (banner.french ? "\u00a0s" : "s")
                    font.pixelSize: 10
                    font.family: Theme.monoFamily
                    color: Theme.floatingCardDetail
                }
            }
            ScanBar {
                visible: banner.totalSteps < 2
                width: parent.width
                color: banner.accent
            }
            StepProgressBar {
                visible: banner.totalSteps >= 2
                width: parent.width
                color: banner.accent
                fraction: banner.totalSteps > 0 ? banner.currentStep / banner.totalSteps : 0
            }
            Text {
                width: parent.width
                text: banner.currentStepTitle
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font.pixelSize: 10
                font.family: Theme.monoFamily
                color: Theme.floatingCardStepText
            }
        }
    }
}
