import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// A small switch labelled by a title (12 points medium) and an optional hint (10 points). The
// click hands the wanted value to `toggledTo`; the shown value comes back from `on`.
Switch {
    id: control
    property bool on: false
    property string title: ""
    property string hint: ""
    property color titleColor: Theme.withOpacity(Theme.white, 0.86)
    property color hintColor: Theme.withOpacity(Theme.white, 0.58)
    signal toggledTo(bool value)

    checked: on
    padding: 0
    spacing: 8
    onToggled: {
        const wanted = checked;
        checked = Qt.binding(function() { return control.on; });
        control.toggledTo(wanted);
    }
    // Label leading, switch trailing.
    indicator: Rectangle {
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 32; implicitHeight: 18
        radius: 9
        color: control.checked ? Theme.accent : Theme.switchTrackOff
        opacity: control.enabled ? 1 : 0.5
        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 14; height: 14; radius: 7
            color: Theme.switchKnob
            Behavior on x { NumberAnimation { duration: 160 } }
        }
    }
    contentItem: Column {
        spacing: 2
        Text {
            objectName: "switchTitle"
            width: control.availableWidth - control.indicator.implicitWidth - control.spacing
            text: control.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            font.weight: Font.Medium
            color: control.titleColor
        }
        Text {
            objectName: "switchHint"
            visible: control.hint.length > 0
            width: control.availableWidth - control.indicator.implicitWidth - control.spacing
            text: control.hint
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 10
            color: control.hintColor
        }
    }
}
