import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The one-entry context menu of a row or tile: reveal the item in the file manager.
Menu {
    id: menu
    property var screen: null
    property string itemId: ""
    readonly property bool fr: screen ? screen.french : false
    background: Rectangle { implicitWidth: 200; radius: 8; color: Theme.alertBackground; border.width: 1; border.color: Theme.sheetOutline }
    MenuItem {
        objectName: "revealInFinderEntry"
        contentItem: Row {
            spacing: 8
            SymbolIcon { name: "folder"; size: 12; color: Theme.textPrimary; anchors.verticalCenter: parent.verticalCenter }
            Text { text: PlatformWords.macOS ? (menu.fr ? "Révéler dans Finder" : "Reveal in Finder") : (menu.fr ? "Voir dans le gestionnaire de fichiers" : "Reveal in file manager"); font.pixelSize: 12; color: Theme.textPrimary }
        }
        background: Rectangle { color: parent.highlighted ? Theme.withOpacity(Theme.white, 0.08) : "transparent"; radius: 4 }
        onTriggered: menu.screen.revealItem(menu.itemId)
    }
}
