import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The problem chooser: header, divider and the grid of category cards.
Item {
    id: root
    required property var screen
    readonly property bool french: screen.french

    objectName: "diagnosticsHome"

    Row {
        id: header
        x: 18
        y: 14
        spacing: 12
        Rectangle {
            width: 44; height: 44; radius: 12
            color: Theme.diagnosticsBadgeFill
            SymbolIcon { anchors.centerIn: parent; name: "stethoscope"; size: 20; color: Theme.diagnosticsBadge }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Text {
                objectName: "diagnosticsTitle"
                text: "Diagnostics"
                font.pixelSize: 18; font.bold: true
                color: Theme.textPrimary
            }
            Text {
                objectName: "diagnosticsSubtitle"
                text: root.french ? "Dépannage intelligent — sélectionnez une catégorie à analyser"
                                  : "Smart troubleshooting — select a category to analyze"
                font.pixelSize: 12
                color: Theme.textSecondary
            }
        }
    }
    Rectangle {
        id: divider
        y: header.y + header.height + 14
        width: parent.width
        height: 1
        color: Theme.withOpacity(Theme.white, 0.1)
    }

    GridView {
        id: grid
        objectName: "diagnosticCategoryGrid"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 18
        // The trailing 14 points take the last column's spacing, so the columns fill the width.
        anchors.rightMargin: 18 - 14
        clip: true
        readonly property int columns: root.screen.gridColumns(width - 14)
        cellWidth: Math.floor(width / columns)
        cellHeight: 58 + 14
        model: root.screen.cards
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Item {
            required property string categoryId
            required property string title
            required property string description
            required property string icon
            required property string tint
            required property string markKind
            required property string markSymbol
            required property string markTone
            required property int markSize
            required property string borderColor
            required property string notCheckedNote
            width: grid.cellWidth
            height: grid.cellHeight
            DiagnosticCategoryCard {
                width: parent.width - 14
                height: 58
                categoryId: parent.categoryId
                title: parent.title
                description: parent.description
                symbolName: parent.icon
                tint: parent.tint
                markKind: parent.markKind
                markSymbol: parent.markSymbol
                markTone: parent.markTone
                markSize: parent.markSize
                borderColor: parent.borderColor
                notCheckedNote: parent.notCheckedNote
                onClicked: root.screen.openDiagnosticCategory(categoryId)
            }
        }
    }
}
