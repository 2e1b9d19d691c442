import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The settings of one file, edited on a draft: Apply stores them for that file, Reset drops the
// file's own settings, closing keeps everything as it was.
Item {
    id: host
    required property var workspace
    readonly property bool fr: workspace.french

    VLSheet {
        id: sheet
        objectName: "mediaPerFileSettingsSheet"
        parent: host
        width: 480
        height: 520
        readonly property bool wanted: host.workspace.mediaPerFileSettingsPath.length > 0
        onWantedChanged: wanted ? open() : close()
        onClosed: host.workspace.closeMediaPerFileSettings()
        contentItem: ColumnLayout {
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20; Layout.rightMargin: 20; Layout.topMargin: 18; Layout.bottomMargin: 12
                spacing: 12
                SymbolIcon { objectName: "mediaPerFileTypeIcon"; name: host.workspace.perFileTypeIcon; fallback: "doc.fill"; size: 20; color: Theme.mediaAccent }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Text { objectName: "mediaPerFileTitle"; text: host.fr ? "Réglages du fichier" : "File settings"; color: Theme.textPrimary; font.pixelSize: 15; font.bold: true }
                    Text { objectName: "mediaPerFileName"; text: host.workspace.perFileName; textFormat: Text.PlainText; color: Theme.textSecondary; font.pixelSize: 11; font.family: Theme.monoFamily; elide: Text.ElideMiddle; Layout.fillWidth: true }
                }
                MediaCapsuleChip {
                    objectName: "mediaPerFileCustomBadge"
                    visible: host.workspace.perFileHasOwnSettings
                    text: host.fr ? "Réglages personnalisés" : "Custom settings"
                    foreground: Theme.mediaAccent; fill: Theme.withOpacity(Theme.mediaAccent, 0.15)
                }
                // The sheet's close symbol: a plain button, no frame behind it.
                AbstractButton {
                    objectName: "mediaSettingsCloseIconPerFile"
                    implicitWidth: 18; implicitHeight: 18
                    onClicked: host.workspace.closeMediaPerFileSettings()
                    background: Item {}
                    contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 18; color: Theme.textSecondary }
                }
            }
            MediaDivider { Layout.fillWidth: true }
            MediaSettingsFormView {
                objectName: "mediaPerFileForm"
                Layout.fillWidth: true
                Layout.fillHeight: true
                topMargin: 10; bottomMargin: 16
                form: host.workspace.perFileForm
            }
            MediaDivider { Layout.fillWidth: true }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20; Layout.rightMargin: 20; Layout.topMargin: 12; Layout.bottomMargin: 12
                spacing: 8
                GlassButton {
                    objectName: "mediaPerFileReset"
                    foreground: Theme.red
                    visible: host.workspace.perFileHasOwnSettings
                    text: host.fr ? "Réinitialiser" : "Reset"
                    onClicked: host.workspace.resetMediaPerFileSettings()
                }
                Item { Layout.fillWidth: true; implicitHeight: 1 }
                ProminentButton {
                    objectName: "mediaPerFileApply"
                    tint: Theme.mediaAccent
                    text: host.fr ? "Appliquer" : "Apply"
                    onClicked: host.workspace.applyMediaPerFileSettings()
                }
            }
        }
    }
}
