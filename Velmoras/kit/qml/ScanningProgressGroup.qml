import QtQuick
import Velmoras.Kit

// A scanning step's bar and status row: the bar, the status (cut in the middle) and the
// percentage, at most `maxWidth` wide.
Column {
    id: group
    property real progress: 0
    property string statusText: ""
    property string percentText: ""
    property color barColor: Theme.accent
    property real maxWidth: 360
    spacing: 6
    width: maxWidth

    VLGradientLinearProgressStyle {
        width: group.width
        accent: group.barColor
        barHeight: 5
        from: 0; to: 1
        value: group.progress
    }
    Item {
        width: group.width
        height: statusLabel.implicitHeight
        Text {
            id: statusLabel
            objectName: "scanStatus"
            width: parent.width - percentLabel.width - 8
            text: group.statusText
            font.pixelSize: 12
            color: Theme.textSecondary
            elide: Text.ElideMiddle
        }
        Text {
            id: percentLabel
            objectName: "scanPercent"
            anchors.right: parent.right
            text: group.percentText
            font.pixelSize: 12; font.weight: Font.DemiBold; font.family: Theme.monoFamily
            color: group.barColor
        }
    }
}
