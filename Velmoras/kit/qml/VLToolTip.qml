import QtQuick
import QtQuick.Controls.Basic

// The help tag of a control, drawn from the theme. Declared inside the control it explains
// (`visible: hovered`), so its text follows the control's state while it is shown.
ToolTip {
    id: tip
    delay: 600
    padding: 7
    font.pixelSize: 11
    contentItem: Text {
        objectName: "toolTipText"
        text: tip.text
        font: tip.font
        wrapMode: Text.Wrap
        color: Theme.toolTipText
    }
    background: Rectangle {
        radius: Theme.toolTipRadius
        color: Theme.toolTipBackground
        border.width: 1
        border.color: Theme.toolTipOutline
    }
}
