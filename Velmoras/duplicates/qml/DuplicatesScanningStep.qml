import QtQuick
import Velmoras.Kit

// The full-pane view of the duplicates screen while a scan runs: the moving emblem, the bar, the
// status paragraph and the note, centred in the height it is given. A plain view: it only reads
// its fields.
Item {
    id: step
    objectName: "duplicatesScanningStep"
    property real progress: 0
    property string statusText: ""
    property bool french: false
    // A status of blanks is still a status.
    readonly property string shownStatus: statusText.length > 0
                                          ? statusText
                                          : (french ? "Scan des doublons en cours…" : "Duplicate scan in progress…")
    // The shared scanning emblem of the duplicate finder, when the application ships it.
    readonly property Component heroComponent: {
        const component = Qt.createComponent("DuplicatesScanningHeroView.qml")
        return component.status === Component.Ready ? component : null
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 14

        Loader {
            objectName: "duplicatesScanningHero"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(420, step.width)
            height: 190
            sourceComponent: step.heroComponent
        }
        VLGradientLinearProgressStyle {
            objectName: "duplicatesScanningBar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(360, step.width)
            from: 0; to: 1
            value: step.progress
            accent: Theme.duplicatesScanBar
            barHeight: 5
        }
        Text {
            objectName: "duplicatesScanningStatus"
            x: 24
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: step.shownStatus
            font.pixelSize: 12
            color: Theme.textSecondary
        }
        Text {
            objectName: "duplicatesScanningNote"
            x: 24
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: step.french ? "Scan et vérification des fichiers en cours (1 à 5 minutes selon le volume)."
                              : "Scanning and verifying files in progress (1 to 5 minutes depending on volume)."
            font.pixelSize: 11
            color: Theme.textTertiary
        }
    }
}
