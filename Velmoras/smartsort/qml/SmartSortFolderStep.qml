import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The first step: personal folders or a hand-picked list, the excluded folders, the estimate and
// the Analyse button.
Item {
    id: step
    required property var wizard
    property real minimumHeight: 0
    objectName: "smartSortFolderStep"
    implicitHeight: Math.max(minimumHeight, column.implicitHeight + 28)
    height: implicitHeight
    function t(fr, en) { return step.wizard.french ? fr : en }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "foldersTitle"
                text: step.t("Dossiers à analyser", "Folders to analyze")
                color: Theme.textPrimary
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                SmartSortModeCard {
                    objectName: "personalFoldersCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    current: step.wizard.smartSortUseDefaultFolders
                    title: step.t("Dossiers personnels", "Personal folders")
                    // The folders' own names on this desktop; the same in both languages.
                    subtitle: step.wizard.personalFoldersSubtitle
                    onClicked: step.wizard.usePersonalFolders()
                }
                SmartSortModeCard {
                    objectName: "manualSelectionCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    current: !step.wizard.smartSortUseDefaultFolders
                    title: step.t("Sélection manuelle", "Manual selection")
                    subtitle: step.t("Choisir les dossiers manuellement", "Choose folders manually")
                    onClicked: step.wizard.useManualSelection()
                }
            }
        }

        // Personal mode: the list alone.
        Column {
            objectName: "personalFolderList"
            visible: step.wizard.smartSortUseDefaultFolders
            Layout.fillWidth: true
            leftPadding: 4
            spacing: 4
            Repeater {
                model: step.wizard.smartSortUseDefaultFolders ? step.wizard.sourceRows : []
                delegate: Row {
                    required property var modelData
                    spacing: 8
                    SymbolIcon { name: "folder.fill"; size: 11; color: Theme.withOpacity(Theme.smartSortTeal, 0.7); anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "personalFolderPath"
                        text: modelData.display
                        color: Theme.textSecondary
                        font.family: Theme.monoFamily
                        font.pixelSize: 11
                    }
                }
            }
        }

        // Manual mode: rows with remove buttons, "Add folder" and "Root files only".
        ColumnLayout {
            objectName: "manualFolderEditor"
            visible: !step.wizard.smartSortUseDefaultFolders
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: step.wizard.smartSortUseDefaultFolders ? [] : step.wizard.sourceRows
                delegate: SmartSortFolderRow {
                    required property var modelData
                    objectName: "sourceFolderRow"
                    Layout.fillWidth: true
                    displayPath: modelData.display
                    removeHelp: step.t("Retirer ce dossier", "Remove this folder")
                    onRemove: step.wizard.removeSourceFolder(modelData.path)
                }
            }
            ProminentButton {
                objectName: "addFolderButton"
                bordered: true
                tint: Theme.smartSortTeal
                iconName: "plus.circle.fill"
                text: step.t("Ajouter un dossier", "Add folder")
                onClicked: step.wizard.chooseSourceFolders()
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.withOpacity(Theme.white, 0.08) }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Column {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: step.t("Fichiers racine uniquement", "Root files only")
                        color: Theme.textPrimary
                        font.pixelSize: 12
                        font.weight: Font.Medium
                    }
                    Text {
                        width: parent.width
                        text: step.t("Ne trier que les fichiers hors sous-dossiers. Les sous-dossiers et fichiers cachés sont ignorés.",
                                     "Only sort files not inside subfolders. Subfolders and hidden files are ignored.")
                        color: Theme.textSecondary
                        font.pixelSize: 10
                        wrapMode: Text.Wrap
                    }
                }
                ReminderSwitch {
                    objectName: "rootFilesOnlySwitch"
                    on: step.wizard.rootFilesOnly
                    onTint: Theme.smartSortTeal
                    onToggledTo: function(wanted) { step.wizard.rootFilesOnly = wanted }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.withOpacity(Theme.white, 0.08) }

        ColumnLayout {
            objectName: "excludedFoldersSection"
            Layout.fillWidth: true
            spacing: 8
            Text {
                text: step.t("Dossiers exclus", "Excluded folders")
                color: Theme.textPrimary
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Text {
                text: step.t("Ces dossiers seront ignorés lors de l'analyse.", "These folders will be skipped during analysis.")
                color: Theme.textSecondary
                font.pixelSize: 11
            }
            Repeater {
                model: step.wizard.excludedRows
                delegate: SmartSortFolderRow {
                    required property var modelData
                    objectName: "excludedFolderRow"
                    Layout.fillWidth: true
                    symbol: "folder.badge.minus"
                    symbolColor: Theme.withOpacity(Theme.red, 0.7)
                    displayPath: modelData.display
                    removeHelp: step.t("Ne plus exclure ce dossier", "Stop excluding this folder")
                    onRemove: step.wizard.removeExcludedFolder(modelData.path)
                }
            }
            ProminentButton {
                objectName: "excludeFolderButton"
                bordered: true
                small: true
                tint: Theme.textPrimary
                iconName: "minus.circle"
                text: step.t("Exclure un dossier", "Exclude folder")
                onClicked: step.wizard.chooseExcludedFolders()
            }
        }

        Item { Layout.fillHeight: true; Layout.minimumHeight: 20 }

        Row {
            objectName: "smartSortFolderEstimateLine"
            visible: step.wizard.estimateVisible
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            SymbolIcon { name: "doc.text.magnifyingglass"; size: 12; color: Theme.withOpacity(Theme.smartSortTeal, 0.8); anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "estimateText"
                text: step.wizard.estimateText
                color: Theme.textSecondary
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }
        ProminentButton {
            objectName: "smartSortAnalyseButton"
            Layout.alignment: Qt.AlignHCenter
            tint: Theme.smartSortTeal
            iconName: "magnifyingglass"
            leftPadding: 24
            rightPadding: 24
            topPadding: 10
            bottomPadding: 10
            font.pixelSize: 14
            enabled: step.wizard.analyseEnabled
            text: step.t("Analyser", "Analyze")
            onClicked: step.wizard.analyse()
        }
    }
}
