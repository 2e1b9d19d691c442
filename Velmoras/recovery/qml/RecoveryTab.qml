import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Velmoras.Kit

// The file recovery tab: the top panel, the middle area (scanning step, copy progress, found
// files or empty state, as the tab state says) and the bottom bar. Coming on screen refreshes the
// volumes and rebuilds the found-file indexes.
Item {
    id: tab
    required property var tabState
    objectName: "recoveryTab"

    Component.onCompleted: tabState.recoveryTabAppeared()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RecoveryTopPanel { Layout.fillWidth: true; tabState: tab.tabState }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }

        Item {
            objectName: "recoveryContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property string shown: tab.tabState.content

            Loader {
                anchors.fill: parent
                active: parent.shown === "scanning"
                sourceComponent: RecoveryScanningStep {
                    view: tab.tabState
                    progress: tab.tabState.scanProgress
                    statusText: tab.tabState.statusText
                    cancelLabel: tab.tabState.french ? "Annuler l'analyse" : "Cancel scan"
                    onCancel: tab.tabState.cancelRecoveryScan()
                }
            }
            RecoveryCopyProgress {
                anchors.centerIn: parent
                visible: parent.shown === "copying"
                tabState: tab.tabState
            }
            ListView {
                id: list
                objectName: "recoveryFileList"
                anchors.fill: parent
                visible: parent.shown === "list"
                clip: true
                spacing: 10
                topMargin: 12
                bottomMargin: 12
                boundsBehavior: Flickable.StopAtBounds
                model: tab.tabState.filteredFiles
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                delegate: RecoveryFileCard {
                    x: 14
                    width: list.width - 28
                    tabState: tab.tabState
                }
            }
            RecoveryEmptyState {
                anchors.centerIn: parent
                width: parent.width - 48
                visible: parent.shown === "empty"
                tabState: tab.tabState
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }
        RecoveryBottomBar { Layout.fillWidth: true; tabState: tab.tabState }
    }

    // The destination folder chooser, opened by the model on the selected volume.
    Loader {
        id: chooser
        objectName: "recoveryFolderDialogLoader"
        active: false
        property string title: ""
        property url start
        sourceComponent: FolderDialog {
            objectName: "recoveryFolderDialog"
            title: chooser.title
            currentFolder: chooser.start
            onAccepted: tab.tabState.applyChosenFolder(selectedFolder)
            onRejected: chooser.active = false
        }
        onLoaded: item.open()
    }
    Connections {
        target: tab.tabState.recovery
        function onRecoveryFolderChooserRequested(title, message, prompt, startFolder) {
            chooser.active = false
            chooser.title = title
            chooser.start = tab.tabState.folderUrl(startFolder)
            chooser.active = true
        }
    }
}
