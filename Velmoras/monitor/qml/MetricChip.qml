import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// A caption above a value, on a faint rounded plate of the value's colour.
Rectangle {
    id: chip
    property string caption: ""
    property string value: ""
    property color tint: Theme.cyan
    implicitWidth: column.implicitWidth + 20
    implicitHeight: column.implicitHeight + 14
    radius: 9
    color: Theme.withOpacity(tint, 0.12)
    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 2
        Text { text: chip.caption; color: Theme.withOpacity(Theme.white, 0.64); font.pixelSize: 10; font.weight: Font.Medium }
        Text { objectName: chip.objectName + "Value"; text: chip.value; color: chip.tint; font.pixelSize: 13; font.bold: true }
    }
}
