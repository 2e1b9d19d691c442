import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Ui

// The presets: a name field with Save (the current settings under that name), then the saved
// presets with Apply and Delete.
Item {
    id: page
    required property var workspace
    readonly property bool fr: workspace.french
    objectName: "mediaPresetsPage"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10
        RowLayout {
            spacing: 8
            TextField {
                objectName: "mediaPresetNameField"
                Layout.fillWidth: true
                placeholderText: page.fr ? "Nom du préréglage" : "Preset name"
                text: page.workspace.mediaPresetDraftName
                onTextEdited: page.workspace.mediaPresetDraftName = text
                color: Theme.textPrimary
            }
            ProminentButton {
                objectName: "mediaPresetSave"
                tint: Theme.mediaAccent
                iconName: "square.and.arrow.down"
                text: page.fr ? "Enregistrer" : "Save"
                onClicked: page.workspace.savePreset()
            }
        }
        ListView {
            id: list
            objectName: "mediaPresetList"
            visible: count > 0
            Layout.fillWidth: true
            Layout.fillHeight: visible
            clip: true
            spacing: 6
            model: page.workspace.presetRows
            delegate: Item {
                id: preset
                required property string rowId
                required property string name
                required property string date
                width: list.width
                height: 44
                DarkCardBackground { anchors.fill: parent; cornerRadius: 8 }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12; anchors.rightMargin: 12
                    spacing: 8
                    ColumnLayout {
                        spacing: 1
                        Layout.fillWidth: true
                        Text { objectName: "mediaPresetName_" + preset.name; text: preset.name; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold }
                        Text { text: preset.date; color: Theme.textTertiary; font.pixelSize: 10 }
                    }
                    GlassButton { objectName: "mediaPresetApply_" + preset.name; text: page.fr ? "Appliquer" : "Apply"; onClicked: page.workspace.applyPreset(preset.rowId) }
                    GlassButton { objectName: "mediaPresetDelete_" + preset.name; iconName: "trash"; iconOnly: true; onClicked: page.workspace.deletePreset(preset.rowId) }
                }
            }
        }
        Text {
            objectName: "mediaPresetsEmpty"
            visible: list.count === 0
            Layout.alignment: Qt.AlignHCenter
            text: page.fr ? "Aucun préréglage enregistré" : "No saved presets"
            color: Theme.textSecondary; font.pixelSize: 12
        }
        Item { visible: list.count === 0; Layout.fillHeight: true; implicitWidth: 1 }
    }
}
