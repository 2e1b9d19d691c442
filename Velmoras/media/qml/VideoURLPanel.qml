import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The video-link tool: links pasted into the box become download jobs with an output kind, a
// format and a name; the lower area shows the jobs, the running queue or the batch's card.
// Every text and enabled state comes from the workspace's `videoURLPanel`.
Item {
    id: panel
    required property var workspace
    objectName: "videoURLPanel"
    readonly property var vp: workspace.videoURLPanel
    readonly property bool fr: vp.french

    component OptionChip: Rectangle {
        id: chip
        property string text: ""
        signal picked()
        implicitWidth: chipRow.implicitWidth + 16
        implicitHeight: chipRow.implicitHeight + 8
        radius: height / 2
        color: Theme.withOpacity(Theme.white, enabled ? 0.12 : 0.06)
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            Text { objectName: chip.objectName + "Text"; text: chip.text; color: Theme.withOpacity(Theme.white, 0.88); font.pixelSize: 10; font.bold: true; anchors.verticalCenter: parent.verticalCenter }
            SymbolIcon { name: "chevron.down"; size: 7; color: Theme.withOpacity(Theme.white, 0.55); anchors.verticalCenter: parent.verticalCenter }
        }
        MouseArea { anchors.fill: parent; enabled: chip.enabled; onClicked: chip.picked() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "videoURLInputRow"
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
            spacing: 8
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: urlBox.implicitHeight + 12
                radius: 8
                color: Theme.mediaFieldFill
                RowLayout {
                    id: urlBox
                    anchors.fill: parent
                    anchors.leftMargin: 8; anchors.rightMargin: 8; anchors.topMargin: 6; anchors.bottomMargin: 6
                    spacing: 6
                    SymbolIcon { name: "link"; size: 11; color: Theme.textTertiary }
                    TextArea {
                        objectName: "videoURLInputField"
                        Layout.fillWidth: true
                        // One to three lines as the text grows.
                        Layout.preferredHeight: Math.min(Math.max(contentHeight, font.pixelSize * 1.4), font.pixelSize * 4.2) + topPadding + bottomPadding
                        text: panel.vp.input
                        enabled: !panel.vp.busy
                        placeholderText: panel.fr ? "Coller une ou plusieurs URL vidéo…" : "Paste one or more video URLs…"
                        placeholderTextColor: Theme.textTertiary
                        color: Theme.textPrimary
                        font.pixelSize: 12
                        wrapMode: TextEdit.Wrap
                        padding: 0
                        background: Item {}
                        onTextChanged: if (text !== panel.vp.input) panel.vp.input = text
                    }
                }
            }
            TextField {
                objectName: "videoURLOutputNameField"
                Layout.preferredWidth: 190
                text: panel.vp.outputName
                enabled: !panel.vp.busy
                placeholderText: panel.fr ? "Nom de sortie (optionnel)" : "Output name (optional)"
                font.pixelSize: 12
                onTextEdited: panel.vp.outputName = text
            }
            OptionChip {
                objectName: "videoURLKindMenu"
                text: panel.vp.outputKindTitle
                enabled: !panel.vp.busy
                onPicked: kindMenu.popup()
                Menu {
                    id: kindMenu
                    Repeater {
                        model: panel.vp.kindChoices
                        MenuItem {
                            required property var modelData
                            objectName: "videoURLKind_" + modelData.raw
                            text: modelData.title
                            onTriggered: panel.vp.chooseOutputKind(modelData.raw)
                        }
                    }
                }
            }
            OptionChip {
                objectName: "videoURLFormatMenu"
                text: panel.vp.formatLabel
                enabled: !panel.vp.busy
                onPicked: formatMenu.popup()
                Menu {
                    id: formatMenu
                    Repeater {
                        model: panel.vp.formatChoices
                        MenuItem {
                            required property var modelData
                            objectName: "videoURLFormat_" + modelData.raw
                            text: modelData.title
                            onTriggered: panel.vp.chooseFormat(modelData.raw)
                        }
                    }
                }
            }
            GlassButton {
                objectName: "videoURLAddButton"
                text: panel.fr ? "Ajouter URL" : "Add URL"
                iconName: "plus.circle"
                foreground: Theme.green
                enabled: panel.vp.addEnabled
                onClicked: panel.vp.addURLs()
            }
        }

        RowLayout {
            objectName: "videoURLActionRow"
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.bottomMargin: 10
            spacing: 8
            Text {
                objectName: "videoURLOutputNote"
                Layout.fillWidth: true
                text: panel.vp.outputNote
                color: Theme.textSecondary
                font.pixelSize: 11
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            GlassButton {
                objectName: "videoURLStartButton"
                text: panel.fr ? "Lancer l'extraction" : "Start extraction"
                iconName: "play.fill"
                foreground: Theme.mediaAccent
                enabled: panel.vp.hasJobs && !panel.vp.busy
                onClicked: panel.vp.startExtraction()
            }
            GlassButton {
                objectName: "videoURLClearButton"
                text: panel.fr ? "Vider la liste" : "Clear list"
                iconName: "trash"
                enabled: panel.vp.hasJobs && !panel.vp.busy
                onClicked: panel.vp.clearJobs()
            }
        }

        MediaDivider { Layout.fillWidth: true }

        Loader {
            objectName: "videoURLLowerArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property string area: panel.vp.lowerArea
            sourceComponent: area === "queue" ? queuePane : area === "results" ? resultCard : area === "jobs" ? jobList : emptyState
        }
    }

    Component { id: queuePane; VideoURLQueuePane { vp: panel.vp } }

    Component {
        id: emptyState
        Item {
            MediaEmptyState {
                objectName: "videoURLEmptyState"
                anchors.centerIn: parent
                iconName: "play.rectangle.on.rectangle"
                title: panel.fr ? "Aucune URL vidéo" : "No video URL"
                detail: panel.fr ? "Ajoutez une URL, choisissez le nom de sortie, puis lancez l'extraction."
                                 : "Add a URL, choose output name, then start extraction."
            }
        }
    }

    Component {
        id: jobList
        ListView {
            objectName: "videoURLJobList"
            clip: true
            spacing: 8
            topMargin: 12; bottomMargin: 12
            model: panel.vp.jobRows
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                required property int index
                required property string jobId
                required property string title
                required property string sourceURL
                required property string durationText
                required property string outputName
                required property string thumbnail
                objectName: "videoURLJobRow_" + index
                x: 14
                width: ListView.view.width - 28
                implicitHeight: Math.max(46, info.implicitHeight, controls.implicitHeight) + 16
                radius: 10
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.darkCardTop }
                    GradientStop { position: 1; color: Theme.darkCardBottom }
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10; anchors.rightMargin: 10; anchors.topMargin: 8; anchors.bottomMargin: 8
                    spacing: 10
                    VideoURLJobThumbnail {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 82; implicitHeight: 46
                        source: row.thumbnail
                    }
                    ColumnLayout {
                        id: info
                        Layout.alignment: Qt.AlignTop
                        Layout.fillWidth: true
                        spacing: 3
                        Text { objectName: "videoURLJobTitle_" + row.index; text: row.title; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold; elide: Text.ElideRight; maximumLineCount: 1; Layout.fillWidth: true }
                        Text { objectName: "videoURLJobSource_" + row.index; text: row.sourceURL; color: Theme.textSecondary; font.family: "monospace"; font.pixelSize: 10; elide: Text.ElideMiddle; maximumLineCount: 1; Layout.fillWidth: true }
                        Text { objectName: "videoURLJobDuration_" + row.index; visible: row.durationText.length > 0; text: row.durationText; color: Theme.textTertiary; font.pixelSize: 10 }
                    }
                    ColumnLayout {
                        id: controls
                        Layout.alignment: Qt.AlignTop
                        spacing: 5
                        TextField {
                            objectName: "videoURLJobName_" + row.index
                            Layout.preferredWidth: 180
                            Layout.alignment: Qt.AlignRight
                            // No text of its own: the engine's cleaned name shows at once.
                            text: row.outputName
                            enabled: !panel.vp.busy
                            placeholderText: panel.fr ? "Nom de sortie" : "Output name"
                            font.pixelSize: 11
                            onTextEdited: panel.vp.renameJob(row.jobId, text)
                        }
                        RowLayout {
                            Layout.alignment: Qt.AlignRight
                            spacing: 6
                            MediaRemoveButton {
                                objectName: "videoURLJobRemove_" + row.index
                                fr: panel.fr
                                enabled: !panel.vp.busy
                                onClicked: panel.vp.removeJob(row.jobId)
                            }
                            Rectangle {
                                implicitWidth: badge.implicitWidth + 14; implicitHeight: badge.implicitHeight + 4
                                radius: height / 2
                                color: Theme.withOpacity(Theme.green, 0.16)
                                Text { id: badge; objectName: "videoURLJobBadge_" + row.index; anchors.centerIn: parent; text: panel.fr ? "Prêt" : "Ready"; color: Theme.green; font.pixelSize: 9; font.bold: true }
                            }
                        }
                    }
                }
            }
        }
    }

    Component { id: resultCard; VideoURLResultCard { vp: panel.vp } }
}
