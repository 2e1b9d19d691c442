import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// A segmented choice of a settings row: the lit segment always comes from the row's value (none
// when the value matches no option); `picked(index)` asks for a change.
Rectangle {
    id: picker
    property var options: []
    property int currentIndex: -1
    property string segmentPrefix: "segment_"
    // Names of the segments, in option order, instead of the prefix and the index.
    property var segmentNames: []
    signal picked(int index)

    implicitHeight: 24
    implicitWidth: segments.implicitWidth + 4
    radius: 6
    color: Theme.mediaFieldFill
    RowLayout {
        id: segments
        anchors.fill: parent
        anchors.margins: 2
        spacing: 2
        Repeater {
            model: picker.options
            delegate: AbstractButton {
                id: segment
                required property var modelData
                required property int index
                objectName: index < picker.segmentNames.length ? picker.segmentNames[index] : picker.segmentPrefix + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: modelData
                leftPadding: 8; rightPadding: 8
                checked: index === picker.currentIndex
                background: Rectangle { radius: 5; color: segment.checked ? Theme.withOpacity(Theme.mediaAccent, 0.45) : "transparent" }
                contentItem: Text {
                    text: segment.text
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.textPrimary
                    font.pixelSize: 11
                    font.weight: segment.checked ? Font.DemiBold : Font.Normal
                }
                onClicked: picker.picked(index)
            }
        }
    }
}
