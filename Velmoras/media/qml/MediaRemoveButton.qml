import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The compact remove button of the media rows: "Retirer" / "Remove" with "minus.circle.fill" in
// red on a faint red rounded fill with a red outline.
AbstractButton {
    id: button
    property bool fr: false
    text: fr ? "Retirer" : "Remove"
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 8
    hoverEnabled: true
    contentItem: Item {
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 4
            SymbolIcon { name: "minus.circle.fill"; size: 10; color: Theme.red; anchors.verticalCenter: parent.verticalCenter }
            Text { text: button.text; color: Theme.red; font.pixelSize: 10; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
        }
    }
    background: Rectangle {
        radius: 8
        color: Theme.withOpacity(Theme.red, button.hovered ? 0.26 : 0.18)
        border.width: 0.8
        border.color: Theme.withOpacity(Theme.red, 0.3)
    }
}
