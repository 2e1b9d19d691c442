import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit
import "CleaningColors.js" as Colors

// One category card: icon tile, title and caption, selection button, amount, note, relative
// size bar and the details button. Everything comes from `card` (the tab state's card data).
Item {
    id: root
    required property var card
    required property var tabState
    readonly property color tint: card.color
    readonly property color amountColor: Colors.colorFor(Theme, card.amountColor, tint)

    objectName: "scanCategoryCard_" + card.categoryId
    height: 152
    opacity: card.opacity
    scale: card.scale
    Behavior on opacity { NumberAnimation { duration: 240; easing.type: Easing.InOutQuad } }
    Behavior on scale { NumberAnimation { duration: 240; easing.type: Easing.InOutQuad } }

    // Selection glow.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: 15
        color: "transparent"
        border.width: 3
        border.color: root.card.isSelected ? Theme.withOpacity(root.tint, 0.12) : "transparent"
    }
    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 0.8
        border.color: Theme.cleaningCardStroke
    }

    Column {
        x: 8; y: 8
        width: parent.width - 16
        spacing: 6

        Item {
            width: parent.width
            height: 34
            Rectangle {
                id: tile
                width: 34; height: 34; radius: 8
                color: Theme.darkTile
                NativeFileIconView {
                    anchors.centerIn: parent
                    filePath: root.card.iconPath
                    fallbackSymbol: root.card.icon
                    size: 20
                    tint: root.tint
                }
            }
            Column {
                anchors.left: tile.right
                anchors.leftMargin: 10
                anchors.right: selection.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Row {
                    width: parent.width
                    spacing: 5
                    Text {
                        objectName: "cardTitle"
                        width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + 5 : 0))
                        text: root.card.title
                        elide: Text.ElideRight
                        font.pixelSize: 12; font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                    Rectangle {
                        id: badge
                        objectName: "maintenanceBadge"
                        visible: root.card.isMaintenance
                        width: badgeText.implicitWidth + 10; height: badgeText.implicitHeight + 4
                        radius: height / 2
                        color: Theme.withOpacity(root.tint, 0.75)
                        anchors.verticalCenter: parent.verticalCenter
                        Text { id: badgeText; anchors.centerIn: parent; text: "Maintenance"; font.pixelSize: 8; font.bold: true; color: Theme.white }
                    }
                }
                Text {
                    objectName: "cardCaption"
                    width: parent.width
                    elide: Text.ElideRight
                    text: root.card.caption
                    font.pixelSize: 11
                    color: Theme.textSecondary
                }
            }
            Row {
                id: selection
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Text {
                    objectName: "cardSelectionLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.card.selectionLabel
                    font.pixelSize: 9; font.weight: Font.DemiBold
                    color: root.card.selectionLabelHighlighted ? root.tint : Theme.withOpacity(Theme.textSecondary, 0.8)
                }
                AbstractButton {
                    objectName: "cardSelectButton"
                    width: 20; height: 20
                    enabled: !root.card.isCleaning
                    onClicked: root.tabState.toggleCategory(root.card.categoryId)
                    background: Item {}
                    contentItem: Item {
                        CategoryCleaningSpinner {
                            visible: root.card.selectionMark === "spinner"
                            anchors.centerIn: parent
                            color: root.tint
                        }
                        SymbolIcon {
                            visible: root.card.selectionMark !== "spinner"
                            anchors.centerIn: parent
                            size: 18
                            name: root.card.selectionMark === "none" ? "circle" : "checkmark.circle.fill"
                            color: root.card.selectionMark === "zeroed" ? Theme.green
                                 : root.card.selectionMark === "selected" ? root.tint
                                 : Theme.withOpacity(Theme.textSecondary, 0.5)
                        }
                    }
                }
            }
        }

        Text {
            objectName: "cardAmount"
            width: parent.width
            elide: Text.ElideRight
            text: root.card.amountText
            font.pixelSize: root.card.amountIsSize ? 22 : 14
            font.weight: root.card.amountIsSize ? Font.Bold : Font.DemiBold
            color: root.amountColor
            Behavior on color { enabled: root.card.amountIsSize; ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }
        Text {
            objectName: "cardNote"
            visible: root.card.note.length > 0
            width: parent.width
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: root.card.note
            font.pixelSize: 10
            font.weight: root.card.noteIsWarning ? Font.DemiBold : Font.Medium
            color: root.card.noteIsWarning ? Theme.red : Theme.textSecondary
        }
        Item {
            width: parent.width
            height: 4
            Rectangle { anchors.fill: parent; radius: 2; color: Theme.withOpacity(root.tint, 0.1) }
            VLGradientRect {
                objectName: "cardBar"
                height: 4
                width: parent.width * Math.max(0, Math.min(1, root.card.barFraction))
                radius: 2
                endY: 0
                opacity: root.card.isSelected ? 1 : 0.45
                GradientStop { position: 0; color: Qt.lighter(root.tint, 1.25) }
                GradientStop { position: 1; color: root.tint }
            }
        }
        AbstractButton {
            objectName: "cardDetailsButton"
            enabled: !root.card.isCleaning
            leftPadding: 10; rightPadding: 10; topPadding: 5; bottomPadding: 5
            onClicked: root.tabState.openCategoryDetail(root.card.categoryId)
            background: Rectangle { radius: height / 2; color: Theme.withOpacity(root.tint, 0.1) }
            contentItem: Row {
                spacing: 4
                SymbolIcon { name: "list.bullet"; size: 10; color: root.tint; anchors.verticalCenter: parent.verticalCenter }
                Text { text: root.card.detailsText; font.pixelSize: 11; font.weight: Font.Medium; color: root.tint }
            }
        }
    }
}
