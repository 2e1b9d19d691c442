import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Velmoras.Ui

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
        Shape {
            objectName: "markOutline"
            anchors.centerIn: parent
            width: 16
            height: 16
            ShapePath {
                strokeWidth: 1.5
                strokeColor: mark.marked ? Theme.green : Theme.withOpacity(Theme.textSecondary, 0.5)
                strokeStyle: mark.marked ? ShapePath.SolidLine : ShapePath.DashLine
                dashPattern: [2, 2]
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                PathAngleArc { centerX: 8; centerY: 8; radiusX: 7.25; radiusY: 7.25; startAngle: 0; sweepAngle: 360 }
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
