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
            text: panel.fr ? "Choisir un fichier" : "Choose file"
            enabled: !panel.busy
            onClicked: sourceChooser.open()
        }
        Item { Layout.fillWidth: true }
        ProminentButton {
            objectName: "transcriptionExport"
            bordered: true; small: true
            iconName: "square.and.arrow.up"
            tint: Theme.textPrimary
            text: panel.fr ? "Exporter .txt" : "Export .txt"
            enabled: !panel.busy && panel.hasText
            onClicked: exportChooser.open()
        }
        ProminentButton {
            objectName: "transcriptionStart"
            small: true
            readonly property bool stops: panel.busy
            tint: stops ? Theme.red : Theme.mediaAccent
            iconName: stops ? "stop.fill" : "text.bubble.fill"
            text: stops ? (panel.fr ? "Annuler" : "Cancel") : (panel.fr ? "Transcrire" : "Transcribe")
            enabled: stops || (panel.hasSource && !panel.modelMissing && panel.studio.speechToolAvailable)
            onClicked: stops ? panel.studio.cancelTranscription() : panel.studio.startTranscription()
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
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 12; Layout.bottomMargin: 12
        spacing: 10
        SymbolIcon { Layout.preferredWidth: 18; name: "waveform"; size: 13; color: Theme.textSecondary }
        ColumnLayout {
            spacing: 2
            Text { text: panel.fr ? "Fichier audio ou vidéo" : "Audio or video file"; color: Theme.textSecondary; font.pixelSize: 10; font.weight: Font.Medium }
            Text {
                objectName: "transcriptionSourceName"
                Layout.maximumWidth: 600
                text: panel.hasSource ? panel.fileName(panel.studio.mediaTranscriptionSourcePath) : (panel.fr ? "Aucun fichier sélectionné" : "No file selected")
                color: panel.hasSource ? Theme.textPrimary : Theme.textSecondary
                font.pixelSize: 12
                elide: Text.ElideMiddle
            }
        }
        Item { Layout.fillWidth: true }
    }
    MediaDivider { Layout.fillWidth: true }
    ColumnLayout {
        objectName: "transcriptionProgress"
        visible: panel.busy
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 12; Layout.bottomMargin: 12
        spacing: 8
        readonly property real fraction: isNaN(panel.studio.mediaTranscriptionProgress) ? 0 : Math.max(0, Math.min(1, panel.studio.mediaTranscriptionProgress))
        RowLayout {
            spacing: 10
            BusyIndicator { implicitWidth: 18; implicitHeight: 18; running: panel.busy; scale: 0.85 }
            Text {
                objectName: "transcriptionProgressStatus"
                Layout.fillWidth: true
                text: panel.studio.mediaTranscriptionStatusText
                color: Theme.textPrimary; font.pixelSize: 12
                elide: Text.ElideRight
            }
            Text {
                objectName: "transcriptionProgressPercent"
                Layout.minimumWidth: 32
                horizontalAlignment: Text.AlignRight
                text: Math.round(parent.parent.fraction * 100) + "%"
                color: Theme.mediaAccent; font.pixelSize: 11; font.weight: Font.Medium
            }
        }
        MediaProgressBar { objectName: "transcriptionProgressBar"; Layout.fillWidth: true; fraction: parent.fraction }
    }
    Text {
        objectName: "transcriptionStatusText"
        visible: !panel.busy && text.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 4
        wrapMode: Text.Wrap
        text: panel.studio.mediaTranscriptionStatusText
        color: text.startsWith(panel.fr ? "Erreur" : "Error") ? Theme.orange : Theme.textSecondary
        font.pixelSize: 12
    }
    ScrollView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 120
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 8; Layout.bottomMargin: 12
        TextArea {
            objectName: "transcriptionText"
            readOnly: panel.busy
            wrapMode: TextEdit.Wrap
            font.pixelSize: 13
            color: Theme.textPrimary
            placeholderText: panel.fr ? "Le texte transcrit apparaîtra ici." : "The transcribed text will appear here."
            placeholderTextColor: Theme.textTertiary
            text: panel.studio.mediaTranscriptionText
            onTextChanged: if (text !== panel.studio.mediaTranscriptionText) panel.studio.mediaTranscriptionText = text
            background: Rectangle { radius: 8; color: Theme.mediaFieldFill; border.color: Theme.mediaStripStroke }
        }
    }

    SpeechModelPopup { id: modelPrompt; parent: panel; whisper: panel.whisper; fr: panel.fr }
    FileDialog {
        id: sourceChooser
        title: panel.fr ? "Choisir un fichier audio ou vidéo" : "Choose an audio or video file"
        fileMode: FileDialog.OpenFile
        nameFilters: [panel.fr ? "Audio et vidéo (*.mp3 *.m4a *.flac *.wav *.ogg *.aac *.mp4 *.mov *.m4v *.mkv *.webm *.avi)"
                               : "Audio and video (*.mp3 *.m4a *.flac *.wav *.ogg *.aac *.mp4 *.mov *.m4v *.mkv *.webm *.avi)"]
        onAccepted: panel.studio.chooseTranscriptionSource(panel.localPath(selectedFile))
    }
    FileDialog {
        id: exportChooser
        title: panel.fr ? "Exporter la transcription" : "Export transcription"
        fileMode: FileDialog.SaveFile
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
