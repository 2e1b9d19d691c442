import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Ui
import Velmoras.Kit

// An integer in a closed range with its unit; a range with min above max is disabled.
Row {
    id: row
    property string value: ""
    property real min: 0
    property real max: 0
    property real step: 1
    property string unit: ""
    signal edited(string value)
    readonly property bool usable: ParameterRows.stepperEnabled(min, max)

    objectName: "paramIntStepperRow"
    spacing: 10

    Text {
        objectName: "stepperLabel"
        width: Math.max(80, implicitWidth)
        text: ParameterRows.stepperLabel(row.value, row.min, row.unit)
        font.pixelSize: 13
        color: Theme.textPrimary
        anchors.verticalCenter: parent.verticalCenter
    }
    Row {
        spacing: 1
        opacity: row.usable ? 1 : 0.45
        Repeater {
            model: [{ up: false, glyph: "−" }, { up: true, glyph: "+" }]
            delegate: AbstractButton {
                required property var modelData
                objectName: modelData.up ? "stepUp" : "stepDown"
                enabled: row.usable
                width: 26; height: 22
                background: Rectangle { radius: 5; color: Theme.withOpacity(Theme.textSecondary, 0.14) }
                contentItem: Text { text: modelData.glyph; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; font.pixelSize: 14; font.bold: true; color: Theme.textPrimary }
                onClicked: row.edited(ParameterRows.stepped(row.value, row.min, row.max, row.step, modelData.up))
            }
        }
    }
}
