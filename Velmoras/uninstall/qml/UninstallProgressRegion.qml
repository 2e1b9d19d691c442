import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit
import Velmoras.Uninstall

// Progress of the running trace scan or removal: spinner, titles, bar and percentage, elapsed
// and remaining times, status line and the Stop button.
Item {
    id: region
    required property UninstallTabState state
    property bool french: false
    function t(fr, en) { return region.french ? fr : en }
    objectName: "uninstallProgressRegion"

    Column {
        anchors.centerIn: parent
        width: parent.width - 44
        spacing: 14
        BusyIndicator { running: region.visible; width: 36; height: 36; anchors.horizontalCenter: parent.horizontalCenter }
        Text {
            width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
            text: region.t("Scan et vérification des fichiers et dossiers à supprimer", "Scanning and verifying files and folders to remove")
            font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.textPrimary
        }
        Text {
            width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
            text: region.t("Cela peut prendre un peu de temps (jusqu'à 5 min).", "This can take some time (up to 5 min).")
            font.pixelSize: 12; color: Theme.textSecondary
        }
        Column {
            width: Math.min(300, parent.width)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Rectangle {
                width: parent.width; height: 5; radius: 2.5
                color: Theme.progressTrack
                Rectangle {
                    objectName: "uninstallProgressBar"
                    width: parent.width * Math.max(0, Math.min(1, region.state.uninstaller ? region.state.uninstaller.uninstallProgress : 0))
                    height: parent.height; radius: 2.5
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Theme.withOpacity(Theme.purple, 0.7) }
                        GradientStop { position: 1; color: Theme.purple }
                    }
                }
            }
            Text {
                objectName: "uninstallPercentText"
                text: region.state.percentText
                font.pixelSize: 11; font.family: "monospace"; color: Theme.textSecondary
            }
        }
        Text {
            objectName: "uninstallElapsedText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: region.t("Temps écoulé", "Elapsed time") + ": " + region.state.elapsedText
            font.pixelSize: 11; font.family: "monospace"; color: Theme.textSecondary
        }
        Text {
            objectName: "uninstallRemainingText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: region.t("Estimation restante", "Remaining estimate") + ": " + region.state.remainingText
            font.pixelSize: 11; font.family: "monospace"; color: Theme.textSecondary
        }
        Text {
            objectName: "uninstallStatusText"
            visible: text.length > 0
            width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
            text: region.state.uninstaller ? region.state.uninstaller.uninstallStatusText : ""
            font.pixelSize: 11; color: Theme.textSecondary
        }
        ProminentButton {
            objectName: "uninstallStopButton"
            anchors.horizontalCenter: parent.horizontalCenter
            small: true; tint: Theme.orange
            iconName: "stop.fill"
            text: region.t("Arrêter le scan/suppression", "Stop scan/removal")
            onClicked: region.state.stop()
        }
    }
}
