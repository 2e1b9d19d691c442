import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Velmoras.Kit

// The smart-sort tab: header, step indicator and the current step's content, which slides in from
// the trailing edge as the step changes. `wizard` decides; this file only draws.
Item {
    id: root
    required property var wizard
    objectName: "smartSortWizardRoot"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SmartSortHeader {
            Layout.fillWidth: true
            wizard: root.wizard
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }
        SmartSortStepIndicator {
            Layout.fillWidth: true
            wizard: root.wizard
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }

        StackView {
            id: content
            objectName: "smartSortStepContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            readonly property int step: root.wizard.stepIndex
            property int shownStep: -1

            function componentFor(step) {
                switch (step) {
                case 0: return folderStep
                case 1: return scanningStep
                case 2: return resultsStep
                case 3: return confirmStep
                default: return summaryStep
                }
            }
            function show() {
                if (shownStep === step) return
                const first = shownStep < 0
                shownStep = step
                if (first) replace(null, componentFor(step), {}, StackView.Immediate)
                else replace(null, componentFor(step))
            }
            // A step's appearance action may publish at once: the switch waits for the next turn.
            onStepChanged: Qt.callLater(show)
            Component.onCompleted: show()

            // In from the trailing edge with a fade, out towards the leading edge with a fade.
            replaceEnter: Transition {
                ParallelAnimation {
                    NumberAnimation { property: "x"; from: content.width; to: 0; duration: 250; easing.type: Easing.InOutQuad }
                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.InOutQuad }
                }
            }
            replaceExit: Transition {
                ParallelAnimation {
                    NumberAnimation { property: "x"; from: 0; to: -content.width; duration: 250; easing.type: Easing.InOutQuad }
                    NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 250; easing.type: Easing.InOutQuad }
                }
            }
        }
    }

    Component {
        id: folderStep
        ScrollView {
            id: folderScroll
            objectName: "smartSortFolderScroll"
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            SmartSortFolderStep {
                width: folderScroll.availableWidth
                minimumHeight: folderScroll.availableHeight
                wizard: root.wizard
            }
            Component.onCompleted: root.wizard.folderStepAppear()
        }
    }
    Component {
        id: scanningStep
        Item {
            objectName: "smartSortScanningContent"
            SmartSortScanningStep {
                anchors.fill: parent
                anchors.margins: 18
                view: root.wizard
                progress: root.wizard.scanProgress
                statusText: root.wizard.scanStatusText
                cancelLabel: root.wizard.french ? "Annuler" : "Cancel"
                onCancel: root.wizard.cancelScan()
            }
        }
    }
    Component { id: resultsStep; SmartSortResultsStep { wizard: root.wizard } }
    Component { id: confirmStep; SmartSortConfirmStep { wizard: root.wizard } }
    Component {
        id: summaryStep
        Item {
            objectName: "smartSortSummaryContainer"
            SmartSortSummaryStep {
                anchors.fill: parent
                wizard: root.wizard
                noSortingNeeded: root.wizard.noSortingNeeded
            }
            Component.onCompleted: root.wizard.summaryAppear()
            Component.onDestruction: root.wizard.summaryDisappear()
        }
    }

    SmartSortSettingsSheet { wizard: root.wizard }

    // Where the desktop has no folder-chooser portal: the toolkit's own folder dialog.
    Loader {
        objectName: "smartSortFolderDialogLoader"
        active: root.wizard.folderDialogRequest.length > 0
        sourceComponent: FolderDialog {
            objectName: "smartSortFolderDialog"
            currentFolder: root.wizard.homeFolderUrl
            title: root.wizard.folderDialogRequest === "source"
                   ? (root.wizard.french ? "Sélectionnez les dossiers à trier" : "Select folders to sort")
                   : (root.wizard.french ? "Sélectionnez les dossiers à exclure du tri" : "Select folders to exclude from sorting")
            acceptLabel: root.wizard.folderDialogRequest === "source"
                         ? (root.wizard.french ? "Ajouter" : "Add")
                         : (root.wizard.french ? "Exclure" : "Exclude")
            onAccepted: root.wizard.folderDialogAccepted([selectedFolder])
            onRejected: root.wizard.folderDialogClosed()
            Component.onCompleted: open()
        }
    }
}
