import QtQuick
import Velmoras.Kit

// The vault's header, shown locked and unlocked: badge, title and subtitle, History button.
Row {
    id: header
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    property real topPadding: 0
    property real bottomPadding: 0
    objectName: "documentProtectionHeader"
    spacing: 12
    height: Math.max(badge.height, titles.height) + topPadding + bottomPadding

    Rectangle {
        id: badge
        y: header.topPadding
        width: 44; height: 44
        radius: 12
        color: Theme.withOpacity(Theme.orange, 0.16)
        SymbolIcon { anchors.centerIn: parent; name: "lock.document.fill"; fallback: "lock.fill"; size: 20; color: Theme.orange }
    }
    Column {
        id: titles
        y: header.topPadding + (badge.height - height) / 2
        spacing: 3
        width: header.width - badge.width - historyButton.width - 2 * header.spacing
        Text {
            objectName: "documentProtectionTitle"
            text: header.fr ? "Protection documents" : "Document Protection"
            font.pixelSize: 20; font.bold: true
            color: Theme.textPrimary
        }
        Text {
            objectName: "documentProtectionSubtitle"
            width: parent.width
            elide: Text.ElideRight
            text: PlatformWords.macOS
                  ? (header.fr ? "Bibliothèque chiffrée .vlmrcrypt. Lecture uniquement après déchiffrement via Finder/macOS."
                               : "Encrypted .vlmrcrypt library. Read files only after decryption via Finder/macOS.")
                  : (header.fr ? "Bibliothèque chiffrée .vlmrcrypt. Lecture uniquement après déchiffrement via le gestionnaire de fichiers."
                               : "Encrypted .vlmrcrypt library. Read files only after decryption via the file manager.")
            font.pixelSize: 12
            color: Theme.textSecondary
        }
    }
    ProminentButton {
        id: historyButton
        objectName: "documentProtectionHistoryButton"
        y: header.topPadding + (badge.height - height) / 2
        bordered: true
        tint: Theme.secondaryButtonTint
        iconName: "clock.arrow.circlepath"
        text: header.fr ? "Historique" : "History"
        onClicked: header.screen.documentProtectionShowHistorySheet = true
        VLToolTip {
            visible: historyButton.hovered
            text: header.fr ? "Afficher l'historique des opérations" : "Show operation history"
        }
    }
}
