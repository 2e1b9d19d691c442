import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The administrator card: shows whether the administrator session is open and opens or
// closes it with its switch. The switch always shows the model's value.
Rectangle {
    id: card
    required property var view
    readonly property var vm: view.vm
    readonly property bool active: vm ? vm.admin.adminSessionActive : false

    objectName: "adminPrivilegesCard"
    implicitHeight: 26 + 16
    radius: Theme.adminCardRadius
    color: active ? Theme.adminCardActiveFill : Theme.adminCardInactiveFill
    Behavior on color { ColorAnimation { duration: 300; easing.type: Easing.InOutQuad } }

    Item {
        id: tile
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 26; height: 26
        VLGradientRect {
            anchors.fill: parent
            radius: 8
            GradientStop { position: 0; color: Theme.adminTileTop }
            GradientStop { position: 1; color: Theme.adminTileBottom }
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: Theme.adminTileStroke
        }
        SymbolIcon { anchors.centerIn: parent; name: "shield.fill"; size: 15; color: Theme.adminTileSymbol }
        Rectangle {
            x: parent.width - 10; y: parent.height - 10
            width: 13; height: 13; radius: 6.5
            color: Theme.adminBadgeBackdrop
            SymbolIcon {
                objectName: "adminBadge"
                anchors.centerIn: parent
                name: card.active ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"
                size: 11
                color: card.active ? Theme.green : Theme.yellow
            }
        }
    }
    Column {
        anchors.left: tile.right
        anchors.leftMargin: 10
        anchors.right: toggle.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            text: card.view.french ? "Privilèges admin" : "Admin Privileges"
            font.pixelSize: 12; font.weight: Font.DemiBold
            color: Theme.adminTitle
        }
        Text {
            objectName: "adminStatus"
            width: parent.width
            elide: Text.ElideRight
            text: card.active ? (card.view.french ? "Droits admin actifs" : "Admin privileges active")
                              : (card.view.french ? "Requis pour les actions" : "Required for actions")
            font.pixelSize: 10
            color: Theme.adminStatus
        }
    }
    Switch {
        id: toggle
        objectName: "adminSwitch"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        enabled: card.vm ? !card.vm.general.isRunning : false
        checked: card.active
        padding: 0
        // The click asks the model; the shown value comes back from it.
        onToggled: {
            const wanted = checked;
            checked = Qt.binding(function() { return card.active; });
            card.view.setAdminSwitch(wanted);
        }
        indicator: Rectangle {
            implicitWidth: 32; implicitHeight: 18
            radius: 9
            color: toggle.checked ? Theme.green : Theme.switchTrackOff
            opacity: toggle.enabled ? 1 : 0.5
            Rectangle {
                x: toggle.checked ? parent.width - width - 2 : 2
                anchors.verticalCenter: parent.verticalCenter
                width: 14; height: 14; radius: 7
                color: Theme.switchKnob
                Behavior on x { NumberAnimation { duration: 160 } }
            }
        }
    }
}
