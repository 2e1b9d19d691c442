import QtQuick
import QtQuick.Controls.Basic

// The terms of use offered at first launch: accepting stores the acceptance, declining quits.
VLSheet {
    id: sheet
    required property var view

    objectName: "termsSheet"
    width: 540
    height: 560
    dismissable: false

    contentItem: Item {
        Column {
            x: 28; y: 28
            width: parent.width - 56
            spacing: 16
            SymbolIcon { name: "checkmark.shield.fill"; size: 40; color: Theme.accent }
            Text {
                objectName: "termsTitle"
                text: sheet.view.french ? "Bienvenue dans Velmoras" : "Welcome to Velmoras"
                font.pixelSize: 24; font.bold: true
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: sheet.view.french
                      ? "Velmoras entretient et optimise votre système. Certaines actions modifient des réglages, suppriment des fichiers ou s'exécutent avec les droits administrateur."
                      : "Velmoras maintains and optimizes your system. Some actions change settings, remove files or run with administrator rights."
                font.pixelSize: 13
                color: Theme.sheetBodyText
            }
            Rectangle {
                width: parent.width
                height: warning.implicitHeight + 24
                radius: 10
                color: Theme.termsWarningFill
                border.width: 1
                border.color: Theme.termsWarningStroke
                Row {
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 10
                    SymbolIcon { name: "exclamationmark.triangle.fill"; size: 18; color: Theme.orange }
                    Text {
                        id: warning
                        width: parent.width - 28
                        wrapMode: Text.WordWrap
                        text: sheet.view.french
                              ? "Faites une sauvegarde avant toute action avancée ou agressive. Le mode Simulation permet de voir les commandes sans rien exécuter."
                              : "Back up your data before any advanced or aggressive action. Dry Run mode shows the commands without running anything."
                        font.pixelSize: 12
                        color: Theme.sheetBodyText
                    }
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 28
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 28
            spacing: 10
            ProminentButton {
                objectName: "declineTermsButton"
                bordered: true
                tint: Theme.secondaryButtonTint
                text: sheet.view.french ? "Refuser et quitter" : "Decline and quit"
                onClicked: sheet.view.declineTerms()
            }
            ProminentButton {
                objectName: "acceptTermsButton"
                text: sheet.view.french ? "J'accepte les conditions" : "I accept the terms"
                onClicked: sheet.view.acceptTerms()
            }
        }
    }
}
