import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The vault's history, newest first, clearable; long messages and paths wrap in their row.
DocumentProtectionSheet {
    id: sheet
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    readonly property var rows: screen ? screen.historyRows : []
    objectName: "documentProtectionHistorySheet"
    shown: screen ? screen.documentProtectionShowHistorySheet : false
    minimumWidth: 760
    minimumHeight: 420
    onClosed: if (screen) screen.documentProtectionShowHistorySheet = false

    contentItem: Column {
        Item {
            width: parent.width
            height: 56
            Row {
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SymbolIcon { name: "clock.arrow.circlepath"; size: 15; color: Theme.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "historyTitle"
                    text: sheet.fr ? "Historique Protection documents" : "Document Protection history"
                    font.pixelSize: 15; font.bold: true
                    color: Theme.textPrimary
                }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                ProminentButton {
                    objectName: "historyClearButton"
                    bordered: true; tint: Theme.secondaryButtonTint
                    iconName: "trash"
                    text: sheet.fr ? "Effacer" : "Clear"
                    enabled: sheet.screen && sheet.screen.historyClearEnabled
                    onClicked: sheet.screen.clearHistory()
                }
                ProminentButton {
                    objectName: "historyCloseButton"
                    tint: Theme.orange
                    iconName: "xmark"
                    text: sheet.fr ? "Fermer" : "Close"
                    onClicked: sheet.screen.documentProtectionShowHistorySheet = false
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.withOpacity(Theme.white, 0.08) }
        Item {
            width: parent.width
            height: sheet.availableHeight - 57
            Column {
                objectName: "historyEmpty"
                visible: sheet.rows.length === 0
                anchors.centerIn: parent
                spacing: 10
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "clock"; size: 30; color: Theme.textSecondary }
                Text {
                    objectName: "historyEmptyText"
                    text: sheet.fr ? "Aucun historique pour le moment." : "No history yet."
                    font.pixelSize: 13; font.weight: Font.Medium
                    color: Theme.textSecondary
                }
            }
            ListView {
                objectName: "historyList"
                visible: sheet.rows.length > 0
                anchors.fill: parent
                anchors.margins: 12
                clip: true
                spacing: 4
                model: sheet.rows
                ScrollBar.vertical: ScrollBar {}
                delegate: Item {
                    id: row
                    required property var modelData
                    objectName: "historyRow"
                    width: ListView.view.width
                    height: texts.height + 4
                    SymbolIcon {
                        id: mark
                        width: 16
                        anchors.verticalCenter: parent.verticalCenter
                        name: row.modelData.success ? "checkmark.circle.fill" : "xmark.circle.fill"
                        size: 14
                        color: row.modelData.success ? Theme.green : Theme.red
                    }
                    // Long messages and paths (a refused folder's reason) wrap inside the sheet.
                    Column {
                        id: texts
                        anchors.left: mark.right
                        anchors.leftMargin: 10
                        anchors.right: date.left
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        topPadding: 2
                        spacing: 2
                        TextEdit {
                            objectName: "historyMessage"
                            width: parent.width
                            readOnly: true; selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            text: row.modelData.message
                            font.pixelSize: 12; font.weight: Font.DemiBold
                            color: Theme.textPrimary
                        }
                        TextEdit {
                            objectName: "historyPath"
                            width: parent.width
                            readOnly: true; selectByMouse: true
                            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                            text: row.modelData.path
                            font.pixelSize: 10; font.family: "monospace"
                            color: Theme.textSecondary
                        }
                    }
                    Text {
                        id: date
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.dateText
                        font.pixelSize: 10
                        color: Theme.textSecondary
                    }
                }
            }
        }
    }
}
