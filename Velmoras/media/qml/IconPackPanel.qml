import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Velmoras.Kit

// The icon composer: choose a source image, pick the packs, generate. Below: the running queue,
// the pack's result, the chosen source or nothing. The host may give its own queue pane and
// result card; without them a short summary stands in.
ColumnLayout {
    id: panel
    objectName: "iconPackPanel"
    required property var studio
    property bool fr: false
    property Component queuePane: null
    property Component resultCard: null
    readonly property bool busy: studio.studioBusy
    readonly property var options: studio.iconPackOptions
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 10
        Layout.bottomMargin: 10
        spacing: 8
        ProminentButton {
            objectName: "iconChooseButton"
            bordered: true
            small: true
            iconName: "photo"
            tint: Theme.textPrimary
            text: panel.fr ? "Choisir image" : "Choose image"
            enabled: !panel.busy
            onClicked: imageChooser.open()
        }
        Repeater {
            model: [{ key: "apple", title: "Apple" }, { key: "web", title: "Web/PWA" }, { key: "zip", title: "ZIP" }]
            delegate: MediaToggleSwitch {
                required property var modelData
                objectName: "iconSwitch_" + modelData.key
                title: modelData.title
                enabled: !panel.busy
                checked: panel.options[modelData.key]
                onToggled: panel.studio.setIconPackOption(modelData.key, checked)
            }
        }
        Item { Layout.fillWidth: true }
        ProminentButton {
            objectName: "iconGenerateButton"
            small: true
            iconName: "play.fill"
            tint: Theme.mediaAccent
            text: panel.fr ? "Generer pack" : "Generate pack"
            enabled: !panel.busy && panel.studio.mediaIconSourcePath.length > 0
            onClicked: panel.studio.startIconPackGeneration()
        }
    }
    MediaInfoNote {
        objectName: "iconIssueNote"
        visible: panel.studio.iconComposerSourceIssueText.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.bottomMargin: 8
        text: panel.studio.iconComposerSourceIssueText
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.mediaStripStroke }
    MediaInfoNote {
        objectName: "iconInfoLine"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        symbol: "shippingbox"
        text: panel.fr ? "Génère .appiconset + .icns + pack Web/PWA avec archive ZIP"
                       : "Generates .appiconset + .icns + Web/PWA pack with ZIP archive"
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.mediaStripStroke }
    Loader {
        objectName: "iconContent"
        Layout.fillWidth: true
        Layout.fillHeight: true
        readonly property string state: panel.studio.iconComposerContent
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
                prefix: "icon"
                newRunLabel: panel.fr ? "Nouveau pack" : "New pack"
            }
        }
    }
    Component {
        id: sourceCard
        Item {
            MediaSourceCard {
                objectName: "iconSourceCard"
                x: 14; y: 12
                width: parent.width - 28
                symbol: "photo"
                fr: panel.fr
                path: panel.studio.mediaIconSourcePath
                onRevealClicked: panel.studio.revealSource(panel.studio.mediaIconSourcePath)
            }
        }
    }
    Component {
        id: emptyState
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 10
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "app.fill"; size: 34; color: Theme.textSecondary }
                Text {
                    objectName: "iconEmptyText"
                    text: panel.fr ? "Aucune image source" : "No source image"
                    color: Theme.textSecondary
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
            }
        }
    }
    FileDialog {
        id: imageChooser
        currentFolder: panel.studio.chooserFolder(panel.studio.mediaIconSourcePath)
        objectName: "iconImageChooser"
        title: panel.fr ? "Selectionnez une image source (PNG/JPG recommande) pour Icon Composer."
                        : "Select a source image (PNG/JPG recommended) for Icon Composer."
        acceptLabel: panel.fr ? "Choisir" : "Choose"
        fileMode: FileDialog.OpenFile
        onAccepted: panel.studio.chooseIconComposerSource(decodeURIComponent(selectedFile.toString().replace(/^file:\/\//, "")))
    }
}
