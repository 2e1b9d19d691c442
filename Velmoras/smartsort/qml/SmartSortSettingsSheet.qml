import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Ui

// The smart-sort settings sheet (general, predictions and destinations tabs), shown while
// `wizard.smartSortShowSettings` is set; closing it by any means clears the flag. The tabs'
// contents plug in below the title.
VLSheet {
    id: sheet
    required property var wizard
    objectName: "smartSortSettingsSheet"
    width: 520
    height: 480
    readonly property bool shown: sheet.wizard.smartSortShowSettings
    onShownChanged: shown ? open() : close()
    onClosed: sheet.wizard.smartSortShowSettings = false
    function t(fr, en) { return sheet.wizard.french ? fr : en }

    contentItem: ColumnLayout {
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Text {
                objectName: "settingsSheetTitle"
                Layout.fillWidth: true
                text: sheet.t("Réglages du tri intelligent", "Smart Sort Settings")
                color: Theme.textPrimary
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            AbstractButton {
                objectName: "settingsSheetCloseButton"
                implicitWidth: 22
                implicitHeight: 22
                background: null
                contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 18; color: Theme.textSecondary }
                onClicked: sheet.wizard.smartSortShowSettings = false
            }
        }
        Item { Layout.fillWidth: true; Layout.fillHeight: true }
    }
}
