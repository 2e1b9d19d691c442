import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The input files by kind: a header per kind (count, All / None / Remove, the block target menu in
// conversion) and one row per file (tick, name and folder, estimate, target or extension, eye, remove).
ListView {
    id: list
    required property var workspace
    readonly property bool fr: workspace.french
    objectName: "mediaFileGroupList"
    clip: true
    spacing: 4
    leftMargin: 14; rightMargin: 14; topMargin: 12; bottomMargin: 12
    model: workspace.fileRows
    ScrollBar.vertical: ScrollBar {}

    delegate: Item {
        id: row
        required property int index
        required property string rowKind
        required property string path
        required property string name
        required property string folder
        required property string typeRaw
        required property string typeTitle
        required property string symbol
        required property bool checked
        required property bool usable
        required property string detail
        required property string targetLabel
        required property bool showTargetMenu
        required property int selectedCount
        required property bool showBlockMenu
        required property bool hasOwnSettings
        width: list.width - list.leftMargin - list.rightMargin
        height: rowKind === "header" ? 40 : 54

        DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }

        RowLayout {
            visible: row.rowKind === "header"
            objectName: "mediaFileGroupHeader_" + row.typeRaw
            anchors.fill: parent
            anchors.leftMargin: 10; anchors.rightMargin: 10
            spacing: 8
            SymbolIcon { name: row.symbol; size: 13; color: Theme.mediaAccent }
            Text { objectName: "mediaFileGroupTitle_" + row.typeRaw; text: row.typeTitle; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            GlassButton { objectName: "mediaGroupAll_" + row.typeRaw; text: list.fr ? "Tout" : "All"; onClicked: list.workspace.selectGroup(row.typeRaw, true) }
            GlassButton { objectName: "mediaGroupNone_" + row.typeRaw; text: list.fr ? "Aucun" : "None"; onClicked: list.workspace.selectGroup(row.typeRaw, false) }
            GlassButton {
                objectName: "mediaGroupRemove_" + row.typeRaw
                visible: row.selectedCount > 0
                text: list.fr ? "Retirer" : "Remove"
                onClicked: list.workspace.removeGroupSelection(row.typeRaw)
            }
            ComboBox {
                objectName: "mediaGroupTarget_" + row.typeRaw
                visible: row.showBlockMenu
                implicitWidth: 130
                displayText: (list.fr ? "Vers " : "To ") + row.targetLabel
                model: row.showBlockMenu ? list.workspace.targetChoices(row.typeRaw) : []
                onActivated: function(i) { list.workspace.setGroupTarget(row.typeRaw, model[i]) }
            }
            GlassButton {
                iconName: "slider.horizontal.3"; iconOnly: true
                helpText: list.workspace.convertMode ? (list.fr ? "Réglages de conversion" : "Conversion settings")
                                                     : (list.fr ? "Réglages de compression" : "Compression settings")
                enabled: !list.workspace.queueBusy
                onClicked: list.workspace.openMediaSettingsForOperationMode()
            }
        }

        RowLayout {
            visible: row.rowKind === "file"
            anchors.fill: parent
            anchors.leftMargin: 10; anchors.rightMargin: 10
            spacing: 8
            opacity: row.usable ? 1 : 0.5
            CheckBox {
                objectName: "mediaFileCheck_" + row.name
                checked: row.checked
                onClicked: list.workspace.toggleInput(row.path)
            }
            SymbolIcon { name: row.symbol; size: 14; color: Theme.textSecondary }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Text { objectName: "mediaFileName_" + row.name; text: row.name; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold; elide: Text.ElideMiddle; Layout.fillWidth: true }
                Text { text: row.folder; color: Theme.textTertiary; font.pixelSize: 10; elide: Text.ElideMiddle; Layout.fillWidth: true }
                Text { objectName: "mediaFileDetail_" + row.name; visible: text.length > 0; text: row.detail; color: Theme.textSecondary; font.pixelSize: 10 }
            }
            ComboBox {
                objectName: "mediaFileTarget_" + row.name
                visible: row.showTargetMenu
                implicitWidth: 100
                displayText: row.targetLabel
                model: row.showTargetMenu ? list.workspace.targetChoices(list.workspace.audioExtraction && row.typeRaw === "video" ? "video" : row.typeRaw) : []
                onActivated: function(i) { list.workspace.setInputTarget(row.path, model[i]) }
            }
            Rectangle {
                visible: !row.showTargetMenu
                implicitWidth: ext.implicitWidth + 12; implicitHeight: 20; radius: 6
                color: Theme.mediaChipFill
                Text { id: ext; anchors.centerIn: parent; text: row.targetLabel; color: Theme.textSecondary; font.pixelSize: 10; font.bold: true }
            }
            GlassButton {
                objectName: "mediaFileSettings_" + row.name
                visible: row.usable
                iconName: "slider.horizontal.3"; iconOnly: true
                helpText: list.fr ? "Réglages du fichier" : "File settings"
                enabled: !list.workspace.queueBusy
                onClicked: list.workspace.openMediaPerFileSettings(row.path)
                Rectangle { visible: row.hasOwnSettings; width: 6; height: 6; radius: 3; color: Theme.mediaAccent; anchors.right: parent.right; anchors.top: parent.top }
            }
            GlassButton { objectName: "mediaFileReveal_" + row.name; iconName: "eye"; iconOnly: true; onClicked: list.workspace.reveal(row.path) }
            GlassButton {
                objectName: "mediaFileRemove_" + row.name
                iconName: "xmark.circle"; iconOnly: true
                helpText: list.fr ? "Retirer" : "Remove"
                enabled: !list.workspace.queueBusy
                onClicked: list.workspace.removeInput(row.path)
            }
        }
    }
}
