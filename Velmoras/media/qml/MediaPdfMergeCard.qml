import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The outcome of the last PDF merge: title, "N PDF • mm:ss", sizes, the output path, the error,
// and the reveal and new-merge buttons.
Item {
    id: card
    required property var workspace
    readonly property bool fr: workspace.french
    objectName: "pdfMergeCard"

    DarkCardBackground { anchors.fill: parent; anchors.margins: 14; cornerRadius: 12 }
    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 60, 620)
        spacing: 10
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: card.workspace.mergeSucceeded ? "checkmark.circle.fill" : "xmark.octagon.fill"
            size: 52; color: card.workspace.mergeSucceeded ? Theme.green : Theme.red
        }
        Text { objectName: "pdfMergeTitle"; Layout.alignment: Qt.AlignHCenter; text: card.workspace.mergeCardTitle; color: Theme.textPrimary; font.pixelSize: 16; font.bold: true }
        Text { objectName: "pdfMergeInfo"; Layout.alignment: Qt.AlignHCenter; text: card.workspace.mergeCardInfo; color: Theme.textSecondary; font.pixelSize: 12 }
        Text { objectName: "pdfMergeSizes"; Layout.alignment: Qt.AlignHCenter; text: card.workspace.mergeCardSizes; color: Theme.textPrimary; font.pixelSize: 12 }
        Text { objectName: "pdfMergePath"; Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: card.workspace.mergeCardPath; color: Theme.textTertiary; font.pixelSize: 11; elide: Text.ElideMiddle }
        Text { objectName: "pdfMergeError"; visible: text.length > 0; Layout.fillWidth: true; wrapMode: Text.Wrap; horizontalAlignment: Text.AlignHCenter; text: card.workspace.mergeCardError; color: Theme.red; font.pixelSize: 11 }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            GlassButton {
                objectName: "pdfRevealMerged"
                visible: card.workspace.mergeSucceeded
                iconName: "folder.fill"
                text: card.fr ? "Voir le PDF fusionné" : "Reveal merged PDF"
                onClicked: card.workspace.revealMergedPDF()
            }
            ProminentButton {
                objectName: "pdfNewMerge"
                tint: Theme.mediaAccent
                text: card.fr ? "Nouvelle fusion" : "New merge"
                onClicked: card.workspace.newMerge()
            }
        }
    }
}
