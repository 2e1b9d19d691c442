import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The Security menu: passwords, recovery, backups and reset; never disabled. There is no
// biometric sensor support on this desktop, so no Touch ID entry is offered.
Menu {
    id: menu
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    objectName: "documentProtectionSecurityMenu"

    background: Rectangle {
        implicitWidth: 260
        radius: 8
        color: Theme.alertBackground
        border.width: 1
        border.color: Theme.sheetOutline
    }
    delegate: MenuItem {
        id: entry
        objectName: entry.action ? entry.action.objectName : ""
        contentItem: Row {
            spacing: 8
            SymbolIcon {
                name: entry.action ? entry.action.icon.name : ""
                size: 12
                color: entry.action && entry.action.destructive ? Theme.red : Theme.textPrimary
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: entry.text
                font.pixelSize: 12
                color: entry.action && entry.action.destructive ? Theme.red : Theme.textPrimary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        background: Rectangle { color: entry.highlighted ? Theme.withOpacity(Theme.white, 0.08) : "transparent"; radius: 4 }
    }

    component VaultAction: Action { property bool destructive: false }

    VaultAction {
        objectName: "changePasswordEntry"
        icon.name: "key.fill"
        text: menu.fr ? "Changer mot de passe" : "Change password"
        onTriggered: menu.screen.changePassword()
    }
    VaultAction {
        objectName: "recoverAccessEntry"
        icon.name: "lock.shield"
        text: menu.fr ? "Récupérer l'accès" : "Recover access"
        onTriggered: menu.screen.recoverAccess()
    }
    MenuSeparator {}
    VaultAction {
        objectName: "resyncEntry"
        icon.name: "arrow.triangle.2.circlepath"
        text: menu.fr ? "Resynchroniser secours web" : "Resync web recovery"
        onTriggered: menu.screen.resyncWebRecovery()
    }
    VaultAction {
        objectName: "importWebPackEntry"
        icon.name: "square.and.arrow.down.on.square"
        text: menu.fr ? "Importer pack web" : "Import web pack"
        onTriggered: menu.screen.importVaultBackup()
    }
    VaultAction {
        objectName: "exportBackupEntry"
        icon.name: "square.and.arrow.up"
        text: menu.fr ? "Exporter sauvegarde coffre" : "Export vault backup"
        onTriggered: menu.screen.exportVaultBackup()
    }
    VaultAction {
        objectName: "importBackupEntry"
        icon.name: "square.and.arrow.down"
        text: menu.fr ? "Importer sauvegarde coffre" : "Import vault backup"
        onTriggered: menu.screen.importVaultBackup()
    }
    MenuSeparator {}
    VaultAction {
        objectName: "resetEntry"
        destructive: true
        icon.name: "arrow.counterclockwise.circle"
        text: menu.fr ? "Réinitialiser protection" : "Reset protection"
        onTriggered: menu.screen.resetProtection()
    }
}
