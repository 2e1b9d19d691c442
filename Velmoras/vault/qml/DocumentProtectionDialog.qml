import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The dialog the vault screen asks for: a password, the backup key (with the web-pack import
// and recovery page buttons), a confirmation or a notice. The typed text goes to the screen with
// the answer and the field is emptied; every request opens a fresh, empty field. One dialog is
// shown at a time: a newer request takes the place of the one shown (the field emptied again),
// and an answer the screen did not take leaves the dialog it still shows open. The dialog holds
// only the keyboard: the window around it (the sidebar above all) still answers; its host keeps
// the clicks from what the dialog stands for.
Popup {
    id: dialog
    property var screen: null
    // Off: another instance draws the requests (the vault tab's own, while it is shown).
    property bool active: true
    readonly property string kind: screen && active ? screen.dialogKind : ""
    // Changes with every request and every answer.
    readonly property int shownGeneration: screen && active ? screen.dialogGeneration : -1
    readonly property var buttons: screen ? screen.dialogButtons : []
    readonly property bool hasField: kind === "password" || kind === "backupKey"
    // The request on screen (-1: none).
    property int generation: -1
    objectName: "documentProtectionDialog"
    modal: false
    dim: false
    x: Math.round(((parent ? parent.width : 0) - width) / 2)
    y: Math.round(((parent ? parent.height : 0) - height) / 2)
    width: kind === "backupKey" ? 440 : 380
    padding: 20
    closePolicy: Popup.CloseOnEscape
    focus: true

    function focusField() {
        Qt.callLater(function() {
            if (!dialog.opened) return
            if (dialog.hasField) field.forceActiveFocus(); else dialog.contentItem.forceActiveFocus()
        })
    }
    // Follows the screen's request: shown (a new one with an empty field) or gone.
    function sync() {
        if (kind.length === 0) {
            generation = -1
            close()
            return
        }
        if (generation !== screen.dialogGeneration) {
            field.text = ""
            generation = screen.dialogGeneration
            if (opened) focusField()
        }
        open()
    }
    function answer(index) {
        const typed = field.text
        field.text = ""
        const gen = generation
        generation = -1
        if (screen) screen.answerDialog(gen, index, typed)
        sync()
    }
    onShownGenerationChanged: sync()
    Component.onCompleted: sync()
    // Going with its host (the tab left) answers nothing: the screen decides what becomes of it.
    Component.onDestruction: generation = -1
    onOpened: focusField()
    // Esc is the last button (Cancel), once.
    onClosed: if (generation >= 0) answer(buttons.length - 1)

    background: Rectangle {
        radius: Theme.alertRadius
        color: Theme.alertBackground
        border.width: 1
        border.color: Theme.alertOutline
    }
    contentItem: Column {
        spacing: 14
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: dialog.screen && dialog.screen.dialogWarning
            name: "exclamationmark.triangle.fill"
            size: 22
            color: Theme.orange
        }
        Text {
            objectName: "dialogTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: dialog.screen ? dialog.screen.dialogTitle : ""
            font.pixelSize: 14; font.bold: true
            color: Theme.textPrimary
        }
        Text {
            objectName: "dialogMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: dialog.screen ? dialog.screen.dialogMessage : ""
            font.pixelSize: 12
            color: Theme.alertMessage
        }
        TextField {
            id: field
            objectName: "dialogField"
            visible: dialog.hasField
            width: parent.width
            height: 28
            font.pixelSize: 12
            font.family: dialog.kind === "backupKey" ? "monospace" : font.family
            echoMode: dialog.kind === "password" ? TextInput.Password : TextInput.Normal
            color: Theme.textPrimary
            placeholderTextColor: Theme.textTertiary
            placeholderText: dialog.screen ? dialog.screen.dialogPlaceholder : ""
            background: Rectangle { radius: 6; color: Theme.withOpacity(Theme.white, 0.06); border.width: 1; border.color: Theme.sheetOutline }
            onAccepted: dialog.answer(0)
        }
        Flow {
            width: parent.width
            spacing: 8
            layoutDirection: Qt.RightToLeft
            Repeater {
                model: dialog.buttons
                delegate: ProminentButton {
                    required property int index
                    required property string modelData
                    objectName: "dialogButton" + index
                    readonly property bool last: index === dialog.buttons.length - 1 && dialog.buttons.length > 1
                    bordered: index > 0
                    tint: index === 0 ? Theme.orange : Theme.secondaryButtonTint
                    destructive: index === 0 && dialog.kind === "confirm" && dialog.screen && dialog.screen.dialogWarning
                    text: modelData
                    onClicked: dialog.answer(index)
                }
            }
        }
    }
}
