import QtQuick
import Velmoras.Kit

// The locked vault: unlock (configured) or the mandatory set-up (never set up) with the imports
// of a vault backup or a web pack, with the last error under the subtitle.
Item {
    id: locked
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    readonly property bool configured: screen ? screen.configured : false
    objectName: "documentProtectionLockedScreen"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 520)
        spacing: 14

        SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "lock.shield.fill"; size: 54; color: Theme.orange }
        Text {
            objectName: "lockedTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: locked.fr ? "Module verrouillé" : "Module locked"
            font.pixelSize: 22; font.bold: true
            color: Theme.textPrimary
        }
        Text {
            objectName: "lockedSubtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 460)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: Theme.textSecondary
            text: locked.configured
                  ? (locked.fr ? "Entrez votre mot de passe pour accéder à la bibliothèque chiffrée."
                               : "Enter your password to access the encrypted library.")
                  : (locked.fr ? "Initialisation obligatoire: configurez le mot de passe + secours web avant d'utiliser la protection documents."
                               : "Mandatory setup: configure password + web recovery before using document protection.")
        }
        DocumentProtectionErrorLine {
            objectName: "lockedError"
            anchors.horizontalCenter: parent.horizontalCenter
            maximumWidth: parent.width
            message: locked.screen ? locked.screen.lastError : ""
        }
        Row {
            objectName: "documentProtectionUnlockActions"
            visible: locked.configured
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            ProminentButton {
                objectName: "unlockButton"
                tint: Theme.orange
                iconName: "lock.open.fill"
                text: locked.fr ? "Déverrouiller" : "Unlock"
                onClicked: locked.screen.attemptDocumentProtectionBiometricUnlock()
            }
            ProminentButton {
                objectName: "forgotPasswordButton"
                bordered: true
                tint: Theme.secondaryButtonTint
                iconName: "lock.shield"
                text: locked.fr ? "J'ai oublié le mot de passe" : "I forgot my password"
                onClicked: locked.screen.recoverAccess()
            }
        }
        Text {
            objectName: "touchIDUnavailableNote"
            visible: locked.configured && text.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(locked.width - 40, 470)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: Theme.textSecondary
            text: locked.screen ? locked.screen.biometryNote : ""
        }
        Column {
            objectName: "documentProtectionSetupRequiredActions"
            visible: !locked.configured
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            ProminentButton {
                objectName: "initializeNowButton"
                anchors.horizontalCenter: parent.horizontalCenter
                tint: Theme.orange
                iconName: "wand.and.stars"
                text: locked.fr ? "Initialiser maintenant" : "Initialize now"
                onClicked: locked.screen.openSetupWizard()
            }
            // The two ways back the note names, without setting up a vault first.
            Row {
                objectName: "documentProtectionSetupImportActions"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                ProminentButton {
                    objectName: "importVaultBackupButton"
                    bordered: true
                    tint: Theme.secondaryButtonTint
                    iconName: "square.and.arrow.down"
                    text: locked.fr ? "Importer sauvegarde coffre" : "Import vault backup"
                    enabled: locked.screen ? !locked.screen.busy : false
                    onClicked: locked.screen.importVaultBackup()
                }
                ProminentButton {
                    objectName: "importWebPackButton"
                    bordered: true
                    tint: Theme.secondaryButtonTint
                    iconName: "icloud.fill"
                    text: locked.fr ? "Importer pack web" : "Import web pack"
                    enabled: locked.screen ? !locked.screen.busy : false
                    onClicked: locked.screen.importWebPack()
                }
            }
            Text {
                objectName: "setupRequiredNote"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(locked.width - 40, 470)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: 11
                color: Theme.textSecondary
                text: locked.fr ? "En cas de perte du secret local du mot de passe: importez le pack web puis récupérez l'accès avec la clé de secours."
                                : "If the local encrypted password secret is lost: import the web pack, then recover access with the backup key."
            }
        }
    }
}
