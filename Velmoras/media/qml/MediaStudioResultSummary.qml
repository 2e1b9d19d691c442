import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The end of a studio run when the host gives no result card: how it ended, the folder the
// files went to, and the way back to the tool's editor (the results themselves stay).
ColumnLayout {
    id: summary
    required property var studio
    property bool fr: false
    // The run's outcome line, its "new run" label, and the object names' prefix ("gif", "icon").
    property string statusText: studio.queue.mediaQueueStatusText
    property string newRunLabel: ""
    property string prefix: ""
    readonly property string folder: studio.queue.mediaOutputRoot
    spacing: 12
    Text {
        objectName: summary.prefix + "ResultSummary"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: summary.statusText
        color: Theme.textPrimary
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 8
        ProminentButton {
            objectName: summary.prefix + "ResultReveal"
            visible: summary.folder.length > 0
            bordered: true; small: true
            iconName: "folder.fill"
            tint: Theme.textPrimary
            text: summary.fr ? "Voir dossier" : "Reveal folder"
            onClicked: summary.studio.revealSource(summary.folder)
        }
        ProminentButton {
            objectName: summary.prefix + "ResultNewRun"
            small: true
            iconName: "arrow.counterclockwise"
            tint: Theme.mediaAccent
            text: summary.newRunLabel
            onClicked: summary.studio.queue.mediaShowResults = false
        }
    }
}
