import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Velmoras.Kit

// The GIF studio: choose a video, set the clip, export. Below the controls: the running queue,
// the last GIF's result, the chosen source or nothing. The host may give its own queue pane and
// result card; without them a short summary stands in.
ColumnLayout {
    id: panel
    objectName: "gifStudioPanel"
    required property var studio
    property bool fr: false
    property Component queuePane: null
    property Component resultCard: null
    readonly property var draft: studio.gifDraft
    readonly property bool busy: studio.studioBusy
    spacing: 0

    function localNumber(value, decimals) {
        return Number(value).toLocaleString(Qt.locale(), "f", decimals)
    }
    function parsed(text, fallback) {
        try {
            const n = Number.fromLocaleString(Qt.locale(), text.trim())
            return isNaN(n) ? fallback : n
        } catch (e) {
            return fallback
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 10
        Layout.bottomMargin: 10
        spacing: 8
        ProminentButton {
            objectName: "gifChooseButton"
            bordered: true
            small: true
            iconName: "film"
            tint: Theme.textPrimary
            text: panel.fr ? "Choisir video" : "Choose video"
            enabled: !panel.busy
            onClicked: videoChooser.open()
        }
        ComboBox {
            id: quality
            objectName: "gifQualityMenu"
            Layout.preferredWidth: 140
            enabled: !panel.busy
            // The values stay put; only their titles follow the language, so a change of language
            // keeps the chosen quality.
            readonly property var values: ["light", "balanced", "quality"]
            function title(value) {
                if (value === "light") return panel.fr ? "Leger" : "Light"
                if (value === "balanced") return panel.fr ? "Equilibre" : "Balanced"
                return panel.fr ? "Qualite" : "Quality"
            }
            model: values
            displayText: title(panel.draft.qualityPreset)
            delegate: ItemDelegate { required property var modelData; width: quality.width; text: quality.title(modelData) }
            font.pixelSize: 12
            currentIndex: values.indexOf(panel.draft.qualityPreset)
            onActivated: function(index) { panel.studio.setGIFDraftValue("qualityPreset", values[index]) }
            hoverEnabled: true
            VLToolTip { visible: quality.hovered; text: panel.fr ? "Qualite" : "Quality" }
        }
        Item { Layout.fillWidth: true }
        ProminentButton {
            objectName: "gifExportButton"
            small: true
            iconName: "play.fill"
            tint: Theme.mediaAccent
            text: panel.fr ? "Exporter GIF" : "Export GIF"
            enabled: !panel.busy && panel.draft.sourcePath.length > 0
            onClicked: panel.studio.startGIFExport()
        }
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.mediaStripStroke }
    MediaInfoNote {
        objectName: "gifInfoLine"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        symbol: "clock.arrow.circlepath"
        text: panel.fr ? "Timeline simple: In/Out, FPS, largeur, vitesse, loop. Le source n'est jamais ecrase."
                       : "Simple timeline: In/Out, FPS, width, speed, loop. Source is never overwritten."
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.mediaStripStroke }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 10
        Layout.bottomMargin: 10
        spacing: 10
        TextField {
            objectName: "gifOutputName"
            Layout.fillWidth: true
            enabled: !panel.busy
            placeholderText: panel.fr ? "Nom de sortie" : "Output name"
            font.pixelSize: 12
            text: panel.draft.outputBaseName
            onTextEdited: panel.studio.setGIFDraftValue("outputBaseName", text)
        }
        Repeater {
            model: [
                { field: "inPointSeconds", title: "In (s)", decimals: 2, width: 90 },
                { field: "outPointSeconds", title: "Out (s)", decimals: 2, width: 90 },
                { field: "fps", title: "FPS", decimals: 0, width: 70 },
                { field: "targetWidth", title: panel.fr ? "Largeur" : "Width", decimals: 0, width: 90 },
                { field: "speed", title: panel.fr ? "Vitesse" : "Speed", decimals: 2, width: 90 }
            ]
            delegate: ColumnLayout {
                required property var modelData
                spacing: 2
                Text {
                    objectName: "gifField_" + modelData.field + "_title"
                    text: modelData.title
                    color: Theme.textSecondary
                    font.pixelSize: 10
                }
                TextField {
                    objectName: "gifField_" + modelData.field
                    Layout.preferredWidth: modelData.width
                    enabled: !panel.busy
                    font.pixelSize: 12
                    text: panel.localNumber(panel.draft[modelData.field], modelData.decimals)
                    onEditingFinished: {
                        const value = panel.parsed(text, panel.draft[modelData.field])
                        panel.studio.setGIFDraftValue(modelData.field, modelData.decimals === 0 ? Math.round(value) : value)
                        text = panel.localNumber(panel.draft[modelData.field], modelData.decimals)
                    }
                }
            }
        }
        MediaToggleSwitch {
            objectName: "gifLoopSwitch"
            title: "Loop"
            enabled: !panel.busy
            checked: panel.draft.loop
            onToggled: panel.studio.setGIFDraftValue("loop", checked)
        }
        Item { Layout.fillWidth: true }
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.mediaStripStroke }
    Loader {
        objectName: "gifContent"
        Layout.fillWidth: true
        Layout.fillHeight: true
        readonly property string state: panel.studio.gifStudioContent
        sourceComponent: state === "queue" ? (panel.queuePane ? panel.queuePane : queueSummary)
                       : state === "result" ? (panel.resultCard ? panel.resultCard : resultSummary)
                       : state === "source" ? sourceCard : emptyState
    }

    Component {
        id: queueSummary
        Item { MediaStudioQueueSummary { anchors.centerIn: parent; width: parent.width; studio: panel.studio } }
    }
    Component {
        id: resultSummary
        Item {
            MediaStudioResultSummary {
                anchors.centerIn: parent
                width: parent.width - 32
                studio: panel.studio
                fr: panel.fr
                prefix: "gif"
                newRunLabel: panel.fr ? "Nouveau GIF" : "New GIF"
            }
        }
    }
    Component {
        id: sourceCard
        Item {
            MediaSourceCard {
                objectName: "gifSourceCard"
                x: 14; y: 12
                width: parent.width - 28
                symbol: "film"
                fr: panel.fr
                path: panel.draft.sourcePath
                onRevealClicked: panel.studio.revealSource(panel.draft.sourcePath)
            }
        }
    }
    Component {
        id: emptyState
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 10
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "film.stack"; fallback: "film"; size: 34; color: Theme.textSecondary }
                Text {
                    objectName: "gifEmptyText"
                    text: panel.fr ? "Aucune video source" : "No source video"
                    color: Theme.textSecondary
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
            }
        }
    }
    FileDialog {
        id: videoChooser
        currentFolder: panel.studio.chooserFolder(panel.draft.sourcePath)
        objectName: "gifVideoChooser"
        title: panel.fr ? "Selectionnez une video source pour GIF Studio." : "Select a source video for GIF Studio."
        acceptLabel: panel.fr ? "Choisir" : "Choose"
        fileMode: FileDialog.OpenFile
        onAccepted: panel.studio.chooseGIFStudioSource(decodeURIComponent(selectedFile.toString().replace(/^file:\/\//, "")))
    }
}
