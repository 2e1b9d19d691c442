import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The finished batches, newest first, filtered by output folder or quality preset.
Item {
    id: panel
    required property var workspace
    readonly property bool fr: workspace.french
    objectName: "mediaHistoryPanel"

    Component.onCompleted: Qt.callLater(workspace.refreshMediaHistoryCache)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        MediaFilterField {
            objectName: "historyFilterField"
            Layout.leftMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
            text: panel.workspace.mediaHistorySearch
            placeholder: panel.fr ? "Filtrer l'historique…" : "Filter history…"
            onEdited: function(text) { panel.workspace.mediaHistorySearch = text }
        }
        MediaDivider { Layout.fillWidth: true }
        ListView {
            id: list
            objectName: "historyList"
            visible: count > 0
            Layout.fillWidth: true
            Layout.fillHeight: visible
            clip: true
            spacing: 8
            leftMargin: 14; rightMargin: 14; topMargin: 12; bottomMargin: 12
            model: panel.workspace.historyRows
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                id: h
                required property int index
                required property string rowId
                required property string summary
                required property string outputRoot
                required property string counts
                required property string saving
                width: list.width - 28
                implicitHeight: details.implicitHeight + 16
                DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10; anchors.rightMargin: 10
                    spacing: 10
                    SymbolIcon { name: "clock.arrow.circlepath"; size: 14; color: Theme.mediaAccent }
                    ColumnLayout {
                        id: details
                        spacing: 3
                        Layout.fillWidth: true
                        Text { objectName: "historyRowSummary_" + h.index; text: h.summary; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold; elide: Text.ElideRight; Layout.fillWidth: true }
                        Text { objectName: "historyRowFolder_" + h.index; text: h.outputRoot; color: Theme.textSecondary; font.family: "monospace"; font.pixelSize: 10; elide: Text.ElideMiddle; Layout.fillWidth: true }
                        Text { objectName: "historyRowCounts_" + h.index; text: h.counts; color: Theme.textSecondary; font.pixelSize: 10 }
                    }
                    Text { objectName: "historyRowSaving_" + h.index; text: h.saving; color: Theme.green; font.pixelSize: 11; font.bold: true }
                    MediaRevealIconButton {
                        objectName: "historyRowReveal_" + h.index
                        symbol: "folder"
                        onClicked: panel.workspace.reveal(h.outputRoot)
                    }
                }
            }
        }
        Item {
            visible: list.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            MediaEmptyState {
                objectName: "historyEmptyState"
                anchors.centerIn: parent
                iconName: "clock"
                title: panel.fr ? "Aucun historique" : "No history yet"
            }
        }
    }
}
