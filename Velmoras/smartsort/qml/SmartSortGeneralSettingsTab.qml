import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The settings sheet's general tab: depth, sort mode, date range, then the Finder tags, AI sort
// and unknown files switches.
ScrollView {
    id: tab
    required property var wizard
    readonly property var settings: tab.wizard.settings
    function t(fr, en) { return tab.wizard.french ? fr : en }
    objectName: "smartSortGeneralSettingsTab"
    clip: true
    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AsNeeded

    ColumnLayout {
        width: tab.availableWidth
        spacing: 14
        Item { implicitHeight: 6 }
        RowLayout {
            objectName: "smartSortScanDepthRow"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Text { text: tab.t("Profondeur", "Depth"); color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.Medium }
            Item { Layout.fillWidth: true }
            ComboBox {
                objectName: "depthMenu"
                implicitWidth: 220
                implicitHeight: 24
                font.pixelSize: 11
                model: tab.settings.depthOptions
                currentIndex: tab.settings.depthIndex
                onActivated: function(index) { tab.settings.depthIndex = index }
            }
        }
        RowLayout {
            objectName: "smartSortSortModeRow"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Text { text: tab.t("Mode de tri", "Sort mode"); color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.Medium }
            Item { Layout.fillWidth: true }
            ComboBox {
                objectName: "sortModeMenu"
                implicitWidth: 220
                implicitHeight: 24
                font.pixelSize: 11
                model: tab.settings.sortModeOptions
                currentIndex: tab.settings.sortModeIndex
                onActivated: function(index) { tab.settings.sortModeIndex = index }
            }
        }
        ColumnLayout {
            objectName: "smartSortDateRangeRow"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 4
            Text { text: tab.t("Période", "Date range"); color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.Medium }
            SmartSortSegmentedPicker {
                objectName: "dateRangePicker"
                Layout.fillWidth: true
                segmentPrefix: "dateRange_"
                options: tab.settings.dateRangeOptions
                currentIndex: tab.settings.dateRangeIndex
                onPicked: function(index) { tab.settings.dateRangeIndex = index }
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.leftMargin: 20; Layout.rightMargin: 20; implicitHeight: 1; color: Theme.sheetDivider }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Text { text: PlatformWords.macOS ? tab.t("Tags Finder", "Finder tags") : tab.t("Étiquettes du gestionnaire de fichiers", "File manager tags"); color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.Medium }
            Item { Layout.fillWidth: true }
            ReminderSwitch {
                objectName: "smartSortFinderTagsToggle"
                on: tab.settings.finderTags
                onTint: Theme.smartSortTeal
                onToggledTo: function(wanted) { tab.settings.finderTags = wanted }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 6
            Text { text: "🧠"; font.pixelSize: 14 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text { text: PlatformWords.macOS ? tab.t("Tri IA (Neural Engine)", "AI Sort (Neural Engine)") : tab.t("Tri IA", "AI Sort"); color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.Medium }
                // Apple Intelligence has no counterpart here: the line goes (the availability line says what there is).
                Text { visible: PlatformWords.macOS; text: tab.t("Nécessite Apple Intelligence.", "Requires Apple Intelligence."); color: Theme.textSecondary; font.pixelSize: 9 }
                Text {
                    objectName: "aiAvailabilityText"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: tab.settings.aiAvailabilityText
                    color: Theme.textSecondary
                    font.pixelSize: 9
                    wrapMode: Text.WordWrap
                }
                Text {
                    objectName: "settingsLinkNotice"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: tab.settings.settingsLinkNotice
                    color: Theme.orange
                    font.pixelSize: 9
                    wrapMode: Text.WordWrap
                }
            }
            ReminderSwitch {
                objectName: "smartSortAISortToggle"
                on: tab.settings.aiSort
                onTint: Theme.purple
                onToggledTo: function(wanted) { tab.settings.setAiSort(wanted) }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text { text: tab.t("Fichiers inconnus", "Unknown files"); color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.Medium }
                Text {
                    text: tab.t("Inclure dans « À trier manuellement ».", "Include in manual sorting folder.")
                    color: Theme.textSecondary
                    font.pixelSize: 10
                }
            }
            Item { Layout.fillWidth: true }
            ReminderSwitch {
                objectName: "smartSortUnknownFilesToggle"
                on: tab.settings.includeUnknowns
                onTint: Theme.smartSortTeal
                onToggledTo: function(wanted) { tab.settings.includeUnknowns = wanted }
            }
        }
        Item { implicitHeight: 14 }
    }

    VLAlert {
        objectName: "aiUnavailableAlert"
        readonly property bool asked: tab.settings.aiPromptShown
        onAskedChanged: asked ? open() : close()
        Component.onCompleted: if (asked) open()
        title: PlatformWords.macOS ? tab.t("Apple Intelligence non disponible", "Apple Intelligence Unavailable")
                                   : tab.t("Modèle de langue non disponible", "Language Model Unavailable")
        message: PlatformWords.macOS
                 ? tab.t("Le Tri IA nécessite un Mac avec puce Apple Silicon (M1 ou plus récent) et macOS Sequoia ou ultérieur avec Apple Intelligence activé.",
                         "AI Sort requires a Mac with Apple Silicon (M1 or later) and macOS Sequoia or later with Apple Intelligence enabled.")
                 : tab.t("Ce système n'a pas de modèle de langue sur l'appareil : le tri IA lit le contenu (texte, OCR, métadonnées) sans lui.",
                         "This system has no on-device language model: AI sort reads content (text, OCR, metadata) without it.")
        cancelText: tab.t("Annuler", "Cancel")
        acceptText: tab.t("Ouvrir les Réglages", "Open Settings")
        onAccepted: tab.settings.openAISettings()
        onCancelled: tab.settings.aiPromptShown = false
    }
}
