import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// What a studio panel shows of the queue when its host gives no queue pane of its own: the
// status and the overall bar.
ColumnLayout {
    id: summary
    required property var studio
    spacing: 8
    readonly property var queue: studio.queue
    Text {
        objectName: "studioQueueStatus"
        Layout.fillWidth: true
        text: summary.queue.mediaQueueStatusText
        color: Theme.textPrimary
        font.pixelSize: 13
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 40
        Layout.rightMargin: 40
        implicitHeight: 6
        radius: 3
        color: Theme.withOpacity(Theme.textSecondary, 0.2)
        Rectangle {
            objectName: "studioQueueBar"
            width: parent.width * Math.max(0, Math.min(1, summary.queue.mediaQueueProgress))
            height: parent.height
            radius: 3
            color: Theme.mediaAccent
        }
    }
}
