import QtQuick
import Velmoras.Kit

// The category cards in two groups, two cards a row: the standard group, then the advanced
// section header and the advanced group.
Column {
    id: section
    required property var tabState
    readonly property real cardWidth: (width - 8) / 2

    objectName: "scanCategoryCardsSection"
    spacing: 1

    component CardGrid: Grid {
        id: grid
        property var cards
        columns: 2
        columnSpacing: 8
        width: section.width
        Repeater {
            model: grid.cards
            delegate: ScanCategoryCard {
                tabState: section.tabState
                width: section.cardWidth
            }
        }
        move: Transition { NumberAnimation { properties: "x,y"; duration: 280; easing.type: Easing.InOutQuad } }
    }

    CardGrid {
        objectName: "standardCardGrid"
        visible: section.tabState.standardCards.count > 0
        cards: section.tabState.standardCards
        rowSpacing: 1
    }
    Item {
        objectName: "advancedMaintenanceHeader"
        visible: section.tabState.advancedCards.count > 0
        width: parent.width
        height: visible ? label.height + 2 : 0
        Rectangle { anchors.left: parent.left; anchors.right: label.left; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter; height: 1; color: Theme.sheetDivider }
        Rectangle {
            id: label
            anchors.centerIn: parent
            width: labelRow.implicitWidth + 16
            height: labelRow.implicitHeight + 8
            radius: height / 2
            color: Theme.withOpacity(Theme.textSecondary, 0.1)
            Row {
                id: labelRow
                anchors.centerIn: parent
                spacing: 5
                SymbolIcon { name: "wrench.and.screwdriver.fill"; size: 9; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: section.tabState.french ? "Nettoyage Avancé" : "Advanced Maintenance"
                    font.pixelSize: 11; font.weight: Font.DemiBold
                    color: Theme.textSecondary
                }
            }
        }
        Rectangle { anchors.left: label.right; anchors.leftMargin: 10; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; height: 1; color: Theme.sheetDivider }
    }
    CardGrid {
        objectName: "advancedCardGrid"
        visible: section.tabState.advancedCards.count > 0
        cards: section.tabState.advancedCards
        rowSpacing: 3
    }
}
