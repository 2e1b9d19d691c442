import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The header of the smart-cleaning tab: icon badge, title and summary line, and the reminder
// block (gear button with its popover, switch and status line).
Item {
    id: header
    required property var tabState
    required property var reminderForm
    readonly property bool remindersOn: reminderForm ? reminderForm.isEnabled : false

    objectName: "smartCleaningHeader"
    implicitHeight: Math.max(44, reminderBlock.implicitHeight) + 28

    Row {
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        Rectangle {
            width: 44; height: 44; radius: 12
            color: Theme.withOpacity(Theme.cleaningBlue, 0.15)
            anchors.verticalCenter: parent.verticalCenter
            SymbolIcon { anchors.centerIn: parent; name: "magnifyingglass.circle.fill"; size: 20; color: Theme.cleaningBlue }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Text {
                objectName: "smartCleaningTitle"
                text: header.tabState.title
                font.pixelSize: 18; font.bold: true
                color: Theme.textPrimary
            }
            Text {
                id: subtitle
                objectName: "smartCleaningSubtitle"
                width: Math.max(120, header.width - reminderBlock.width - 150)
                text: header.tabState.subtitle
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                color: Theme.textSecondary
                // A change fades through (0.3 s in all).
                onTextChanged: subtitleFade.restart()
                NumberAnimation { id: subtitleFade; target: subtitle; property: "opacity"; from: 0.4; to: 1; duration: 300; easing.type: Easing.InOutQuad }
            }
        }
    }

    Column {
        id: reminderBlock
        objectName: "cleaningReminderBlock"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Row {
            anchors.right: parent.right
            spacing: 6
            AbstractButton {
                id: gear
                objectName: "reminderGearButton"
                width: 18; height: 18
                anchors.verticalCenter: parent.verticalCenter
                onClicked: header.tabState.showReminderPopover = true
                contentItem: SymbolIcon {
                    name: "gearshape.fill"; size: 13
                    color: header.remindersOn ? Theme.withOpacity(Theme.orange, 0.9) : Theme.withOpacity(Theme.textSecondary, 0.5)
                }
                background: Item {}
            }
            ReminderSwitch {
                objectName: "reminderHeaderSwitch"
                anchors.verticalCenter: parent.verticalCenter
                on: header.remindersOn
                onToggledTo: function(wanted) { header.reminderForm.setReminderEnabled(wanted) }
            }
        }
        Text {
            objectName: "reminderStatusText"
            anchors.right: parent.right
            horizontalAlignment: Text.AlignRight
            text: header.reminderForm ? header.reminderForm.statusText : ""
            font.pixelSize: 10
            color: header.remindersOn ? Theme.textPrimary : Theme.textSecondary
            Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }
    }

    CleaningRemindersPopover {
        objectName: "cleaningRemindersPopover"
        tabState: header.tabState
        form: header.reminderForm
        // Under the reminder block, hanging from the gear button's bottom edge.
        x: reminderBlock.x + reminderBlock.width - width
        y: reminderBlock.y + reminderBlock.height + 6
    }
}
