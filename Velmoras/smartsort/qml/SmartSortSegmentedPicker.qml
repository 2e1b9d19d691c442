import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// A segmented control over a few options; `picked(index)` asks for a change (the shown segment
// always comes from the owner's value).
Rectangle {
    id: picker
    property var options: []
    property int currentIndex: 0
    property string segmentPrefix: "segment_"
    property color accent: Theme.smartSortTeal
    signal picked(int index)

    implicitHeight: 26
    radius: 7
    color: Theme.smartSortFieldFill
    RowLayout {
        anchors.fill: parent
        anchors.margins: 2
        spacing: 2
        Repeater {
            model: picker.options
            delegate: AbstractButton {
                id: segment
                required property var modelData
                required property int index
                objectName: picker.segmentPrefix + index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                checked: index === picker.currentIndex
                background: Rectangle { radius: 5; color: segment.checked ? Theme.withOpacity(picker.accent, 0.35) : "transparent" }
                contentItem: Text {
                    objectName: "segmentText"
                    text: segment.modelData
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
