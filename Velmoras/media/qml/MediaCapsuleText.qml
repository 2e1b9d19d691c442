import QtQuick
import Velmoras.Kit

// A short bold text on a capsule: the extension chip, the ready badge.
Rectangle {
    id: capsule
    property string text: ""
    property color foreground: Theme.withOpacity(Theme.white, 0.85)
    property color fill: Theme.withOpacity(Theme.white, 0.12)
    property int fontSize: 10
    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 6
    radius: height / 2
    color: fill
    Text { id: label; objectName: capsule.objectName + "Text"; anchors.centerIn: parent; text: capsule.text; color: capsule.foreground; font.pixelSize: capsule.fontSize; font.bold: true }
}
