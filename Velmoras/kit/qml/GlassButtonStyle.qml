import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// A button with the glass look: padded label on a capsule of material with a white outline; it
// fades to 0.85 while pressed and has no other pressed effect.
Button {
    id: control

    leftPadding: Theme.glassButtonHorizontalPadding
    rightPadding: Theme.glassButtonHorizontalPadding
    topPadding: Theme.glassButtonVerticalPadding
    bottomPadding: Theme.glassButtonVerticalPadding
    opacity: control.down ? Theme.glassButtonPressedOpacity : 1
    font.pixelSize: Theme.fontSizeBody

    contentItem: Text {
        objectName: "label"
        text: control.text
        font: control.font
        color: Theme.textPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        objectName: "capsule"
        implicitHeight: 24
        radius: height / 2
        color: Theme.ultraThinMaterial
        border.width: 1
        border.color: Theme.withOpacity(Theme.white, Theme.glassButtonStrokeOpacity)
    }
}
