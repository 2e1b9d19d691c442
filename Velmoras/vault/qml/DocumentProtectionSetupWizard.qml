import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The vault's set-up on one scrolling page: the master password twice, three questions with
// their answers, a summary and the submit button. Only completeness is checked here; the set-up
// itself says what is wrong, shown in the error box.
DocumentProtectionSheet {
    id: wizard
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    readonly property bool busy: screen ? screen.documentProtectionSetupBusy : false
    readonly property bool reveal: screen ? screen.documentProtectionSetupShowPasswords : false
    objectName: "documentProtectionSetupWizard"
    shown: screen ? screen.documentProtectionShowSetupSheet : false
    minimumWidth: 760
    minimumHeight: 620
    dismissable: !busy
    initialFocusItem: passwordField
    onClosed: if (screen) screen.closeSetupWizard()

    component Card: Rectangle {
        default property alias content: cardColumn.data
        width: parent.width
        height: cardColumn.height + 24
        radius: 10
        color: Theme.withOpacity(Theme.white, 0.04)
        Column { id: cardColumn; x: 12; y: 12; width: parent.width - 24; spacing: 8 }
    }
    component CardTitle: Text { font.pixelSize: 13; font.bold: true; color: Theme.textPrimary }
    component Field: TextField {
        width: parent.width
        height: 30
        font.pixelSize: 12
        color: Theme.textPrimary
        placeholderTextColor: Theme.textTertiary
        background: Rectangle { radius: 6; color: Theme.withOpacity(Theme.white, 0.06); border.width: 1; border.color: Theme.sheetOutline }
    }
    component Stage: Row {
        property string number: ""
        property string symbol: ""
        property string label: ""
        spacing: 6
        Rectangle {
            width: badgeText.implicitWidth + 14; height: 20; radius: 10
            color: Theme.withOpacity(Theme.orange, 0.20)
            Text { id: badgeText; anchors.centerIn: parent; text: number; font.pixelSize: 11; font.bold: true; color: Theme.orange }
        }
        SymbolIcon { name: symbol; size: 12; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
        Text { text: label; font.pixelSize: 12; color: Theme.textPrimary; anchors.verticalCenter: parent.verticalCenter }
    }
    component QuestionPicker: Column {
        id: picker
        property int number: 1
        property string questionId: ""
        property string answer: ""
        signal questionPicked(string id)
        signal answerEdited(string text)
        width: parent.width
        spacing: 6
        Row {
            spacing: 8
            Text { text: "Question " + picker.number; font.pixelSize: 12; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
            ComboBox {
                objectName: "questionPicker" + picker.number
                width: 380
                height: 28
                font.pixelSize: 12
                textRole: "label"
                valueRole: "id"
                model: wizard.screen ? wizard.screen.questionChoices : []
                currentIndex: indexOfValue(picker.questionId)
                onActivated: picker.questionPicked(currentValue)
            }
        }
        Field {
            objectName: "answerField" + picker.number
            placeholderText: (wizard.fr ? "Réponse " : "Answer ") + picker.number
            text: picker.answer
            onTextEdited: picker.answerEdited(text)
        }
    }

    contentItem: Column {
        Item {
            width: parent.width
            height: 52
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SymbolIcon { name: "wand.and.stars"; size: 14; color: Theme.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                Text { objectName: "wizardTitle"; text: wizard.fr ? "Assistant Protection documents" : "Document Protection wizard"; font.pixelSize: 14; font.bold: true; color: Theme.textPrimary }
            }
            ProminentButton {
                objectName: "wizardCloseButton"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                bordered: true; tint: Theme.secondaryButtonTint
                iconName: "xmark"
                text: wizard.fr ? "Fermer" : "Close"
                enabled: !wizard.busy
                onClicked: wizard.screen.closeSetupWizard()
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.sheetDivider }
        ScrollView {
            id: scroller
            width: parent.width
            height: wizard.availableHeight - 52 - 52 - 2
            contentWidth: availableWidth
            clip: true
            Column {
                x: 16
                y: 14
                width: scroller.availableWidth - 32
                spacing: 14
                Row {
                    spacing: 18
                    Stage { number: "1"; symbol: "checklist"; label: wizard.fr ? "Mot de passe" : "Password" }
                    Stage { number: "2"; symbol: "person.text.rectangle"; label: wizard.fr ? "Questions de sécurité" : "Security questions" }
                    Stage { number: "3"; symbol: "icloud.and.arrow.up"; label: wizard.fr ? "Enregistrement web" : "Web registration" }
                }
                Card {
                    CardTitle { text: wizard.fr ? "Mot de passe principal" : "Master password" }
                    Field {
                        id: passwordField
                        objectName: "setupPasswordField"
                        echoMode: wizard.reveal ? TextInput.Normal : TextInput.Password
                        placeholderText: wizard.fr ? "Mot de passe (min 8 caractères)" : "Password (min 8 characters)"
                        text: wizard.screen ? wizard.screen.documentProtectionSetupPassword : ""
                        onTextEdited: wizard.screen.documentProtectionSetupPassword = text
                    }
                    Field {
                        objectName: "setupConfirmField"
                        echoMode: wizard.reveal ? TextInput.Normal : TextInput.Password
                        placeholderText: wizard.fr ? "Confirmer le mot de passe" : "Confirm password"
                        text: wizard.screen ? wizard.screen.documentProtectionSetupConfirm : ""
                        onTextEdited: wizard.screen.documentProtectionSetupConfirm = text
                    }
                    Row {
                        spacing: 8
                        ReminderSwitch {
                            objectName: "showPasswordsSwitch"
                            on: wizard.reveal
                            onToggledTo: function(wanted) { wizard.screen.documentProtectionSetupShowPasswords = wanted }
                        }
                        Text { text: wizard.fr ? "Afficher le mot de passe" : "Show password"; font.pixelSize: 12; color: Theme.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
                Card {
                    CardTitle { text: wizard.fr ? "Questions / réponses" : "Questions / answers" }
                    QuestionPicker {
                        number: 1
                        questionId: wizard.screen ? wizard.screen.documentProtectionSetupQuestion1ID : ""
                        answer: wizard.screen ? wizard.screen.documentProtectionSetupAnswer1 : ""
                        onQuestionPicked: function(id) { wizard.screen.documentProtectionSetupQuestion1ID = id }
                        onAnswerEdited: function(text) { wizard.screen.documentProtectionSetupAnswer1 = text }
                    }
                    QuestionPicker {
                        number: 2
                        questionId: wizard.screen ? wizard.screen.documentProtectionSetupQuestion2ID : ""
                        answer: wizard.screen ? wizard.screen.documentProtectionSetupAnswer2 : ""
                        onQuestionPicked: function(id) { wizard.screen.documentProtectionSetupQuestion2ID = id }
                        onAnswerEdited: function(text) { wizard.screen.documentProtectionSetupAnswer2 = text }
                    }
                    QuestionPicker {
                        number: 3
                        questionId: wizard.screen ? wizard.screen.documentProtectionSetupQuestion3ID : ""
                        answer: wizard.screen ? wizard.screen.documentProtectionSetupAnswer3 : ""
                        onQuestionPicked: function(id) { wizard.screen.documentProtectionSetupQuestion3ID = id }
                        onAnswerEdited: function(text) { wizard.screen.documentProtectionSetupAnswer3 = text }
                    }
                }
                Card {
                    CardTitle { text: wizard.fr ? "Confirmation sécurité" : "Security confirmation" }
                    Text {
                        objectName: "webRecoveryNote"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        font.pixelSize: 12
                        color: Theme.textSecondary
                        text: wizard.screen ? wizard.screen.webRecoveryNote : ""
                    }
                    Text {
                        objectName: "selectedQuestionsText"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        font.pixelSize: 12
                        color: Theme.textSecondary
                        text: wizard.screen ? wizard.screen.selectedQuestionsText : ""
                    }
                }
                Rectangle {
                    objectName: "setupErrorBox"
                    visible: wizard.screen && wizard.screen.documentProtectionSetupError.length > 0
                    width: parent.width
                    height: visible ? setupError.implicitHeight + 16 : 0
                    radius: 8
                    color: Theme.withOpacity(Theme.red, 0.10)
                    Text {
                        id: setupError
                        objectName: "setupErrorText"
                        x: 10; y: 8
                        width: parent.width - 20
                        wrapMode: Text.WordWrap
                        text: wizard.screen ? wizard.screen.documentProtectionSetupError : ""
                        font.pixelSize: 12
                        color: Theme.red
                    }
                }
                Item { width: 1; height: 8 }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.sheetDivider }
        Item {
            width: parent.width
            height: 52
            ProminentButton {
                objectName: "wizardCancelButton"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                bordered: true; tint: Theme.secondaryButtonTint
                iconName: "xmark"
                text: wizard.fr ? "Annuler" : "Cancel"
                enabled: !wizard.busy
                onClicked: wizard.screen.closeSetupWizard()
            }
            ProminentButton {
                objectName: "wizardSubmitButton"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                tint: Theme.orange
                iconName: wizard.busy ? "hourglass" : "checkmark.seal"
                text: wizard.busy ? (wizard.fr ? "Initialisation…" : "Initializing…")
                                  : (wizard.fr ? "Initialiser et enregistrer" : "Initialize and register")
                enabled: !wizard.busy && wizard.screen && wizard.screen.setupFormComplete
                onClicked: wizard.screen.submitDocumentProtectionSetup()
            }
        }
    }
}
