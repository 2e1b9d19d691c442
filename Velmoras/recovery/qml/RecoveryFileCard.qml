import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// One found file: its tick, name, path, date and size, and the reveal button.
Item {
    id: card
    required property var tabState
    required property string name
    required property string path
    required property string detail
    required property string size
    required property bool selected
    readonly property bool fr: tabState.french
    objectName: "recoveryFileCard"
    implicitHeight: row.implicitHeight + 16

    DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }
    RowLayout {
        id: row
        x: 10; y: 8
        width: parent.width - 20
        spacing: 10
        RecoveryFileTick {
            Layout.alignment: Qt.AlignTop
            ticked: card.selected
            onClicked: card.tabState.toggleFile(card.path)
        }
        Column {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "fileName"
                width: parent.width
                elide: Text.ElideRight
                text: card.name
                font.pixelSize: 12
                font.weight: card.selected ? Font.DemiBold : Font.Normal
                color: Theme.textPrimary
            }
            Text {
                objectName: "filePath"
                width: parent.width
                elide: Text.ElideMiddle
                text: card.path
                font.pixelSize: 10
                font.family: "monospace"
                color: Theme.textSecondary
            }
            Row {
                spacing: 10
                Text { objectName: "fileDate"; text: card.detail; font.pixelSize: 10; color: Theme.textSecondary }
                Text { objectName: "fileSize"; text: card.size; font.pixelSize: 10; font.weight: Font.DemiBold; color: Theme.textSecondary }
            }
        }
        ProminentButton {
            objectName: "revealButton"
            Layout.alignment: Qt.AlignTop
            bordered: true
            small: true
            tint: Theme.secondaryButtonTint
            text: PlatformWords.reveal(card.fr)
            onClicked: card.tabState.revealInFinder(card.path)
        }
    }
}
