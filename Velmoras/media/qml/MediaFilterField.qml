import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The filter field of the media panels: a magnifier and a plain text field on a faint capsule.
Rectangle {
    id: field
    property string text: ""
    property string placeholder: ""
    signal edited(string text)

    implicitWidth: 260
    implicitHeight: 30
    radius: 8
    color: Theme.mediaFieldFill

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 6
        SymbolIcon { name: "magnifyingglass"; size: 11; color: Theme.textTertiary; anchors.verticalCenter: parent.verticalCenter }
        TextField {
            objectName: field.objectName + "Input"
            width: parent.width - 20
            anchors.verticalCenter: parent.verticalCenter
            text: field.text
            placeholderText: field.placeholder
            placeholderTextColor: Theme.textTertiary
            color: Theme.textPrimary
            font.pixelSize: 12
            background: Item {}
            onTextEdited: field.edited(text)
        }
    }
}
