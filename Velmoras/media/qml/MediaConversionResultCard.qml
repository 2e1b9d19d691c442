import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The card of a finished conversion, optimisation or audio-extraction batch: the status circle,
// title and count line, the count chips, the summary box, one row per file, and the footer
// (show the first produced file, start a new run). Every figure comes from the workspace's card.
ColumnLayout {
    id: card
    required property var workspace
    readonly property var info: workspace.resultCard
    readonly property MediaResultPalette tones: MediaResultPalette {}
    readonly property color accent: info.kind === "audioExtraction" ? Theme.mediaAudioOrange : Theme.mediaAccent
    objectName: "mediaConversionResultCard"
    spacing: 0

    Item {
        Layout.fillWidth: true
        implicitHeight: header.implicitHeight + 32
        Column {
            id: header
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            spacing: 12
            MediaResultStatusCircle {
                objectName: "mediaResultStatus"
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: card.info.symbol
                tone: card.tones.color(card.info.color)
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Text { objectName: "mediaResultTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: card.info.title; color: Theme.textPrimary; font.pixelSize: 15; font.bold: true }
                Text { objectName: "mediaResultCount"; anchors.horizontalCenter: parent.horizontalCenter; text: card.info.countLine; color: Theme.textSecondary; font.pixelSize: 12 }
            }
            Row {
                objectName: "mediaResultChips"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Repeater {
                    model: card.info.chips
                    delegate: MediaResultChip {
                        required property var modelData
                        required property int index
                        objectName: "mediaResultChip_" + index
                        symbol: modelData.symbol
                        tone: card.tones.color(modelData.color)
                        text: modelData.text
                    }
                }
            }
            Rectangle {
                id: summaryBox
                objectName: "mediaResultSummary"
                visible: card.info.hasSummary
                anchors.horizontalCenter: parent.horizontalCenter
                readonly property color tone: card.tones.color(card.info.summaryColor)
                implicitWidth: summaryRow.implicitWidth + 28
                implicitHeight: summaryRow.implicitHeight + 16
                radius: 10
                color: Theme.withOpacity(tone, 0.1)
                Row {
                    id: summaryRow
                    anchors.centerIn: parent
                    spacing: card.info.kind === "audioExtraction" ? 8 : 6
                    SymbolIcon {
                        visible: card.info.summarySymbol.length > 0
                        name: card.info.summarySymbol; size: 16
                        color: summaryBox.tone
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        Text { objectName: "mediaResultSummaryCaption"; text: card.info.summaryCaption; color: summaryBox.tone; opacity: 0.8; font.pixelSize: 10; font.weight: Font.Medium }
                        Text { objectName: "mediaResultSummaryValue"; text: card.info.summaryValue; color: summaryBox.tone; font.pixelSize: 13; font.bold: true }
                    }
                    Text {
                        objectName: "mediaResultSummaryNote"
                        visible: text.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.info.summaryNote
                        color: card.info.kind === "audioExtraction" ? card.tones.color(card.info.summaryNoteColor) : summaryBox.tone
                        opacity: card.info.kind === "audioExtraction" ? 1 : 0.75
                        font.pixelSize: 11; font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
    MediaDivider { Layout.fillWidth: true }
    ListView {
        objectName: "mediaResultRows"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 6
        topMargin: 10; bottomMargin: 10
        model: card.workspace.resultRows
        ScrollBar.vertical: ScrollBar {}
        delegate: MediaResultRowView {
            x: 14
            width: ListView.view.width - 28
            accent: card.accent
            onReveal: (path) => card.workspace.revealResultPath(path)
        }
    }
    MediaDivider { Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
        spacing: 8
        ProminentButton {
            objectName: "mediaResultReveal"
            visible: card.info.revealPath.length > 0
            bordered: true; small: true
            tint: Theme.textPrimary
            iconName: "folder.fill"
            text: card.info.revealLabel
            onClicked: card.workspace.revealResultPath(card.info.revealPath)
        }
        Item { Layout.fillWidth: true; implicitHeight: 1 }
        ProminentButton {
            objectName: "mediaResultNewRun"
            small: true
            tint: card.accent
            iconName: card.info.newRunSymbol
            text: card.info.newRunLabel
            onClicked: card.workspace.closeResults()
        }
    }
}
