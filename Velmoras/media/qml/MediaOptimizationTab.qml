import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Velmoras.Kit

// The media optimisation tab: header with the queue's live status, the Manual / Smart scan /
// History switch, the chosen panel and the job progress row. State and decisions live in
// `workspace` (the tab's screen state).
Item {
    id: tab
    required property var workspace
    readonly property bool fr: workspace.french
    objectName: "mediaOptimizationTab"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header.
        RowLayout {
            objectName: "mediaWorkspaceHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 18; Layout.rightMargin: 18; Layout.topMargin: 14; Layout.bottomMargin: 14
            spacing: 12
            Rectangle {
                implicitWidth: 44; implicitHeight: 44; radius: 12
                color: Theme.withOpacity(Theme.mediaAccent, 0.16)
                SymbolIcon { anchors.centerIn: parent; name: "arrow.triangle.2.circlepath.camera.fill"; fallback: "arrow.triangle.2.circlepath"; size: 20; color: Theme.mediaAccent }
            }
            ColumnLayout {
                spacing: 3
                Layout.fillWidth: true
                Text {
                    objectName: "mediaWorkspaceTitle"
                    text: tab.fr ? "Optimisation médias" : "Media Optimizer"
                    color: Theme.textPrimary; font.pixelSize: 18; font.bold: true
                }
                Text {
                    objectName: "mediaWorkspaceSubtitle"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    text: tab.fr ? "Compression d'images/PDF/vidéos/audio, conversion d'images/vidéos/audio, extraction vidéo URL MP4 et fusion PDF avec scan intelligent."
                                 : "Image/PDF/video/audio compression, image/video/audio conversion, MP4 URL video extraction and PDF merge with smart scanning."
                    color: Theme.textSecondary; font.pixelSize: 12
                }
            }
            Row {
                objectName: "mediaQueueStatusChips"
                visible: tab.workspace.showQueueChips
                spacing: 6
                MediaCapsuleChip {
                    objectName: "mediaQueueWaitingChip"
                    iconName: "clock.fill"; text: tab.workspace.waitingChipText
                    helpText: tab.fr ? "Fichiers en attente dans la file" : "Files waiting in queue"
                }
                MediaCapsuleChip {
                    objectName: "mediaQueueProcessedChip"
                    iconName: "checkmark.circle.fill"; text: tab.workspace.processedChipText
                    foreground: Theme.mediaAccent; fill: Theme.withOpacity(Theme.mediaAccent, 0.15)
                    helpText: tab.fr ? "Fichiers traités / total" : "Processed files / total"
                }
                MediaCapsuleChip {
                    objectName: "mediaQueueErrorsChip"
                    visible: tab.workspace.showErrorsChip
                    iconName: "xmark.octagon.fill"; text: tab.workspace.errorsChipText
                    foreground: Theme.red; fill: Theme.withOpacity(Theme.red, 0.12)
                    helpText: tab.fr ? "Erreurs dans la file" : "Queue errors"
                }
            }
            BusyIndicator {
                objectName: "mediaHeaderSpinner"
                visible: tab.workspace.showHeaderSpinner
                running: visible
                implicitWidth: 18; implicitHeight: 18; padding: 0
            }
        }
        MediaDivider { Layout.fillWidth: true }

        // Panel switch.
        Row {
            objectName: "mediaPanelModePicker"
            Layout.leftMargin: 18; Layout.topMargin: 10; Layout.bottomMargin: 10
            spacing: 0
            Repeater {
                model: [
                    { mode: "manual", fr: "Manuel", en: "Manual" },
                    { mode: "scan", fr: "Scan intelligent", en: "Smart scan" },
                    { mode: "history", fr: "Historique", en: "History" }
                ]
                delegate: Button {
                    required property var modelData
                    objectName: "mediaPanelMode_" + modelData.mode
                    readonly property bool selected: tab.workspace.mediaPanelMode === modelData.mode
                    text: tab.fr ? modelData.fr : modelData.en
                    onClicked: tab.workspace.mediaPanelMode = modelData.mode
                    leftPadding: 14; rightPadding: 14; topPadding: 5; bottomPadding: 5
                    contentItem: Text { text: parent.text; color: parent.selected ? Theme.white : Theme.textSecondary; font.pixelSize: 12; font.weight: Font.DemiBold }
                    background: Rectangle {
                        radius: 7
                        color: parent.selected ? Theme.withOpacity(Theme.mediaAccent, 0.55) : Theme.mediaChipFill
                        border.width: 1; border.color: Theme.mediaChipStroke
                    }
                }
            }
        }
        MediaDivider { Layout.fillWidth: true }

        // The chosen panel.
        Loader {
            objectName: "mediaPanelContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: tab.workspace.mediaPanelMode === "scan" ? scanPanel
                           : tab.workspace.mediaPanelMode === "history" ? historyPanel : manualPanel
            Component { id: manualPanel; MediaManualPanel { workspace: tab.workspace } }
            Component { id: scanPanel; MediaScanPanel { workspace: tab.workspace } }
            Component { id: historyPanel; MediaHistoryPanel { workspace: tab.workspace } }
        }

        // Job progress row.
        MediaDivider { Layout.fillWidth: true; visible: tab.workspace.showJobRow }
        RowLayout {
            objectName: "mediaJobProgressRow"
            visible: tab.workspace.showJobRow
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
            spacing: 10
            Text {
                objectName: "mediaJobStatusText"
                text: tab.workspace.jobStatusText
                color: Theme.textSecondary; font.pixelSize: 11
                elide: Text.ElideRight
                Layout.maximumWidth: 600
            }
            Text {
                objectName: "mediaJobEtaText"
                visible: text.length > 0
                text: tab.workspace.jobEtaText
                color: Theme.textTertiary; font.pixelSize: 11
            }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            GlassButton {
                objectName: "mediaOpenOutputButton"
                visible: tab.workspace.showOpenOutput
                text: tab.fr ? "Ouvrir la sortie" : "Open output"
                onClicked: tab.workspace.openOutput()
            }
            GlassButton {
                objectName: "mediaPauseResumeButton"
                visible: tab.workspace.queueBusy
                text: tab.workspace.pauseResumeLabel
                onClicked: tab.workspace.toggleMediaQueuePause()
            }
            ProminentButton {
                objectName: "mediaCancelQueueButton"
                visible: tab.workspace.queueBusy
                bordered: true; destructive: true; small: true
                iconName: "xmark.circle.fill"
                text: tab.fr ? "Annuler" : "Cancel"
                onClicked: tab.workspace.cancelMediaQueue()
            }
        }
    }

    MediaSettingsSheetHost { workspace: tab.workspace; anchors.fill: parent }
    MediaPerFileSettingsSheet { workspace: tab.workspace; anchors.fill: parent }
    MediaSpeechModelPrompt { workspace: tab.workspace; anchors.fill: parent }

    // "Add" where the desktop has no file chooser: the application's own, several files at once.
    VLFileChooserSheet {
        objectName: "mediaOpenChooser"
        chooser: tab.workspace.fileChooser
        anchors.fill: parent
    }
    FileDialog {
        id: saveChooser
        objectName: "mediaSaveChooser"
        readonly property bool wanted: tab.workspace.chooserKind === "mergeDestination"
        onWantedChanged: if (wanted) Qt.callLater(function() { saveChooser.openForMerge() })
        function openForMerge() {
            if (!wanted) return
            if (tab.workspace.chooserProposedName.length > 0)
                selectedFile = tab.workspace.chooserFolder + "/" + tab.workspace.chooserProposedName
            open()
        }
        title: tab.workspace.chooserTitle
        acceptLabel: tab.workspace.chooserAcceptLabel
        nameFilters: tab.workspace.chooserFilters
        currentFolder: tab.workspace.chooserFolder
        fileMode: FileDialog.SaveFile
        onAccepted: tab.workspace.answerChooser([selectedFile])
        onRejected: tab.workspace.cancelChooser()
    }
}
