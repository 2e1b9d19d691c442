import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The toolbar's update status: the red badge when an update is available (a click starts the
// manual check), else the checking, up-to-date, checks-off (no update feed) or not-checked label
// on a light capsule.
Item {
    id: root
    required property var view
    readonly property var vm: view.vm
    readonly property string state_: vm ? vm.general.updateState : "unknown"

    objectName: "updateStatusItem"
    implicitWidth: state_ === "available" ? badge.implicitWidth : label.width
    implicitHeight: 22

    AbstractButton {
        id: badge
        objectName: "updateAvailableBadge"
        visible: root.state_ === "available"
        anchors.verticalCenter: parent.verticalCenter
        hoverEnabled: true
        leftPadding: 9; rightPadding: 9; topPadding: 4; bottomPadding: 4
        onClicked: root.vm.checkForUpdatesManually()
        VLToolTip {
            objectName: "helpTag"
            visible: badge.hovered
            delay: 0
            text: root.view.french
                ? "Version " + (root.vm ? root.vm.general.updateVersion : "") + " disponible. Cliquer pour ouvrir le programme de mise à jour."
                : "Version " + (root.vm ? root.vm.general.updateVersion : "") + " is available. Click to open the updater."
        }
        background: Rectangle {
            radius: height / 2
            color: Theme.updateAvailableFill
            border.width: 1
            border.color: Theme.updateAvailableStroke
        }
        contentItem: Row {
            spacing: 5
            SymbolIcon { name: "arrow.down.circle.fill"; size: 12; color: Theme.updateAvailableForeground; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: root.view.french ? "Mise à jour dispo" : "Update available"
                font.pixelSize: 11; font.weight: Font.DemiBold
                color: Theme.updateAvailableForeground
            }
        }
    }
    Rectangle {
        id: label
        visible: root.state_ !== "available"
        anchors.verticalCenter: parent.verticalCenter
        width: row.implicitWidth + 18
        height: row.implicitHeight + 8
        radius: height / 2
        color: Theme.updateLabelFill
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 5
            readonly property color tone: root.state_ === "checking" ? Theme.updateCheckingText : Theme.updateIdleText
            BusyIndicator {
                visible: root.state_ === "checking"
                running: visible
                width: 13; height: 13; padding: 0
                anchors.verticalCenter: parent.verticalCenter
            }
            SymbolIcon {
                visible: root.state_ !== "checking"
                name: root.state_ === "upToDate" ? "checkmark.circle"
                    : root.state_ === "notConfigured" ? "xmark.circle" : "questionmark.circle"
                size: 12
                color: row.tone
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "updateLabelText"
                text: root.state_ === "checking" ? (root.view.french ? "Vérification…" : "Checking…")
                    : root.state_ === "upToDate" ? (root.view.french ? "Aucune MAJ" : "No update")
                    : root.state_ === "notConfigured" ? (root.view.french ? "MAJ désactivées" : "Updates off")
                    : (root.view.french ? "Non vérifié" : "Not checked")
                font.pixelSize: 11; font.weight: Font.Medium
                color: row.tone
            }
        }
    }
}
