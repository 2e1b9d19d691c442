import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Velmoras.Kit

// The subtitle tool: a video, subtitles from a file or from its speech, a track or burnt-in
// text, the output name and the job. Every value lives in the studio model; the panel only draws
// it and calls the model's operations.
ColumnLayout {
    id: panel
    objectName: "subtitlesPanel"
    required property var studio
    property bool fr: false
    property Component queuePane: null
    // The burn-in style sheet, on screen while styleSheetPresented is true.
    property Component styleSheet: defaultStyleSheet
    property bool styleSheetPresented: false
    readonly property var queue: studio.queue
    readonly property var whisper: studio.whisper
    readonly property bool busy: queue.mediaQueueBusy
    readonly property bool speech: studio.mediaSubtitleAutoGenerate
    readonly property bool burnIn: studio.subtitleBurnIn
    readonly property bool macOS: Qt.platform.os === "osx"
    // On-device translation is a macOS service; elsewhere the switch says why it is off.
    readonly property bool translationSupported: false
    // Subtitles made from speech need whisper-cli; without the program the panel says so before
    // the user acts.
    readonly property bool speechToolMissing: !studio.speechToolAvailable
    // What shows and what is allowed, decided by the studio from everything the panel reads.
    readonly property var rules: studio.subtitlePanelRules({
        busy: busy,
        queueHasRows: queue.mediaQueueItemCount > 0,
        queueProgress: queue.mediaQueueProgress,
        queueStatusText: queue.mediaQueueStatusText,
        videoPath: studio.mediaSubtitleVideoPath,
        subtitleFilePath: studio.mediaSubtitleFilePath,
        speech: speech,
        burnIn: burnIn,
        translateEnabled: studio.mediaSubtitleTranslateEnabled,
        modelAvailable: whisper.isAvailable,
        speechToolAvailable: studio.speechToolAvailable,
        translationSupported: translationSupported,
        french: fr
    })
    readonly property bool hasVideo: rules.hasVideo
    readonly property bool hasFile: rules.hasFile
    readonly property bool modelMissing: rules.modelMissing
    readonly property bool canStart: rules.canStart
    readonly property var languages: [
        { code: "fr", label: "🇫🇷 Français" }, { code: "en", label: "🇬🇧 English" },
        { code: "es", label: "🇪🇸 Español" }, { code: "de", label: "🇩🇪 Deutsch" },
        { code: "it", label: "🇮🇹 Italiano" }, { code: "pt", label: "🇵🇹 Português" },
        { code: "ja", label: "🇯🇵 日本語" }, { code: "zh", label: "🇨🇳 中文" },
        { code: "ko", label: "🇰🇷 한국어" }, { code: "ar", label: "🇸🇦 العربية" },
        { code: "ru", label: "🇷🇺 Русский" }, { code: "nl", label: "🇳🇱 Nederlands" },
        { code: "pl", label: "🇵🇱 Polski" }, { code: "sv", label: "🇸🇪 Svenska" },
        { code: "tr", label: "🇹🇷 Türkçe" }
    ]
    spacing: 0

    function fileName(path) { return path.substring(path.lastIndexOf("/") + 1) }
    function localPath(url) { return decodeURIComponent(url.toString().replace(/^file:\/\//, "")) }
    function start() {
        if (studio.mediaSubtitleAutoGenerate) studio.generateAutoSubtitles()
        else studio.embedSubtitles()
    }

    // 1. Header toolbar.
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
        spacing: 8
        ProminentButton {
            objectName: "subtitleChooseVideo"
            bordered: true; small: true
            iconName: "film"
            tint: Theme.textPrimary
            text: panel.fr ? "Choisir la vidéo" : "Choose video"
            enabled: panel.rules.chooseVideoEnabled
            onClicked: videoChooser.open()
        }
        ProminentButton {
            objectName: "subtitleChooseFile"
            visible: panel.rules.chooseFileShown
            bordered: true; small: true
            iconName: "captions.bubble"
            iconFallback: "text.bubble"
            tint: Theme.textPrimary
            text: panel.fr ? "Choisir sous-titres" : "Choose subtitles"
            enabled: panel.rules.chooseFileEnabled
            onClicked: fileChooser.open()
        }
        Item { Layout.fillWidth: true }
        MediaSegmentedPicker {
            objectName: "subtitleSourcePicker"
            // At most 200 wide, unless the two labels need more: they are never cut.
            Layout.maximumWidth: Math.max(200, implicitWidth)
            enabled: panel.rules.sourcePickerEnabled
            opacity: enabled ? 1 : 0.45
            options: [panel.fr ? "Fichier existant" : "Existing file", panel.fr ? "Générer auto." : "Auto-generate"]
            segmentNames: ["subtitleSourceFile", "subtitleSourceSpeech"]
            currentIndex: panel.speech ? 1 : 0
            onPicked: (index) => panel.studio.mediaSubtitleAutoGenerate = index === 1
        }
        Item { Layout.fillWidth: true }
        ProminentButton {
            objectName: "subtitleStart"
            small: true
            tint: Theme.mediaAccent
            iconName: panel.rules.startSymbol
            text: panel.rules.startLabel
            enabled: panel.rules.canStart
            onClicked: panel.start()
        }
    }
    MediaDivider { Layout.fillWidth: true }
    // 3. The missing model.
    SpeechModelBanner {
        objectName: "subtitleModelNotice"
        visible: panel.rules.modelNoticeShown
        Layout.fillWidth: true
        fr: panel.fr
        onDownloadClicked: modelPrompt.open()
    }
    MediaDivider { Layout.fillWidth: true; visible: panel.rules.modelNoticeShown }
    // 4. What the chosen source and mode do.
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 8; Layout.bottomMargin: 8
        spacing: 6
        SymbolIcon { name: "info.circle"; size: 11; color: Theme.textSecondary }
        Text {
            objectName: "subtitleModeText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: panel.rules.modeText
            color: Theme.textSecondary
            font.pixelSize: 11
        }
    }
    MediaDivider { Layout.fillWidth: true }
    // 6. Options.
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 12; Layout.bottomMargin: 12
        spacing: 10
        RowLayout {
            spacing: 10
            SymbolIcon { Layout.preferredWidth: 18; name: "film"; size: 13; color: Theme.textSecondary }
            ColumnLayout {
                spacing: 2
                Text { text: panel.fr ? "Vidéo source" : "Source video"; color: Theme.textSecondary; font.pixelSize: 10; font.weight: Font.Medium }
                Text {
                    objectName: "subtitleVideoName"
                    Layout.maximumWidth: 520
                    text: panel.hasVideo ? panel.fileName(panel.studio.mediaSubtitleVideoPath) : (panel.fr ? "Aucune vidéo sélectionnée" : "No video selected")
                    color: panel.hasVideo ? Theme.textPrimary : Theme.textSecondary
                    font.pixelSize: 12
                    elide: Text.ElideMiddle
                }
            }
            Item { Layout.fillWidth: true }
            MediaClearButton {
                objectName: "subtitleVideoClear"
                visible: panel.rules.videoClearShown
                onClicked: { panel.studio.mediaSubtitleVideoPath = ""; panel.studio.scheduleSubtitlePreviewRefresh() }
            }
        }
        RowLayout {
            objectName: "subtitleFileRow"
            visible: panel.rules.fileRowShown
            spacing: 10
            SymbolIcon { Layout.preferredWidth: 18; name: "captions.bubble"; fallback: "text.bubble"; size: 13; color: Theme.textSecondary }
            ColumnLayout {
                spacing: 2
                Text { text: panel.fr ? "Fichier de sous-titres (.srt .ass .vtt)" : "Subtitle file (.srt .ass .vtt)"; color: Theme.textSecondary; font.pixelSize: 10; font.weight: Font.Medium }
                Text {
                    objectName: "subtitleFileName"
                    Layout.maximumWidth: 520
                    text: panel.hasFile ? panel.fileName(panel.studio.mediaSubtitleFilePath) : (panel.fr ? "Aucun fichier sélectionné" : "No file selected")
                    color: panel.hasFile ? Theme.textPrimary : Theme.textSecondary
                    font.pixelSize: 12
                    elide: Text.ElideMiddle
                }
            }
            Item { Layout.fillWidth: true }
            MediaClearButton {
                objectName: "subtitleFileClear"
                visible: panel.rules.fileClearShown
                onClicked: { panel.studio.mediaSubtitleFilePath = ""; panel.studio.scheduleSubtitlePreviewRefresh() }
            }
        }
        ColumnLayout {
            objectName: "subtitleSpeechRows"
            visible: panel.rules.speechRowsShown
            Layout.fillWidth: true
            spacing: 10
            RowLayout {
                spacing: 10
                SymbolIcon { Layout.preferredWidth: 18; name: "waveform.badge.mic"; fallback: "waveform"; size: 13; color: Theme.textSecondary }
                Text {
                    objectName: "subtitleSpeechText"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: panel.fr ? "La parole sera transcrite automatiquement et synchronisée avec la vidéo."
                                   : "Speech will be transcribed automatically and synced with the video."
                    color: Theme.textSecondary; font.pixelSize: 12
                }
            }
            SpeechToolNotice {
                objectName: "subtitleSpeechToolMissing"
                visible: panel.speechToolMissing
                Layout.fillWidth: true
                fr: panel.fr
            }
            SpeechToolOrigin {
                objectName: "subtitleSpeechToolOrigin"
                visible: !panel.speechToolMissing
                Layout.fillWidth: true
                fr: panel.fr
                path: panel.studio.speechToolLocation
                inToolsFolder: panel.studio.speechToolInToolsFolder
            }
            MediaDivider { Layout.fillWidth: true; Layout.topMargin: 2; Layout.bottomMargin: 2 }
            RowLayout {
                spacing: 10
                SymbolIcon { Layout.preferredWidth: 18; name: "globe"; size: 13; color: panel.translationSupported ? Theme.textSecondary : Theme.textTertiary }
                MediaToggleSwitch {
                    objectName: "subtitleTranslateSwitch"
                    title: panel.fr ? "Traduire les sous-titres" : "Translate subtitles"
                    titleSize: 12
                    titleWeight: Font.Normal
                    titleColor: panel.translationSupported ? Theme.textPrimary : Theme.textSecondary
                    enabled: panel.rules.translateToggleEnabled
                    checked: panel.studio.mediaSubtitleTranslateEnabled
                    onToggled: panel.studio.mediaSubtitleTranslateEnabled = checked
                }
                ComboBox {
                    objectName: "subtitleTranslateLanguage"
                    visible: panel.rules.languageMenuShown
                    Layout.maximumWidth: 140
                    enabled: panel.rules.languageMenuEnabled
                    // A small menu.
                    implicitHeight: 26
                    model: panel.languages
                    textRole: "label"
                    valueRole: "code"
                    font.pixelSize: 12
                    currentIndex: panel.languages.findIndex(l => l.code === panel.studio.mediaSubtitleTranslateTargetLang)
                    onActivated: panel.studio.mediaSubtitleTranslateTargetLang = currentValue
                }
                Text {
                    objectName: "subtitleTranslateRequirement"
                    visible: panel.rules.translationRequirementShown
                    text: panel.macOS ? (panel.fr ? "macOS 15+ requis" : "Requires macOS 15+")
                                      : (panel.fr ? "Traduction sur l'appareil indisponible sous Linux" : "On-device translation is not available on Linux")
                    color: Theme.textTertiary; font.pixelSize: 10
                }
            }
            RowLayout {
                spacing: 10
                SymbolIcon { Layout.preferredWidth: 18; name: "arrow.down.doc"; fallback: "doc"; size: 13; color: Theme.textSecondary }
                MediaToggleSwitch {
                    objectName: "subtitleExportSwitch"
                    title: panel.fr ? "Exporter aussi le fichier .srt" : "Also export .srt file"
                    titleSize: 12
                    titleWeight: Font.Normal
                    enabled: panel.rules.exportToggleEnabled
                    checked: panel.studio.mediaSubtitleExportSRT
                    onToggled: panel.studio.mediaSubtitleExportSRT = checked
                }
            }
        }
        MediaDivider { Layout.fillWidth: true; Layout.topMargin: 2; Layout.bottomMargin: 2 }
        RowLayout {
            spacing: 10
            SymbolIcon { Layout.preferredWidth: 18; name: "square.and.pencil"; size: 13; color: Theme.textSecondary }
            // The switch's label: its title and, below it, where burnt-in text plays.
            ColumnLayout {
                spacing: 1
                MediaToggleSwitch {
                    id: burnInSwitch
                    objectName: "subtitleBurnInSwitch"
                    title: panel.fr ? "Incruster dans la vidéo (burn-in)" : "Burn into video (burn-in)"
                    titleSize: 12
                    titleWeight: Font.Normal
                    enabled: panel.rules.burnInToggleEnabled
                    checked: panel.burnIn
                    onToggled: panel.studio.subtitleBurnIn = checked
                }
                Text {
                    objectName: "subtitleBurnInDetail"
                    Layout.leftMargin: burnInSwitch.indicator.width + burnInSwitch.spacing
                    text: panel.fr ? "Compatible Instagram, TikTok, YouTube" : "Compatible with Instagram, TikTok, YouTube"
                    color: Theme.textSecondary; font.pixelSize: 10
                }
            }
            ProminentButton {
                objectName: "subtitleStyleButton"
                visible: panel.rules.styleButtonShown
                bordered: true; small: true
                iconName: "slider.horizontal.3"
                tint: Theme.textPrimary
                text: panel.fr ? "Réglages" : "Settings"
                enabled: panel.rules.styleButtonEnabled && panel.styleSheet !== null
                opacity: enabled ? 1 : 0.5
                onClicked: panel.styleSheetPresented = true
            }
            Item { Layout.fillWidth: true }
        }
        RowLayout {
            spacing: 8
            SymbolIcon { name: "info.circle"; size: 11; color: Theme.textSecondary }
            Text {
                objectName: "subtitleAppearanceNote"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: panel.fr ? "Personnalisation visuelle complète disponible en mode burn-in. En mode piste soft, l'apparence dépend du lecteur vidéo."
                               : "Full visual customization is available in burn-in mode. In soft-track mode, appearance depends on the video player."
                color: Theme.textSecondary; font.pixelSize: 10
            }
        }
        RowLayout {
            spacing: 8
            Text { text: panel.fr ? "Nom du fichier de sortie" : "Output file name"; color: Theme.textSecondary; font.pixelSize: 11 }
            TextField {
                objectName: "subtitleOutputName"
                Layout.preferredWidth: 280
                Layout.maximumWidth: 280
                enabled: panel.rules.outputNameEnabled
                font.pixelSize: 12
                // A one-line field with a rounded border, as tall as its text.
                topPadding: 4; bottomPadding: 4; leftPadding: 6; rightPadding: 6
                color: Theme.textPrimary
                placeholderTextColor: Theme.textTertiary
                opacity: enabled ? 1 : 0.6
                background: Rectangle {
                    radius: 5
                    color: Theme.withOpacity(Theme.white, 0.05)
                    border.color: Theme.withOpacity(Theme.white, parent.activeFocus ? 0.35 : 0.16)
                }
                placeholderText: panel.fr ? "ex: ma_video_sous_titres" : "e.g. my_video_subtitled"
                text: panel.studio.mediaSubtitleOutputName
                onTextEdited: panel.studio.mediaSubtitleOutputName = text
            }
        }
    }
    MediaDivider { Layout.fillWidth: true }
    // 8. The job.
    ColumnLayout {
        objectName: "subtitleProgressBlock"
        visible: panel.rules.progressBlockShown
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 12; Layout.bottomMargin: 12
        // The header above its bar, 8 apart.
        spacing: 8
        readonly property real fraction: panel.rules.progressFraction
        RowLayout {
            spacing: 10
            Rectangle {
                implicitWidth: 40; implicitHeight: 40; radius: 20
                color: Theme.withOpacity(Theme.mediaAccent, 0.16)
                SymbolIcon {
                    objectName: "subtitleProgressSymbol"
                    anchors.centerIn: parent
                    name: panel.rules.progressSymbol
                    fallback: panel.rules.progressSymbolFallback
                    size: 18; color: Theme.mediaAccent
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "subtitleProgressTitle"
                    text: panel.rules.progressTitle
                    color: Theme.textPrimary; font.pixelSize: 12; font.bold: true
                }
                Text {
                    objectName: "subtitleProgressStatus"
                    text: panel.queue.mediaQueueStatusText
                    color: Theme.textSecondary; font.pixelSize: 11
                    Layout.fillWidth: true
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            BusyIndicator { objectName: "subtitleProgressSpinner"; implicitWidth: 18; implicitHeight: 18; padding: 0; running: parent.visible; scale: 0.85 }
            // The job's tool (ffmpeg or whisper-cli) can run for long: the queue's cancel stops it.
            ProminentButton {
                objectName: "subtitleCancel"
                bordered: true; small: true
                tint: Theme.textPrimary
                text: panel.fr ? "Annuler" : "Cancel"
                onClicked: panel.queue.cancelMediaQueue()
            }
            Text {
                objectName: "subtitleProgressPercent"
                Layout.minimumWidth: 32
                horizontalAlignment: Text.AlignRight
                text: panel.rules.progressPercentText
                color: Theme.mediaAccent; font.pixelSize: 11; font.weight: Font.Medium
            }
        }
        MediaProgressBar { objectName: "subtitleProgressBar"; Layout.fillWidth: true; fraction: parent.fraction }
    }
    RowLayout {
        objectName: "subtitleStatusRow"
        visible: panel.rules.statusRowShown
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 12; Layout.bottomMargin: 12
        spacing: 8
        readonly property bool succeeded: panel.rules.statusSucceeded
        SymbolIcon {
            objectName: "subtitleStatusSign"
            readonly property string sign: parent.succeeded ? "success" : "warning"
            name: parent.succeeded ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"
            size: 13
            color: parent.succeeded ? Theme.green : Theme.orange
        }
        Text {
            objectName: "subtitleStatusText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: panel.queue.mediaQueueStatusText
            color: Theme.textPrimary; font.pixelSize: 12
        }
    }
    Item { Layout.fillHeight: true }

    Loader {
        id: styleLoader
        objectName: "subtitleStyleSheetLoader"
        active: panel.styleSheetPresented
        sourceComponent: panel.styleSheet
        // A job that starts, or the soft mode, closes the sheet; nothing reopens it.
        Connections {
            target: panel
            function onBusyChanged() { if (panel.busy) panel.styleSheetPresented = false }
            function onBurnInChanged() { if (!panel.burnIn) panel.styleSheetPresented = false }
        }
    }
    Component {
        id: defaultStyleSheet
        SubtitleStyleSheet {
            studio: panel.studio
            fr: panel.fr
            visible: true
            onCloseRequested: panel.styleSheetPresented = false
        }
    }
    Component.onCompleted: studio.refreshSpeechToolAvailability()
    onSpeechChanged: if (speech) studio.refreshSpeechToolAvailability()
    SpeechModelPopup { id: modelPrompt; parent: panel; whisper: panel.whisper; fr: panel.fr }
    FileDialog {
        id: videoChooser
        objectName: "subtitleVideoChooser"
        currentFolder: panel.studio.chooserFolder(panel.studio.mediaSubtitleVideoPath)
        title: panel.fr ? "Choisir la vidéo" : "Choose video"
        fileMode: FileDialog.OpenFile
        nameFilters: [panel.fr ? "Vidéos (*.mp4 *.mov *.m4v *.mkv *.webm *.avi)" : "Videos (*.mp4 *.mov *.m4v *.mkv *.webm *.avi)"]
        onAccepted: panel.studio.chooseSubtitleVideo(panel.localPath(selectedFile))
    }
    FileDialog {
        id: fileChooser
        objectName: "subtitleFileChooser"
        currentFolder: panel.studio.chooserFolder(panel.studio.mediaSubtitleFilePath.length > 0 ? panel.studio.mediaSubtitleFilePath : panel.studio.mediaSubtitleVideoPath)
        title: panel.fr ? "Choisir le fichier de sous-titres" : "Choose subtitle file"
        fileMode: FileDialog.OpenFile
        nameFilters: [panel.fr ? "Sous-titres (*.srt *.ass *.ssa *.vtt)" : "Subtitles (*.srt *.ass *.ssa *.vtt)"]
        onAccepted: panel.studio.chooseSubtitleFile(panel.localPath(selectedFile))
    }
}
