import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The typed confirmation before a sensitive command: shown while the catalogue model waits for
// an answer; Continue (the default button, also on Return) hands the field's text back, any
// other way of closing it answers Cancel.
Popup {
    id: alert
    objectName: "securityConfirmationAlert"
    property var catalog: null
    readonly property bool wanted: catalog ? catalog.securityAlertVisible : false
    property bool _answered: false

    function answer(continuePressed) {
        if (_answered) return
        _answered = true
        const typed = phraseField.text
        close()
        if (catalog) catalog.answerSecurityConfirmation(continuePressed, typed)
    }

    onWantedChanged: wanted ? open() : close()
    modal: true
    dim: true
    x: Math.round(((parent ? parent.width : 0) - width) / 2)
    y: Math.round(((parent ? parent.height : 0) - height) / 2)
    width: 380
    padding: 20
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: { _answered = false; phraseField.text = "" }
    onOpened: phraseField.forceActiveFocus()
    onClosed: answer(false)

    background: Rectangle {
        radius: Theme.alertRadius
        color: Theme.alertBackground
        border.width: 1
        border.color: Theme.alertOutline
    }
    contentItem: Column {
        width: alert.availableWidth
        spacing: 12
        Text {
            objectName: "securityAlertMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: alert.catalog ? alert.catalog.securityAlertMessage : ""
            font.pixelSize: 14; font.bold: true
            color: Theme.textPrimary
        }
        Text {
            objectName: "securityAlertInformativeText"
            width: parent.width
            wrapMode: Text.Wrap
            text: alert.catalog ? alert.catalog.securityAlertInformativeText : ""
            font.pixelSize: 12
            color: Theme.alertMessage
        }
        TextField {
            id: phraseField
            objectName: "securityAlertPhraseField"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 330
            height: 24
            padding: 4
            font.pixelSize: 12
            placeholderText: alert.catalog ? alert.catalog.securityAlertPhrase : ""
            onAccepted: alert.answer(true)
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            ProminentButton {
                objectName: "securityAlertCancel"
                bordered: true
                tint: Theme.secondaryButtonTint
                text: alert.catalog ? alert.catalog.securityAlertCancelText : ""
                onClicked: alert.answer(false)
            }
            ProminentButton {
                objectName: "securityAlertContinue"
                text: alert.catalog ? alert.catalog.securityAlertContinueText : ""
                onClicked: alert.answer(true)
            }
        }
    }
}
