import QtQuick
import Velmoras.Kit

// Files whose plain target already exists stopped a decryption: show them, or just dismiss.
VLAlert {
    id: alert
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    readonly property bool wanted: screen ? screen.documentProtectionShowConflictAlert : false
    objectName: "documentProtectionConflictAlert"
    width: 420
    onWantedChanged: wanted ? open() : close()
    title: fr ? "Conflit de nom au déchiffrement" : "Name conflict while decrypting"
    message: screen ? screen.conflictMessage : ""
    cancelText: fr ? "Annuler" : "Cancel"
    acceptText: PlatformWords.macOS ? (fr ? "Ouvrir Finder" : "Open Finder")
                                     : (fr ? "Ouvrir le gestionnaire de fichiers" : "Open file manager")
    onAccepted: if (screen) screen.answerConflictAlert(true)
    onCancelled: if (screen && wanted) screen.answerConflictAlert(false)
}
