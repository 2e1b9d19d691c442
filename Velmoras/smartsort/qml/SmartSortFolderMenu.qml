import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The destination menu of a custom prediction or of a built-in prediction's row: the six base
// folders (a check mark on the one the destination lies in), then "Custom folder…", and for an
// active override its reset.
Popup {
    id: menu
    property var titles: []
    property int checkedIndex: -1
    property bool showsReset: false
    property bool fr: false
    signal pickedBase(int index)
    signal pickedCustom()
    signal pickedReset()

    objectName: "smartSortFolderMenu"
    width: 220
    padding: 6
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { radius: Theme.menuRadius; color: Theme.menuBackground; border.width: 1; border.color: Theme.menuOutline }

    component MenuEntry: AbstractButton {
        id: entry
        property string title: ""
        property string iconName: ""
        property bool checkMark: false
        property color tint: Theme.menuText
        Layout.fillWidth: true
        implicitHeight: 24
        hoverEnabled: true
        background: Rectangle { radius: 5; color: entry.hovered ? Theme.menuHighlight : "transparent" }
        contentItem: RowLayout {
            spacing: 6
            SymbolIcon { visible: entry.iconName.length > 0; Layout.leftMargin: 6; name: entry.iconName; size: 11; color: entry.tint }
            Text {
                objectName: "entryTitle"
                Layout.leftMargin: entry.iconName.length > 0 ? 0 : 6
                Layout.fillWidth: true
                text: entry.title
                color: entry.tint
                font.pixelSize: 12
            }
            SymbolIcon { objectName: "entryCheck"; visible: entry.checkMark; Layout.rightMargin: 6; name: "checkmark"; size: 10; color: entry.tint }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        Repeater {
            model: menu.titles
            delegate: MenuEntry {
                required property var modelData
                required property int index
                objectName: "folderMenuBase_" + index
                title: modelData
                checkMark: index === menu.checkedIndex
                onClicked: { menu.close(); menu.pickedBase(index) }
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.topMargin: 3; Layout.bottomMargin: 3; implicitHeight: 1; color: Theme.menuOutline }
        MenuEntry {
            objectName: "folderMenuCustom"
            title: menu.fr ? "Dossier personnalisé…" : "Custom folder…"
            iconName: "folder.badge.plus"
            onClicked: { menu.close(); menu.pickedCustom() }
        }
        Rectangle { visible: menu.showsReset; Layout.fillWidth: true; Layout.topMargin: 3; Layout.bottomMargin: 3; implicitHeight: 1; color: Theme.menuOutline }
        MenuEntry {
            objectName: "folderMenuReset"
            visible: menu.showsReset
            title: menu.fr ? "Réinitialiser" : "Reset"
            iconName: "arrow.uturn.backward"
            tint: Theme.red
            onClicked: { menu.close(); menu.pickedReset() }
        }
    }
}
