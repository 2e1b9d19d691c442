import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Ui
import Velmoras.Kit

// A time of day: hour and quarter-hour pickers over the text, and the text itself.
Row {
    id: row
    property string value: ""
    property bool french: false
    signal edited(string value)
    readonly property int hour: ParameterRows.timeHour(value)
    readonly property int minute: ParameterRows.timeMinute(value)

    objectName: "paramTimePickerRow"
    spacing: 8

    ComboBox {
        id: hourPicker
        objectName: "hourPicker"
        width: 90
        model: 24
        displayText: currentIndex < 0 ? "" : (currentIndex < 10 ? "0" : "") + currentIndex + "h"
        currentIndex: row.hour >= 0 && row.hour < 24 ? row.hour : -1
        delegate: ItemDelegate {
            required property int index
            width: hourPicker.width
            text: (index < 10 ? "0" : "") + index + "h"
        }
        onActivated: function(i) { row.edited(ParameterRows.timeWithHour(row.value, i)) }
    }
    Text { text: ":"; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
    ComboBox {
        id: minutePicker
        objectName: "minutePicker"
        width: 80
        model: ["00", "15", "30", "45"]
        currentIndex: [0, 15, 30, 45].indexOf(row.minute)
        displayText: currentIndex < 0 ? "" : currentText
        onActivated: function(i) { row.edited(ParameterRows.timeWithMinute(row.value, [0, 15, 30, 45][i])) }
    }
    Item { width: 12; height: 1 }
    Text {
        objectName: "timeText"
        text: row.value
        font.pixelSize: 13; font.family: Theme.monoFamily
        color: Theme.textSecondary
        anchors.verticalCenter: parent.verticalCenter
    }
}
