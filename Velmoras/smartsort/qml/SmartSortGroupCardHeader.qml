import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The header of a group card: category, folder name and destination (or the rename field),
// rename button, existing-folder badge, requalification menu button, group toggle, selected
// count and size. `row` holds the list row's roles.
Item {
    id: header
    required property var wizard
    required property var row
    required property var menu
    readonly property var review: header.wizard.review
    readonly property bool fr: header.wizard.french
    function t(fr, en) { return header.fr ? fr : en }

    implicitHeight: 50

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10
        Item {
            implicitWidth: 24
            implicitHeight: 24
            SymbolIcon { anchors.centerIn: parent; name: header.row.categoryIcon; fallback: "folder.fill"; size: 16; color: header.row.categoryColor }
        }
        Column {
            objectName: "smartSortGroupTitle"
            visible: !header.row.editing
            Layout.fillWidth: true
            spacing: 1
            Text {
                objectName: "groupTitle"
                width: parent.width
                text: header.row.folderName
                color: Theme.textPrimary
                font.pixelSize: 12
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Text {
                objectName: "groupDestination"
                width: parent.width
                text: header.row.destinationText
                color: Theme.withOpacity(Theme.smartSortTeal, 0.7)
                font.family: Theme.monoFamily
                font.pixelSize: 9
                elide: Text.ElideMiddle
            }
        }
        TextField {
            id: renameField
            objectName: "groupRenameField"
            visible: header.row.editing
            Layout.preferredWidth: 200
            padding: 4
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Theme.textPrimary
            text: header.wizard.smartSortEditingGroupName
            onTextEdited: header.wizard.smartSortEditingGroupName = text
            onAccepted: header.review.commitGroupRename(header.row.groupId)
            onVisibleChanged: if (visible) forceActiveFocus()
            background: Rectangle { radius: 5; color: Theme.smartSortFieldFill }
        }
        Item { visible: header.row.editing; Layout.fillWidth: true }
        SmartSortIconButton {
            objectName: "groupRenameButton"
            iconName: header.row.editing ? "checkmark.circle.fill" : "pencil.circle"
            tint: header.row.editing ? Theme.green : Theme.withOpacity(Theme.textSecondary, 0.7)
            onClicked: header.review.toggleGroupRename(header.row.groupId)
        }
        SmartSortCapsuleBadge {
            objectName: "smartSortExistingFolderBadge"
            visible: header.row.existingCount >= 0
            tint: Theme.green
            horizontalInset: 7
            verticalInset: 3
            text: header.row.existingText
        }
        AbstractButton {
            id: requalify
            objectName: "groupRequalifyMenuButton"
            visible: header.row.requalifyCount > 0
            implicitWidth: requalifyLabel.implicitWidth + 16
            implicitHeight: requalifyLabel.implicitHeight + 8
            background: Rectangle { radius: height / 2; color: Theme.green }
            contentItem: Item {
                Row {
                    id: requalifyLabel
                    anchors.centerIn: parent
                    spacing: 4
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.triangle.swap"; size: 10; color: Theme.white }
                    Text {
                        objectName: "requalifyCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: header.row.requalifyCount
                        color: Theme.white
                        font.pixelSize: 10
                        font.weight: Font.Bold
                        font.family: Theme.roundedFamily
                    }
                }
            }
            onClicked: header.menu.openOn(requalify, "group", header.row.groupId, "", "", "")
        }
        SmartSortIconButton {
            objectName: "groupSelectionToggle"
            iconSize: 15
            iconName: header.row.allSelected ? "checkmark.square.fill" : header.row.noneSelected ? "square" : "minus.square.fill"
            tint: header.row.allSelected && !header.row.noneSelected ? Theme.smartSortTeal
                  : header.row.noneSelected ? Theme.textSecondary : Theme.smartSortTeal
            help: header.row.groupToggleHelp
            onClicked: header.review.toggleGroupSelection(header.row.groupId)
        }
        Text {
            objectName: "groupCount"
            text: header.row.countText
            color: Theme.textSecondary
            font.pixelSize: 11
            font.weight: Font.Bold
            font.family: Theme.roundedFamily
        }
        Text {
            objectName: "groupSize"
            text: header.row.groupSizeText
            color: header.row.categoryColor
            font.pixelSize: 11
            font.weight: Font.Bold
            font.family: Theme.roundedFamily
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        height: 1
        color: Theme.sheetDivider
    }
}
