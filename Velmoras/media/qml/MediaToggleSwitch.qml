import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// A small switch with its title, at font 11 and semibold unless told otherwise.
Switch {
    id: control
    property string title: ""
    property int titleSize: 11
    property int titleWeight: Font.DemiBold
    property color titleColor: enabled ? Theme.textPrimary : Theme.textTertiary
    padding: 0
    spacing: 6
    indicator: Rectangle {
        implicitWidth: 28
        implicitHeight: 16
        x: control.leftPadding
        y: parent.height / 2 - height / 2
        radius: 8
        color: control.checked ? Theme.mediaAccent : Theme.withOpacity(Theme.textSecondary, 0.25)
        opacity: control.enabled ? 1 : 0.45
        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: 12; height: 12; radius: 6
            color: Theme.white
        }
    }
    contentItem: Text {
        objectName: control.objectName + "Title"
        leftPadding: control.indicator.width + control.spacing
        text: control.title
        color: control.titleColor
        font.pixelSize: control.titleSize
        font.weight: control.titleWeight
        verticalAlignment: Text.AlignVCenter
    }
}
