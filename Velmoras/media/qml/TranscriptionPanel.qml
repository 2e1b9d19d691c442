import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Velmoras.Kit

// The transcription tool: an audio or video file, its speech turned into text on this machine,
// the text to edit and export. Without the speech model the panel asks for its download first.
ColumnLayout {
    id: panel
    objectName: "transcriptionPanel"
    required property var studio
    property bool fr: false
    property Component queuePane: null
    readonly property var whisper: studio.whisper
    readonly property bool busy: studio.mediaTranscriptionBusy
    readonly property bool hasSource: studio.mediaTranscriptionSourcePath.length > 0
    readonly property bool modelMissing: !whisper.isAvailable
    readonly property bool hasText: studio.mediaTranscriptionText.length > 0
    spacing: 0

    Component.onCompleted: studio.refreshSpeechToolAvailability()

    function fileName(path) { return path.substring(path.lastIndexOf("/") + 1) }
    function localPath(url) { return decodeURIComponent(url.toString().replace(/^file:\/\//, "")) }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
        spacing: 8
        ProminentButton {
            objectName: "transcriptionChoose"
            bordered: true; small: true
            iconName: "waveform"
            tint: Theme.textPrimary
            text: panel.fr ? "Choisir fichier audio/vidéo" : "Choose audio/video file"
            enabled: !panel.busy && !panel.modelMissing
            onClicked: sourceChooser.open()
        }
        Item { Layout.fillWidth: true }
        ProminentButton {
            objectName: "transcriptionStart"
            small: true
            readonly property bool stops: panel.busy
            bordered: stops
            tint: stops ? Theme.textPrimary : Theme.mediaAccent
            iconName: stops ? "stop.fill" : "play.fill"
            text: stops ? (panel.fr ? "Annuler" : "Cancel") : (panel.fr ? "Transcrire" : "Transcribe")
            // A missing model does not stop a start (the run says why); a missing speech tool does.
            enabled: stops || (panel.hasSource && panel.studio.speechToolAvailable)
            onClicked: stops ? panel.studio.cancelTranscription() : panel.studio.startTranscription()
        }
        ProminentButton {
            objectName: "transcriptionExport"
            visible: panel.hasText
            bordered: true; small: true
            iconName: "square.and.arrow.up"
            tint: Theme.textPrimary
            text: panel.fr ? "Exporter .txt" : "Export .txt"
            enabled: !panel.busy
            onClicked: exportChooser.open()
        }
    }
    MediaDivider { Layout.fillWidth: true }
    SpeechModelBanner {
        objectName: "transcriptionModelNotice"
        visible: panel.modelMissing
        Layout.fillWidth: true
        fr: panel.fr
        onDownloadClicked: modelPrompt.open()
    }
    MediaDivider { Layout.fillWidth: true; visible: panel.modelMissing }
    SpeechToolNotice {
        objectName: "transcriptionToolMissing"
        visible: !panel.studio.speechToolAvailable
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 8; Layout.bottomMargin: 8
        fr: panel.fr
    }
    SpeechToolOrigin {
        objectName: "transcriptionToolOrigin"
        visible: panel.studio.speechToolAvailable
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 8; Layout.bottomMargin: 8
        fr: panel.fr
        path: panel.studio.speechToolLocation
        inToolsFolder: panel.studio.speechToolInToolsFolder
    }
    MediaDivider { Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 8; Layout.bottomMargin: 8
        spacing: 6
        SymbolIcon { name: "info.circle"; size: 11; color: Theme.textSecondary }
        Text {
            objectName: "transcriptionInfo"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: panel.fr ? "Utilise whisper.cpp pour une transcription complète de toute durée. Le modèle est téléchargé une seule fois."
                           : "Uses whisper.cpp for full transcription of any length. The model is downloaded once."
            color: Theme.textSecondary; font.pixelSize: 11
        }
    }
    MediaDivider { Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
        spacing: 10
        SymbolIcon { name: "waveform.badge.magnifyingglass"; fallback: "waveform"; size: 13; color: Theme.textSecondary }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Text { objectName: "transcriptionSourceCaption"; text: panel.fr ? "Fichier source" : "Source file"; color: Theme.textSecondary; font.pixelSize: 10; font.weight: Font.Medium }
            Text {
                objectName: "transcriptionSourceName"
                Layout.fillWidth: true
                text: panel.hasSource ? panel.fileName(panel.studio.mediaTranscriptionSourcePath) : (panel.fr ? "Aucun fichier sélectionné" : "No file selected")
                color: panel.hasSource ? Theme.textPrimary : Theme.textSecondary
                font.pixelSize: 12
                elide: Text.ElideMiddle
            }
        }
        MediaClearButton {
            objectName: "transcriptionClear"
            visible: panel.hasSource && !panel.busy
            onClicked: panel.studio.clearTranscription()
        }
    }
    MediaDivider { Layout.fillWidth: true }
    ColumnLayout {
        objectName: "transcriptionProgress"
        visible: panel.busy
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
        spacing: 8
        readonly property real fraction: isNaN(panel.studio.mediaTranscriptionProgress) ? 0 : Math.max(0, Math.min(1, panel.studio.mediaTranscriptionProgress))
        RowLayout {
            spacing: 10
            Rectangle {
                implicitWidth: 36; implicitHeight: 36; radius: 18
                color: Theme.withOpacity(Theme.mediaTranscriptionGreen, 0.16)
                SymbolIcon { anchors.centerIn: parent; name: "text.bubble.fill"; size: 16; color: Theme.mediaTranscriptionGreen }
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Text { objectName: "transcriptionProgressTitle"; text: panel.fr ? "Transcription audio" : "Audio transcription"; color: Theme.textPrimary; font.pixelSize: 12; font.bold: true }
                Text {
                    objectName: "transcriptionProgressStatus"
                    Layout.fillWidth: true
                    text: panel.studio.mediaTranscriptionStatusText
                    color: Theme.textSecondary; font.pixelSize: 11
                    elide: Text.ElideRight
                }
            }
            BusyIndicator { objectName: "transcriptionProgressSpinner"; implicitWidth: 18; implicitHeight: 18; padding: 0; running: panel.busy; scale: 0.85 }
            Text {
                objectName: "transcriptionProgressPercent"
                Layout.minimumWidth: 32
                horizontalAlignment: Text.AlignRight
                text: Math.floor(parent.parent.fraction * 100) + "%"
                color: Theme.mediaTranscriptionGreen; font.pixelSize: 11; font.weight: Font.Medium
            }
        }
        MediaProgressBar { objectName: "transcriptionProgressBar"; Layout.fillWidth: true; fraction: parent.fraction; accent: Theme.mediaTranscriptionGreen }
    }
    MediaDivider { Layout.fillWidth: true; visible: panel.busy }
    RowLayout {
        id: statusRow
        objectName: "transcriptionStatusRow"
        visible: !panel.busy && panel.studio.mediaTranscriptionStatusText.length > 0 && !panel.hasText
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
        spacing: 8
        SymbolIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.orange }
        Text {
            objectName: "transcriptionStatusText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: panel.studio.mediaTranscriptionStatusText
            color: Theme.textPrimary
            font.pixelSize: 12
        }
    }
    MediaDivider { Layout.fillWidth: true; visible: statusRow.visible }
    ColumnLayout {
        objectName: "transcriptionEditor"
        visible: panel.hasText || panel.busy
        Layout.fillWidth: true
        Layout.fillHeight: visible
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "transcriptionEditorCaption"
                text: panel.busy ? (panel.fr ? "Transcription en cours…" : "Transcription in progress…")
                                 : (panel.fr ? "Texte transcrit — modifiable avant export" : "Transcribed text — editable before export")
                color: Theme.textSecondary; font.pixelSize: 11; font.weight: Font.Medium
            }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            Text {
                objectName: "transcriptionWordCount"
                visible: panel.hasText && !panel.busy
                text: panel.studio.transcriptionWordCount + (panel.fr ? " mots" : " words")
                color: Theme.textSecondary; font.pixelSize: 10
            }
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            TextArea {
                objectName: "transcriptionText"
                enabled: !panel.busy
                wrapMode: TextEdit.Wrap
                font.pixelSize: 12
                color: Theme.textPrimary
                text: panel.studio.mediaTranscriptionText
                onTextChanged: if (text !== panel.studio.mediaTranscriptionText) panel.studio.mediaTranscriptionText = text
                background: Rectangle { radius: 8; color: Theme.withOpacity(Theme.white, 0.04); border.width: 1; border.color: Theme.withOpacity(Theme.white, 0.09) }
            }
        }
    }
    Item { visible: !(panel.hasText || panel.busy); Layout.fillHeight: true; Layout.fillWidth: true }

    SpeechModelPopup { id: modelPrompt; parent: panel; whisper: panel.whisper; fr: panel.fr }
    FileDialog {
        id: sourceChooser
        objectName: "transcriptionSourceChooser"
        currentFolder: panel.studio.chooserFolder(panel.studio.mediaTranscriptionSourcePath)
        title: panel.fr ? "Choisir un fichier audio ou vidéo" : "Choose an audio or video file"
        fileMode: FileDialog.OpenFile
        nameFilters: [panel.fr ? "Audio et vidéo (*.mp3 *.m4a *.flac *.wav *.ogg *.aac *.mp4 *.mov *.m4v *.mkv *.webm *.avi)"
                               : "Audio and video (*.mp3 *.m4a *.flac *.wav *.ogg *.aac *.mp4 *.mov *.m4v *.mkv *.webm *.avi)"]
        onAccepted: panel.studio.chooseTranscriptionSource(panel.localPath(selectedFile))
    }
    FileDialog {
        id: exportChooser
        objectName: "transcriptionExportChooser"
        title: panel.fr ? "Exporter la transcription" : "Export transcription"
        fileMode: FileDialog.SaveFile
        // This toolkit's own dialog says "Open" unless told otherwise.
        acceptLabel: panel.fr ? "Enregistrer" : "Save"
        defaultSuffix: "txt"
        nameFilters: [panel.fr ? "Texte (*.txt)" : "Text (*.txt)"]
        // Beside the source, named after it.
        selectedFile: {
            const source = panel.studio.mediaTranscriptionSourcePath
            return source.length > 0 ? "file://" + source.substring(0, source.lastIndexOf("/") + 1)
                                       + panel.studio.defaultTranscriptionFileName() + ".txt" : ""
        }
        onAccepted: panel.studio.exportTranscription(panel.localPath(selectedFile))
    }
}
