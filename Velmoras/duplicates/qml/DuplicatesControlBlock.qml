import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The top of the duplicates screen: the header row (title, scan controls), the options row and
// the filter row.
Item {
    id: block
    required property var tabState
    readonly property bool fr: tabState.french
    readonly property bool busy: tabState.scanBusy
    // A scan or a removal: nothing that starts a scan or changes its options.
    readonly property bool working: tabState.busy

    // The advance of the widest of `texts` in `metrics`' font.
    function widestAdvance(metrics, texts) {
        let widest = 0
        for (let i = 0; texts && i < texts.length; ++i)
            widest = Math.max(widest, metrics.advanceWidth(String(texts[i])))
        return Math.ceil(widest)
    }

    implicitHeight: rows.implicitHeight + 28

    Column {
        id: rows
        x: 18; y: 14
        width: parent.width - 36
        spacing: 10

        // --- Header row -------------------------------------------------------------------
        RowLayout {
            width: parent.width
            spacing: 12
            Rectangle {
                implicitWidth: 44; implicitHeight: 44
                radius: 12
                color: Theme.withOpacity(Theme.orange, 0.16)
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "square.on.square.fill"
                    size: 20
                    color: Theme.orange
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    objectName: "duplicatesTitle"
                    text: block.fr ? "Doublons fichiers" : "File Duplicates"
                    font.pixelSize: 18
                    font.bold: true
                    color: Theme.textPrimary
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: block.fr ? "Sélectionne 1 fichier à conserver par groupe (les autres deviennent supprimables)."
                                   : "Select 1 file to keep per group (others become removable)."
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
            }
            BusyIndicator {
                objectName: "duplicatesSpinner"
                visible: block.busy
                running: visible
                implicitWidth: 16; implicitHeight: 16
                padding: 0
            }
            ProminentButton {
                objectName: "cancelScanButton"
                visible: block.busy
                bordered: true
                destructive: true
                small: true
                iconName: "xmark.circle"
                text: block.fr ? "Annuler" : "Cancel"
                onClicked: block.tabState.cancelDuplicateScan()
            }
            DuplicateAnalyzeButton {
                objectName: "analyzeButton"
                view: block.tabState
                busy: block.working
                hasResults: block.tabState.hasResults
                onClicked: block.tabState.startDuplicateScan()
            }
        }

        // --- Options row ------------------------------------------------------------------
        Row {
            spacing: 8
            Row {
                id: modePicker
                objectName: "scanModePicker"
                width: 200
                height: 24
                enabled: !block.working
                opacity: enabled ? 1 : 0.45
                Repeater {
                    model: [{ value: "fast", fr: "Rapide", en: "Fast" }, { value: "full", fr: "Complet", en: "Full" }]
                    AbstractButton {
                        id: segment
                        required property var modelData
                        required property int index
                        objectName: "scanMode_" + modelData.value
                        readonly property bool selected: block.tabState.scanModeRaw === modelData.value
                        width: modePicker.width / 2
                        height: modePicker.height
                        hoverEnabled: true
                        text: block.fr ? modelData.fr : modelData.en
                        onClicked: block.tabState.setDuplicateScanMode(modelData.value)
                        contentItem: Text {
                            text: segment.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 12
                            font.weight: segment.selected ? Font.DemiBold : Font.Normal
                            color: Theme.textPrimary
                        }
                        background: Rectangle {
                            radius: 6
                            color: segment.selected ? Theme.withOpacity(Theme.white, 0.18) : Theme.withOpacity(Theme.white, 0.06)
                            border.width: 1
                            border.color: Theme.withOpacity(Theme.white, 0.1)
                        }
                        VLToolTip {
                            visible: segment.hovered
                            text: PlatformWords.macOS
                                  ? (block.fr ? "Rapide: sans dossiers utilisateurs protégés. Complet: inclut Documents/Images/Musique et peut demander des autorisations macOS."
                                              : "Fast: excludes protected user folders. Full: includes Documents/Pictures/Music and may trigger macOS permissions.")
                                  : (block.fr ? "Rapide: sans dossiers utilisateurs protégés. Complet: inclut Documents/Images/Musique."
                                              : "Fast: excludes protected user folders. Full: includes Documents/Pictures/Music.")
                        }
                    }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: block.fr ? "Zone" : "Location"
                font.pixelSize: 11
                color: Theme.textSecondary
            }
            ComboBox {
                id: location
                objectName: "locationMenu"
                anchors.verticalCenter: parent.verticalCenter
                // Wide enough for the longest choice beside the arrows (the text field inside pads
                // 12 + 1), in either language.
                implicitWidth: block.widestAdvance(locationMetrics, model) + leftPadding + rightPadding + 18
                implicitHeight: 24
                font.pixelSize: 11
                enabled: !block.working
                hoverEnabled: true
                model: block.tabState.locationChoices
                FontMetrics {
                    id: locationMetrics
                    font: location.font
                }
                currentIndex: block.tabState.locationIndex
                onActivated: function(index) { block.tabState.locationIndex = index }
                VLToolTip {
                    visible: location.hovered
                    text: PlatformWords.macOS
                          ? (block.fr ? "Mes dossiers: Documents/Bureau/Téléchargements uniquement. Sans Library: exclut ~/Library (caches d'apps)."
                                      : "My folders: Documents/Desktop/Downloads only. Excl. Library: excludes ~/Library (app caches).")
                          : (block.fr ? "Mes dossiers : vos dossiers personnels uniquement. Sans données d'apps : exclut ~/.local, ~/.config et ~/.cache (données et caches d'apps)."
                                      : "My folders: your personal folders only. Excl. app data: excludes ~/.local, ~/.config and ~/.cache (app data and caches).")
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: block.fr ? "Taille min" : "Min size"
                font.pixelSize: 11
                color: Theme.textSecondary
            }
            ComboBox {
                id: minSize
                objectName: "minSizeMenu"
                anchors.verticalCenter: parent.verticalCenter
                // Wide enough for the longest choice beside the arrows (the text field inside pads
                // 12 + 1), in either language.
                implicitWidth: block.widestAdvance(minSizeMetrics, model) + leftPadding + rightPadding + 18
                implicitHeight: 24
                font.pixelSize: 11
                enabled: !block.working
                hoverEnabled: true
                model: block.tabState.minSizeChoices
                FontMetrics {
                    id: minSizeMetrics
                    font: minSize.font
                }
                currentIndex: block.tabState.minSizeIndex
                onActivated: function(index) { block.tabState.minSizeIndex = index }
                VLToolTip {
                    visible: minSize.hovered
                    text: block.fr ? "Taille minimale des fichiers à analyser. Augmentez pour ignorer les petits fichiers."
                                   : "Minimum file size to scan. Increase to ignore small files."
                }
            }
        }

        // --- Filter row -------------------------------------------------------------------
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
                    SymbolIcon {
                        name: "magnifyingglass"
                        size: 11
                        color: Theme.textTertiary
                    }
                    TextField {
                        id: search
                        objectName: "duplicateSearchField"
                        Layout.fillWidth: true
                        padding: 0
                        font.pixelSize: 12
                        color: Theme.textPrimary
                        placeholderTextColor: Theme.textTertiary
                        placeholderText: block.fr ? "Filtrer chemin ou nom de fichier…" : "Filter by path or file name…"
                        background: Item {}
                        text: block.tabState.duplicateSearch
                        onTextEdited: block.tabState.duplicateSearch = text
                    }
                }
            }
            ProminentButton {
                objectName: "autoKeepNewestButton"
                bordered: true
                small: true
                tint: Theme.secondaryButtonTint
                enabled: block.tabState.autoKeepEnabled
                text: block.fr ? "Auto: garder le + récent" : "Auto: keep newest"
                onClicked: block.tabState.autoKeepNewestDuplicates()
            }
            ProminentButton {
                objectName: "autoKeepOldestButton"
                bordered: true
                small: true
                tint: Theme.secondaryButtonTint
                enabled: block.tabState.autoKeepEnabled
                text: block.fr ? "Auto: garder le + ancien" : "Auto: keep oldest"
                onClicked: block.tabState.autoKeepOldestDuplicates()
            }
        }
    }
}
