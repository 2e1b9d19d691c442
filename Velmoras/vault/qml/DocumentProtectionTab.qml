import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The document vault's tab: the header over the locked screen or the unlocked library, the
// operation overlay above everything, the three sheets, the conflict alert and the dialogs the
// screen asks for. State and decisions live in `screen`.
Item {
    id: tab
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    objectName: "documentProtectionTab"

    Column {
        id: libraryScreen
        objectName: "documentProtectionLibraryScreen"
        anchors.fill: parent
        spacing: 10

        DocumentProtectionHeader {
            id: header
            screen: tab.screen
            x: 16
            width: parent.width - 32
            topPadding: 16
            bottomPadding: 12
        }
        Rectangle { width: parent.width; height: 1; color: Theme.sheetDivider }

        Loader {
            width: parent.width
            height: parent.height - header.height - 21
            sourceComponent: tab.screen && tab.screen.unlocked ? unlockedBody : lockedBody
        }
    }
    Component {
        id: lockedBody
        DocumentProtectionLockedScreen { screen: tab.screen }
    }
    Component {
        id: unlockedBody
        DocumentProtectionUnlockedLibrary { screen: tab.screen }
    }

    DocumentProtectionOperationOverlay {
        anchors.fill: parent
        screen: tab.screen
        z: 10000
    }

    DocumentProtectionHistorySheet { screen: tab.screen }
    DocumentProtectionSetupWizard { screen: tab.screen }
    DocumentProtectionRecoveryKeySheet { screen: tab.screen }
    DocumentProtectionConflictAlert { screen: tab.screen }
    // While one of the tab's dialogs is shown, the tab under it takes no click; the window
    // around the tab (the sidebar) still does.
    MouseArea {
        objectName: "documentProtectionDialogShield"
        anchors.fill: parent
        z: 20000
        visible: tabDialog.opened
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: function(wheel) { wheel.accepted = true }
        Rectangle { anchors.fill: parent; color: Theme.withOpacity(Theme.black, 0.3) }
    }
    DocumentProtectionDialog { id: tabDialog; screen: tab.screen }
    DocumentProtectionFileDialogs { screen: tab.screen; anchors.fill: parent }
}
