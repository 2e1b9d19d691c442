import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The settings sheet's destinations tab: one row per built-in prediction with the folder its
// files go to and a menu to replace it, then "Reset all" while any override is on.
ListView {
    id: tab
    required property var wizard
    readonly property var settings: tab.wizard.settings
    readonly property bool fr: tab.wizard.french
    function t(fr, en) { return tab.fr ? fr : en }
    objectName: "smartSortDestinationsTab"
    clip: true
    spacing: 2
    model: tab.settings.overrides
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    header: Text {
        objectName: "destinationsIntro"
        width: tab.width
        topPadding: 12
        bottomPadding: 6
        leftPadding: 16
        rightPadding: 16
        text: tab.t("Personnalisez les dossiers de destination pour chaque prédiction.", "Customize destination folders for each prediction.")
        color: Theme.textSecondary
        font.pixelSize: 11
        wrapMode: Text.WordWrap
    }
    footer: ColumnLayout {
        width: tab.width
        visible: tab.settings.overrides.anyEnabled
        height: visible ? implicitHeight : 0
        spacing: 6
        Rectangle { Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 6; implicitHeight: 1; color: Theme.sheetDivider }
        ProminentButton {
            objectName: "resetAllOverridesButton"
            Layout.leftMargin: 16
            Layout.bottomMargin: 12
            bordered: true
            small: true
            destructive: true
            iconName: "arrow.uturn.backward"
            text: tab.t("Tout réinitialiser", "Reset all")
            onClicked: tab.settings.resetAllOverrides()
        }
    }
    delegate: Rectangle {
        id: row
        required property var model
        required property int index
        objectName: "smartSortOverrideRow_" + row.model.prediction
        width: tab.width
        implicitHeight: 30
        color: row.model.active ? Theme.withOpacity(Theme.orange, 0.04) : "transparent"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 8
            Text {
                objectName: "overrideName"
                Layout.preferredWidth: 160
                text: row.model.name
                color: Theme.textPrimary
                font.pixelSize: 11
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            SymbolIcon { name: "arrow.right"; size: 9; color: Theme.textSecondary }
            AbstractButton {
                id: menuButton
                objectName: "overrideMenuButton"
                Layout.fillWidth: true
                implicitHeight: 20
                background: null
                contentItem: RowLayout {
                    spacing: 4
                    Text {
                        objectName: "overridePath"
                        Layout.fillWidth: true
                        text: row.model.pathText
                        color: row.model.active ? Theme.orange : Theme.withOpacity(Theme.smartSortTeal, 0.7)
                        font.family: Theme.monoFamily
                        font.pixelSize: 10
                        font.weight: Font.Medium
                        elide: Text.ElideMiddle
                    }
                    SymbolIcon { objectName: "overridePencil"; visible: row.model.active; name: "pencil.circle.fill"; size: 9; color: Theme.orange }
                }
                onClicked: folderMenu.open()
                SmartSortFolderMenu {
                    id: folderMenu
                    y: menuButton.height + 2
                    fr: tab.fr
                    titles: tab.settings.baseFolderTitles
                    checkedIndex: row.model.checkedBase
                    showsReset: row.model.active
                    onPickedBase: function(index) { tab.settings.chooseOverrideBaseFolder(row.index, index) }
                    onPickedCustom: tab.settings.pickOverrideFolder(row.index)
                    onPickedReset: tab.settings.resetOverride(row.index)
                }
            }
        }
    }
}
