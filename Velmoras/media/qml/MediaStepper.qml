import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// A small stepper with its value text beside it: minus and plus move the value by one step
// within its range; a value stored outside the range is shown as it is.
RowLayout {
    id: stepper
    property real value: 0
    property real from: 0
    property real to: 1
    property real stepSize: 1
    property string valueText: ""
    property real valueWidth: 24
    signal stepped(real value)
    spacing: 0

    function moved(by) { stepped(Math.min(stepper.to, Math.max(stepper.from, stepper.value + by))) }
    Repeater {
        model: [{ sign: "\u2212", by: -1 }, { sign: "+", by: 1 }]
        delegate: AbstractButton {
            required property var modelData
            objectName: stepper.objectName + (modelData.by < 0 ? "Down" : "Up")
            implicitWidth: 16; implicitHeight: 18
            enabled: stepper.enabled && (modelData.by < 0 ? stepper.value > stepper.from : stepper.value < stepper.to)
            onClicked: stepper.moved(modelData.by * stepper.stepSize)
            background: Rectangle {
                radius: 4
                color: parent.down ? Theme.withOpacity(Theme.white, 0.16) : Theme.withOpacity(Theme.white, 0.08)
                border.color: Theme.withOpacity(Theme.white, 0.12)
            }
            contentItem: Text {
                text: modelData.sign
                font.pixelSize: 11; font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                color: parent.enabled ? Theme.textPrimary : Theme.textTertiary
            }
        }
    }
    Text {
        objectName: stepper.objectName + "Value"
        Layout.leftMargin: 4
        Layout.preferredWidth: stepper.valueWidth
        text: stepper.valueText
        color: Theme.textPrimary
        font.pixelSize: 12; font.weight: Font.DemiBold; font.family: "monospace"
        horizontalAlignment: Text.AlignLeft
    }
}
