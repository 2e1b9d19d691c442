import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// Where the run stands: step counter, progress, the step title, then what happens now, the
// anomaly with its repair awaiting approval, or the question awaiting an answer, and the
// change-problem and cancel controls.
GlassPanelBackground {
    id: root
    required property var screen
    readonly property var v: screen.view
    readonly property bool french: screen.french
    readonly property color tint: v.tint || Theme.accent

    objectName: "diagnosisStepCard"
    cornerRadius: 14
    height: content.height + 32

    Column {
        id: content
        x: 16; y: 16
        width: parent.width - 32
        spacing: 14

        Row {
            spacing: 8
            Rectangle {
                width: stepWord.implicitWidth + 16; height: stepWord.implicitHeight + 6
                radius: height / 2
                color: Theme.withOpacity(Theme.white, 0.08)
                Text {
                    id: stepWord
                    anchors.centerIn: parent
                    text: root.french ? "Étape" : "Step"
                    font.pixelSize: 11; font.weight: Font.DemiBold
                    color: Theme.textSecondary
                }
            }
            Text {
                objectName: "stepCounter"
                anchors.verticalCenter: parent.verticalCenter
                text: root.v.stepCounterText || ""
                font.pixelSize: 11; font.bold: true; font.family: "monospace"
                color: root.tint
            }
        }

        VLGradientLinearProgressStyle {
            objectName: "stepProgress"
            width: parent.width
            accent: root.tint
            barHeight: 5
            from: 0; to: 1
            value: root.v.progress || 0
        }

        Text {
            objectName: "stepTitle"
            width: parent.width
            text: root.v.diagnosticStepTitle || ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 15; font.bold: true
            color: Theme.textPrimary
        }

        // Running: the repair in progress or the analysis.
        Row {
            objectName: "activityLine"
            visible: root.v.state === "running"
            spacing: 8
            BusyIndicator {
                visible: root.v.showsFixInProgress === true
                running: visible
                width: 14; height: 14
                anchors.verticalCenter: parent.verticalCenter
            }
            SymbolIcon {
                visible: root.v.showsFixInProgress !== true
                name: "clock.arrow.circlepath"; size: 12; color: Theme.textSecondary
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "activityText"
                text: root.v.showsFixInProgress === true ? root.v.fixInProgressText
                                                         : (root.french ? "Analyse en cours…" : "Analysis in progress…")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.textSecondary
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        // Waiting for approval: the anomaly and the repair card.
        Column {
            objectName: "approvalBlock"
            visible: root.v.state === "waitingForUser"
            width: parent.width
            spacing: 10
            Row {
                spacing: 8
                width: parent.width
                SymbolIcon {
                    name: root.v.anomalySymbol || "exclamationmark.triangle.fill"
                    size: 12
                    color: DiagnosticsTones.color(root.v.anomalyTone, root.tint)
                }
                Text {
                    objectName: "anomalyNote"
                    width: parent.width - 20
                    text: root.v.anomalyText || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
            }
            Loader {
                width: parent.width
                active: root.v.hasPendingRepair === true
                visible: active
                sourceComponent: RepairApprovalCard { screen: root.screen }
            }
        }

        // Waiting for an answer.
        Column {
            objectName: "questionBlock"
            visible: root.v.hasPendingPrompt === true
            width: parent.width
            spacing: 10
            Row {
                objectName: "fixedConfirmationBadge"
                visible: root.v.showsFixedBadge === true
                spacing: 8
                SymbolIcon { name: "checkmark.circle.fill"; size: 12; color: Theme.green; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: root.v.fixedBadgeText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12; font.weight: Font.DemiBold
                    color: Theme.green
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Column {
                objectName: "promptChoices"
                visible: root.v.showsChoiceButtons === true
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.v.showsChoiceButtons === true ? root.v.promptChoices : []
                    delegate: ProminentButton {
                        required property var modelData
                        objectName: "promptChoice_" + modelData.choiceId
                        width: parent.width
                        small: true
                        tint: root.tint
                        maximumTextWidth: width - leftPadding - rightPadding
                        text: modelData.label
                        onClicked: root.screen.choosePromptOption(modelData.choiceId)
                    }
                }
            }
            Row {
                objectName: "promptYesNo"
                visible: root.v.showsChoiceButtons !== true
                spacing: 12
                ProminentButton {
                    objectName: "promptYes"
                    small: true
                    tint: Theme.green
                    iconName: "checkmark.circle"
                    text: root.french ? "Oui" : "Yes"
                    onClicked: root.screen.answerPrompt(true)
                }
                ProminentButton {
                    objectName: "promptNo"
                    small: true
                    tint: Theme.orange
                    iconName: "xmark.circle"
                    text: root.french ? "Non" : "No"
                    onClicked: root.screen.answerPrompt(false)
                }
            }
        }

        Row {
            objectName: "diagnosisControls"
            visible: root.v.showsControls === true
            spacing: 10
            ProminentButton {
                objectName: "changeProblemButton"
                visible: root.v.firstStepIsChoice === true
                bordered: true
                small: true
                tint: Theme.textSecondary
                iconName: "arrow.triangle.2.circlepath"
                text: root.french ? "Changer de problème" : "Change problem"
                onClicked: root.screen.changeProblem()
            }
            ProminentButton {
                objectName: "cancelDiagnosisButton"
                bordered: true
                small: true
                tint: Theme.textSecondary
                iconName: "xmark.circle"
                text: root.french ? "Annuler" : "Cancel"
                onClicked: root.screen.cancelCategoryDiagnosis()
            }
        }
    }
}
