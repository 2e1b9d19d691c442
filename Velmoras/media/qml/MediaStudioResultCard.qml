import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The card of a finished GIF Studio or Icon Composer run: the title, the counts, the pack's
// error line, one row per GIF or generated file, and the action bar (reveal the folder, the
// ZIP archive of a pack, start again).
ColumnLayout {
    id: card
    required property var workspace
    readonly property var info: workspace.resultCard
    readonly property bool gif: info.kind === "gifStudio"
    objectName: "mediaStudioResultCard"
    spacing: 0

    Item {
        Layout.fillWidth: true
        implicitHeight: header.implicitHeight + 24
        Column {
            id: header
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width - 32)
            y: 12
            spacing: 8
            Text { objectName: "mediaResultTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: card.info.title; color: Theme.textPrimary; font.pixelSize: 15; font.bold: true }
            Text { objectName: "mediaResultCount"; anchors.horizontalCenter: parent.horizontalCenter; text: card.info.countLine; color: Theme.textSecondary; font.pixelSize: 12 }
            Text {
                objectName: "mediaResultMessage"
                visible: text.length > 0
                width: Math.min(implicitWidth, card.width - 32)
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: card.info.message
                color: Theme.red; font.pixelSize: 11
                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
            }
        }
    }
    MediaDivider { Layout.fillWidth: true }
    ListView {
        objectName: "mediaResultRows"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 8
        topMargin: 10; bottomMargin: 10
        model: card.workspace.resultRows
        ScrollBar.vertical: ScrollBar {}
        delegate: MediaResultRowView {
            x: 14
            width: ListView.view.width - 28
            nameSize: card.gif ? 12 : 11
            onReveal: (path) => card.workspace.revealResultPath(path)
        }
    }
    MediaDivider { Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
        ProminentButton {
            objectName: "mediaResultReveal"
            visible: card.info.revealPath.length > 0
            bordered: true; small: true
            tint: Theme.textPrimary
            iconName: "folder.fill"
            text: card.info.revealLabel
            // The GIF folder is read when clicked; a pack's folder is the pack's own.
            onClicked: card.gif ? card.workspace.revealMediaOutputRoot() : card.workspace.revealResultPath(card.info.revealPath)
        }
        ProminentButton {
            objectName: "mediaResultSecondReveal"
            visible: card.info.secondRevealPath.length > 0
            bordered: true; small: true
            tint: Theme.textPrimary
            iconName: "archivebox.fill"
            text: card.info.secondRevealLabel
            onClicked: card.workspace.revealResultPath(card.info.secondRevealPath)
        }
        Item { Layout.fillWidth: true; implicitHeight: 1 }
        ProminentButton {
            objectName: "mediaResultNewRun"
            small: true
            tint: Theme.mediaAccent
            iconName: card.info.newRunSymbol
            text: card.info.newRunLabel
            onClicked: card.workspace.closeResults()
        }
    }
}
