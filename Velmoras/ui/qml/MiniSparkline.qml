import QtQuick
import QtQuick.Shapes

// A tiny area-and-line chart of percentages (0 to 100, clamped).
Item {
    id: spark
    property var values: []
    property color color: Theme.accent
    readonly property var clampedValues: (values || []).map(function(v) { return Math.max(0, Math.min(100, Number(v))); })
    readonly property var points: {
        const n = clampedValues.length;
        const out = [];
        for (let i = 0; i < n; ++i)
            out.push(Qt.point(n < 2 ? 0 : i * width / (n - 1), height * (1 - clampedValues[i] / 100)));
        return out;
    }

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
