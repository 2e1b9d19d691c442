import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The processes the memory optimisation would stop, to tick before it runs; the summary counts
// the ticked ones and their memory. Rules and selection live in the memory model.
VLSheet {
    id: sheet
    required property var view
    readonly property var memory: view.vm ? view.vm.memory : null
    readonly property bool busy: memory ? (memory.ramOptimizationPreviewBusy || memory.ramOptimizationBusy) : false

    objectName: "ramOptimizationConfirmSheet"
    width: 620
    onOpened: memory.ramSheetAppeared()
    onClosed: if (memory && memory.showRAMAggressiveConfirm) memory.showRAMAggressiveConfirm = false

    Connections {
        target: sheet.memory
        enabled: sheet.opened
        function onRamOptimizationCandidatesChanged() { sheet.memory.ramCandidatesChanged() }
    }

    contentItem: Column {
        padding: 20
        spacing: 16
        width: sheet.width
        Item {
            width: sheet.width - 40
            height: 44
            Rectangle {
                id: badge
                width: 44; height: 44; radius: 12
                color: Theme.withOpacity(Theme.teal, 0.18)
                SymbolIcon { anchors.centerIn: parent; name: "memorychip.fill"; size: 22; color: Theme.teal }
            }
            Column {
                x: badge.width + 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: sheet.view.french ? "Confirmation optimisation RAM" : "RAM optimization confirmation"
                    font.pixelSize: 17; font.bold: true; color: Theme.textPrimary
                }
                Text {
                    text: sheet.view.french ? "Sélectionne les processus à cibler avant exécution." : "Select target processes before execution."
                    font.pixelSize: 12; color: Theme.textSecondary
                }
            }
            GlassButton {
                objectName: "ramRefresh"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconName: "arrow.clockwise"
                text: sheet.view.french ? "Rafraîchir" : "Refresh"
                enabled: !sheet.busy
                onClicked: sheet.memory.previewRAMOptimization()
            }
        }
        Item {
            width: sheet.width - 40
            height: 28
            Row {
                spacing: 10
                anchors.verticalCenter: parent.verticalCenter
                GlassButton {
                    objectName: "ramSelectAll"
                    text: sheet.view.french ? "Tout cocher" : "Select all"
                    enabled: sheet.memory && sheet.memory.ramCandidateRows.length > 0 && !sheet.busy
                    onClicked: sheet.memory.selectAllRAMTargets()
                }
                GlassButton {
                    objectName: "ramClearAll"
                    text: sheet.view.french ? "Tout décocher" : "Clear all"
                    enabled: sheet.memory && sheet.memory.selectedRAMTargetPIDs.length > 0 && !sheet.busy
                    onClicked: sheet.memory.clearRAMTargets()
                }
            }
            Text {
                objectName: "ramSummary"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: { sheet.view.french; if (!sheet.memory) return ""; sheet.memory.selectedRAMTargetPIDs; sheet.memory.ramOptimizationCandidates; return sheet.memory.ramSelectionSummaryText() }
                font.pixelSize: 11; color: Theme.textSecondary
            }
        }
        Item {
            x: 2
            width: sheet.width - 44
            height: list.visible ? list.height : 44
            Row {
                objectName: "ramPreviewBusy"
                visible: sheet.memory && sheet.memory.ramOptimizationPreviewBusy
                y: 16
                spacing: 8
                BusyIndicator { width: 16; height: 16; running: parent.visible }
                Text { text: sheet.view.french ? "Analyse des processus en cours…" : "Scanning processes…"; font.pixelSize: 12; color: Theme.textSecondary }
            }
            Text {
                objectName: "ramPreviewError"
                visible: sheet.memory && !sheet.memory.ramOptimizationPreviewBusy && sheet.memory.ramOptimizationPreviewError !== ""
                y: 8
                text: sheet.memory ? sheet.memory.ramOptimizationPreviewError : ""
                font.pixelSize: 12; color: Theme.textSecondary
            }
            ListView {
                id: list
                objectName: "ramCandidates"
                visible: sheet.memory && !sheet.memory.ramOptimizationPreviewBusy && sheet.memory.ramOptimizationPreviewError === ""
                width: parent.width
                height: Math.max(220, Math.min(320, contentHeight + 8))
                clip: true
                spacing: 8
                topMargin: 4
                model: sheet.memory ? sheet.memory.ramCandidateRows : []
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    readonly property bool ticked: sheet.memory ? sheet.memory.selectedRAMTargetPIDs.indexOf(modelData.pid) >= 0 : false
                    objectName: "ramRow_" + modelData.pid
                    width: ListView.view ? ListView.view.width - 12 : 0
                    height: 46
                    radius: 10
                    color: row.ticked ? Theme.withOpacity(Theme.mint, 0.10) : Theme.withOpacity(Theme.white, 0.04)
                    CheckBox {
                        id: tick
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        checked: row.ticked
                        objectName: "ramTick_" + row.modelData.pid
                        onToggled: {
                            sheet.memory.setRAMTargetSelected(row.modelData.pid, checked)
                            checked = Qt.binding(() => row.ticked)  // Select all and Clear all still move it
                        }
                    }
                    Column {
                        x: tick.x + tick.width + 10
                        width: parent.width - x - memText.width - 20
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: parent.width
                            text: row.modelData.name
                            // A process names itself and writes its own command line: text, never markup.
                            textFormat: Text.PlainText
                            font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.white
                            elide: Text.ElideMiddle
                        }
                        Text {
                            width: parent.width
                            text: row.modelData.detail
                            textFormat: Text.PlainText
                            font.pixelSize: 10; font.family: Theme.monoFamily; color: Theme.textSecondary
                            elide: Text.ElideMiddle
                        }
                    }
                    Text {
                        id: memText
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.memoryText
                        font.pixelSize: 11; font.bold: true
                        color: row.ticked ? Theme.mint : Theme.textSecondary
                    }
                }
            }
        }
        Item {
            width: sheet.width - 40
            height: optimizeButton.implicitHeight
            Row {
                anchors.right: parent.right
                spacing: 10
                GlassButton {
                    objectName: "ramCancel"
                    text: sheet.view.french ? "Annuler" : "Cancel"
                    onClicked: sheet.memory.showRAMAggressiveConfirm = false
                }
                ProminentButton {
                    id: optimizeButton
                    objectName: "ramOptimize"
                    tint: Theme.teal
                    small: true
                    iconName: "bolt.fill"
                    text: sheet.view.french ? "Optimiser" : "Optimize"
                    enabled: { if (!sheet.memory) return false; sheet.memory.selectedRAMTargetPIDs; return sheet.memory.canRunRAMOptimization(sheet.view.vm.general.isRunning) }
                    onClicked: sheet.memory.optimizeSelectedRAMTargets()
                }
            }
        }
    }
}
