import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The library's commands and the Security menu; enabled states come from the screen.
Item {
    id: bar
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    objectName: "documentProtectionToolbar"
    // Both groups on one line when they fit, else the right one on a second line.
    readonly property bool oneLine: left.width + right.width + 8 <= width
    height: oneLine ? left.height : left.height + 8 + right.height

    Row {
        id: left
        spacing: 8
        ProminentButton {
            small: true
            objectName: "addFilesButton"
            bordered: true; tint: Theme.secondaryButtonTint
            iconName: "doc.badge.plus"
            text: bar.fr ? "Ajouter fichiers" : "Add files"
            enabled: bar.screen && bar.screen.addEnabled
            onClicked: bar.screen.addFiles()
        }
        ProminentButton {
            small: true
            objectName: "addFolderButton"
            bordered: true; tint: Theme.secondaryButtonTint
            iconName: "folder.badge.plus"
            text: bar.fr ? "Ajouter dossier" : "Add folder"
            enabled: bar.screen && bar.screen.addEnabled
            onClicked: bar.screen.addFolder()
        }
        ProminentButton {
            small: true
            objectName: "encryptButton"
            tint: Theme.orange
            iconName: "lock.fill"
            text: bar.fr ? "Chiffrer" : "Encrypt"
            enabled: bar.screen && bar.screen.encryptEnabled
            onClicked: bar.screen.encrypt()
        }
        ProminentButton {
            small: true
            objectName: "decryptButton"
            tint: Theme.mint
            iconName: "lock.open.fill"
            text: bar.fr ? "Déchiffrer" : "Decrypt"
            enabled: bar.screen && bar.screen.decryptEnabled
            onClicked: bar.screen.decrypt()
        }
    }
    Row {
        id: right
        anchors.right: parent.right
        y: bar.oneLine ? 0 : left.height + 8
        spacing: 8
        ProminentButton {
            small: true
            objectName: "revealButton"
            bordered: true; tint: Theme.secondaryButtonTint
            iconName: "folder"
            text: PlatformWords.macOS ? (bar.fr ? "Révéler Finder" : "Reveal Finder") : (bar.fr ? "Voir dans le gestionnaire de fichiers" : "Reveal in file manager")
            enabled: bar.screen && bar.screen.revealEnabled
            onClicked: bar.screen.revealSelection()
        }
        ProminentButton {
            small: true
            objectName: "removeButton"
            bordered: true; tint: Theme.secondaryButtonTint
            iconName: "minus.circle"
            text: bar.fr ? "Retirer bibliothèque" : "Remove from library"
            enabled: bar.screen && bar.screen.removeEnabled
            onClicked: bar.screen.removeFromLibrary()
        }
        ProminentButton {
            small: true
            id: securityButton
            objectName: "securityMenuButton"
            bordered: true; tint: Theme.secondaryButtonTint
            iconName: "ellipsis.circle"
            text: bar.fr ? "Sécurité" : "Security"
            onClicked: securityMenu.popup(securityButton, 0, securityButton.height + 4)
        }
        ProminentButton {
            small: true
            objectName: "lockButton"
            bordered: true; tint: Theme.secondaryButtonTint
            iconName: "lock.circle"
            text: bar.fr ? "Verrouiller" : "Lock"
            onClicked: bar.screen.lock()
        }
    }
    DocumentProtectionSecurityMenu { id: securityMenu; screen: bar.screen }
}
