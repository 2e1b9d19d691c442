import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Velmoras.Kit
import "CleaningColors.js" as Colors

// The ring gauge of the cleaning cycle: track, arc of the state's fraction and colour, and the
// centre texts (with the rescan chip once an analysis completed).
Item {
    id: gauge
    required property var tabState
    readonly property string stateName: tabState.stateName
    readonly property color stateColor: Colors.colorFor(Theme, tabState.gaugeColor, Theme.blue)
    property real shownFraction: tabState.gaugeFraction

    objectName: "scanGauge"
    width: 210; height: 210

    Behavior on shownFraction {
        enabled: gauge.tabState.gaugeAnimates
        NumberAnimation { duration: 900; easing.type: Easing.InOutQuad }
    }

    Shape {
        anchors.centerIn: parent
        width: 190; height: 190
        ShapePath {
            strokeColor: Theme.withOpacity(Theme.textSecondary, 0.1)
            strokeWidth: 14
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc { centerX: 95; centerY: 95; radiusX: 88; radiusY: 88; startAngle: 0; sweepAngle: 360 }
        }
    }
    // The arc: the ring gradient of the state colour, from the top, clockwise, rounded ends.
    Canvas {
        id: arc
        objectName: "gaugeArc"
        anchors.centerIn: parent
        width: 190; height: 190
        readonly property real fraction: Math.max(0, Math.min(1, gauge.shownFraction))
        readonly property var ringColors: Theme.accentRingColors(gauge.stateColor)
        onFractionChanged: requestPaint()
        onRingColorsChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (fraction <= 0) return
            // Conical gradients turn counter-clockwise from their start angle (the top here).
            const gradient = ctx.createConicalGradient(95, 95, Math.PI / 2)
            const n = ringColors.length
            for (let i = 0; i < n; ++i) gradient.addColorStop(n > 1 ? 1 - i / (n - 1) : 0, ringColors[i])
            ctx.strokeStyle = gradient
            ctx.lineWidth = 14
            ctx.lineCap = "round"
            ctx.beginPath()
            ctx.arc(95, 95, 88, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * fraction, false)
            ctx.stroke()
        }
    }

    Column {
        anchors.centerIn: parent
        width: 160
        spacing: 5
        SymbolIcon {
            objectName: "gaugeDoneSymbol"
            visible: gauge.stateName === "cleanCompleted"
            anchors.horizontalCenter: parent.horizontalCenter
            name: gauge.tabState.gaugeDoneComplete ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"
            size: 38
            color: gauge.tabState.gaugeDoneComplete ? Theme.green : Theme.orange
        }
        Text {
            objectName: "gaugeValueText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            text: gauge.tabState.gaugeValueText
            font.pixelSize: gauge.stateName === "completed" ? 26 : (gauge.stateName === "cleanCompleted" ? 14 : 38)
            font.bold: gauge.stateName !== "cleanCompleted"
            font.weight: gauge.stateName === "cleanCompleted" ? Font.DemiBold : Font.Bold
            color: Colors.colorFor(Theme, gauge.tabState.gaugeValueColor, Theme.blue)
        }
        Text {
            objectName: "gaugeDoneText"
            visible: gauge.stateName === "cleanCompleted" && text.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            text: gauge.tabState.gaugeDoneText
            font.pixelSize: 11; font.weight: Font.DemiBold
            color: gauge.tabState.gaugeDoneComplete ? Theme.green : Theme.orange
        }
        Text {
            objectName: "gaugeCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            text: gauge.tabState.gaugeCaption
            font.pixelSize: gauge.stateName === "cleanCompleted" ? 11 : 12
            color: Theme.textSecondary
        }
        AbstractButton {
            id: rescan
            objectName: "rescanChip"
            visible: gauge.stateName === "completed"
            anchors.horizontalCenter: parent.horizontalCenter
            leftPadding: 9; rightPadding: 9; topPadding: 4; bottomPadding: 4
            onClicked: gauge.tabState.rescan()
            background: Rectangle { radius: height / 2; color: Theme.withOpacity(Theme.textSecondary, 0.16) }
            contentItem: Row {
                spacing: 4
                SymbolIcon { name: "arrow.counterclockwise"; size: 9; color: Theme.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: gauge.tabState.french ? "Rescanner" : "Rescan"
                    font.pixelSize: 10; font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
            }
        }
    }
}
