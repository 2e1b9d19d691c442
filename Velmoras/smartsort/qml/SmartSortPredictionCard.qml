import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// One custom prediction: its header line (icon, name, switch, expand, delete) and, expanded,
// its keyword chips with the new-keyword row and its destination. Every edit names the
// prediction by its id. `card` holds the row's roles.
Rectangle {
    id: root
    required property var wizard
    required property var card
    readonly property var settings: root.wizard.settings
    readonly property bool fr: root.wizard.french
    function t(fr, en) { return root.fr ? fr : en }
    objectName: "smartSortCustomPredictionCard"

    implicitHeight: body.implicitHeight + 20
    radius: 8
    color: Theme.smartSortSettingsCardFill
    border.width: 1
    border.color: Theme.smartSortSettingsCardStroke

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8
        RowLayout {
            objectName: "smartSortPredictionHeaderLine"
            Layout.fillWidth: true
            spacing: 8
            Item {
                implicitWidth: 16
                implicitHeight: 16
                SymbolIcon { anchors.centerIn: parent; name: root.card.icon; fallback: "folder.fill"; size: 14; color: Theme.smartSortTeal }
            }
            TextField {
                id: nameField
                objectName: "predictionNameField"
                Layout.fillWidth: true
                padding: 2
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
                placeholderText: root.t("Nom", "Name")
                placeholderTextColor: Theme.textTertiary
                text: root.card.name
                background: null
                onTextEdited: root.settings.setPredictionName(root.card.predictionId, text)
                onAccepted: root.settings.commitPredictionName(root.card.predictionId)
                onEditingFinished: root.settings.commitPredictionName(root.card.predictionId)
            }
            ReminderSwitch {
                objectName: "predictionEnabledSwitch"
                on: root.card.enabled
                onTint: Theme.smartSortTeal
                onToggledTo: function(wanted) { root.settings.setPredictionEnabled(root.card.predictionId, wanted) }
            }
            SmartSortIconButton {
                objectName: "predictionExpandButton"
                iconName: root.card.expanded ? "chevron.up" : "chevron.down"
                iconSize: 11
                onClicked: root.settings.toggleExpanded(root.card.predictionId)
            }
            SmartSortIconButton {
                objectName: "predictionDeleteButton"
                iconName: "trash"
                iconSize: 11
                tint: Theme.withOpacity(Theme.red, 0.7)
                onClicked: root.settings.deletePrediction(root.card.predictionId)
            }
        }
        Rectangle { visible: root.card.expanded; Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }
        ColumnLayout {
            objectName: "smartSortPredictionKeywordEditor"
            visible: root.card.expanded
            Layout.fillWidth: true
            spacing: 6
            Text { text: root.t("Mots-clés", "Keywords"); color: Theme.textSecondary; font.pixelSize: 11; font.weight: Font.Medium }
            // The chips wrap like words: a new line when the next chip would pass the width.
            Flow {
                objectName: "keywordChips"
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: root.card.keywords
                    delegate: SmartSortKeywordChip {
                        required property var modelData
                        keyword: modelData.keyword
                        weightText: modelData.weightText
                        onRemove: root.settings.removeKeyword(root.card.predictionId, modelData.id)
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                TextField {
                    objectName: "newKeywordField"
                    Layout.fillWidth: true
                    font.pixelSize: 11
                    color: Theme.textPrimary
                    placeholderText: root.t("Nouveau mot-clé…", "New keyword…")
                    placeholderTextColor: Theme.textTertiary
                    text: root.wizard.smartSortNewKeywordText
                    onTextEdited: root.wizard.smartSortNewKeywordText = text
                    onAccepted: root.settings.addKeyword(root.card.predictionId)
                    background: Rectangle { radius: 5; color: Theme.smartSortFieldFill; border.width: 1; border.color: Theme.menuOutline }
                }
                SmartSortIconButton {
                    objectName: "addKeywordButton"
                    iconName: "plus.circle.fill"
                    iconSize: 14
                    tint: Theme.smartSortTeal
                    enabled: root.settings.canAddKeyword
                    onClicked: root.settings.addKeyword(root.card.predictionId)
                }
            }
        }
        Rectangle { visible: root.card.expanded; Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }
        RowLayout {
            objectName: "smartSortPredictionDestinationLine"
            visible: root.card.expanded
            Layout.fillWidth: true
            spacing: 6
            Text { text: "Destination"; color: Theme.textSecondary; font.pixelSize: 11; font.weight: Font.Medium }
            AbstractButton {
                id: destinationMenuButton
                objectName: "predictionDestinationMenu"
                implicitWidth: destinationLabel.implicitWidth + 16
                implicitHeight: destinationLabel.implicitHeight + 8
                background: Rectangle { radius: height / 2; color: Theme.withOpacity(Theme.smartSortTeal, 0.12) }
                contentItem: Item {
                    Row {
                        id: destinationLabel
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "folder.fill"; size: 10; color: Theme.smartSortTeal }
                        Text {
                            objectName: "predictionDestinationTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.card.baseTitle
                            color: Theme.smartSortTeal
                            font.pixelSize: 10
                            font.weight: Font.Medium
                        }
                    }
                }
                onClicked: folderMenu.open()
                SmartSortFolderMenu {
                    id: folderMenu
                    y: destinationMenuButton.height + 2
                    fr: root.fr
                    titles: root.settings.baseFolderTitles
                    checkedIndex: root.card.checkedBase
                    onPickedBase: function(index) { root.settings.choosePredictionBaseFolder(root.card.predictionId, index) }
                    onPickedCustom: root.settings.pickPredictionFolder(root.card.predictionId)
                }
            }
            Text {
                objectName: "predictionPathText"
                Layout.fillWidth: true
                text: root.card.pathText
                color: Theme.withOpacity(Theme.smartSortTeal, 0.6)
                font.family: Theme.monoFamily
                font.pixelSize: 10
                elide: Text.ElideMiddle
            }
        }
    }
}
