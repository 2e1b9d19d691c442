import QtQuick
import QtQuick.Shapes
import Velmoras.Ui

// A tiny area-and-line chart of percentages (0 to 100, clamped).
Item {
    id: spark
    property var values: []
    property color color: Theme.accent
    readonly property var clampedValues: (values || []).map(function(v) { return Math.max(0, Math.min(100, Number(v))); })
    readonly property var points: SmallViews.sparklinePointList(values || [], width, height)

    Rectangle { anchors.fill: parent; radius: 6; color: Theme.sparklineBackground }
    Shape {
        anchors.fill: parent
        visible: spark.points.length >= 2
        ShapePath {
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: 0; y2: spark.height
                GradientStop { position: 0; color: Theme.withOpacity(spark.color, 0.25) }
                GradientStop { position: 1; color: "transparent" }
            }
            PathPolyline {
                path: spark.points.length >= 2
                      ? [Qt.point(spark.points[0].x, spark.height)].concat(spark.points).concat([Qt.point(spark.points[spark.points.length - 1].x, spark.height)])
                      : []
            }
        }
        ShapePath {
            strokeColor: spark.color
            strokeWidth: 1.8
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathPolyline { path: spark.points }
        }
    }
}
