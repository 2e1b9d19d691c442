import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The one subfolder editor of the results list, shown under the destination button of the file
// being edited while the wizard names that file. Every way out ends the editing; only Save and
// Auto change the file.
Popup {
    id: editor
    required property var wizard
    readonly property var review: editor.wizard.review
    readonly property bool fr: editor.wizard.french
    function t(fr, en) { return editor.fr ? fr : en }

    objectName: "smartSortSubfolderEditor"
    width: 320
    padding: 12
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: if (editor.wizard.smartSortSubfolderEditorItemId.length > 0) editor.review.closeSubfolderEditor()
    background: Rectangle {
        radius: Theme.menuRadius
        color: Theme.menuBackground
        border.width: 1
        border.color: Theme.menuOutline
    }

    // Places the editor under `anchor` and shows it.
    function openOn(anchor) {
        parent = anchor
        x = Math.min(0, anchor.width - width)
        y = anchor.height + 4
        open()
        field.forceActiveFocus()
    }

    contentItem: ColumnLayout {
        spacing: 10
        Text {
            objectName: "subfolderEditorTitle"
            text: editor.t("Sous-dossier personnalisé", "Custom subfolder")
            color: Theme.textPrimary
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        TextField {
            id: field
            objectName: "subfolderEditorField"
            Layout.fillWidth: true
            font.pixelSize: 12
            color: Theme.textPrimary
            placeholderText: editor.t("Nom du sous-dossier (ex: Attestations)", "Subfolder name (e.g. Attestations)")
            placeholderTextColor: Theme.textTertiary
            text: editor.wizard.smartSortSubfolderEditorText
            onTextEdited: editor.wizard.smartSortSubfolderEditorText = text
            background: Rectangle { radius: 5; color: Theme.smartSortFieldFill; border.width: 1; border.color: Theme.menuOutline }
        }
        RowLayout {
            Layout.fillWidth: true
            ProminentButton {
                objectName: "subfolderAutoButton"
                bordered: true
                small: true
                tint: Theme.textPrimary
                text: "Auto"
                onClicked: editor.review.resetSubfolderEditorToAuto()
            }
            Item { Layout.fillWidth: true }
            ProminentButton {
                objectName: "subfolderCancelButton"
                bordered: true
                small: true
                tint: Theme.textPrimary
                text: editor.t("Annuler", "Cancel")
                onClicked: editor.review.closeSubfolderEditor()
            }
            ProminentButton {
                objectName: "subfolderSaveButton"
                small: true
                tint: Theme.smartSortTeal
                text: editor.t("Enregistrer", "Save")
                onClicked: editor.review.saveSubfolderEditor()
            }
        }
    }
    Connections {
        target: editor.wizard
        function onSmartSortSubfolderEditorItemIdChanged() {
            if (editor.wizard.smartSortSubfolderEditorItemId.length === 0) editor.close()
        }
    }
}
