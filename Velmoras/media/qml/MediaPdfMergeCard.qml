import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The outcome of the last PDF merge: the status icon, the title, "N PDF • mm:ss", the size
// chips (before, after, saved), the output path and the error or warning; the merged files; the
// reveal and new-merge buttons. Empty when there is no summary.
ColumnLayout {
    id: card
    required property var workspace
    readonly property var info: workspace.mergeCard
    readonly property color tone: info.success ? Theme.green : Theme.red
    objectName: "pdfMergeCard"
    spacing: 0
    visible: info.shown

    Item {
        Layout.fillWidth: true
        implicitHeight: header.implicitHeight + 32
        ColumnLayout {
            id: header
            x: 16; y: 16
            width: parent.width - 32
            spacing: 10
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 62; implicitHeight: 62; radius: 31
                color: Theme.withOpacity(card.tone, 0.14)
                SymbolIcon { objectName: "pdfMergeSymbol"; anchors.centerIn: parent; name: card.info.symbol || ""; size: 28; color: card.tone }
            }
            Text { objectName: "pdfMergeTitle"; Layout.alignment: Qt.AlignHCenter; text: card.info.title || ""; color: Theme.textPrimary; font.pixelSize: 15; font.bold: true }
            Text { objectName: "pdfMergeInfo"; Layout.alignment: Qt.AlignHCenter; text: card.info.subtitle || ""; color: Theme.textSecondary; font.pixelSize: 12 }
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                MediaPdfSizeChip { objectName: "pdfMergeBefore"; text: card.info.beforeText || ""; tone: Theme.red; fillOpacity: 0.12 }
                Text { text: "→"; color: Theme.textSecondary; font.pixelSize: 11; font.bold: true; anchors.verticalCenter: parent.verticalCenter }
                MediaPdfSizeChip { objectName: "pdfMergeAfter"; text: card.info.afterText || ""; tone: Theme.green; fillOpacity: 0.12 }
                MediaPdfSizeChip { objectName: "pdfMergeSaved"; visible: text.length > 0; text: card.info.savedText || ""; tone: Theme.green; fillOpacity: 0.10 }
            }
            Text {
                objectName: "pdfMergePath"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: card.info.outputPath || ""
                color: Theme.textSecondary; font.family: "monospace"; font.pixelSize: 10
                elide: Text.ElideMiddle
            }
            Text {
                objectName: "pdfMergeError"
                visible: text.length > 0
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: card.info.errorText || ""
                color: Theme.red; font.pixelSize: 11
                wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight
            }
        }
    }
    MediaDivider { Layout.fillWidth: true }
    ListView {
        objectName: "pdfMergeSources"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 6
        topMargin: 10; bottomMargin: 10
        model: card.workspace.mergeSourceRows
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: source
            required property int index
            required property string path
            required property string name
            x: 14
            width: ListView.view.width - 28
            implicitHeight: sourceTexts.implicitHeight + 14
            DarkCardBackground { anchors.fill: parent; cornerRadius: 8 }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10; anchors.rightMargin: 10
                spacing: 8
                SymbolIcon { name: "doc.richtext"; size: 12; color: Theme.mediaAccent }
                ColumnLayout {
                    id: sourceTexts
                    Layout.fillWidth: true
                    spacing: 2
                    Text { objectName: "pdfMergeSourceName_" + source.index; text: source.name; color: Theme.textPrimary; font.pixelSize: 11; font.weight: Font.DemiBold; elide: Text.ElideRight; Layout.fillWidth: true }
                    Text { text: source.path; color: Theme.textSecondary; font.pixelSize: 10; elide: Text.ElideMiddle; Layout.fillWidth: true }
                }
            }
        }
    }
    MediaDivider { Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
        spacing: 8
        ProminentButton {
            objectName: "pdfRevealMerged"
            visible: card.info.showReveal === true
            bordered: true; small: true
            tint: Theme.textPrimary
            iconName: "folder.fill"
            text: card.info.revealLabel || ""
            onClicked: card.workspace.revealMergedPDF()
        }
        Item { Layout.fillWidth: true; implicitHeight: 1 }
        ProminentButton {
            objectName: "pdfNewMerge"
            small: true
            tint: Theme.mediaAccent
            iconName: "arrow.counterclockwise"
            text: card.info.newMergeLabel || ""
            onClicked: card.workspace.newMerge()
        }
    }
}
