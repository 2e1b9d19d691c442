import QtQuick
import Velmoras.Kit

// A tiny area-and-line chart of percentages (0 to 100, clamped). Painted into an image of its
// own so that a scrolled page clips it under every renderer.
Item {
    id: spark
    property var values: []
    property color color: Theme.accent
    readonly property var clampedValues: (values || []).map(function(v) { return Math.max(0, Math.min(100, Number(v))); })
    readonly property var points: SmallViews.sparklinePointList(values || [], width, height)

    Rectangle { anchors.fill: parent; radius: 6; color: Theme.sparklineBackground }
    SparklinePainter {
        objectName: "sparklineChart"
        anchors.fill: parent
        visible: spark.points.length >= 2
        values: spark.values || []
        color: spark.color
        lineWidth: 1.8
        fillOpacity: 0.25
    }
}
