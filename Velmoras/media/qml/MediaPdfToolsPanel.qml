import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The PDF tools: filter, add, merge (with the compress-after-merge switch), selection buttons,
// then the queue, the merge card, the result card, the PDF list or the empty state. The merge
// takes the ticked PDFs, or every PDF when none is ticked, in list order.
Item {
    id: panel
    required property var workspace
    readonly property bool fr: workspace.french
    objectName: "pdfToolsPanel"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 6
            spacing: 8
            MediaFilterField {
                objectName: "pdfFilterField"
                text: panel.workspace.mediaPDFSearch
                placeholder: panel.fr ? "Filtrer les PDF…" : "Filter PDFs…"
                onEdited: function(text) { panel.workspace.mediaPDFSearch = text }
            }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            ProminentButton {
                objectName: "pdfAddButton"
                bordered: true; small: true; tint: Theme.green
                iconName: "plus.circle"
                text: panel.fr ? "Ajouter PDF" : "Add PDF"
                enabled: !panel.workspace.queueBusy
                onClicked: panel.workspace.addPDFs()
            }
            ProminentButton {
                objectName: "pdfMergeButton"
                tint: Theme.mediaAccent
                small: true
                iconName: "link"
                text: panel.fr ? "Fusionner" : "Merge"
                enabled: panel.workspace.canMergePDFs
                onClicked: panel.workspace.mergePDFs()
            }
            MediaToggleSwitch {
                id: compressSwitch
                objectName: "pdfCompressMergedSwitch"
                title: panel.fr ? "Compresser le fichier fusionné" : "Compress merged file"
                checked: panel.workspace.media ? panel.workspace.media.mediaCompressMergedPDFOutput : false
                enabled: !panel.workspace.queueBusy
                onToggled: panel.workspace.media.mediaCompressMergedPDFOutput = checked
                hoverEnabled: true
                VLToolTip {
                    visible: compressSwitch.hovered
                    text: panel.fr ? "Appliquer une compression automatique après la fusion PDF." : "Apply automatic compression after PDF merge."
                }
            }
            GlassButton {
                objectName: "pdfSettingsButton"
                iconName: "slider.horizontal.3"; iconOnly: true
                helpText: panel.fr ? "Réglages avancés PDF" : "Advanced PDF settings"
                enabled: !panel.workspace.queueBusy
                onClicked: panel.workspace.openPDFSettings()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 4; Layout.bottomMargin: 10
            spacing: 8
            Text { objectName: "pdfMergeOrderNote"; text: panel.workspace.mergeOrderNote; color: Theme.textSecondary; font.pixelSize: 11 }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            GlassButton { objectName: "pdfSelectAll"; text: panel.fr ? "Tout" : "All"; enabled: panel.workspace.selectAllPDFsEnabled; onClicked: panel.workspace.selectPDFs(true) }
            GlassButton { objectName: "pdfSelectNone"; text: panel.fr ? "Aucun" : "None"; enabled: panel.workspace.selectNoPDFEnabled; onClicked: panel.workspace.selectPDFs(false) }
            ProminentButton {
                objectName: "pdfRemoveSelection"
                visible: panel.workspace.showRemovePdfSelection
                bordered: true; small: true; destructive: true
                iconName: "minus.circle.fill"
                text: panel.fr ? "Retirer sélection" : "Remove selection"
                enabled: !panel.workspace.queueBusy
                onClicked: panel.workspace.removeSelectedPDFs()
            }
        }
        MediaDivider { Layout.fillWidth: true }
        Loader {
            objectName: "pdfPanelBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property string body: panel.workspace.pdfPanelBody
            sourceComponent: body === "queue" ? queuePane : body === "merge" ? mergeCard : body === "results" ? resultCard : body === "list" ? pdfList : emptyState
            Component { id: queuePane; MediaQueuePane { workspace: panel.workspace } }
            Component { id: mergeCard; MediaPdfMergeCard { workspace: panel.workspace } }
            Component { id: resultCard; MediaResultCard { workspace: panel.workspace } }
            Component {
                id: emptyState
                Item {
                    MediaEmptyState {
                        objectName: "pdfEmptyState"
                        anchors.centerIn: parent
                        iconName: "doc.richtext"
                        title: panel.fr ? "Aucun PDF sélectionné" : "No selected PDF"
                        detail: panel.fr ? "Ajoutez des PDF puis lancez Fusionner." : "Add PDF files, then run Merge."
                    }
                }
            }
            Component {
                id: pdfList
                ListView {
                    objectName: "pdfList"
                    clip: true
                    spacing: 8
                    leftMargin: 14; rightMargin: 14; topMargin: 12; bottomMargin: 12
                    model: panel.workspace.pdfRows
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Item {
                        id: pdf
                        required property string path
                        required property string name
                        required property string sizeText
                        required property bool checked
                        width: ListView.view.width - 28
                        implicitHeight: pdfTexts.implicitHeight + 16
                        DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 10; anchors.rightMargin: 10
                            spacing: 10
                            MediaCheckButton { objectName: "pdfCheck_" + pdf.name; size: 16; ticked: pdf.checked; onClicked: panel.workspace.toggleInput(pdf.path) }
                            SymbolIcon { name: "doc.richtext"; size: 14; color: Theme.mediaAccent; Layout.preferredWidth: 16 }
                            ColumnLayout {
                                id: pdfTexts
                                spacing: 3
                                Layout.fillWidth: true
                                Text { objectName: "pdfName_" + pdf.name; text: pdf.name; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold; elide: Text.ElideRight; Layout.fillWidth: true }
                                Text { text: pdf.path; color: Theme.textSecondary; font.family: "monospace"; font.pixelSize: 10; elide: Text.ElideMiddle; Layout.fillWidth: true }
                                Text { objectName: "pdfSize_" + pdf.name; text: pdf.sizeText; color: Theme.textSecondary; font.pixelSize: 10; font.weight: Font.DemiBold }
                            }
                            MediaRevealIconButton { objectName: "pdfReveal_" + pdf.name; symbol: "eye"; onClicked: panel.workspace.reveal(pdf.path) }
                            MediaRemoveButton {
                                objectName: "pdfRemove_" + pdf.name
                                fr: panel.fr
                                enabled: !panel.workspace.queueBusy
                                onClicked: panel.workspace.removeInput(pdf.path)
                            }
                        }
                    }
                }
            }
        }
    }
}
