import QtQuick
import Velmoras.Kit

// One permission of the set-up sheet: icon tile, title with its status light, description and
// the action button (disabled once the permission is granted).
Item {
    id: row
    property string icon: ""
    property color iconColor: Theme.accent
    property string title: ""
    property string description: ""
    property bool isActive: false
    property string buttonLabel: ""
    property string buttonIcon: ""
    signal action()
    property bool ledPulse: false

    implicitHeight: Math.max(40, texts.implicitHeight) + 24

    GlassPanelBackground {
        anchors.fill: parent
        cornerRadius: 12
        hasTint: row.isActive
        tint: Theme.permissionActiveTint
    }
    Rectangle {
        id: tile
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 40; height: 40; radius: 10
        color: Theme.withOpacity(row.iconColor, 0.12)
        SymbolIcon { anchors.centerIn: parent; name: row.icon; size: 19; color: row.iconColor }
    }
    Column {
        id: texts
        anchors.left: tile.right
        anchors.leftMargin: 14
        anchors.right: button.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Row {
            spacing: 7
            Text { text: row.title; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.textPrimary }
            Item {
                width: 7; height: 7
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    visible: row.isActive
                    anchors.centerIn: parent
                    width: 14; height: 14; radius: 7
                    color: Theme.permissionHalo
                    scale: row.ledPulse ? 1.5 : 1
                    opacity: row.ledPulse ? 0 : 0.5
                }
                Rectangle {
                    objectName: "statusLight"
                    anchors.fill: parent
                    radius: 3.5
                    color: row.isActive ? Theme.permissionGranted : Theme.permissionMissing
                    Behavior on color { ColorAnimation { duration: 300 } }
                }
            }
        }
        Text {
            width: parent.width
            text: row.description
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 11
            color: Theme.textSecondary
        }
    }
    ProminentButton {
        id: button
        objectName: "permissionButton"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        small: true
        bordered: row.isActive
        enabled: !row.isActive
        tint: row.iconColor
        iconName: row.buttonIcon
        text: row.buttonLabel
        onClicked: row.action()
    }
    SequentialAnimation {
        id: pulse
        loops: Animation.Infinite
        running: row.isActive && row.visible
        PropertyAction { target: row; property: "ledPulse"; value: false }
        PropertyAnimation { target: row; property: "ledPulse"; to: true; duration: 1400 }
        onStopped: row.ledPulse = false
    }
}
