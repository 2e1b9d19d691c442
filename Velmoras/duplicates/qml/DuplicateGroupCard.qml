import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// One group of identical files: the header (hash, count, reclaimable size) and one row per
// file, a divider between rows.
Item {
    id: card
    required property var tabState
    required property string groupId
    required property string hashLabel
    required property string countLabel
    required property string reclaimableText
    required property var files
    readonly property bool fr: tabState.french

    objectName: "duplicateGroupCard"
    implicitHeight: content.implicitHeight + 24

    DarkCardBackgroundDuplicates {
        anchors.fill: parent
        cornerRadius: 10
    }

    Column {
        id: content
        x: 12; y: 12
        width: parent.width - 24
        spacing: 8

        RowLayout {
            width: parent.width
            spacing: 10
            Text {
                text: card.fr ? "Groupe" : "Group"
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Theme.textSecondary
                Layout.alignment: Qt.AlignBaseline
            }
            Text {
                objectName: "groupHash"
                text: card.hashLabel
                font.pixelSize: 12
                font.bold: true
                font.family: Theme.monoFamily
                color: Theme.orange
                Layout.alignment: Qt.AlignBaseline
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "groupCount"
                text: card.countLabel
                font.pixelSize: 12
                font.bold: true
                font.family: Theme.roundedFamily
                color: Theme.textSecondary
                Layout.alignment: Qt.AlignBaseline
            }
            Text {
                objectName: "groupReclaimable"
                text: card.reclaimableText
                font.pixelSize: 12
                font.bold: true
                font.family: Theme.roundedFamily
                color: Theme.orange
                Layout.alignment: Qt.AlignBaseline
            }
        }

        Repeater {
            model: card.files
            Column {
                id: entry
                required property var modelData
                width: content.width
                spacing: 8
                DuplicateFileRow {
                    width: parent.width
                    tabState: card.tabState
                    groupId: card.groupId
                    file: entry.modelData
                }
                Rectangle {
                    objectName: "rowDivider"
                    visible: !entry.modelData.last
                    width: parent.width
                    height: 1
                    color: Theme.duplicatesCardDivider
                }
            }
        }
    }
}
