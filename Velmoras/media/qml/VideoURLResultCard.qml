import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The card of a finished video-link batch, in the download orange: the status circle, the title
// and count, the produced files and their size, one row per result, and the footer (reveal the
// first produced file, start a new extraction).
ColumnLayout {
    id: card
    // The video-link panel's state (it reads the batch from the last results).
    required property var vp
    objectName: "videoURLResultCard"
    spacing: 0
    Item {
        Layout.fillWidth: true
        implicitHeight: header.implicitHeight + 32
        Column {
            id: header
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            spacing: 12
            readonly property color statusColor: card.vp.cardState === "complete" ? Theme.green
                                               : card.vp.cardState === "partial" ? Theme.mediaDownloadOrange : Theme.red
            Rectangle {
                id: statusCircle
                anchors.horizontalCenter: parent.horizontalCenter
                implicitWidth: 64; implicitHeight: 64; radius: 32
                color: Theme.withOpacity(header.statusColor, 0.15)
                SymbolIcon { objectName: "videoURLResultSymbol"; anchors.centerIn: parent; name: card.vp.cardSymbol; size: 30; color: header.statusColor }
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Text { objectName: "videoURLResultTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: card.vp.cardTitle; color: Theme.textPrimary; font.pixelSize: 15; font.bold: true }
                Text { objectName: "videoURLResultCount"; anchors.horizontalCenter: parent.horizontalCenter; text: card.vp.cardCountText; color: Theme.textSecondary; font.pixelSize: 12 }
            }
            Rectangle {
                objectName: "videoURLResultOutputs"
                visible: card.vp.showOutputs
                anchors.horizontalCenter: parent.horizontalCenter
                implicitWidth: outputsRow.implicitWidth + 28; implicitHeight: outputsRow.implicitHeight + 16
                radius: 10
                color: Theme.withOpacity(Theme.mediaDownloadOrange, 0.1)
                Row {
                    id: outputsRow
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolIcon { name: card.vp.outputsSymbol; size: 14; color: Theme.mediaDownloadOrange; anchors.verticalCenter: parent.verticalCenter }
                    Column {
                        spacing: 1
                        Text { objectName: "videoURLResultOutputsCaption"; text: card.vp.outputsCaption; color: Theme.mediaDownloadOrange; opacity: 0.8; font.pixelSize: 10; font.weight: Font.Medium }
                        Text { objectName: "videoURLResultOutputsText"; text: card.vp.outputsText; color: Theme.mediaDownloadOrange; font.pixelSize: 13; font.bold: true }
                    }
                }
            }
        }
    }
    MediaDivider { Layout.fillWidth: true }
    ListView {
        objectName: "videoURLResultRows"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 6
        topMargin: 10; bottomMargin: 10
        model: card.vp.cardRows
        ScrollBar.vertical: ScrollBar {}
        delegate: Rectangle {
            id: resultRow
            required property int index
            required property string name
            required property string inputPath
            required property string folder
            required property string message
            required property bool produced
            required property string outputPath
            x: 14
            width: ListView.view.width - 28
            implicitHeight: resultInfo.implicitHeight + 14
            radius: 8
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.darkCardTop }
                GradientStop { position: 1; color: Theme.darkCardBottom }
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10; anchors.rightMargin: 10
                spacing: 8
                SymbolIcon { name: resultRow.produced ? "play.circle.fill" : "xmark.circle.fill"; size: 13; color: resultRow.produced ? Theme.mediaDownloadOrange : Theme.red; Layout.preferredWidth: 16 }
                ColumnLayout {
                    id: resultInfo
                    Layout.fillWidth: true
                    spacing: 2
                    Text { text: resultRow.name; visible: text.length > 0; color: Theme.textPrimary; font.pixelSize: 11; font.weight: Font.DemiBold; elide: Text.ElideRight; Layout.fillWidth: true }
                    Text { text: resultRow.inputPath; color: Theme.textSecondary; font.family: "monospace"; font.pixelSize: 10; elide: Text.ElideMiddle; Layout.fillWidth: true }
                    Text { visible: resultRow.produced; text: resultRow.folder; color: Theme.textSecondary; font.pixelSize: 10; elide: Text.ElideMiddle; Layout.fillWidth: true }
                    Text { objectName: "videoURLResultMessage_" + resultRow.index; visible: resultRow.message.length > 0; text: resultRow.message; color: Theme.red; font.pixelSize: 10; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; Layout.fillWidth: true }
                }
                GlassButton {
                    visible: resultRow.produced
                    iconName: "folder.fill"; iconOnly: true
                    onClicked: card.vp.reveal(resultRow.outputPath)
                }
            }
        }
    }
    MediaDivider { Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
        spacing: 8
        GlassButton {
            objectName: "videoURLResultReveal"
            visible: card.vp.showOutputs
            text: card.vp.revealLabel
            iconName: "folder.fill"
            onClicked: card.vp.revealFirstOutput()
        }
        Item { Layout.fillWidth: true }
        ProminentButton {
            objectName: "videoURLResultNewExtraction"
            text: card.vp.newExtractionLabel
            iconName: "link.badge.plus"
            tint: Theme.mediaDownloadOrange
            small: true
            onClicked: card.vp.newExtraction()
        }
    }
}
