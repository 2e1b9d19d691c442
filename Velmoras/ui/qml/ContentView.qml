import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Ui
import Velmoras.Kit
import Velmoras.Actions
import Velmoras.Cleanup
import Velmoras.Duplicates
import Velmoras.Media
import Velmoras.Monitor
import Velmoras.Recovery
import Velmoras.Settings
import Velmoras.SmartSort
import Velmoras.Troubleshoot
import Velmoras.Uninstall
import Velmoras.Antimalware
import Velmoras.Vault

// The main window's content: sidebar and detail column, the toolbar items, the result toast,
// and the alerts and sheets of the main window. State and decisions live in `view`.
Item {
    id: root
    property ContentViewState view: ContentViewState {}
    readonly property var viewModel: view.vm
    property real sidebarWidth: 322

    objectName: "contentView"

    // Root background, top-leading to bottom-trailing. Painted into an image of its own: as a
    // Shape it was painted again, and the whole window sent to the screen, for any change in it.
    VLGradientRect {
        objectName: "rootBackground"
        anchors.fill: parent
        GradientStop { position: 0; color: Theme.rootBackgroundTop }
        GradientStop { position: 1; color: Theme.rootBackgroundBottom }
    }

    Sidebar {
        id: sidebar
        view: root.view
        width: root.sidebarWidth
        height: parent.height
    }
    // Separator over the sidebar's trailing edge, and the handle that resizes the column
    // between its minimum and maximum widths.
    Rectangle {
        x: sidebar.width - 2
        width: 2
        height: parent.height
        color: Theme.sidebarSeparator
    }
    SidebarMinimumWidthEnforcer {
        objectName: "sidebarMinimumWidthEnforcer"
        minWidth: 298
        sidebarWidth: root.sidebarWidth
        interacting: resizeHandle.pressed
        onCorrectionRequested: function(width) { root.sidebarWidth = width }
    }
    MouseArea {
        id: resizeHandle
        objectName: "sidebarResizeHandle"
        x: sidebar.width - 3
        width: 6
        height: parent.height
        cursorShape: Qt.SplitHCursor
        property real startX: 0
        property real startWidth: 0
        onPressed: function(mouse) { startX = mapToItem(root, mouse.x, 0).x; startWidth = root.sidebarWidth }
        onPositionChanged: function(mouse) {
            const dx = mapToItem(root, mouse.x, 0).x - startX;
            root.sidebarWidth = Math.max(298, Math.min(476, startWidth + dx));
        }
    }

    Item {
        id: detail
        objectName: "detailPane"
        anchors.left: sidebar.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        clip: true

        Loader {
            id: page
            objectName: "detailPage"
            anchors.fill: parent
            anchors.topMargin: toolbar.height
            property string tab: root.view.activeTab
            // Each tool's screen; tools without one yet show their placeholder page.
            sourceComponent: {
                switch (page.tab) {
                case "scan": return smartCleaningPage
                case "diagnostics": return diagnosticsPage
                case "actions": return actionsPage
                case "uninstall": return uninstallPage
                case "catalog": return catalogPage
                case "logs": return logsPage
                case "duplicates": return duplicatesPage
                case "smartSort": return smartSortPage
                case "recovery": return recoveryPage
                case "antimalware": return antimalwarePage
                case "system": return systemInfoPage
                case "ramManager": return memoryPage
                case "mediaOptimize": return mediaPage
                case "documentProtection": return documentProtectionPage
                default: return placeholderPage
                }
            }
            Component { id: smartCleaningPage; SmartCleaningTab { view: root.view } }
            Component { id: duplicatesPage; DuplicatesTab { tabState: root.view.duplicatesTab } }
            Component { id: recoveryPage; RecoveryTab { tabState: root.view.recoveryTab } }
            Component { id: smartSortPage; SmartSortWizardRoot { wizard: root.view.smartSortTab } }
            Component { id: actionsPage; ActionsTab { view: root.view } }
            Component { id: catalogPage; CommandCatalogTab { view: root.view } }
            Component { id: logsPage; ExecutionLogTab { view: root.view } }
            Component { id: antimalwarePage; AntimalwareTab { screen: root.view.antimalwareScreen } }
            Component { id: systemInfoPage; SystemInfoTab { screen: root.view.systemInfoScreen } }
            Component { id: memoryPage; MemoryTab { screen: root.view.memoryScreen } }
            Component { id: mediaPage; MediaOptimizationTab { workspace: root.view.mediaWorkspace } }
            Component { id: documentProtectionPage; DocumentProtectionTab { screen: root.view.documentProtectionScreen } }
            Component {
                id: uninstallPage
                UninstallTab {
                    uninstaller: root.viewModel ? root.viewModel.uninstaller : null
                    rollback: root.viewModel ? root.viewModel.rollback : null
                    files: root.viewModel
                    french: root.view.french
                    appRunning: root.viewModel ? root.viewModel.general.isRunning : false
                    storedListWidth: root.view.storedUninstallListWidth
                    onListWidthStored: function(width) { root.view.storedUninstallListWidth = width }
                }
            }
            // The first tab is drawn in the window's first frame; only a tab change slides in.
            property string shownTab: ""
            onTabChanged: {
                if (shownTab !== "" && tab !== shownTab) enter.restart()
                shownTab = tab
            }
            Component.onCompleted: shownTab = tab
            transform: Translate { id: shift }
            ParallelAnimation {
                id: enter
                NumberAnimation { target: page; property: "opacity"; from: 0; to: 1; duration: 220; easing.type: Easing.InOutQuad }
                NumberAnimation { target: shift; property: "x"; from: 24; to: 0; duration: 220; easing.type: Easing.InOutQuad }
            }
        }

        Component { id: placeholderPage; PlaceholderPage { view: root.view; tab: page.tab } }
        Component { id: diagnosticsPage; DiagnosticsTab { view: root.view } }

        // Toolbar: update status and the mode switch.
        Item {
            id: toolbar
            width: parent.width
            height: 52
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                UpdateStatusLabel { view: root.view; anchors.verticalCenter: parent.verticalCenter }
                DryRunSwitch { view: root.view; anchors.verticalCenter: parent.verticalCenter }
            }
        }

        ExecutionBanner {
            french: root.view.french
            visible: (root.viewModel ? root.viewModel.catalog.executionActive : false) && root.view.activeTab !== "actions"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            width: Math.min(parent.width - 40, 520)
            actionTitle: root.viewModel ? root.viewModel.catalog.executionTitle : ""
            currentStep: root.viewModel ? root.viewModel.catalog.executionCurrentStep : 0
            totalSteps: root.viewModel ? root.viewModel.catalog.executionTotalSteps : 0
            currentStepTitle: root.viewModel ? root.viewModel.catalog.executionStepTitle : ""
            startTime: root.viewModel ? root.viewModel.catalog.executionStartTime : new Date()
        }

        // The start-up notice of a settings file that could not be read, until it is closed.
        Rectangle {
            objectName: "settingsDamageNotice"
            visible: root.view.settingsDamageNotice.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: toolbar.height + 8
            width: Math.min(parent.width - 40, 640)
            height: noticeRow.implicitHeight + 20
            radius: 12
            color: Theme.floatingCardFill
            border.width: 1
            border.color: Theme.withOpacity(Theme.orange, 0.4)
            Row {
                id: noticeRow
                x: 14; y: 10
                width: parent.width - 28
                spacing: 10
                SymbolIcon {
                    name: "exclamationmark.triangle.fill"
                    size: 16
                    color: Theme.orange
                }
                Text {
                    objectName: "settingsDamageNoticeText"
                    width: parent.width - 26 - closeNotice.width - 20
                    text: root.view.settingsDamageNotice
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: Theme.floatingCardTitle
                }
                GlassButton {
                    id: closeNotice
                    objectName: "settingsDamageNoticeClose"
                    text: root.view.french ? "Compris" : "Got it"
                    onClicked: root.view.dismissSettingsDamageNotice()
                }
            }
        }

        ResultToast {
            id: toast
            view: root.view
            anchors.horizontalCenter: parent.horizontalCenter
            y: root.view.showResultToast ? toolbar.height + 8 : toolbar.height - 12
            opacity: root.view.showResultToast ? 1 : 0
            visible: opacity > 0 && root.view.activeTab !== "actions"
            scale: root.view.showResultToast ? 1 : 0.95
            title: root.view.toastTitle
            success: root.view.toastSuccess
            duration: root.view.toastDuration
            Behavior on y { SpringAnimation { spring: 3; damping: 0.3; epsilon: 0.25 } }
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InQuad } }
            Behavior on scale { NumberAnimation { duration: 300 } }
        }
    }

    // --- Alerts ---------------------------------------------------------------------------
    SecurityConfirmationAlert {
        catalog: root.viewModel ? root.viewModel.catalog : null
    }
    VLAlert {
        id: adminAlert
        objectName: "adminRequiredAlert"
        readonly property bool wanted: root.view.adminAlertVisible
        onWantedChanged: wanted ? open() : close()
        title: root.view.french ? "Privilèges administrateur requis" : "Administrator privileges required"
        message: root.view.french
                 ? "L'action « " + root.view.pendingActionTitle + " » nécessite les droits administrateur. Activez la session admin avant de continuer."
                 : "The action \"" + root.view.pendingActionTitle + "\" requires administrator privileges. Enable the admin session before continuing."
        cancelText: root.view.french ? "Annuler" : "Cancel"
        acceptText: root.view.french ? "Activer admin" : "Enable admin"
        onCancelled: root.view.cancelAdminAlert()
        onAccepted: root.view.enableAdminFromAlert()
    }
    VLAlert {
        id: advancedAlert
        objectName: "advancedConfirmAlert"
        readonly property bool wanted: root.view.advancedAlertVisible
        onWantedChanged: wanted ? open() : close()
        title: root.view.french ? "Confirmer action avancée" : "Confirm advanced action"
        message: root.view.pendingActionTitle + " " + (root.view.french ? "peut modifier des réglages système." : "may modify system settings.")
        cancelText: root.view.french ? "Annuler" : "Cancel"
        acceptText: root.view.french ? "Exécuter" : "Run"
        onCancelled: root.view.cancelAdvancedConfirm()
        onAccepted: root.view.confirmAdvanced()
    }
    DuplicateDeleteAlert {
        tabState: root.view.duplicatesTab
    }
    VLAlert {
        id: externalAlert
        objectName: "externalProtectionAlert"
        readonly property bool wanted: root.view.router.showExternalProtectionConfirm
        readonly property bool encrypting: root.view.router.externalProtectionAction === "encrypt"
        readonly property int count: root.view.router.externalProtectionPaths.length
        onWantedChanged: wanted ? open() : close()
        title: encrypting ? (root.view.french ? "Chiffrer les éléments reçus ?" : "Encrypt the received items?")
                          : (root.view.french ? "Déchiffrer les éléments reçus ?" : "Decrypt the received items?")
        message: (root.view.french
                  ? count + " élément(s) transmis par une autre application. Ne continuez que si vous venez de le demander."
                  : count + " item(s) sent by another application. Continue only if you just asked for it.")
                 + "\n" + root.view.router.externalProtectionPaths.slice(0, 3).join("\n") + (count > 3 ? "\n…" : "")
        cancelText: root.view.french ? "Annuler" : "Cancel"
        acceptText: encrypting ? (root.view.french ? "Chiffrer" : "Encrypt") : (root.view.french ? "Déchiffrer" : "Decrypt")
        onCancelled: root.view.router.cancelExternalProtection()
        onAccepted: root.view.router.confirmExternalProtection()
    }

    // --- Sheets -----------------------------------------------------------------------------
    DuplicateGrantSheet {
        tabState: root.view.duplicatesTab
    }
    RecoveryPreflightSheet {
        tabState: root.view.recoveryTab
    }
    AggressiveConfirmSheet {
        view: root.view
        readonly property bool wanted: root.view.showAggressiveConfirm && root.view.hasPendingAction
        onWantedChanged: wanted ? open() : close()
    }
    ActionResultDetailSheet {
        view: root.view
        readonly property bool wanted: root.view.resultDetail.open
        onWantedChanged: wanted ? open() : close()
    }
    // The uninstall and rollback confirmations are the Uninstall tab's own sheets.
    RAMOptimizationConfirmSheet {
        view: root.view
        readonly property bool wanted: root.viewModel ? root.viewModel.memory.showRAMAggressiveConfirm : false
        onWantedChanged: wanted ? open() : close()
    }
    ParameterSheet {
        view: root.view
        readonly property bool wanted: root.view.showParamConfig
        onWantedChanged: wanted ? open() : close()
    }
    SetupSheet {
        view: root.view
        readonly property bool wanted: root.viewModel ? root.viewModel.admin.showStartupPrivilegesPrompt : false
        onWantedChanged: wanted ? open() : close()
        Component.onCompleted: if (wanted) open()
    }
    WelcomeTermsSheet {
        view: root.view
        readonly property bool wanted: root.view.showEULA
        onWantedChanged: wanted ? open() : close()
    }
    SettingsSheet {
        view: root.view
        readonly property bool wanted: root.view.showAbout
        onWantedChanged: wanted ? open() : close()
        onClosed: root.view.showAbout = false
    }
    SensorModulesSheet {
        sensors: root.viewModel ? root.viewModel.sensors : null
        settings: root.viewModel ? root.viewModel.settings : null
        french: root.view.french
    }
    ReviewRequestSheet {
        review: root.viewModel ? root.viewModel.settings.review : null
        french: root.view.french
    }

    // A vault request from outside (file manager, URL) asks its password here while another
    // tab is shown; on the vault tab, the tab draws it.
    DocumentProtectionDialog {
        objectName: "documentProtectionOutsideDialog"
        screen: root.view.documentProtectionScreen
        active: root.view.activeTab !== "documentProtection"
    }
}
