import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The dialog the vault screen asks for: a password, the backup key (with the web-pack import
// and recovery page buttons), a confirmation or a notice. The typed text goes to the screen with
// the answer and the field is emptied; every request opens a fresh, empty field.
Popup {
    id: dialog
    property var screen: null
    // Off: another instance draws the requests (the vault tab's own, while it is shown).
    property bool active: true
    readonly property string kind: screen && active ? screen.dialogKind : ""
    readonly property var buttons: screen ? screen.dialogButtons : []
    readonly property bool hasField: kind === "password" || kind === "backupKey"
    property int generation: -1
    objectName: "documentProtectionDialog"
    modal: true
    dim: true
    x: Math.round(((parent ? parent.width : 0) - width) / 2)
    y: Math.round(((parent ? parent.height : 0) - height) / 2)
    width: kind === "backupKey" ? 440 : 380
    padding: 20
    closePolicy: Popup.CloseOnEscape
    focus: true

    function answer(index) {
        const typed = field.text
        field.text = ""
        const gen = generation
        generation = -1
        if (screen) screen.answerDialog(gen, index, typed)
    }
    onKindChanged: {
        if (kind.length > 0) {
            field.text = ""
            generation = screen.dialogGeneration
            open()
        } else {
            close()
        }
    }
    onOpened: Qt.callLater(function() { if (dialog.hasField) field.forceActiveFocus(); else dialog.contentItem.forceActiveFocus() })
    // Esc or a click outside is the last button (Cancel), once.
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
