import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The file pane of the compress, convert and audio-extraction tools: filter and start, the
// header's quality picker or caption and list buttons, the skip note, then the queue, the
// result card, the files by kind, or the empty state.
Item {
    id: pane
    required property var workspace
    readonly property bool fr: workspace.french
    objectName: "mediaFileSelectionPane"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "mediaFilePaneStartRow"
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
            spacing: 8
            MediaFilterField {
                objectName: "mediaFileFilterField"
                text: pane.workspace.mediaManualSearch
                placeholder: pane.fr ? "Filtrer les fichiers sélectionnés…" : "Filter selected files…"
                onEdited: function(text) { pane.workspace.mediaManualSearch = text }
            }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            ProminentButton {
                objectName: "mediaStartButton"
                tint: Theme.mediaAccent
                iconName: "play.fill"
                text: pane.workspace.startButtonLabel
                enabled: pane.workspace.startEnabled
                onClicked: pane.workspace.startFilePaneJobs()
            }
        }
        MediaDivider { Layout.fillWidth: true }

        RowLayout {
            objectName: "mediaFilePaneHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
            spacing: 8
            Text {
                objectName: "mediaFilePaneCaption"
                visible: pane.workspace.convertMode
                text: pane.workspace.audioExtraction
                      ? (pane.fr ? "Extraction audio depuis fichiers vidéo (MP4, MOV, MKV…)" : "Audio extraction from video files (MP4, MOV, MKV...)")
                      : (pane.fr ? "Conversion par fichier ou en masse par bloc" : "Per-file or bulk block conversion")
                color: Theme.textSecondary; font.pixelSize: 11; font.weight: Font.DemiBold
            }
            Row {
                visible: !pane.workspace.convertMode
                spacing: 6
                Text { text: pane.fr ? "Qualité" : "Quality"; color: Theme.textSecondary; font.pixelSize: 11; anchors.verticalCenter: parent.verticalCenter }
                ComboBox {
                    objectName: "mediaQualityPicker"
                    width: 165
                    model: pane.workspace.qualityChoices
                    currentIndex: pane.workspace.qualityIndex
                    enabled: !pane.workspace.queueBusy
                    onActivated: function(index) { pane.workspace.qualityIndex = index }
                }
            }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            ProminentButton {
                objectName: "mediaAddFilesButton"
                bordered: true; small: true; tint: Theme.green
                iconName: "plus.circle"
                text: pane.workspace.addFilesLabel
                enabled: !pane.workspace.queueBusy
                onClicked: pane.workspace.addFilePaneInputs()
            }
            GlassButton {
                objectName: "mediaClearButton"
                iconName: "trash"
                text: pane.fr ? "Vider" : "Clear"
                enabled: pane.workspace.clearEnabled
                onClicked: pane.workspace.clearInputs()
            }
            GlassButton {
                objectName: "mediaSettingsButton"
                iconName: "slider.horizontal.3"; iconOnly: true
                helpText: pane.fr ? "Réglages avancés" : "Advanced settings"
                enabled: !pane.workspace.queueBusy
                onClicked: pane.workspace.openMediaSettingsForOperationMode()
            }
            ProminentButton {
                objectName: "mediaRemoveSelectedButton"
                visible: pane.workspace.showRemoveSelected
                bordered: true; small: true; destructive: true
                iconName: "minus.circle.fill"
                text: pane.fr ? "Retirer sélection" : "Remove selected"
                onClicked: pane.workspace.removeSelectedInputs()
            }
        }
        Row {
            objectName: "mediaSkipNote"
            visible: pane.workspace.skipNote.length > 0
            Layout.leftMargin: 16; Layout.bottomMargin: 8
            spacing: 6
            SymbolIcon { name: "info.circle"; size: 11; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
            Text { objectName: "mediaSkipNoteText"; text: pane.workspace.skipNote; color: Theme.textSecondary; font.pixelSize: 11 }
        }
        MediaDivider { Layout.fillWidth: true }

        Loader {
            objectName: "mediaFilePaneBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property string body: pane.workspace.filePaneBody
            sourceComponent: body === "queue" ? queuePane : body === "results" ? resultCard : body === "list" ? fileList : emptyState
            Component { id: queuePane; MediaQueuePane { workspace: pane.workspace } }
            Component { id: resultCard; MediaResultCard { workspace: pane.workspace } }
            Component { id: fileList; MediaFileList { workspace: pane.workspace } }
            Component {
                id: emptyState
                Item {
                    MediaEmptyState {
                        objectName: "mediaFilePaneEmptyState"
                        anchors.centerIn: parent
                        iconName: {
                            for (let i = 0; i < pane.workspace.toolChips.count; ++i) {
                                const row = pane.workspace.toolChips.row(i)
                                if (row.selected) return row.symbol
                            }
                            return "doc"
                        }
                        title: pane.fr ? "Aucun fichier sélectionné" : "No selected file"
                    }
                }
            }
        }
    }
}
