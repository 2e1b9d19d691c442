import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The reminders popover of the header: the shared reminders form, 300 to 340 pt wide. A click
// outside closes it.
Popup {
    id: popover
    required property var tabState
    property QtObject form: null
    readonly property bool wanted: tabState.showReminderPopover

    onWantedChanged: wanted ? open() : close()
    onClosed: tabState.showReminderPopover = false
    padding: 0
    contentWidth: formView.preferredWidth
    contentHeight: formView.implicitHeight
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        radius: 12
        color: Theme.menuBackground
        border.width: 1
        border.color: Theme.menuOutline
    }
    contentItem: CleaningReminderForm {
        id: formView
        form: popover.form
        }
}
