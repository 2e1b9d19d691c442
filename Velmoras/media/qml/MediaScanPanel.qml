import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The smart scan: quality, scan and cancel, the folder chips, the total gain, the filter and
// selection bar, then the queue, the result card, the running scan, the suggestions or the
// empty state.
Item {
    id: panel
    required property var workspace
    readonly property bool fr: workspace.french
    readonly property bool busy: workspace.scanBusy || workspace.queueBusy
    objectName: "mediaScanPanel"

    Component.onCompleted: Qt.callLater(workspace.refreshMediaScanCache)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 6
            spacing: 8
            Text { text: panel.fr ? "Qualité" : "Quality"; color: Theme.textSecondary; font.pixelSize: 11 }
            ComboBox {
                objectName: "scanQualityPicker"
                implicitWidth: 165
                model: panel.workspace.qualityChoices
                currentIndex: panel.workspace.qualityIndex
                enabled: !panel.busy
                onActivated: function(index) { panel.workspace.qualityIndex = index }
            }
            ProminentButton {
                objectName: "scanStartButton"
                tint: Theme.mediaAccent; small: true
                iconName: "sparkle.magnifyingglass"
                text: panel.fr ? "Scanner la sélection" : "Scan selection"
                enabled: !panel.busy
                onClicked: panel.workspace.startScan()
            }
            ProminentButton {
                objectName: "scanCancelButton"
                visible: panel.workspace.scanBusy
                bordered: true; destructive: true; small: true
                iconName: "xmark.circle"
                text: panel.fr ? "Annuler" : "Cancel"
                onClicked: panel.workspace.cancelScan()
            }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            GlassButton { objectName: "scanAllFolders"; text: panel.fr ? "Tous dossiers" : "All folders"; enabled: !panel.busy; onClicked: panel.workspace.selectScanFolders(true) }
            GlassButton { objectName: "scanNoFolder"; text: panel.fr ? "Aucun dossier" : "No folder"; enabled: !panel.busy; onClicked: panel.workspace.selectScanFolders(false) }
            GlassButton {
                objectName: "scanSettingsButton"
                iconName: "slider.horizontal.3"; iconOnly: true
                helpText: panel.fr ? "Réglages avancés" : "Advanced settings"
                enabled: !panel.busy
                onClicked: { panel.workspace.mediaSettingsTab = "compression"; panel.workspace.mediaShowAdvancedSettings = true }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Flow {
                objectName: "scanFolderChips"
                Layout.fillWidth: true
                Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
                spacing: 8
                Repeater {
                    model: panel.workspace.scanFolderChips
                    delegate: Button {
                        id: chip
                        required property string raw
                        required property string title
                        required property string symbol
                        required property bool selected
                        objectName: "scanFolderChip_" + raw
                        enabled: !panel.busy
                        onClicked: panel.workspace.toggleScanFolder(raw)
                        leftPadding: 10; rightPadding: 10; topPadding: 6; bottomPadding: 6
                        contentItem: Row {
                            spacing: 6
                            SymbolIcon {
                                name: chip.selected ? "checkmark.circle.fill" : chip.symbol
                                fallback: "folder.fill"; size: 11
                                color: chip.selected ? Theme.mediaAccent : Theme.textSecondary
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text { text: chip.title; color: chip.selected ? Theme.mediaAccent : Theme.textSecondary; font.pixelSize: 11; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
                        }
                        background: Rectangle {
                            radius: 8
                            color: chip.selected ? Theme.withOpacity(Theme.mediaAccent, 0.18) : Theme.withOpacity(Theme.white, 0.05)
                        }
                    }
                }
            }
            Rectangle {
                objectName: "scanTotalGainBadge"
                visible: panel.workspace.scanTotalGainText.length > 0
                Layout.rightMargin: 14
                implicitWidth: badgeRow.implicitWidth + 20
                implicitHeight: badgeRow.implicitHeight + 10
                radius: 8
                color: Theme.withOpacity(Theme.green, 0.12)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 5
                    SymbolIcon { name: "arrow.down.circle.fill"; size: 11; color: Theme.green; anchors.verticalCenter: parent.verticalCenter }
                    Column {
                        spacing: 1
                        Text { objectName: "scanTotalGainCaption"; text: panel.fr ? "gain d'espace total" : "total space gain"; color: Theme.green; opacity: 0.8; font.pixelSize: 9; font.weight: Font.Medium }
                        Text { objectName: "scanTotalGain"; text: panel.workspace.scanTotalGainText; color: Theme.green; font.pixelSize: 11; font.bold: true }
                    }
                }
                HoverHandler { id: gainHover }
                VLToolTip {
                    visible: gainHover.hovered
                    text: panel.fr ? "Gain total estimé après compression de toutes les suggestions" : "Estimated total gain after compressing all suggestions"
                }
            }
        }
        MediaDivider { Layout.fillWidth: true }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 10
            spacing: 8
            MediaFilterField {
                objectName: "scanFilterField"
                text: panel.workspace.mediaScanSearch
                placeholder: panel.fr ? "Filtrer les suggestions…" : "Filter suggestions…"
                onEdited: function(text) { panel.workspace.mediaScanSearch = text }
            }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            GlassButton { objectName: "scanSelectAll"; text: panel.fr ? "Tout" : "All"; enabled: panel.workspace.scanSelectAllEnabled; onClicked: panel.workspace.selectSuggestions(true) }
            GlassButton { objectName: "scanSelectNone"; text: panel.fr ? "Aucun" : "None"; enabled: panel.workspace.scanSelectNoneEnabled; onClicked: panel.workspace.selectSuggestions(false) }
            ProminentButton {
                objectName: "scanOptimizeSelection"
                tint: Theme.mediaAccent; small: true
                iconName: "play.fill"
                text: panel.fr ? "Optimiser la sélection" : "Optimize selection"
                enabled: panel.workspace.optimizeSelectionEnabled
                onClicked: panel.workspace.optimizeSelection()
            }
        }
        MediaDivider { Layout.fillWidth: true }
        Loader {
            objectName: "scanBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property string body: panel.workspace.scanBody
            sourceComponent: body === "queue" ? queuePane : body === "results" ? resultCard : body === "scanning" ? scanning : body === "list" ? suggestions : emptyState
            Component { id: queuePane; MediaQueuePane { workspace: panel.workspace } }
            Component { id: resultCard; MediaResultCard { workspace: panel.workspace } }
            Component {
                id: scanning
                MediaOptimizationRunningStep {
                    view: panel.workspace
                    progress: panel.workspace.scanProgress
                    statusText: panel.workspace.scanStatusText
                    accent: Theme.mediaAccent
                }
            }
            Component {
                id: emptyState
                Item {
                    MediaEmptyState {
                        objectName: "scanEmptyState"
                        anchors.centerIn: parent
                        iconName: "checkmark.seal"
                        title: panel.fr ? "Aucune suggestion" : "No suggestion"
                        detail: panel.workspace.scanStatusText
                    }
                }
            }
            Component {
                id: suggestions
                ListView {
                    objectName: "scanSuggestionList"
                    clip: true
                    spacing: 4
                    leftMargin: 14; rightMargin: 14; topMargin: 12; bottomMargin: 12
                    model: panel.workspace.suggestionRows
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Item {
                        id: s
                        required property string rowKind
                        required property string typeRaw
                        required property string path
                        required property string name
                        required property string typeTitle
                        required property string selectedText
                        required property string settingsTooltip
                        required property string symbol
                        required property string beforeText
                        required property string afterText
                        required property string gain
                        required property bool checked
                        width: ListView.view.width - 28
                        implicitHeight: rowKind === "header" ? 40 : itemTexts.implicitHeight + 16
                        DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }
                        RowLayout {
                            visible: s.rowKind === "header"
                            anchors.fill: parent
                            anchors.leftMargin: 10; anchors.rightMargin: 10
                            spacing: 8
                            SymbolIcon { name: s.symbol; fallback: "doc.fill"; size: 13; color: Theme.mediaAccent }
                            Text { objectName: "suggestionGroupTitle_" + s.typeRaw; text: s.typeTitle; color: Theme.textPrimary; font.pixelSize: 12; font.bold: true }
                            Text { objectName: "suggestionGroupSelected_" + s.typeRaw; visible: text.length > 0; text: s.selectedText; color: Theme.textSecondary; font.pixelSize: 10; font.weight: Font.DemiBold }
                            Item { Layout.fillWidth: true; implicitHeight: 1 }
                            GlassButton { objectName: "suggestionGroupAll_" + s.typeRaw; text: panel.fr ? "Tout" : "All"; enabled: !panel.workspace.queueBusy; onClicked: panel.workspace.selectSuggestionGroup(s.typeRaw, true) }
                            GlassButton { objectName: "suggestionGroupNone_" + s.typeRaw; text: panel.fr ? "Aucun" : "None"; enabled: !panel.workspace.queueBusy; onClicked: panel.workspace.selectSuggestionGroup(s.typeRaw, false) }
                            GlassButton {
                                objectName: "suggestionGroupSettings_" + s.typeRaw
                                iconName: "slider.horizontal.3"
                                text: panel.fr ? "Réglages" : "Settings"
                                helpText: s.settingsTooltip
                                enabled: !panel.workspace.queueBusy
                                onClicked: panel.workspace.openScanTypeSettings(s.typeRaw)
                            }
                        }
                        RowLayout {
                            visible: s.rowKind === "item"
                            anchors.fill: parent
                            anchors.leftMargin: 10; anchors.rightMargin: 10
                            spacing: 10
                            MediaCheckButton { objectName: "suggestionCheck_" + s.name; Layout.alignment: Qt.AlignTop; Layout.topMargin: 8; ticked: s.checked; onClicked: panel.workspace.toggleSuggestion(s.path) }
                            SymbolIcon { Layout.alignment: Qt.AlignTop; Layout.topMargin: 10; name: s.symbol; fallback: "doc.fill"; size: 14; color: Theme.mediaAccent }
                            ColumnLayout {
                                id: itemTexts
                                spacing: 3
                                Layout.fillWidth: true
                                Layout.topMargin: 8; Layout.bottomMargin: 8
                                Text { text: s.name; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold; elide: Text.ElideRight; Layout.fillWidth: true }
                                Text { text: s.path; color: Theme.textSecondary; font.family: "monospace"; font.pixelSize: 10; elide: Text.ElideMiddle; Layout.fillWidth: true }
                                MediaSizeComparison { objectName: "suggestionSizes_" + s.name; fr: panel.fr; fontSize: 10; beforeText: s.beforeText; afterText: s.afterText }
                            }
                            Text { objectName: "suggestionGain_" + s.name; text: s.gain; color: Theme.green; font.pixelSize: 11; font.bold: true }
                            MediaRevealIconButton { objectName: "suggestionReveal_" + s.name; symbol: "eye"; onClicked: panel.workspace.reveal(s.path) }
                        }
                    }
                }
            }
        }
    }
}
