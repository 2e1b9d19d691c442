import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// One button of a settings stepper: its sign in a small rounded square.
AbstractButton {
    id: button
    property string symbol: "+"
    implicitWidth: 24
    implicitHeight: 24
    opacity: enabled ? 1 : 0.4
    background: Rectangle { radius: 6; color: Theme.withOpacity(Theme.white, button.down ? 0.18 : 0.1) }
    contentItem: Text {
        text: button.symbol
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Theme.textPrimary
        font.pixelSize: 13
        font.bold: true
    }
}
