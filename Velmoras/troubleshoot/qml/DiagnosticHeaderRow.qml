import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The header of a category screen: Back, home, divider, the category tile and its title block;
// `trailing` holds the screen's own button at the trailing end.
Item {
    id: root
    required property var screen
    readonly property var v: screen.view
    readonly property bool french: screen.french
    default property alias trailing: trailingSlot.data

    implicitHeight: 38 + 24

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        AbstractButton {
            objectName: "diagnosticBackButton"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.screen.closeDiagnosticCategory()
            contentItem: Row {
                spacing: 4
                SymbolIcon { name: "chevron.left"; size: 12; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: root.french ? "Retour" : "Back"
                    font.pixelSize: 12; font.weight: Font.Medium
                    color: Theme.textSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            background: Item {}
        }
        AbstractButton {
            id: homeButton
            objectName: "diagnosticHomeButton"
            anchors.verticalCenter: parent.verticalCenter
            hoverEnabled: true
            onClicked: root.screen.closeDiagnosticCategory()
            contentItem: SymbolIcon { name: "house.fill"; size: 12; color: Theme.textSecondary }
            background: Item {}
            VLToolTip {
                visible: homeButton.hovered
                text: root.french ? "Accueil diagnostics" : "Diagnostics home"
            }
        }
        Rectangle { width: 1; height: 18; color: Theme.withOpacity(Theme.white, 0.12); anchors.verticalCenter: parent.verticalCenter }
        Rectangle {
            width: 38; height: 38; radius: 10
            color: Theme.withOpacity(root.v.tint || Theme.accent, 0.16)
            anchors.verticalCenter: parent.verticalCenter
            SymbolIcon { anchors.centerIn: parent; name: root.v.icon || "circle"; size: 17; color: root.v.tint || Theme.accent }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            width: Math.max(80, root.width - 18 - 260 - trailingSlot.width)
            Text {
                objectName: "diagnosticCategoryTitle"
                width: parent.width
                text: root.v.title || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 16; font.bold: true
                color: Theme.textPrimary
            }
            Text {
                objectName: "diagnosticCategoryDescription"
                width: parent.width
                text: root.v.description || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
    }
    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.withOpacity(Theme.white, 0.1) }
}
