import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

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
                Layout.leftMargin: 20; Layout.rightMargin: 20; Layout.topMargin: 18; Layout.bottomMargin: 12
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Text { objectName: "mediaSettingsTitle"; text: host.fr ? "Réglages Optimisation médias" : "Media Optimization Settings"; color: Theme.textPrimary; font.pixelSize: 16; font.bold: true }
                    Text { objectName: "mediaSettingsSubtitle"; text: host.workspace.settingsSubtitle; color: Theme.textSecondary; font.pixelSize: 11 }
                }
                Item { Layout.fillWidth: true; implicitHeight: 1 }
                GlassButton {
                    objectName: "mediaSettingsReset"
                    text: host.fr ? "Réinitialiser" : "Reset"
                    onClicked: host.workspace.resetMediaSettings()
                }
                // The sheet's close symbol: a plain button, no frame behind it.
                AbstractButton {
                    objectName: "mediaSettingsCloseIcon"
                    implicitWidth: 18; implicitHeight: 18
                    onClicked: host.workspace.mediaShowAdvancedSettings = false
                    background: Item {}
                    contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 18; color: Theme.textSecondary }
                }
            }
            // The three tabs as one segmented control.
            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 20; Layout.rightMargin: 20; Layout.bottomMargin: 10
                implicitHeight: 28
                radius: 7
                color: Theme.mediaFieldFill
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 2
                    spacing: 2
                    Repeater {
                        model: [
                            { tab: "compression", fr: "Compression", en: "Compression", icon: "arrow.down.to.line.compact" },
                            { tab: "conversion", fr: "Conversion", en: "Conversion", icon: "arrow.2.squarepath" },
                            { tab: "presets", fr: "Préréglages", en: "Presets", icon: "star" }
                        ]
                        delegate: AbstractButton {
                            id: tabButton
                            required property var modelData
                            objectName: "mediaSettingsTab_" + modelData.tab
                            readonly property bool selected: host.workspace.mediaSettingsTab === modelData.tab
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.fillHeight: true
                            text: host.fr ? modelData.fr : modelData.en
                            onClicked: host.workspace.mediaSettingsTab = modelData.tab
                            background: Rectangle { radius: 5; color: tabButton.selected ? Theme.withOpacity(Theme.mediaAccent, 0.45) : "transparent" }
                            contentItem: Item {
                                Row {
                                    anchors.centerIn: parent
                                    spacing: 6
                                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: tabButton.modelData.icon; fallback: "doc.fill"; size: 12; color: Theme.textPrimary }
                                    Text {
                                        objectName: "mediaSettingsTabText_" + tabButton.modelData.tab
                                        text: tabButton.text
                                        color: Theme.textPrimary; font.pixelSize: 12
                                        font.weight: tabButton.selected ? Font.DemiBold : Font.Normal
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Row {
                visible: host.workspace.mediaSettingsTab !== "presets"
                Layout.leftMargin: 20; Layout.bottomMargin: 10
                spacing: 6
                Repeater {
                    model: host.workspace.settingsSubTabs
                    delegate: AbstractButton {
                        id: chip
                        required property string modelData
                        objectName: "mediaSettingsSubTab_" + modelData
                        readonly property bool selected: host.workspace.mediaSettingsSubTab === modelData
                        readonly property color tint: selected ? Theme.mediaAccent : Theme.textSecondary
                        text: modelData === "image" ? "Image" : modelData === "video" ? (host.fr ? "Vidéo" : "Video") : modelData === "audio" ? "Audio" : "PDF"
                        onClicked: host.workspace.mediaSettingsSubTab = modelData
                        leftPadding: 12; rightPadding: 12; topPadding: 6; bottomPadding: 6
                        contentItem: Row {
                            spacing: 5
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: chip.modelData === "image" ? "photo" : chip.modelData === "video" ? "film" : chip.modelData === "audio" ? "music.note" : "doc.richtext"
                                fallback: "doc.fill"
                                size: 11
                                color: chip.tint
                            }
                            Text { text: chip.text; color: chip.tint; font.pixelSize: 12; font.weight: Font.DemiBold }
                        }
                        background: Rectangle {
                            radius: 8
                            color: chip.selected ? Theme.withOpacity(Theme.mediaAccent, 0.2) : Theme.withOpacity(Theme.white, 0.05)
                            border.width: chip.selected ? 1 : 0
                            border.color: Theme.withOpacity(Theme.mediaAccent, 0.45)
                        }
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
                Layout.leftMargin: 20; Layout.rightMargin: 20; Layout.topMargin: 12; Layout.bottomMargin: 12
                Row {
                    Layout.fillWidth: true
                    spacing: 6
                    SymbolIcon {
                        objectName: "mediaSettingsFooterSymbol"
                        visible: host.workspace.mediaSettingsTab !== "presets"
                        anchors.verticalCenter: parent.verticalCenter
                        name: host.workspace.mediaSettingsTab === "conversion" ? "arrow.2.squarepath" : "arrow.down.to.line.compact"
                        fallback: "doc.fill"
                        size: 11
                        color: Theme.textSecondary
                    }
                    Text { objectName: "mediaSettingsFooter"; text: host.workspace.settingsFooterText; color: Theme.textTertiary; font.pixelSize: 11 }
                }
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
