import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Ui
import Velmoras.Kit

// Seven day buttons; each flips its day in the text, rebuilt in table order.
Row {
    id: row
    property string dayCode: ""
    property var dayCodes: ParameterRows.dayCodes()
    signal edited(string value)

    objectName: "paramWeekdaySelectorRow"
    spacing: 6

    Repeater {
        model: row.dayCodes
        delegate: AbstractButton {
            required property var modelData
            readonly property bool chosen: ParameterRows.weekdayChosen(row.dayCode, modelData.code)
            objectName: "dayButton_" + modelData.code
            width: 38; height: 30
            background: Rectangle {
                radius: 7
                color: parent.chosen ? Theme.withOpacity(Theme.blue, 0.85) : Theme.withOpacity(Theme.textSecondary, 0.12)
            }
            contentItem: Text {
                text: modelData.label
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 12; font.weight: Font.DemiBold
                color: parent.chosen ? Theme.white : Theme.textPrimary
            }
            onClicked: row.edited(ParameterRows.toggleWeekday(row.dayCode, modelData.code))
        }
    }
}
