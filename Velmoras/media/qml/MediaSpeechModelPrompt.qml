import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// Asked before the subtitle and transcription tools open while the speech model is missing.
Item {
    id: host
    required property var workspace
    readonly property bool fr: workspace.french

    VLSheet {
        id: sheet
        objectName: "mediaSpeechModelPrompt"
        parent: host
        width: 460
        readonly property bool wanted: host.workspace.showWhisperDownloadAlert
        onWantedChanged: wanted ? open() : close()
        onClosed: if (host.workspace.showWhisperDownloadAlert) host.workspace.answerWhisperPrompt(false)
        contentItem: ColumnLayout {
            spacing: 12
            SymbolIcon { Layout.topMargin: 20; Layout.alignment: Qt.AlignHCenter; name: "waveform.circle.fill"; size: 34; color: Theme.mediaAccent }
            Text {
                objectName: "mediaSpeechModelPromptText"
                Layout.fillWidth: true; Layout.leftMargin: 20; Layout.rightMargin: 20
                wrapMode: Text.Wrap; horizontalAlignment: Text.AlignHCenter
                text: host.fr ? "Le modèle de reconnaissance vocale n'est pas installé. Les sous-titres automatiques et la transcription en ont besoin."
                              : "The speech recognition model is not installed. Automatic subtitles and transcription need it."
                color: Theme.textPrimary; font.pixelSize: 12
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter; Layout.bottomMargin: 20
                spacing: 8
                GlassButton { objectName: "mediaSpeechModelPromptClose"; text: host.fr ? "Fermer" : "Close"; onClicked: host.workspace.answerWhisperPrompt(false) }
                ProminentButton {
                    objectName: "mediaSpeechModelPromptContinue"
                    tint: Theme.mediaAccent
                    text: host.fr ? "Continuer sans le modèle" : "Continue without the model"
                    onClicked: host.workspace.answerWhisperPrompt(true)
                }
            }
        }
    }
}
