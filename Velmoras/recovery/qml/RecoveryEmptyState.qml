import QtQuick
import Velmoras.Kit

// Nothing to list: the tray, the sentence and the latest status.
Column {
    id: empty
    required property var tabState
    objectName: "recoveryEmptyState"
    spacing: 10
    SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "tray"; size: 34; color: Theme.textSecondary }
    Text {
        objectName: "emptyTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        text: empty.tabState.french ? "Aucun fichier récupéré à afficher" : "No recovered file to display"
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.textSecondary
    }
    Text {
        objectName: "emptyStatus"
        visible: text.length > 0
        width: Math.min(520, empty.width)
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: empty.tabState.statusText
        font.pixelSize: 11
        color: Theme.textTertiary
    }
}
