import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// What the speech model prompt shows: why the model is needed, its download with a bar and the
// status line, the last failure, and Cancel beside Download, Stop or Continue.
ColumnLayout {
    id: prompt
    objectName: "speechModelPrompt"
    required property var whisper
    property bool fr: false
    readonly property bool downloading: whisper.isDownloading
    readonly property bool available: whisper.isAvailable
    // Cancel and Stop: the download (if any) is cancelled and the prompt closes.
    signal dismissed()
    // Continue, or the model becoming available: the prompt closes and the tool opens.
    signal continued()
    spacing: 20

    Connections {
        target: prompt.whisper
        property bool wasAvailable: prompt.whisper.isAvailable
        function onChanged() {
            const now = prompt.whisper.isAvailable
            if (now && !wasAvailable) prompt.continued()
            wasAvailable = now
        }
    }
    function dismiss() {
        whisper.cancelDownload()
        dismissed()
    }

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 64; implicitHeight: 64; radius: 32
        color: Theme.withOpacity(Theme.mediaAccent, 0.15)
        SymbolIcon { anchors.centerIn: parent; name: "arrow.down.circle.fill"; size: 32; color: Theme.mediaAccent }
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 8
        Text {
            objectName: "speechModelPromptTitle"
            Layout.alignment: Qt.AlignHCenter
            text: prompt.fr ? "Modèle requis" : "Model required"
            color: Theme.textPrimary
            font.pixelSize: 16
            font.bold: true
        }
        Text {
            objectName: "speechModelPromptText"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 360
            Layout.preferredWidth: 360
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: prompt.fr ? "Pour utiliser cette fonction nous avons besoin de télécharger un modèle sans ça le module sous titres, transcription ne pourra pas fonctionner."
                            : "To use this feature we need to download a model — without it the subtitle and transcription modules will not work."
            color: Theme.textSecondary
            font.pixelSize: 13
        }
    }
    ColumnLayout {
        objectName: "speechModelPromptProgress"
        visible: prompt.downloading
        Layout.alignment: Qt.AlignHCenter
        spacing: 8
        MediaProgressBar {
            objectName: "speechModelDownloadBar"
            Layout.preferredWidth: 360
            fraction: prompt.whisper.downloadProgress
            trackOpacity: 0.1
        }
        Text {
            objectName: "speechModelPromptStatus"
            Layout.alignment: Qt.AlignHCenter
            text: prompt.whisper.downloadStatusText
            color: Theme.textSecondary
            font.pixelSize: 11
        }
    }
    Text {
        objectName: "speechModelPromptError"
        visible: text.length > 0
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 360
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: prompt.whisper.downloadError
        color: Theme.red
        font.pixelSize: 11
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 12
        ProminentButton {
            objectName: "speechModelPromptCancel"
            Layout.minimumWidth: 80
            bordered: true
            tint: Theme.textPrimary
            text: prompt.fr ? "Annuler" : "Cancel"
            enabled: !prompt.downloading
            onClicked: prompt.dismiss()
        }
        ProminentButton {
            objectName: "speechModelPromptAction"
            readonly property string role: prompt.downloading ? "stop" : prompt.available ? "continue" : "download"
            Layout.minimumWidth: 80
            tint: role === "stop" ? Theme.red : Theme.mediaAccent
            iconName: role === "download" ? "arrow.down.circle" : ""
            text: role === "stop" ? (prompt.fr ? "Arrêter" : "Stop")
                : role === "continue" ? (prompt.fr ? "Continuer" : "Continue")
                : (prompt.fr ? "Télécharger" : "Download")
            onClicked: role === "stop" ? prompt.dismiss() : role === "continue" ? prompt.continued() : prompt.whisper.startDownload()
        }
    }
}
