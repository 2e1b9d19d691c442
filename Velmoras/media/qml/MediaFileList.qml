import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The input files by kind: a header per kind (icon, "Kind • N", All / None, Remove when some are
// ticked, the block target menu, the kind's settings) and one row per file (tick, kind icon,
// name and path, the incompatibility note, the size line, the extension or the target menu, the
// per-file settings, eye, remove and the ready badge of audio extraction).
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
        required property string typeRaw
        required property string typeTitle
        required property string symbol
        required property bool checked
        required property bool usable
        required property string incompatibleNote
        required property bool analyzing
        required property string beforeText
        required property string afterText
        required property string gainText
        required property bool calibrated
        required property string extensionLabel
        required property bool showTargetMenu
        required property string targetLabel
        required property int selectedCount
        required property bool showBlockMenu
        required property string blockLabel
        required property string settingsLabel
        required property string settingsTooltip
        required property bool hasOwnSettings
        required property bool showReadyBadge
        width: list.width - list.leftMargin - list.rightMargin
        implicitHeight: rowKind === "header" ? 40 : fileTexts.implicitHeight + 16

        DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }

        RowLayout {
            visible: row.rowKind === "header"
            objectName: "mediaFileGroupHeader_" + row.typeRaw
            anchors.fill: parent
            anchors.leftMargin: 10; anchors.rightMargin: 10
            spacing: 8
            SymbolIcon { name: row.symbol; fallback: "doc.fill"; size: 13; color: Theme.mediaAccent }
            Text { objectName: "mediaFileGroupTitle_" + row.typeRaw; text: row.typeTitle; color: Theme.textPrimary; font.pixelSize: 12; font.bold: true }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            GlassButton { objectName: "mediaGroupAll_" + row.typeRaw; text: list.fr ? "Tout" : "All"; onClicked: list.workspace.selectGroup(row.typeRaw, true) }
            GlassButton { objectName: "mediaGroupNone_" + row.typeRaw; text: list.fr ? "Aucun" : "None"; onClicked: list.workspace.selectGroup(row.typeRaw, false) }
            ProminentButton {
                objectName: "mediaGroupRemove_" + row.typeRaw
                visible: row.selectedCount > 0
                bordered: true; small: true; destructive: true
                iconName: "minus.circle.fill"
                text: list.fr ? "Retirer" : "Remove"
                onClicked: list.workspace.removeGroupSelection(row.typeRaw)
            }
            ComboBox {
                id: blockMenu
                objectName: "mediaGroupTarget_" + row.typeRaw
                visible: row.showBlockMenu
                implicitWidth: 130
                displayText: row.blockLabel
                model: row.showBlockMenu ? list.workspace.targetChoices(row.typeRaw) : []
                delegate: ItemDelegate { required property var modelData; text: String(modelData).toUpperCase(); width: blockMenu.width }
                onActivated: function(i) { list.workspace.setGroupTarget(row.typeRaw, model[i]) }
                hoverEnabled: true
                VLToolTip { visible: blockMenu.hovered; text: list.fr ? "Appliquer à la sélection du bloc" : "Apply to selected files in this block" }
            }
            GlassButton {
                objectName: "mediaGroupSettings_" + row.typeRaw
                visible: row.settingsLabel.length > 0
                iconName: "slider.horizontal.3"
                text: row.settingsLabel
                helpText: row.settingsTooltip
                onClicked: list.workspace.openTypeSettings(row.typeRaw)
            }
        }

        RowLayout {
            visible: row.rowKind === "file"
            anchors.fill: parent
            anchors.leftMargin: 10; anchors.rightMargin: 10
            spacing: 10
            opacity: row.usable ? 1 : 0.45
            MediaCheckButton {
                objectName: "mediaFileCheck_" + row.name
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 8
                ticked: row.checked
                onClicked: list.workspace.toggleInput(row.path)
            }
            SymbolIcon { Layout.alignment: Qt.AlignTop; Layout.topMargin: 10; name: row.symbol; fallback: "doc.fill"; size: 14; color: Theme.mediaAccent }
            ColumnLayout {
                id: fileTexts
                spacing: 3
                Layout.fillWidth: true
                Layout.topMargin: 8; Layout.bottomMargin: 8
                Text { objectName: "mediaFileName_" + row.name; text: row.name; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold; elide: Text.ElideMiddle; Layout.fillWidth: true }
                Text { text: row.path; color: Theme.textSecondary; font.family: "monospace"; font.pixelSize: 10; elide: Text.ElideMiddle; Layout.fillWidth: true }
                Text { objectName: "mediaFileIncompatible_" + row.name; visible: text.length > 0; text: row.incompatibleNote; color: Theme.orange; font.pixelSize: 10 }
                Row {
                    visible: row.analyzing
                    spacing: 5
                    BusyIndicator { running: parent.visible; width: 12; height: 12; padding: 0 }
                    Text { objectName: "mediaFileAnalyzing_" + row.name; text: list.fr ? "Analyse en cours…" : "Analyzing…"; color: Theme.textSecondary; font.pixelSize: 9; anchors.verticalCenter: parent.verticalCenter }
                }
                MediaSizeComparison {
                    objectName: "mediaFileSizes_" + row.name
                    visible: !row.analyzing && row.beforeText.length > 0
                    fr: list.fr
                    beforeText: row.beforeText
                    afterText: row.afterText
                    gainText: row.gainText
                    tagText: row.calibrated ? (list.fr ? "calibré" : "calibrated") : ""
                }
            }
            Row {
                spacing: 5
                MediaCapsuleText { objectName: "mediaFileExtension_" + row.name; anchors.verticalCenter: parent.verticalCenter; text: row.extensionLabel }
                Text { visible: row.showTargetMenu; anchors.verticalCenter: parent.verticalCenter; text: list.fr ? "convertir vers" : "convert to"; color: Theme.textSecondary; font.pixelSize: 10; font.weight: Font.DemiBold }
                ComboBox {
                    id: targetMenu
                    objectName: "mediaFileTarget_" + row.name
                    visible: row.showTargetMenu
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 110
                    displayText: row.targetLabel
                    model: row.showTargetMenu ? list.workspace.targetChoices(row.typeRaw) : []
                    delegate: ItemDelegate { required property var modelData; text: String(modelData).toUpperCase(); width: targetMenu.width }
                    onActivated: function(i) { list.workspace.setInputTarget(row.path, model[i]) }
                }
            }
            MediaRevealIconButton {
                objectName: "mediaFileSettings_" + row.name
                symbol: "slider.horizontal.3"
                tint: row.hasOwnSettings ? Theme.mediaAccent : Theme.textSecondary
                help: list.fr ? "Réglages spécifiques à ce fichier" : "Settings specific to this file"
                enabled: !list.workspace.queueBusy
                onClicked: list.workspace.openMediaPerFileSettings(row.path)
                Rectangle { objectName: "mediaFileOwnSettingsDot_" + row.name; visible: row.hasOwnSettings; width: 5; height: 5; radius: 2.5; color: Theme.mediaAccent; anchors.right: parent.right; anchors.top: parent.top }
            }
            MediaRevealIconButton { objectName: "mediaFileReveal_" + row.name; symbol: "eye"; onClicked: list.workspace.reveal(row.path) }
            Row {
                spacing: 6
                MediaRemoveButton {
                    objectName: "mediaFileRemove_" + row.name
                    anchors.verticalCenter: parent.verticalCenter
                    fr: list.fr
                    enabled: !list.workspace.queueBusy
                    onClicked: list.workspace.removeInput(row.path)
                }
                MediaCapsuleText {
                    objectName: "mediaFileReady_" + row.name
                    visible: row.showReadyBadge
                    anchors.verticalCenter: parent.verticalCenter
                    text: list.fr ? "Prêt" : "Ready"
                    fontSize: 9
                    foreground: Theme.green
                    fill: Theme.withOpacity(Theme.green, 0.16)
                }
            }
        }
    }
}
