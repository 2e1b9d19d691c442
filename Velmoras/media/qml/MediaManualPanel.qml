import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The manual panel: the tool strip over the chosen tool's panel. The list tools (compress,
// convert, audio extraction) and the PDF tools are drawn here; every other tool's panel is a
// component of the media module, loaded by the name the workspace gives (`toolPanelSource`)
// and handed the workspace as its `workspace` property.
Item {
    id: panel
    required property var workspace
    objectName: "mediaManualPanel"
    readonly property string mode: workspace.mediaManualMode
    readonly property bool listTool: mode === "compress" || mode === "convert" || mode === "audioExtract"

    Component.onCompleted: Qt.callLater(workspace.syncMediaOperationMode)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        MediaToolStrip {
            workspace: panel.workspace
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
        }
        MediaDivider { Layout.fillWidth: true }
        Loader {
            objectName: "mediaManualModeContent"
            visible: panel.listTool || panel.mode === "pdfTools"
            Layout.fillWidth: true
            Layout.fillHeight: visible
            sourceComponent: panel.listTool ? filePane : panel.mode === "pdfTools" ? pdfPanel : undefined
            Component { id: filePane; MediaFilePane { workspace: panel.workspace } }
            Component { id: pdfPanel; MediaPdfToolsPanel { workspace: panel.workspace } }
        }
        Loader {
            // The seam of the tools drawn by their own components. The studio's panels take the
            // studio model, the language, the queue pane and (GIF, icons) the result card; the
            // others take the workspace.
            id: toolPanel
            objectName: "mediaToolPanelLoader"
            visible: !panel.listTool && panel.mode !== "pdfTools"
            Layout.fillWidth: true
            Layout.fillHeight: visible
            readonly property string wanted: visible ? panel.workspace.toolPanelSource : ""
            property bool studioTool: false
            function load() {
                if (wanted.length === 0) { source = ""; return }
                const mode = panel.workspace.mediaManualMode
                studioTool = ["gifStudio", "iconComposer", "subtitleEmbed", "transcription"].indexOf(mode) >= 0
                const studioProperties = { studio: panel.workspace.studio, fr: panel.workspace.french, queuePane: queuePaneComponent }
                // GIF Studio and Icon Composer show their result through the result card dispatcher.
                if (mode === "gifStudio" || mode === "iconComposer") studioProperties.resultCard = resultCardComponent
                setSource(wanted, studioTool ? studioProperties : { workspace: panel.workspace })
            }
            onWantedChanged: load()
            Component.onCompleted: load()
            onLoaded: if (studioTool) item.fr = Qt.binding(function() { return panel.workspace.french })
            Component { id: queuePaneComponent; MediaQueuePane { workspace: panel.workspace } }
            Component { id: resultCardComponent; MediaResultCard { workspace: panel.workspace } }
        }
        MediaEmptyState {
            objectName: "mediaToolUnavailable"
            visible: toolPanel.visible && toolPanel.wanted.length === 0
            Layout.alignment: Qt.AlignCenter
            Layout.fillHeight: visible
            iconName: "questionmark.circle"
            title: panel.workspace.french ? "Cet outil n'est pas disponible dans cette version."
                                          : "This tool is not available in this build."
        }
    }
}
