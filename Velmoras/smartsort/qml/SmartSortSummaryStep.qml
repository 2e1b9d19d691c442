import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The last step: the breathing badge, then either "No sorting is needed" or the organise's result
// with the subfolder audit, and the buttons of the variant.
Item {
    id: step
    required property var wizard
    property bool noSortingNeeded: false
    objectName: "smartSortSummaryStep"
    // An organisation that moved nothing for a fault shows a warning, not the check.
    readonly property bool fault: !noSortingNeeded && wizard.summaryFault
    readonly property color badgeColor: fault ? Theme.orange : (noSortingNeeded ? Theme.green : Theme.smartSortTeal)
    function t(fr, en) { return step.wizard.french ? fr : en }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 18
        spacing: 20

        Item { Layout.fillHeight: true }

        Item {
            id: badge
            objectName: "smartSortCompletionBadge"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 140
            implicitHeight: 140
            readonly property bool pulse: step.wizard.smartSortCompletionPulse
            Rectangle {
                id: outer
                anchors.centerIn: parent
                width: 140; height: 140; radius: 70
                color: Theme.withOpacity(step.badgeColor, 0.06)
                scale: 0.96
            }
            Rectangle {
                id: inner
                anchors.centerIn: parent
                width: 100; height: 100; radius: 50
                color: Theme.withOpacity(step.badgeColor, 0.12)
                scale: 0.9
            }
            SymbolIcon {
                objectName: "smartSortCompletionSymbol"
                anchors.centerIn: parent
                name: step.fault ? "exclamationmark.triangle.fill" : "checkmark.circle.fill"
                size: 56
                color: step.badgeColor
            }
            // Breathes between the two scales while the summary is shown.
            SequentialAnimation {
                running: badge.pulse
                loops: Animation.Infinite
                onRunningChanged: if (!running) { inner.scale = 0.9; outer.scale = 0.96 }
                ParallelAnimation {
                    NumberAnimation { target: inner; property: "scale"; from: 0.9; to: 1.0; duration: 1200; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: outer; property: "scale"; from: 0.96; to: 1.08; duration: 1200; easing.type: Easing.InOutQuad }
                }
                ParallelAnimation {
                    NumberAnimation { target: inner; property: "scale"; from: 1.0; to: 0.9; duration: 1200; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: outer; property: "scale"; from: 1.08; to: 0.96; duration: 1200; easing.type: Easing.InOutQuad }
                }
            }
        }

        ColumnLayout {
            objectName: "smartSortNoSortingNeededView"
            visible: step.noSortingNeeded
            Layout.alignment: Qt.AlignHCenter
            spacing: 10
            Text {
                objectName: "noSortingTitle"
                Layout.alignment: Qt.AlignHCenter
                text: step.t("Aucun tri n'est nécessaire", "No sorting is needed")
                color: Theme.textPrimary
                font.pixelSize: 18
                font.bold: true
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 520
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: step.t("Votre appareil est déjà optimisé. Si vous souhaitez approfondir l'analyse, modifiez les options de scan et de tri via le bouton Réglages.",
                             "Your device is already optimized. If you want a deeper analysis, change the scan and sorting options using the Settings button.")
                color: Theme.textSecondary
                font.pixelSize: 13
            }
            Rectangle {
                objectName: "settingsHint"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: hint.implicitWidth + 24
                implicitHeight: hint.implicitHeight + 16
                radius: height / 2
                color: Theme.withOpacity(Theme.textSecondary, 0.08)
                Row {
                    id: hint
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolIcon { name: "gearshape.fill"; size: 14; color: Theme.smartSortTeal; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: step.t("Modifier la profondeur, les filtres et les destinations", "Adjust depth, filters, and destinations")
                        color: Theme.textSecondary
                        font.pixelSize: 12
                        font.weight: Font.Medium
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "smartSortOrganizeResultHeading"
            visible: !step.noSortingNeeded && step.wizard.organizeCompleted
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Text {
                objectName: "organizeCompleteTitle"
                Layout.alignment: Qt.AlignHCenter
                text: step.wizard.summaryTitle
                color: Theme.textPrimary
                font.pixelSize: 18
                font.bold: true
            }
            Text {
                objectName: "organizeResultLine"
                Layout.alignment: Qt.AlignHCenter
                text: step.wizard.organizeResultLine
                color: Theme.textSecondary
                font.pixelSize: 13
            }
            // What the undo reported.
            Text {
                objectName: "summaryStatusLine"
                Layout.alignment: Qt.AlignHCenter
                visible: text.length > 0
                text: step.wizard.summaryStatusLine
                color: Theme.textTertiary
                font.pixelSize: 11
            }
        }

        SmartSortSubfolderAuditSection {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 480
            Layout.preferredWidth: 480
            wizard: step.wizard
            visible: !step.noSortingNeeded && step.wizard.organizeCompleted && (busy || hasCard)
        }

        Row {
            objectName: "smartSortSummaryButtons"
            Layout.alignment: Qt.AlignHCenter
            spacing: 16
            Repeater {
                model: step.wizard.summaryButtons
                delegate: ProminentButton {
                    required property string modelData
                    objectName: "summaryButton_" + modelData
                    enabled: step.wizard.summaryButtonsEnabled
                    readonly property bool prominent: modelData === "settings" || modelData === "doneAfterNoSorting" || modelData === "newSort"
                    bordered: !prominent
                    destructive: modelData === "undo" || modelData === "finishUndo"
                    tint: prominent ? Theme.smartSortTeal : Theme.textPrimary
                    iconName: {
                        switch (modelData) {
                        case "back": return "chevron.left"
                        case "settings": return "gearshape.fill"
                        case "undo": return "arrow.uturn.backward"
                        case "finishUndo": return "arrow.uturn.backward"
                        case "dismiss": return "xmark"
                        case "doneAfterNoSorting": return "checkmark"
                        case "newSort": return "arrow.counterclockwise"
                        default: return "checkmark.circle"
                        }
                    }
                    text: {
                        switch (modelData) {
                        case "back": return step.t("Retour", "Back")
                        case "settings": return step.t("Réglages", "Settings")
                        case "undo": return step.t("Annuler le tri", "Undo Sort")
                        case "finishUndo": return step.t("Terminer l'annulation", "Finish Undo")
                        case "dismiss": return step.t("Ignorer", "Dismiss")
                        case "newSort": return step.t("Nouveau tri", "New Sort")
                        default: return step.t("Terminé", "Done")
                        }
                    }
                    onClicked: step.wizard.pressSummaryButton(modelData)
                }
            }
        }

        Item { Layout.fillHeight: true }
    }
}
