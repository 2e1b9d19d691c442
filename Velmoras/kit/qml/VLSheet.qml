import QtQuick
import QtQuick.Controls.Basic

// A modal sheet of the main window: dark panel at the top centre of the window. It takes the
// keyboard focus when shown (on `initialFocusItem` when set, such as the sheet's text field),
// so Esc dismisses it unless it is not `dismissable`.
Popup {
    id: sheet
    property bool dismissable: true
    property Item initialFocusItem: null
    property color backgroundColor: Theme.sheetBackground

    modal: true
    dim: true
    x: Math.round((parent ? parent.width - width : 0) / 2)
    y: 24
    padding: 0
    closePolicy: dismissable ? Popup.CloseOnEscape : Popup.NoAutoClose
    focus: true
    onOpened: {
        if (initialFocusItem) initialFocusItem.forceActiveFocus()
        else if (contentItem) contentItem.forceActiveFocus()
    }
    background: Rectangle {
        radius: Theme.sheetRadius
        color: sheet.backgroundColor
        border.width: 1
        border.color: Theme.sheetOutline
    }
}
