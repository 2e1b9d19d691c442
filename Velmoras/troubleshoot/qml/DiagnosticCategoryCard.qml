import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// One card of the problem chooser: symbol tile, title and description, the status mark of the
// category's run and a chevron.
AbstractButton {
    id: card
    property string categoryId
    property string title
    property string description
    property string symbolName
    property color tint
    property string markKind: "none"
    property string markSymbol
    property string markTone
    property int markSize: 13
    property color borderColor: Theme.withOpacity(Theme.white, 0.06)
    // Set when none of the category's checks can run on this system: shown instead of the
    // description, before the user starts anything.
    property string notCheckedNote

    objectName: "diagnosticCategoryCard_" + categoryId
    hoverEnabled: true
    padding: 12

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: 12
            color: Theme.diagnosticCardShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: card.hovered ? Theme.ultraThinMaterialHovered : Theme.ultraThinMaterial
            border.width: 1
            border.color: card.borderColor
        }
    }

    contentItem: Item {
        Row {
            id: leading
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Rectangle {
                width: 34; height: 34; radius: 8
                color: Theme.withOpacity(card.tint, 0.15)
                SymbolIcon { anchors.centerIn: parent; name: card.symbolName; size: 15; color: card.tint }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                width: card.availableWidth - 34 - 10 - trailing.width - 10
                Text {
                    objectName: "cardTitle"
                    width: parent.width
                    text: card.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13; font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "cardDescription"
                    width: parent.width
                    text: card.notCheckedNote !== "" ? card.notCheckedNote : card.description
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 10
                    font.italic: card.notCheckedNote !== ""
                    color: card.notCheckedNote !== "" ? Theme.textTertiary : Theme.textSecondary
                }
            }
        }
        Row {
            id: trailing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            BusyIndicator {
                objectName: "cardSpinner"
                visible: card.markKind === "spinner"
                running: visible
                width: 14; height: 14
                anchors.verticalCenter: parent.verticalCenter
            }
            SymbolIcon {
                objectName: "cardMark"
                visible: card.markKind === "symbol"
                name: card.markSymbol.length > 0 ? card.markSymbol : "circle"
                size: card.markSize
                color: DiagnosticsTones.color(card.markTone, card.tint)
                anchors.verticalCenter: parent.verticalCenter
            }
            SymbolIcon {
                name: "chevron.right"
                size: 11
                color: Theme.textTertiary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
