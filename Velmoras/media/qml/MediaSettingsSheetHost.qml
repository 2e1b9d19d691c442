import QtQuick
import QtQuick.Layouts
import Velmoras.Ui

// The media settings sheet, shown while the workspace's flag is set; closing it clears the flag.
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
            Text {
                objectName: "mediaSettingsTitle"
                Layout.margins: 20
                text: host.fr ? "Réglages médias" : "Media settings"
                color: Theme.textPrimary; font.pixelSize: 16; font.bold: true
            }
            Item { Layout.fillHeight: true; implicitWidth: 1 }
            GlassButton {
                objectName: "mediaSettingsClose"
                Layout.alignment: Qt.AlignRight
                Layout.margins: 16
                text: host.fr ? "Fermer" : "Close"
                onClicked: host.workspace.mediaShowAdvancedSettings = false
            }
        }
    }
}
