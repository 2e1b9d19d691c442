import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The Actions tab: the catalogue of the sidebar's category as cards with a debounced search, the
// running banner and the result toast over the list, and the resizable console on the right.
Item {
    id: tab
    required property var view
    readonly property var vm: view.vm
    readonly property var screen: view.actionsScreen
    readonly property bool busy: vm ? vm.general.isRunning : false
    readonly property real consoleWidth: screen.consolePaneWidth(view.storedConsoleWidth)
    property real dragStartWidth: NaN

    objectName: "actionsTab"

    Component.onCompleted: screen.listShown = true
    Component.onDestruction: screen.listShown = false

    Item {
        id: column
        objectName: "catalogColumn"
        width: parent.width - (tab.screen.showConsole ? handle.width + consolePane.width : 0)
        height: parent.height
        Behavior on width { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }

        Column {
            anchors.fill: parent
            CategoryHeroBanner {
                width: parent.width
                view: tab.view
                categoryIndex: tab.screen.selectedCategory
                actionCount: tab.screen.listedCount
            }
            // Search and console toggle.
            Item {
                width: parent.width
                height: searchBox.height + 16
                Rectangle {
                    id: searchBox
                    x: 16; y: 12
                    width: parent.width - 32 - consoleToggle.width - 8
                    height: 30
                    radius: 8
                    color: Theme.withOpacity(Theme.textSecondary, 0.08)
                    SymbolIcon {
                        id: magnifier
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        name: "magnifyingglass"; size: 13; color: Theme.textSecondary
                    }
                    TextField {
                        id: searchField
                        objectName: "searchField"
                        x: magnifier.x + magnifier.width + 8
                        width: parent.width - x - (clearButton.visible ? clearButton.width + 16 : 10)
                        anchors.verticalCenter: parent.verticalCenter
                        background: null
                        padding: 0
                        font.pixelSize: 13
                        color: Theme.textPrimary
                        placeholderText: tab.view.french ? "Rechercher…" : "Search…"
                        placeholderTextColor: Theme.textTertiary
                        text: tab.screen.searchText
                        onTextEdited: tab.screen.searchText = text
                    }
                    AbstractButton {
                        id: clearButton
                        objectName: "searchClearButton"
                        visible: tab.screen.searchText.length > 0
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16
                        contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 13; color: Theme.textSecondary }
                        onClicked: tab.screen.clearSearch()
                    }
                }
                AbstractButton {
                    id: consoleToggle
                    objectName: "consoleToggle"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: searchBox.verticalCenter
                    hoverEnabled: true
                    width: toggleRow.implicitWidth + 20
                    height: toggleRow.implicitHeight + 14
                    background: Rectangle {
                        radius: 8
                        color: tab.screen.showConsole ? Theme.accent : Theme.withOpacity(Theme.textSecondary, 0.08)
                    }
                    contentItem: Item {
                        Row {
                            id: toggleRow
                            anchors.centerIn: parent
                            spacing: 4
                            SymbolIcon {
                                name: tab.screen.showConsole ? "terminal.fill" : "terminal"
                                fallback: "terminal.fill"
                                size: 12
                                color: tab.screen.showConsole ? Theme.white : Theme.textSecondary
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Rectangle {
                                objectName: "runningDot"
                                visible: tab.busy
                                width: 5; height: 5; radius: 2.5
                                color: Theme.green
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                    VLToolTip {
                        objectName: "consoleToggleHelp"
                        visible: consoleToggle.hovered
                        text: tab.screen.showConsole ? (tab.view.french ? "Masquer la console" : "Hide console")
                                                     : (tab.view.french ? "Afficher la console" : "Show console")
                    }
                    onClicked: tab.screen.showConsole = !tab.screen.showConsole
                }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.withOpacity(Theme.white, 0.08) }
            ListView {
                id: list
                objectName: "actionList"
                width: parent.width
                height: parent.height - y
                clip: true
                spacing: 8
                topMargin: 12
                bottomMargin: 12
                cacheBuffer: 400
                model: tab.screen.cards
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: Item {
                    id: cardRow
                    required property var model
                    required property int index
                    width: ListView.view ? ListView.view.width : 0
                    height: actionCard.implicitHeight
                    ActionCard {
                        id: actionCard
                        x: 16
                        width: parent.width - 32
                        view: tab.view
                        busy: tab.busy
                        actionId: cardRow.model.actionId
                        catalogIndex: cardRow.model.catalogIndex
                        title: cardRow.model.title
                        subtitle: cardRow.model.subtitle
                        categoryColor: cardRow.model.categoryColor
                        categoryIcon: cardRow.model.categoryIcon
                        categoryTitle: cardRow.model.categoryTitle
                        riskLabel: cardRow.model.riskLabel
                        riskSymbol: cardRow.model.riskSymbol
                        riskColor: cardRow.model.riskColor
                        aggressive: cardRow.model.aggressive
                        analysisOnly: cardRow.model.analysisOnly
                        stateKind: cardRow.model.stateKind
                        stepIndex: cardRow.model.stepIndex
                        stepCount: cardRow.model.stepCount
                        runningLine: cardRow.model.runningLine
                        runningFraction: cardRow.model.runningFraction
                        stepsCountText: cardRow.model.stepsCountText
                        steps: cardRow.model.steps
                        statusPillText: cardRow.model.statusPillText
                        isToggle: cardRow.model.isToggle
                        toggleKnown: cardRow.model.toggleKnown
                        toggleOn: cardRow.model.toggleOn
                        runLabel: cardRow.model.runLabel
                        summaryRows: cardRow.model.summaryRows
                        moreItemsText: cardRow.model.moreItemsText
                        hasSummary: cardRow.model.hasSummary
                        runnable: cardRow.model.runnable
                        macOSOnly: cardRow.model.macOSOnly
                        unavailableMark: cardRow.model.unavailableMark
                        unavailableDetail: cardRow.model.unavailableDetail
                        unavailableReason: cardRow.model.unavailableReason
                        toggleUnknown: cardRow.model.toggleUnknown
                        onRunRequested: tab.view.requestActionRunAt(catalogIndex)
                        onToggleRequested: function(enabled) { tab.view.requestToggleAt(catalogIndex, enabled) }
                        onDetailRequested: tab.view.showActionResultDetail(catalogIndex)
                        onCloseRequested: tab.vm.catalog.resetActionState(actionId)
                    }
                }
            }
        }

        ExecutionBanner {
            objectName: "actionsExecutionBanner"
            visible: tab.vm ? tab.vm.catalog.executionActive : false
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            anchors.bottomMargin: 14
            actionTitle: tab.vm ? tab.vm.catalog.executionTitle : ""
            currentStep: tab.vm ? tab.vm.catalog.executionCurrentStep : 0
            totalSteps: tab.vm ? tab.vm.catalog.executionTotalSteps : 0
            currentStepTitle: tab.vm ? tab.vm.catalog.executionStepTitle : ""
            startTime: tab.vm ? tab.vm.catalog.executionStartTime : new Date()
        }
        ResultToast {
            objectName: "actionsResultToast"
            view: tab.view
            enabled: false
            anchors.horizontalCenter: parent.horizontalCenter
            y: tab.view.showResultToast ? 12 : -8
            width: Math.min(implicitWidth, 360, parent.width - 40)
            opacity: tab.view.showResultToast ? 1 : 0
            visible: opacity > 0
            title: tab.view.toastTitle
            success: tab.view.toastSuccess
            duration: tab.view.toastDuration
            Behavior on y { SpringAnimation { spring: 3; damping: 0.3; epsilon: 0.25 } }
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InQuad } }
        }
    }

    // Console resize handle: a 1-wide line in a 7-wide hit area.
    MouseArea {
        id: handle
        objectName: "consoleResizeHandle"
        visible: tab.screen.showConsole
        x: column.width
        width: 7
        height: parent.height
        hoverEnabled: true
        cursorShape: Qt.SplitHCursor
        property real pressX: 0
        Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 1; height: parent.height; color: Theme.withOpacity(Theme.white, 0.08) }
        onPressed: function(mouse) { pressX = mapToItem(tab, mouse.x, 0).x; tab.dragStartWidth = tab.consoleWidth }
        onPositionChanged: function(mouse) {
            if (!pressed) return
            const dx = mapToItem(tab, mouse.x, 0).x - pressX
            if (Math.abs(dx) < 1) return
            tab.view.storedConsoleWidth = tab.screen.draggedConsoleWidth(tab.dragStartWidth, dx)
        }
        onReleased: tab.dragStartWidth = NaN
    }
    LogPanel {
        id: consolePane
        objectName: "actionsConsole"
        visible: tab.screen.showConsole
        view: tab.view
        x: handle.x + handle.width
        width: tab.consoleWidth
        height: parent.height
    }
}
