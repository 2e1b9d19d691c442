import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The speech model prompt of the tool strip: picking the subtitle or transcription tool while the
// model is missing opens it; it downloads the model and opens that tool once the model is there.
Item {
    id: host
    required property var workspace
    readonly property bool fr: workspace.french

    VLSheet {
        id: sheet
        objectName: "mediaSpeechModelPrompt"
        parent: host
        // Padded 32 on all sides, at least 440 wide.
        width: Math.max(440, content.implicitWidth + 64)
        readonly property bool wanted: host.workspace.showWhisperDownloadAlert
        onWantedChanged: wanted ? open() : close()
        // Esc (the sheet has no dismiss action of its own): only the flag turns false.
        onClosed: host.workspace.whisperPromptClosed()
        contentItem: Item {
            implicitWidth: content.implicitWidth + 64
            implicitHeight: content.implicitHeight + 64
            SpeechModelPromptContent {
                id: content
                anchors.centerIn: parent
                whisper: host.workspace.studio.whisper
                fr: host.fr
                onDismissed: host.workspace.dismissModelPrompt()
                // The model arriving counts only while the prompt is on screen.
                onContinued: if (host.workspace.showWhisperDownloadAlert) host.workspace.continueWithPendingWhisperMode()
            }
        }
    }
}
