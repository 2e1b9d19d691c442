import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// One file of a group card: the exclusive keep choice, the name with its badges, the path, the
// dates and size, the button that shows the file in the file manager and, for a file the
// removal would leave in place, the "Protected" badge. Marks and texts come from the row.
Item {
    id: row
    required property var tabState
    required property string groupId
    required property var file
    readonly property bool fr: tabState.french

    objectName: "duplicateFileRow"
    implicitHeight: layout.implicitHeight + 6

    RowLayout {
        id: layout
        y: 3
        width: parent.width
        spacing: 8

        AbstractButton {
            id: keep
            objectName: "keepButton"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 18
            implicitHeight: 18
            hoverEnabled: true
            enabled: !row.tabState.removalBusy
            onClicked: row.tabState.setDuplicateKeeper(row.groupId, row.file.path)
            contentItem: SymbolIcon {
                objectName: "keepSymbol"
                name: row.file.kept ? "largecircle.fill.circle" : "circle"
                size: 16
                color: row.file.kept ? Theme.green : Theme.textSecondary
            }
            background: Item {}
            VLToolTip {
                visible: keep.hovered
                text: row.fr ? "Conserver ce fichier (sélection exclusive par groupe)" : "Keep this file (exclusive selection per group)"
            }
        }

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3

            Row {
                spacing: 6
                width: parent.width
                Text {
                    objectName: "fileName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - (newest.visible ? newest.width + 6 : 0) - (keptBadge.visible ? keptBadge.width + 6 : 0))
                    text: row.file.fileName
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 12
                    font.weight: row.file.kept ? Font.DemiBold : Font.Normal
                    color: Theme.textPrimary
                }
                DuplicateBadge {
                    id: newest
                    objectName: "mostRecentBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.file.first
                    text: row.fr ? "Le plus récent" : "Most recent"
                }
                DuplicateBadge {
                    id: keptBadge
                    objectName: "keptBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.file.kept
                    text: row.fr ? "Conservé" : "Kept"
                }
            }
            Text {
                objectName: "filePath"
                width: parent.width
                text: row.file.path
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font.pixelSize: 10
                font.family: Theme.monoFamily
                color: Theme.textSecondary
            }
            Row {
                spacing: 12
                Text {
                    objectName: "modifiedText"
                    text: (row.fr ? "Modifié" : "Modified") + ": " + row.file.modifiedText
                    font.pixelSize: 10
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "createdText"
                    text: (row.fr ? "Créé" : "Created") + ": " + row.file.createdText
                    font.pixelSize: 10
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "sizeText"
                    text: row.file.sizeText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    font.family: Theme.roundedFamily
                    color: Theme.textSecondary
                }
            }
        }

        Item { Layout.minimumWidth: 6; Layout.preferredWidth: 6 }

        Column {
            Layout.alignment: Qt.AlignTop
            spacing: 6
            ProminentButton {
                objectName: "revealButton"
                anchors.right: parent.right
                bordered: true
                small: true
                tint: Theme.secondaryButtonTint
                font.pixelSize: 10
                text: PlatformWords.reveal(row.fr)
                onClicked: row.tabState.revealInFinder(row.file.path)
            }
            DuplicateBadge {
                objectName: "protectedBadge"
                anchors.right: parent.right
                visible: row.file.protectedMark
                tint: Theme.textSecondary
                verticalPadding: 3
                text: row.fr ? "Protégé" : "Protected"
            }
        }
    }
}
