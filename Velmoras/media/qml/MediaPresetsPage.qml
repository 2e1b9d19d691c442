import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The presets: a name field with Save (the current settings under that name), then the saved
// presets with Apply and Delete.
Item {
    id: page
    required property var workspace
    readonly property bool fr: workspace.french
    objectName: "mediaPresetsPage"

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 20; anchors.rightMargin: 20; anchors.topMargin: 14; anchors.bottomMargin: 14
        spacing: 12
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
            spacing: 8
            topMargin: 4; bottomMargin: 4
            ScrollBar.vertical: ScrollBar { id: listBar; objectName: "mediaPresetListBar"; policy: ScrollBar.AlwaysOn }
            model: page.workspace.presetRows
            delegate: Item {
                id: preset
                required property string rowId
                required property string name
                required property string date
                // The rows stop short of the scroll bar, which is always shown.
                width: list.width - listBar.width - 4
                height: 48
                DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10; anchors.rightMargin: 10
                    spacing: 8
                    ColumnLayout {
                        spacing: 3
                        Layout.fillWidth: true
                        // Filling the width keeps Apply and the bin at the trailing end.
                        Text {
                            objectName: "mediaPresetName_" + preset.name
                            Layout.fillWidth: true
                            text: preset.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold
                        }
                        Text { objectName: "mediaPresetDate_" + preset.name; Layout.fillWidth: true; text: preset.date; color: Theme.textSecondary; font.pixelSize: 10 }
                    }
                    GlassButton { objectName: "mediaPresetApply_" + preset.name; text: page.fr ? "Appliquer" : "Apply"; onClicked: page.workspace.applyPreset(preset.rowId) }
                    GlassButton { objectName: "mediaPresetDelete_" + preset.name; iconName: "trash"; iconOnly: true; foreground: Theme.red; onClicked: page.workspace.deletePreset(preset.rowId) }
                }
            }
        }
        // Nothing saved yet: the message centred in the space below the save bar.
        Item {
            visible: list.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            Text {
                objectName: "mediaPresetsEmpty"
                anchors.centerIn: parent
                text: page.fr ? "Aucun préréglage utilisateur enregistré." : "No user preset saved yet."
                color: Theme.textSecondary; font.pixelSize: 12
            }
        }
    }
}
