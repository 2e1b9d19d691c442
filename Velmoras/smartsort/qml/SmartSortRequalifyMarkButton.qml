import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The circle that marks a file for a bulk requalification: dashed and grey when unmarked, solid
// green with a white check mark when marked.
AbstractButton {
    id: mark
    property bool marked: false
    property bool fr: false

    implicitWidth: 22
    implicitHeight: 22
    hoverEnabled: true
    background: null
    contentItem: Item {
        // The ring is drawn from rectangles, not a Shape: the toolkit does not clip a Shape to
        // a scrolled list, and rows above or below the view would show their ring over the
        // screen's other parts.
        Item {
            objectName: "markOutline"
            anchors.centerIn: parent
            width: 16
            height: 16
            readonly property color stroke: mark.marked ? Theme.green : Theme.withOpacity(Theme.textSecondary, 0.5)
            Rectangle {
                anchors.fill: parent
                anchors.margins: 0.75
                radius: width / 2
                color: "transparent"
                border.width: 1.5
                border.color: parent.stroke
                visible: mark.marked
            }
            // Eleven dashes around the circle, as long as the gaps between them.
            Repeater {
                model: mark.marked ? 0 : 11
                delegate: Rectangle {
                    required property int index
                    readonly property real angle: index * 2 * Math.PI / 11
                    width: 2 * Math.PI * 7.25 / 22
                    height: 1.5
                    x: 8 + 7.25 * Math.cos(angle) - width / 2
                    y: 8 + 7.25 * Math.sin(angle) - height / 2
                    rotation: angle * 180 / Math.PI + 90
                    antialiasing: true
                    color: parent.stroke
                }
            }
        }
        Rectangle {
            objectName: "markFill"
            anchors.centerIn: parent
            width: 16
            height: 16
            radius: 8
            color: Theme.green
            opacity: mark.marked ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
            SymbolIcon { anchors.centerIn: parent; name: "checkmark"; size: 8; color: Theme.white }
        }
    }
    VLToolTip {
        visible: mark.hovered
        text: mark.fr ? "Sélectionner pour requalification groupée" : "Select for bulk requalification"
    }
}
