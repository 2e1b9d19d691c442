import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The card of a finished conversion or optimisation batch: title by outcome, the chips, the
// summary, one row per file and the footer (open output, new batch).
Item {
    id: card
    required property var workspace
    readonly property bool fr: workspace.french
    objectName: "mediaConversionResultCard"
    readonly property string outcome: workspace.resultState
    readonly property color tone: outcome === "complete" ? Theme.green : outcome === "partial" ? Theme.orange : Theme.red

    DarkCardBackground { anchors.fill: parent; anchors.margins: 14; cornerRadius: 12 }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 10
        RowLayout {
            spacing: 12
            SymbolIcon {
                name: card.outcome === "complete" ? "checkmark.circle.fill" : card.outcome === "partial" ? "exclamationmark.triangle.fill" : "xmark.octagon.fill"
                size: 30; color: card.tone
            }
            ColumnLayout {
                spacing: 3
                Text { objectName: "mediaResultTitle"; text: card.workspace.resultTitle; color: Theme.textPrimary; font.pixelSize: 16; font.bold: true }
                Text { objectName: "mediaResultChips"; text: card.workspace.resultChipsText; color: Theme.textSecondary; font.pixelSize: 11 }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: summary.implicitHeight + 16
            radius: 8
            color: Theme.withOpacity(card.tone, 0.10)
            Text { id: summary; objectName: "mediaResultSummary"; x: 10; anchors.verticalCenter: parent.verticalCenter; text: card.workspace.resultSummary; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold }
        }
        ListView {
            objectName: "mediaResultRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: card.workspace.resultRows
            ScrollBar.vertical: ScrollBar {}
            delegate: RowLayout {
                required property string name
                required property string path
                required property string outputPath
                required property string detail
                required property bool success
                width: ListView.view.width
                spacing: 8
                SymbolIcon { name: success ? "checkmark.circle.fill" : "xmark.circle.fill"; size: 12; color: success ? Theme.green : Theme.red }
                Text { text: name; color: Theme.textPrimary; font.pixelSize: 12; elide: Text.ElideMiddle; Layout.preferredWidth: 260 }
                Text { objectName: "mediaResultRowDetail_" + name; text: detail; color: success ? Theme.textSecondary : Theme.red; font.pixelSize: 11; elide: Text.ElideRight; Layout.fillWidth: true }
                GlassButton {
                    visible: success && outputPath.length > 0
                    iconName: "eye"; iconOnly: true
                    onClicked: card.workspace.reveal(outputPath)
                }
            }
        }
        RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            GlassButton {
                objectName: "mediaResultOpenOutput"
                visible: card.workspace.showOpenOutput
                text: card.fr ? "Ouvrir la sortie" : "Open output"
                onClicked: card.workspace.openOutput()
            }
            ProminentButton {
                objectName: "mediaResultNewBatch"
                tint: Theme.mediaAccent
                text: card.fr ? "Nouveau traitement" : "New batch"
                onClicked: card.workspace.closeResults()
            }
        }
    }
}
