import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The smart-sort settings sheet (general, predictions and destinations tabs), shown while
// `wizard.smartSortShowSettings` is set; closing it by any means clears the flag. The tab shown
// is the wizard's `smartSortSettingsTab`.
VLSheet {
    id: sheet
    required property var wizard
    readonly property var settings: sheet.wizard.settings
    objectName: "smartSortSettingsSheet"
    width: 520
    height: 480
    readonly property bool shown: sheet.wizard.smartSortShowSettings
    onShownChanged: shown ? open() : close()
    onClosed: sheet.wizard.smartSortShowSettings = false
    function t(fr, en) { return sheet.wizard.french ? fr : en }
    readonly property var tabKeys: ["general", "predictions", "destinations"]

    contentItem: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 18
            Layout.bottomMargin: 10
            Text {
                objectName: "settingsSheetTitle"
                Layout.fillWidth: true
                text: sheet.t("Paramètres du Tri Intelligent", "Smart Sort Settings")
                color: Theme.textPrimary
                font.pixelSize: 16
                font.weight: Font.Bold
            }
            SmartSortIconButton {
                objectName: "settingsSheetCloseButton"
                iconName: "xmark.circle.fill"
                iconSize: 18
                onClicked: sheet.wizard.smartSortShowSettings = false
            }
        }
        SmartSortSegmentedPicker {
            objectName: "settingsTabPicker"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 12
            options: sheet.settings.tabTitles
            currentIndex: Math.max(0, sheet.tabKeys.indexOf(sheet.wizard.smartSortSettingsTab))
            segmentPrefix: "settingsTab_"
            onPicked: function(index) { sheet.wizard.smartSortSettingsTab = sheet.tabKeys[index] }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: sheet.wizard.smartSortSettingsTab === "predictions" ? predictionsTab
                           : sheet.wizard.smartSortSettingsTab === "destinations" ? destinationsTab : generalTab
        }
    }
    Component { id: generalTab; SmartSortGeneralSettingsTab { wizard: sheet.wizard } }
    Component { id: predictionsTab; SmartSortPredictionsTab { wizard: sheet.wizard } }
    Component { id: destinationsTab; SmartSortDestinationsTab { wizard: sheet.wizard } }

    // Where no desktop picker answers, the toolkit's folder dialog asks instead.
    Loader {
        active: sheet.settings.folderDialogRequested
        sourceComponent: SmartSortFolderDialog {
            onAccepted: sheet.settings.folderDialogAccepted(selectedFolder)
            onRejected: sheet.settings.folderDialogClosed()
        }
        onLoaded: item.open()
    }
}
