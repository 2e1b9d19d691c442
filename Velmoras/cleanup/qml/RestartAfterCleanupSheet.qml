import QtQuick
import Velmoras.Kit

// The restart offered once after a cleaning that included a restart-worthy category.
VLSheet {
    id: sheet
    required property var tabState
    readonly property bool wanted: tabState.cleanup ? tabState.cleanup.showRestartAfterCleanupSheet : false
    readonly property bool fr: tabState.french

    objectName: "restartAfterCleanupSheet"
    onWantedChanged: wanted ? open() : close()
    onClosed: if (wanted) tabState.restartLater()
    width: 520

    contentItem: Column {
        padding: 26
        spacing: 20
        width: 520

        Row {
            spacing: 14
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 54; height: 54; radius: 14
                color: Theme.withOpacity(Theme.orange, 0.16)
                SymbolIcon { anchors.centerIn: parent; name: "power.circle.fill"; size: 26; color: Theme.orange }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text { objectName: "restartTitle"; text: PlatformWords.macOS ? (sheet.fr ? "Redémarrer votre Mac ?" : "Restart your Mac?")
                                                                        : (sheet.fr ? "Redémarrer votre ordinateur ?" : "Restart your computer?"); font.pixelSize: 19; font.bold: true; color: Theme.textPrimary }
                Text {
                    width: 400
                    wrapMode: Text.WordWrap
                    text: sheet.fr ? "Certaines actions de maintenance appliquées seront finalisées après redémarrage."
                                   : "Some maintenance actions are fully applied after a restart."
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
            }
        }
        Rectangle {
            width: 468
            height: advice.implicitHeight + 24
            radius: 10
            color: Theme.withOpacity(Theme.textSecondary, 0.08)
            Column {
                id: advice
                x: 12; y: 12
                width: parent.width - 24
                spacing: 8
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    SymbolIcon { name: "info.circle.fill"; size: 12; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: sheet.fr ? "Recommandé, mais non obligatoire." : "Recommended, but not mandatory."; font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.textSecondary }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: sheet.fr ? "Vous pouvez continuer à utiliser l'app et redémarrer plus tard." : "You can continue using the app and restart later."
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
            }
        }
        Item {
            width: 468
            height: restart.implicitHeight
            Row {
                anchors.right: parent.right
                spacing: 10
                GlassButton { objectName: "restartLaterButton"; text: sheet.fr ? "Plus tard" : "Later"; onClicked: sheet.tabState.restartLater() }
                ProminentButton { id: restart; objectName: "restartNowButton"; tint: Theme.orange; text: sheet.fr ? "Redémarrer" : "Restart"; onClicked: sheet.tabState.restartNow() }
            }
        }
    }
}
