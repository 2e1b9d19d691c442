import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The list/grid switch, the search field (filters on every keystroke) and Refresh.
Item {
    id: row
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    readonly property bool grid: screen ? screen.documentProtectionLibraryLayout === "grid" : false
    objectName: "documentProtectionSearchRow"
    height: 32

    component LayoutButton: AbstractButton {
        id: layoutButton
        property bool active: false
        property string symbol: ""
        property string tip: ""
        implicitWidth: 28; implicitHeight: 24
        hoverEnabled: true
        background: Rectangle {
            radius: 6
            color: layoutButton.active ? Theme.withOpacity(Theme.orange, 0.9) : Theme.withOpacity(Theme.white, 0.06)
        }
        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                name: layoutButton.symbol
                size: 12
                color: layoutButton.active ? Theme.white : Theme.textSecondary
            }
        }
        VLToolTip { visible: layoutButton.hovered; text: layoutButton.tip }
    }

    Rectangle {
        id: layoutSwitch
        anchors.verticalCenter: parent.verticalCenter
        width: switchRow.width + 8; height: switchRow.height + 8
        radius: 8
        color: Theme.withOpacity(Theme.white, 0.04)
        Row {
            id: switchRow
            anchors.centerIn: parent
            spacing: 6
            LayoutButton {
                objectName: "listLayoutButton"
                active: !row.grid
                symbol: "list.bullet"
                tip: row.fr ? "Vue liste" : "List view"
                onClicked: row.screen.documentProtectionLibraryLayout = "list"
            }
            LayoutButton {
                objectName: "gridLayoutButton"
                active: row.grid
                symbol: "square.grid.2x2"
                tip: row.fr ? "Vue grille" : "Grid view"
                onClicked: row.screen.documentProtectionLibraryLayout = "grid"
            }
        }
    }
    TextField {
        objectName: "documentProtectionSearchField"
        anchors.left: layoutSwitch.right
        anchors.leftMargin: 10
        anchors.right: refresh.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        height: 28
        font.pixelSize: 12
        color: Theme.textPrimary
        placeholderTextColor: Theme.textTertiary
        placeholderText: row.fr ? "Rechercher un fichier chiffré…" : "Search encrypted file…"
        text: row.screen ? row.screen.documentProtectionSearch : ""
        onTextEdited: row.screen.documentProtectionSearch = text
        background: Rectangle {
            radius: 6
            color: Theme.withOpacity(Theme.white, 0.06)
            border.width: 1
            border.color: Theme.sheetOutline
        }
    }
    ProminentButton {
        id: refresh
        objectName: "refreshButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        bordered: true; tint: Theme.secondaryButtonTint
        iconName: "arrow.clockwise"
        text: row.fr ? "Rafraîchir" : "Refresh"
        enabled: row.screen && !row.screen.busy
        onClicked: row.screen.refreshLibrary()
    }
}
