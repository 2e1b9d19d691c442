import QtQuick
import QtQuick.Controls.Basic

// A system-style alert: title, message and two buttons (cancel first). Closing it in any way
// runs `cancelled` unless `accepted` ran.
Popup {
    id: alert
    property string title: ""
    property string message: ""
    property string cancelText: "Cancel"
    property string acceptText: "OK"
    property bool destructive: false
    signal accepted()
    signal cancelled()
    property bool _answered: false

    modal: true
    dim: true
    x: Math.round(((parent ? parent.width : 0) - width) / 2)
    y: Math.round(((parent ? parent.height : 0) - height) / 2)
    width: 320
    padding: 20
    closePolicy: Popup.CloseOnEscape
    // The alert takes the keyboard focus when shown: Esc is its cancel, Return its default
    // (accept) button.
    focus: true
    onAboutToShow: _answered = false
    onOpened: acceptButton.forceActiveFocus()
    onClosed: if (!_answered) { _answered = true; cancelled() }

    background: Rectangle {
        radius: Theme.alertRadius
        color: Theme.alertBackground
        border.width: 1
        border.color: Theme.alertOutline
    }
    contentItem: Column {
        width: alert.availableWidth
        spacing: 14
        Text {
            objectName: "alertTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: alert.title
            font.pixelSize: 14; font.bold: true
            color: Theme.textPrimary
        }
        Text {
            objectName: "alertMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: alert.message
            font.pixelSize: 12
            color: Theme.alertMessage
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            ProminentButton {
                objectName: "alertCancel"
                bordered: true
                tint: Theme.secondaryButtonTint
                text: alert.cancelText
                onClicked: { alert._answered = true; alert.close(); alert.cancelled() }
            }
            ProminentButton {
                id: acceptButton
                objectName: "alertAccept"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                destructive: alert.destructive
                text: alert.acceptText
                onClicked: { alert._answered = true; alert.close(); alert.accepted() }
            }
        }
    }
}
