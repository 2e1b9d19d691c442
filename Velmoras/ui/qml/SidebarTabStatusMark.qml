import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The live mark at the end of a sidebar row: the green dot of a running journal, the scan's
// spinner, reclaimable size or freed size.
Item {
    id: mark
    required property var view
    required property string tab
    readonly property var vm: view.vm
    readonly property string kind: {
        if (!vm) return "";
        if (tab === "logs") return vm.general.isRunning ? "running" : "";
        if (tab === "scan") {
            const state = vm.cleanup.scanStateName;
            if (state === "scanning") return "scanning";
            if (state === "completed") return "completed";
            if (state === "cleanCompleted") return "cleanCompleted";
        }
        return "";
    }

    objectName: "statusMark_" + tab
    implicitWidth: kind === "" ? 0 : content.implicitWidth
    implicitHeight: 16
    width: implicitWidth
    height: implicitHeight
    opacity: kind === "" ? 0 : 1
    scale: kind === "" ? 0.6 : 1
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
    Behavior on scale { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

    Item {
        id: content
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: mark.kind === "running" ? 7 : (mark.kind === "scanning" ? 14 : capsule.width)
        implicitHeight: 14

        Rectangle {
            visible: mark.kind === "running"
            anchors.centerIn: parent
            width: 7; height: 7; radius: 3.5
            color: Theme.green
        }
        BusyIndicator {
            visible: mark.kind === "scanning"
            running: visible
            anchors.centerIn: parent
            width: 14; height: 14
            padding: 0
        }
        Rectangle {
            id: capsule
            visible: mark.kind === "completed" || mark.kind === "cleanCompleted"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            readonly property color tone: mark.kind === "cleanCompleted" ? Theme.green : mark.view.tabColor("scan")
            width: label.implicitWidth + 10
            height: label.implicitHeight + 4
            radius: height / 2
            color: Theme.withOpacity(tone, 0.12)
            Text {
                id: label
                objectName: "scanMarkLabel"
                anchors.centerIn: parent
                text: mark.vm && mark.view.french !== undefined ? (mark.kind === "cleanCompleted" ? "+" : "") + mark.view.formatFileSize(mark.vm.cleanup.sidebarMarkBytes) : ""
                color: capsule.tone
                font.pixelSize: 9
                font.bold: true
            }
        }
    }
}
