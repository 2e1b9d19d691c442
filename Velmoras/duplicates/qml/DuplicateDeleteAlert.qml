import QtQuick
import Velmoras.Kit

// The removal confirmation of the duplicates tab, in the main window's alert chain: the count and
// size as they stood when it opened; "Move to Trash" moves the files once, any other way out
// changes nothing.
VLAlert {
    id: alert
    property var tabState: null
    readonly property bool fr: tabState ? tabState.french : false
    readonly property bool wanted: tabState ? tabState.showDuplicateDeleteConfirm : false

    objectName: "duplicateDeleteAlert"
    onWantedChanged: wanted ? open() : close()
    title: fr ? "Confirmer suppression des doublons" : "Confirm duplicate removal"
    message: tabState ? tabState.alertMessage : ""
    cancelText: fr ? "Annuler" : "Cancel"
    acceptText: fr ? "Placer dans la corbeille" : "Move to Trash"
    destructive: true
    onCancelled: if (tabState) tabState.cancelDuplicateDelete()
    onAccepted: if (tabState) tabState.confirmDuplicateDelete()
}
