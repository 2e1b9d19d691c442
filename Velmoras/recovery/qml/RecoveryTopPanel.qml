import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The top of the recovery screen: header with the refresh and analyse buttons, the source and
// destination menus, the search and order, the kind chips, the selection buttons and the
// destination lines.
Item {
    id: panel
    required property var tabState
    readonly property bool fr: tabState.french
    readonly property bool busy: tabState.busy
    implicitHeight: rows.implicitHeight + 28

    Column {
        id: rows
        x: 18; y: 14
        width: parent.width - 36
        spacing: 10

        RowLayout {
            width: parent.width
            spacing: 12
            RecoveryIconTile {}
            Column {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    objectName: "recoveryTitle"
                    text: panel.fr ? "Récupération fichiers" : "Files Recovery"
                    font.pixelSize: 18
                    font.bold: true
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "recoverySubtitle"
                    width: parent.width
                    elide: Text.ElideRight
                    text: panel.fr ? "Recherche de fichiers supprimés via le moteur d'analyse intégré."
                                   : "Search deleted files using the built-in recovery engine."
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
            }
            BusyIndicator {
                objectName: "recoverySpinner"
                visible: panel.busy
                running: visible
                implicitWidth: 16; implicitHeight: 16
                padding: 0
            }
            Column {
                spacing: 6
                ProminentButton {
                    objectName: "refreshVolumesButton"
                    anchors.right: parent.right
                    bordered: true
                    small: true
                    tint: Theme.secondaryButtonTint
                    iconName: "arrow.clockwise"
                    text: panel.fr ? "Rafraîchir volumes" : "Refresh volumes"
                    onClicked: panel.tabState.refreshVolumes()
                }
                RecoveryAnalyzeButton {
                    objectName: "recoveryAnalyzeButton"
                    anchors.right: parent.right
                    view: panel.tabState
                    busy: panel.busy
                    hasResults: panel.tabState.hasResults
                    disabledByCaller: panel.tabState.analyzeDisabled
                    onClicked: panel.tabState.openPreflight()
                }
            }
        }

        Row {
            spacing: 8
            ComboBox {
                objectName: "sourceMenu"
                width: 300
                implicitHeight: 26
                font.pixelSize: 12
                enabled: !panel.busy
                model: panel.tabState.sourceEntries
                currentIndex: panel.tabState.sourceIndex
                onActivated: function(index) { panel.tabState.selectSourceAt(index) }
            }
            ComboBox {
                objectName: "destinationMenu"
                visible: panel.tabState.destinationEntries.length > 0
                width: 260
                implicitHeight: 26
                font.pixelSize: 12
                enabled: !panel.busy
                model: panel.tabState.destinationEntries
                currentIndex: panel.tabState.destinationIndex
                onActivated: function(index) { panel.tabState.selectDestinationAt(index) }
            }
            Rectangle {
                objectName: "noDriveBadge"
                visible: panel.tabState.destinationEntries.length === 0
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: badgeRow.implicitWidth + 16
                implicitHeight: badgeRow.implicitHeight + 12
                radius: 8
                color: Theme.withOpacity(Theme.textSecondary, 0.08)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 6
                    SymbolIcon { name: "externaldrive.badge.xmark"; size: 11; color: Theme.orange; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "noDriveText"
                        text: panel.fr ? "Aucun support externe" : "No external drive"
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Theme.textSecondary
                    }
                }
            }
        }

        RowLayout {
            width: parent.width
            spacing: 8
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: searchRow.implicitHeight + 12
                radius: 8
                color: Theme.withOpacity(Theme.textSecondary, 0.08)
                RowLayout {
                    id: searchRow
                    x: 8
                    width: parent.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    SymbolIcon { name: "magnifyingglass"; size: 11; color: Theme.textTertiary }
                    TextField {
                        objectName: "recoverySearchField"
                        Layout.fillWidth: true
                        padding: 0
                        font.pixelSize: 12
                        color: Theme.textPrimary
                        placeholderTextColor: Theme.textTertiary
                        placeholderText: panel.fr ? "Filtrer nom ou chemin…" : "Filter file name or path…"
                        background: Item {}
                        text: panel.tabState.recoverySearch
                        onTextEdited: panel.tabState.recoverySearch = text
                    }
                }
            }
            ComboBox {
                objectName: "sortMenu"
                implicitWidth: 140
                implicitHeight: 26
                font.pixelSize: 12
                model: panel.tabState.sortChoices
                currentIndex: panel.tabState.recoverySortIndex
                onActivated: function(index) { panel.tabState.recoverySortIndex = index }
            }
        }

        Flickable {
            width: parent.width
            height: chips.implicitHeight + 2
            contentWidth: chips.implicitWidth
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Row {
                id: chips
                y: 1
                spacing: 8
                Repeater {
                    model: panel.tabState.typeChips
                    RecoveryTypeChip {
                        required property var modelData
                        chipData: modelData
                        onChosen: function(raw) { panel.tabState.recoveryCategoryFilter = raw }
                    }
                }
            }
        }

        Row {
            spacing: 8
            ProminentButton {
                objectName: "selectAllButton"
                bordered: true
                small: true
                tint: Theme.secondaryButtonTint
                enabled: panel.tabState.selectAllEnabled
                text: panel.fr ? "Tout sélectionner" : "Select all"
                onClicked: panel.tabState.selectAll()
            }
            ProminentButton {
                objectName: "clearAllButton"
                bordered: true
                small: true
                tint: Theme.secondaryButtonTint
                enabled: panel.tabState.clearAllEnabled
                text: panel.fr ? "Tout désélectionner" : "Clear all"
                onClicked: panel.tabState.clearAll()
            }
        }

        Text {
            objectName: "destinationLine"
            visible: text.length > 0
            width: parent.width
            elide: Text.ElideMiddle
            text: panel.tabState.destinationLine
            font.pixelSize: 11
            font.family: "monospace"
            color: Theme.textSecondary
        }
        Text {
            objectName: "externalLine"
            visible: text.length > 0
            text: panel.tabState.externalLine
            font.pixelSize: 11
            color: Theme.textSecondary
        }
        Text {
            objectName: "destinationError"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.WordWrap
            text: panel.tabState.validationError
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Theme.red
        }
    }
}
