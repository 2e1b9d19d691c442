import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The first-run sheet that asks for full disk access. It cannot be closed before access is
// granted; its row button opens the system settings and re-checks the access every 2 s.
VLSheet {
    id: sheet
    required property var view
    readonly property var vm: view.vm
    readonly property bool granted: vm ? vm.admin.hasFullDiskAccess : false

    objectName: "setupSheet"
    width: 740
    dismissable: granted
    onClosed: polling.stop()

    function startFullDiskAccessPolling() {
        if (!polling.running) polling.start();
    }
    function continueSetup() {
        polling.stop();
        if (vm) vm.admin.showStartupPrivilegesPrompt = false;
    }

    Timer {
        id: polling
        objectName: "fdaPolling"
        interval: 2000
        repeat: true
        onTriggered: if (sheet.vm) sheet.vm.admin.refreshFullDiskAccessStatus()
    }

    contentItem: Column {
        width: sheet.width
        Item {
            width: parent.width
            height: 230 + 18
            Rectangle {
                x: 18; y: 18
                width: parent.width - 36
                height: 230
                radius: 22
                clip: true
                color: "transparent"
                // Top-leading to bottom-trailing.
                VLGradientRect {
                    anchors.fill: parent
                    radius: 22
                    GradientStop { position: 0; color: Theme.setupHeroStart }
                    GradientStop { position: 0.5; color: Theme.setupHeroMiddle }
                    GradientStop { position: 1; color: Theme.setupHeroEnd }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 22
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.setupHeroShadeTop }
                        GradientStop { position: 1; color: Theme.setupHeroShadeBottom }
                    }
                }
                Row {
                    x: 28
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 56
                    spacing: 14
                    SymbolIcon { name: "sparkles.rectangle.stack.fill"; size: 40; color: Theme.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                    Column {
                        width: parent.width - 54
                        spacing: 6
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            objectName: "setupTitle"
                            text: sheet.view.french ? "Configuration Initiale" : "Initial Setup"
                            font.pixelSize: 30; font.bold: true
                            color: Theme.textPrimary
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: sheet.view.french
                                  ? "Velmoras a besoin de l'accès complet au disque afin de pouvoir executer toutes les fonctions disponibles dans l'app et nettoyer certains fichiers système."
                                  : "Velmoras needs grant to Full Disk Access once to execute all available features in the app and clean some system files."
                            font.pixelSize: 13; font.weight: Font.Medium
                            color: Theme.setupHeroDetail
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 16 }
        Rectangle { width: parent.width; height: 1; color: Theme.sheetDivider }
        Item {
            width: parent.width
            height: permission.implicitHeight + 32
            PermissionRow {
                id: permission
                objectName: "fullDiskAccessRow"
                x: 20; y: 16
                width: parent.width - 40
                icon: "externaldrive.fill"
                iconColor: Theme.fullDiskAccessIcon
                title: sheet.view.french ? "Accès complet au disque" : "Full Disk Access"
                description: sheet.view.french
                             ? "Requis pour lire les fichiers système, caches, logs et récupérer des données."
                             : "Required to read system files, caches, logs, and recover data."
                isActive: sheet.granted
                buttonLabel: sheet.granted ? (sheet.view.french ? "Accordé ✓" : "Granted ✓") : (sheet.view.french ? "Ouvrir Réglages" : "Open Settings")
                buttonIcon: sheet.granted ? "checkmark.shield.fill" : "arrow.up.right.square"
                onAction: { if (sheet.vm) sheet.vm.admin.openFullDiskAccessSettings(); sheet.startFullDiskAccessPolling(); }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.sheetDivider }
        Item {
            width: parent.width
            height: 60
            Row {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6; height: 6; radius: 3
                    color: sheet.granted ? Theme.permissionGranted : Theme.withOpacity(Theme.textSecondary, 0.25)
                    Behavior on color { ColorAnimation { duration: 300 } }
                }
                Text {
                    objectName: "setupStatus"
                    text: sheet.granted ? (sheet.view.french ? "Accès complet au disque accordé ✓" : "Full Disk Access granted ✓")
                                        : (sheet.view.french ? "Accès complet au disque requis" : "Full Disk Access required")
                    font.pixelSize: 11
                    color: Theme.textSecondary
                }
            }
            ProminentButton {
                objectName: "setupContinue"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                enabled: sheet.granted
                text: sheet.view.french ? "Continuer" : "Continue"
                onClicked: sheet.continueSetup()
            }
        }
    }
}
