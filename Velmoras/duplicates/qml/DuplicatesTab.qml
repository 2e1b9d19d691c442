import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The duplicates tab: the control block, the content area (scanning view, group list or empty
// state, as the tab state says) and the summary bar. Coming on screen rebuilds the filtered list.
Item {
    id: tab
    required property var tabState
    objectName: "duplicatesTab"

    Component.onCompleted: tabState.duplicatesTabAppeared()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        DuplicatesControlBlock {
            Layout.fillWidth: true
            tabState: tab.tabState
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }

        Item {
            objectName: "duplicatesContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property string shown: tab.tabState.content

            Loader {
                anchors.fill: parent
                active: parent.shown === "scanning"
                sourceComponent: DuplicatesScanningStep {
                    progress: tab.tabState.scanProgress
                    statusText: tab.tabState.statusText
                    french: tab.tabState.french
                }
            }
            ListView {
                id: list
                objectName: "duplicateGroupList"
                anchors.fill: parent
                visible: parent.shown === "list"
                clip: true
                spacing: 10
                topMargin: 12
                bottomMargin: 12
                boundsBehavior: Flickable.StopAtBounds
                model: tab.tabState.filteredGroups
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: DuplicateGroupCard {
                    required property int index
                    x: 14
                    width: list.width - 28
                    tabState: tab.tabState
                }
            }
            DuplicatesEmptyState {
                anchors.fill: parent
                visible: parent.shown === "empty"
                tabState: tab.tabState
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }
        DuplicatesSummaryBar {
            Layout.fillWidth: true
            tabState: tab.tabState
        }
    }
}
