import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit
import Velmoras.Cleanup

// The smart-cleaning tab: header, then in a scroll view the overview grid, the gauge, the
// inline progress row, the action control, the category cards with the selection totals and
// the disk figures; its sheets and the reminders popover. `tabState` decides, this draws.
Item {
    id: tab
    required property var view
    readonly property var vm: view ? view.vm : null
    property CleaningTabState tabState: CleaningTabState {
        cleanup: tab.vm ? tab.vm.cleanup : null
        french: tab.view ? tab.view.french : false
        admin: tab.vm ? tab.vm.admin : null
        dryRun: tab.vm ? tab.vm.general.dryRun : false
        installedAppPaths: tab.vm && tab.vm.cleanup ? tab.vm.cleanup.installedAppPaths : []
    }
    readonly property string stateName: tabState.stateName

    objectName: "smartCleaningTab"
    Component.onCompleted: tabState.handleSmartCleaningAppear()
    Component.onDestruction: tabState.handleSmartCleaningDisappear()

    SmartCleaningHeader {
        id: header
        width: parent.width
        tabState: tab.tabState
        reminderForm: tab.vm ? tab.vm.cleaningReminderForm : null
    }
    Rectangle { id: divider; anchors.top: header.bottom; width: parent.width; height: 1; color: Theme.sheetDivider }

    Flickable {
        id: scroller
        objectName: "smartCleaningScroll"
        anchors.top: divider.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: scroller.width
            spacing: 20

            // First, where it is seen: a run that stopped before its end waits for the user.
            Item { visible: tab.tabState.interruptedCleaningShown; width: 1; height: 1 }
            InterruptedCleaningCard {
                visible: tab.tabState.interruptedCleaningShown
                x: 20
                width: parent.width - 40
                tabState: tab.tabState
            }

            Grid {
                objectName: "smartCleaningOverviewGrid"
                visible: tab.tabState.showsOverviewGrid
                x: 20
                topPadding: 20
                width: parent.width - 40
                columns: 2
                columnSpacing: 12
                rowSpacing: 12
                Repeater {
                    model: tab.tabState.overviewCards
                    delegate: OverviewCard {
                        required property var modelData
                        info: modelData
                        tabFrench: tab.tabState.french
                        width: (column.width - 40 - 12) / 2
                    }
                }
            }
            Item { visible: !tab.tabState.showsOverviewGrid; width: 1; height: 1 }

            ScanGauge {
                anchors.horizontalCenter: parent.horizontalCenter
                tabState: tab.tabState
            }
            // What finishing an interrupted run did, under the gauge (too long for its ring).
            Text {
                objectName: "interruptedCleaningFinishedText"
                visible: tab.tabState.interruptedCleaningFinishedText.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(480, column.width - 40)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: tab.tabState.interruptedCleaningFinishedText
                font.pixelSize: 12; font.weight: Font.DemiBold
                color: tab.tabState.gaugeDoneComplete ? Theme.green : Theme.orange
            }

            ScanInlineProgressRow {
                visible: tab.tabState.scanInlineCategoryLabel.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(360, column.width - 16)
                tabState: tab.tabState
            }

            // The action control of the state.
            Item {
                objectName: "scanActionControl"
                width: parent.width
                height: controls.implicitHeight
                Column {
                    id: controls
                    width: parent.width
                    spacing: 9
                    ProminentButton {
                        objectName: "analyzeButton"
                        visible: tab.tabState.actionControl === "analyze"
                        anchors.horizontalCenter: parent.horizontalCenter
                        tint: Theme.cleaningBlue
                        iconName: "magnifyingglass"
                        leftPadding: 32; rightPadding: 32; topPadding: 12; bottomPadding: 12
                        font.pixelSize: 15
                        text: tab.tabState.french ? "Analyser" : "Analyze"
                        onClicked: tab.tabState.startAnalysis()
                    }
                    GlassButton {
                        objectName: "stopScanButton"
                        visible: tab.tabState.actionControl === "stopScan" || tab.tabState.actionControl === "stopCleaning"
                        anchors.horizontalCenter: parent.horizontalCenter
                        leftPadding: 24; rightPadding: 24; topPadding: 10; bottomPadding: 10
                        text: tab.tabState.actionControl === "stopScan" ? (tab.tabState.french ? "Arrêter l'analyse" : "Stop scan")
                                                                        : (tab.tabState.french ? "Arrêter le nettoyage" : "Stop cleaning")
                        onClicked: tab.tabState.stopScan()
                        BusyIndicator { running: parent.visible; width: 14; height: 14; x: 6; anchors.verticalCenter: parent.verticalCenter }
                    }
                    ProminentButton {
                        objectName: "cleanButton"
                        visible: tab.tabState.actionControl === "clean"
                        anchors.horizontalCenter: parent.horizontalCenter
                        tint: Theme.orange
                        iconName: "trash.fill"
                        enabled: tab.tabState.cleanButtonEnabled
                        text: tab.tabState.cleanButtonText
                        onClicked: tab.tabState.requestCleanConfirmation()
                    }
                    Text {
                        objectName: "cleanHint"
                        visible: tab.tabState.actionControl === "clean"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(680, column.width - 40)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: tab.tabState.french
                              ? "Certains éléments sont sélectionnés par défaut. Cochez tous les blocs nécessaires que vous souhaitez nettoyer, puis vérifiez les éléments avant nettoyage en cliquant sur « Voir le détail »."
                              : "Some items are selected by default. Check all required blocks you want to clean, then review items before cleaning by clicking \"View details\"."
                        font.pixelSize: 11
                        color: Theme.textSecondary
                    }
                }
            }

            ScanCategoryCardsSection {
                visible: tab.tabState.showsCategoryCards
                x: 20
                width: parent.width - 40
                tabState: tab.tabState
            }
            SelectionTotals {
                visible: tab.tabState.showsSelectionTotals
                x: 20
                width: parent.width - 40
                tabState: tab.tabState
            }
            DiskFiguresRow {
                x: 20
                width: parent.width - 40
                tabState: tab.tabState
            }
            Item { width: 1; height: 4 }
        }
    }

    CleanConfirmationSheet { tabState: tab.tabState }
    RestartAfterCleanupSheet { tabState: tab.tabState }
    ScanCategoryDetailView {
        tabState: tab.tabState
        previewFile: function(path) { if (tab.vm) tab.vm.openResultFile(path) }
    }
}
