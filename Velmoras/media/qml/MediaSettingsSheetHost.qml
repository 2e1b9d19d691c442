import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Ui

// The media settings sheet (Compression, Conversion, Presets; a page per file kind), shown
// while the workspace's flag is set. Every change is written at once; closing clears the flag.
Item {
    id: host
    required property var workspace
    readonly property bool fr: workspace.french

    VLSheet {
        id: sheet
        objectName: "mediaSettingsSheet"
        parent: host
        width: 680
        height: 600
        readonly property bool wanted: host.workspace.mediaShowAdvancedSettings
        onWantedChanged: wanted ? open() : close()
        onClosed: host.workspace.mediaShowAdvancedSettings = false
        contentItem: ColumnLayout {
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20; Layout.rightMargin: 16; Layout.topMargin: 16; Layout.bottomMargin: 10
                spacing: 10
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Text { objectName: "mediaSettingsTitle"; text: host.fr ? "Réglages Optimisation médias" : "Media Optimization Settings"; color: Theme.textPrimary; font.pixelSize: 16; font.bold: true }
                    Text { objectName: "mediaSettingsSubtitle"; text: host.workspace.settingsSubtitle; color: Theme.textSecondary; font.pixelSize: 11 }
                }
                GlassButton {
                    objectName: "mediaSettingsReset"
                    iconName: "arrow.counterclockwise"
                    text: host.fr ? "Réinitialiser" : "Reset"
                    onClicked: host.workspace.resetMediaSettings()
                }
                GlassButton { objectName: "mediaSettingsCloseIcon"; iconName: "xmark.circle.fill"; iconOnly: true; onClicked: host.workspace.mediaShowAdvancedSettings = false }
            }
            Row {
                Layout.leftMargin: 20; Layout.bottomMargin: 8
                spacing: 0
                Repeater {
                    model: [
                        { tab: "compression", fr: "Compression", en: "Compression", icon: "arrow.down.right.and.arrow.up.left" },
                        { tab: "conversion", fr: "Conversion", en: "Conversion", icon: "arrow.triangle.2.circlepath" },
                        { tab: "presets", fr: "Préréglages", en: "Presets", icon: "square.stack.3d.up.fill" }
                    ]
                    delegate: Button {
                        required property var modelData
                        objectName: "mediaSettingsTab_" + modelData.tab
                        readonly property bool selected: host.workspace.mediaSettingsTab === modelData.tab
                        text: host.fr ? modelData.fr : modelData.en
                        onClicked: host.workspace.mediaSettingsTab = modelData.tab
                        leftPadding: 14; rightPadding: 14; topPadding: 5; bottomPadding: 5
                        contentItem: Text { text: parent.text; color: parent.selected ? Theme.white : Theme.textSecondary; font.pixelSize: 12; font.weight: Font.DemiBold }
                        background: Rectangle { radius: 7; color: parent.selected ? Theme.withOpacity(Theme.mediaAccent, 0.55) : Theme.mediaChipFill; border.width: 1; border.color: Theme.mediaChipStroke }
                    }
                }
            }
            Row {
                visible: host.workspace.mediaSettingsTab !== "presets"
                Layout.leftMargin: 20; Layout.bottomMargin: 8
                spacing: 6
                Repeater {
                    model: host.workspace.settingsSubTabs
                    delegate: Button {
                        required property string modelData
                        objectName: "mediaSettingsSubTab_" + modelData
                        readonly property bool selected: host.workspace.mediaSettingsSubTab === modelData
                        text: modelData === "image" ? "Image" : modelData === "video" ? (host.fr ? "Vidéo" : "Video") : modelData === "audio" ? "Audio" : "PDF"
                        onClicked: host.workspace.mediaSettingsSubTab = modelData
                        leftPadding: 12; rightPadding: 12; topPadding: 4; bottomPadding: 4
                        contentItem: Text { text: parent.text; color: parent.selected ? Theme.white : Theme.textSecondary; font.pixelSize: 11; font.weight: Font.DemiBold }
                        background: Rectangle { radius: height / 2; color: parent.selected ? Theme.mediaAccent : Theme.mediaChipFill; border.width: 1; border.color: Theme.mediaChipStroke }
                    }
                }
            }
            MediaDivider { Layout.fillWidth: true }
            MediaSettingsFormView {
                objectName: "mediaSettingsForm"
                visible: host.workspace.mediaSettingsTab !== "presets"
                Layout.fillWidth: true
                Layout.fillHeight: visible
                form: host.workspace.settingsForm
            }
            MediaPresetsPage {
                visible: host.workspace.mediaSettingsTab === "presets"
                Layout.fillWidth: true
                Layout.fillHeight: visible
                workspace: host.workspace
            }
            MediaDivider { Layout.fillWidth: true }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20; Layout.rightMargin: 16; Layout.topMargin: 10; Layout.bottomMargin: 12
                Text { objectName: "mediaSettingsFooter"; text: host.workspace.settingsFooterText; color: Theme.textSecondary; font.pixelSize: 11; Layout.fillWidth: true }
                ProminentButton {
                    objectName: "mediaSettingsClose"
                    tint: Theme.mediaAccent
                    text: host.fr ? "Fermer" : "Close"
                    onClicked: host.workspace.mediaShowAdvancedSettings = false
                }
            }
        }
    }
}
