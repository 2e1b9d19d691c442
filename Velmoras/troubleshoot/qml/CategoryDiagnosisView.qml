import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The screen of one category: header with the start button, the disk chooser of the disk
// category, then the idle invitation, the running card or the outcome panel.
Item {
    id: root
    required property var screen
    readonly property var v: screen.view
    readonly property bool french: screen.french
    readonly property color tint: v.tint || Theme.accent

    objectName: "categoryDiagnosisView"
    Component.onCompleted: screen.diagnosisViewShown()

    DiagnosticHeaderRow {
        id: header
        screen: root.screen
        width: parent.width
        ProminentButton {
            objectName: "diagnosisStartButton"
            visible: root.v.showsStartButton === true
            enabled: root.v.startEnabled === true
            small: true
            tint: root.tint
            iconName: root.v.startSymbol || ""
            text: root.v.startLabel || ""
            font.weight: Font.DemiBold
            onClicked: root.screen.startCategoryDiagnosis()
        }
    }

    Item {
        id: diskSection
        objectName: "diskTargetSection"
        visible: root.v.isDisk === true
        anchors.top: header.bottom
        width: parent.width
        height: visible ? chooser.height + 24 + 1 : 0
        DiskTargetChooser {
            id: chooser
            screen: root.screen
            x: 18; y: 12
            width: parent.width - 36
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.withOpacity(Theme.white, 0.1) }
    }

    Item {
        id: body
        anchors.top: diskSection.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        // Idle: the invitation to start.
        Column {
            objectName: "diagnosisIdleView"
            visible: root.v.state === "idle"
            anchors.centerIn: parent
            spacing: 16
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.v.icon || "circle"
                size: 44
                color: Theme.withOpacity(root.tint, 0.5)
            }
            Text {
                objectName: "idleHint"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(340, implicitWidth)
                text: root.v.idleHint || ""
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 13
                color: Theme.textSecondary
            }
            ProminentButton {
                objectName: "idleStartButton"
                anchors.horizontalCenter: parent.horizontalCenter
                enabled: root.v.startEnabled === true
                tint: root.tint
                iconName: root.v.idleStartSymbol || ""
                text: root.v.idleStartLabel || ""
                leftPadding: 20; rightPadding: 20; topPadding: 9; bottomPadding: 9
                onClicked: root.screen.startFromIdleView()
            }
        }

        // Active run: emblem, current shell step and the step card.
        Flickable {
            objectName: "diagnosisActiveView"
            visible: root.v.isActive === true
            anchors.fill: parent
            contentHeight: Math.max(height, active.height + 32)
            clip: true
            Column {
                id: active
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(16, (parent.height - height) / 2)
                width: Math.min(560, root.width - 36)
                spacing: 16
                DiagnosisEmblem {
                    screen: root.screen
                    tint: root.tint
                    visible: root.v.isActive === true
                    width: Math.min(380, parent.width)
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                ShellTimelineStepRow {
                    objectName: "currentShellStep"
                    visible: root.v.hasShellStepLine === true
                    width: parent.width
                    spinner: root.v.shellStepSpinner === true
                    symbol: root.v.shellStepSymbol || "circle"
                    symbolColor: DiagnosticsTones.color(root.v.shellStepSymbolTone, root.tint)
                    title: root.v.shellStepTitle || ""
                    statusText: root.v.shellStepStatusText || ""
                    statusColor: DiagnosticsTones.color(root.v.shellStepStatusTone, root.tint)
                }
                DiagnosisStepCard {
                    screen: root.screen
                    width: parent.width
                }
            }
        }

        // Completed: the outcome and the technical details.
        Flickable {
            objectName: "diagnosisCompletedView"
            visible: root.v.state === "completed"
            anchors.fill: parent
            contentHeight: outcome.height
            clip: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            DiagnosisOutcomePanel {
                id: outcome
                screen: root.screen
                width: parent.width
            }
        }
    }
}
