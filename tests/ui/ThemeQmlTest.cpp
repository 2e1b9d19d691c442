/*
 * Builds small QML snippets and checks the values that the theme and its styled controls end up
 * with, not how they are painted. Each test creates its own tree from source, stops at once if
 * creation fails, then reads properties by name from C++. Where sizes or positions matter, events
 * are processed first so that the layout has settled. Opacities are compared with a tolerance of
 * 0.01, because a colour normally stores its channels as rounded integers and not as exact
 * fractions.
 */
#include "tests/support/QmlTestHelper.h"

#include <QColor>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using velmoras::test::findByObjectName;
using velmoras::test::QmlTestHelper;

namespace {

// The cast gives null when the object found is not a visual item, such as a plain QtObject.
QQuickItem* item(QObject* root, const QString& name) { return qobject_cast<QQuickItem*>(findByObjectName(root, name)); }

}  // namespace

// The snippet copies the singleton's values into typed properties of a plain object, so C++ can
// read them without reaching the singleton itself. The two lists are reduced to their lengths.
TEST(ThemeQmlTest, SingletonValues) {
    QmlTestHelper qml;
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Ui
QtObject {
    property color even: Theme.rowFillEven
    property color tile: Theme.iconTileFill
    property real capsule: Theme.glassCapsuleStrokeOpacity
    property real rect: Theme.glassRectStrokeOpacity
    property int stopCount: Theme.accentGradientStops("#8b5cf6").length
    property int ringCount: Theme.accentRingColors("#8b5cf6").length
    property color half: Theme.withOpacity("#ff0000", 0.5)
}
)");
    ASSERT_NE(root, nullptr);
    const QColor even = root->property("even").value<QColor>();
    EXPECT_NEAR(even.alphaF(), 0.30, 0.01);
    EXPECT_NEAR(root->property("tile").value<QColor>().alphaF(), 0.96, 0.01);
    EXPECT_DOUBLE_EQ(root->property("capsule").toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(root->property("rect").toDouble(), 0.22);
    EXPECT_EQ(root->property("stopCount").toInt(), 5);
    EXPECT_EQ(root->property("ringCount").toInt(), 4);
    // The input red is opaque, so the result's alpha is just the opacity passed in.
    EXPECT_NEAR(root->property("half").value<QColor>().alphaF(), 0.5, 0.01);
}

TEST(ThemeQmlTest, ProgressFractionIsClamped) {
    QmlTestHelper qml;
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Ui
Item {
    width: 200; height: 40
    VLGradientLinearProgressStyle { objectName: "over"; width: 200; value: 1.7 }
    VLGradientLinearProgressStyle { objectName: "under"; width: 200; value: -0.2 }
    VLGradientLinearProgressStyle { objectName: "half"; width: 200; value: 0.5; barHeight: 8 }
    VLGradientLinearProgressStyle { objectName: "busy"; width: 200; value: 0.5; indeterminate: true }
}
)");
    ASSERT_NE(root, nullptr);
    QmlTestHelper::processEvents(10);
    // Looks up the bar first and its fill second, because the four bars share the part name and a
    // search from the root could not tell them apart.
    const auto fillWidth = [&](const QString& bar) {
        return item(findByObjectName(root.get(), bar), u"fill"_s)->width();
    };
    // A value of 1.7 is held at 1 and fills all 200, -0.2 is held at 0, and 0.5 gives 100.
    EXPECT_DOUBLE_EQ(fillWidth(u"over"_s), 200);
    EXPECT_DOUBLE_EQ(fillWidth(u"under"_s), 0);
    EXPECT_DOUBLE_EQ(fillWidth(u"half"_s), 100);
    EXPECT_DOUBLE_EQ(fillWidth(u"busy"_s), 0) << "indeterminate draws only the track";
    // The snippet sets no height on this bar, so the 8 has to come from barHeight.
    EXPECT_DOUBLE_EQ(item(root.get(), u"half"_s)->height(), 8);
}

TEST(ThemeQmlTest, RowBackgroundParityAndSelection) {
    QmlTestHelper qml;
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Ui
Column {
    VLBicolorRowBackground { objectName: "row0"; index: 0; width: 100; height: 20 }
    VLBicolorRowBackground { objectName: "row1"; index: 1; width: 100; height: 20 }
    VLBicolorRowBackground { objectName: "row2"; index: 2; width: 100; height: 20; isSelected: true; accent: "#ff0000"; showsStroke: false }
    VLBicolorRowBackground { objectName: "row3"; index: 3; width: 100; height: 20; isSelected: true }
}
)");
    ASSERT_NE(root, nullptr);
    // Reads a colour from a layer inside one row; the row has to be found first because the layer
    // names repeat in every row.
    const auto color = [&](const QString& row, const QString& layer, const char* property = "color") {
        return item(findByObjectName(root.get(), row), layer)->property(property).value<QColor>();
    };
    // Rows 0 and 2 are both even and share a fill although row 2 is selected, so selection must
    // stay out of the fill and show in its own layer.
    EXPECT_EQ(color(u"row0"_s, u"rowFill"_s), color(u"row2"_s, u"rowFill"_s));
    EXPECT_NE(color(u"row0"_s, u"rowFill"_s), color(u"row1"_s, u"rowFill"_s));
    // The tint layer exists in an unselected row too, but is fully transparent.
    EXPECT_EQ(color(u"row0"_s, u"selectionTint"_s).alpha(), 0);
    const QColor tint = color(u"row2"_s, u"selectionTint"_s);
    EXPECT_NEAR(tint.alphaF(), 0.09, 0.01);
    // Full red comes from the accent set on row 2, while the low alpha keeps the row fill visible
    // beneath it.
    EXPECT_EQ(tint.red(), 255);
    EXPECT_FALSE(item(findByObjectName(root.get(), u"row2"_s), u"outline"_s)->isVisible());
    QObject* outline = item(findByObjectName(root.get(), u"row3"_s), u"outline"_s);
    // The border is a grouped property, so it is fetched as an object of its own before its width
    // and colour can be read.
    QObject* border = outline->property("border").value<QObject*>();
    ASSERT_NE(border, nullptr);
    EXPECT_DOUBLE_EQ(border->property("width").toDouble(), 1.0);
    EXPECT_NEAR(border->property("color").value<QColor>().alphaF(), 0.10, 0.01);
    // Row 1 is not selected and gives the baseline: 0.8 wide at 0.07, against 1.0 at 0.10 for the
    // selected row 3.
    QObject* plain = item(findByObjectName(root.get(), u"row1"_s), u"outline"_s)->property("border").value<QObject*>();
    EXPECT_DOUBLE_EQ(plain->property("width").toDouble(), 0.8);
    EXPECT_NEAR(plain->property("color").value<QColor>().alphaF(), 0.07, 0.01);
}

TEST(ThemeQmlTest, GlassSurfacesAndButton) {
    QmlTestHelper qml;
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Ui
Item {
    width: 300; height: 300
    GlassFallbackModifier { objectName: "capsule"; shape: "capsule"; width: 120; height: 30 }
    GlassFallbackModifier { objectName: "redRect"; shape: "rect"; cornerRadius: 12; tint: "red"; width: 120; height: 60 }
    GlassFallbackModifier { objectName: "square"; shape: "rect"; cornerRadius: 0; width: 40; height: 40 }
    GlassButtonStyle { objectName: "button"; text: "OK" }
    GlassEffectContainer {
        objectName: "stack"; spacing: 8; width: 200
        Rectangle { objectName: "a"; width: 40; height: 10 }
        Rectangle { objectName: "b"; width: 100; height: 10 }
        Rectangle { objectName: "c"; width: 60; height: 10 }
    }
}
)");
    ASSERT_NE(root, nullptr);
    QmlTestHelper::processEvents(10);
    // Goes from the named surface to its outline, then through the border object to the colour.
    const auto outline = [&](const QString& name) {
        return item(findByObjectName(root.get(), name), u"outline"_s)->property("border").value<QObject*>()
            ->property("color").value<QColor>();
    };
    // The capsule sets no tint, so red and green stay at full strength; the red tint on the
    // rectangle brings green down to 0.
    EXPECT_NEAR(outline(u"capsule"_s).alphaF(), 0.2, 0.01);
    EXPECT_EQ(outline(u"capsule"_s).red(), 255);
    EXPECT_EQ(outline(u"capsule"_s).green(), 255);
    EXPECT_NEAR(outline(u"redRect"_s).alphaF(), 0.22, 0.01);
    EXPECT_EQ(outline(u"redRect"_s).green(), 0);
    EXPECT_DOUBLE_EQ(item(findByObjectName(root.get(), u"redRect"_s), u"material"_s)->property("radius").toDouble(), 12);
    // A capsule's radius is half its height, here 30 / 2 = 15, while a rect takes its cornerRadius
    // as given, even when that is 0.
    EXPECT_DOUBLE_EQ(item(findByObjectName(root.get(), u"capsule"_s), u"material"_s)->property("radius").toDouble(), 15);
    EXPECT_DOUBLE_EQ(item(findByObjectName(root.get(), u"square"_s), u"material"_s)->property("radius").toDouble(), 0);
    // The material is never tinted.
    EXPECT_EQ(item(findByObjectName(root.get(), u"redRect"_s), u"material"_s)->property("color"),
              item(findByObjectName(root.get(), u"capsule"_s), u"material"_s)->property("color"));

    QQuickItem* button = item(root.get(), u"button"_s);
    EXPECT_DOUBLE_EQ(button->property("leftPadding").toDouble(), 10);
    EXPECT_DOUBLE_EQ(button->property("topPadding").toDouble(), 6);
    EXPECT_DOUBLE_EQ(button->opacity(), 1.0);
    // Sets the pressed state directly instead of sending mouse events. The opacity is read
    // straight after, so it must follow at once and not through an animation.
    button->setProperty("down", true);
    EXPECT_DOUBLE_EQ(button->opacity(), 0.85);

    QQuickItem* a = item(root.get(), u"a"_s);
    QQuickItem* b = item(root.get(), u"b"_s);
    QQuickItem* c = item(root.get(), u"c"_s);
    // Measures from the bottom of one child to the top of the next, so the check holds wherever
    // the stack starts.
    EXPECT_DOUBLE_EQ(b->y() - (a->y() + a->height()), 8);
    EXPECT_DOUBLE_EQ(c->y() - (b->y() + b->height()), 8);
    // Children are centred in the width of 200: the one 40 wide starts at 80 and the one 60 wide
    // at 70, both with their middle at 100.
    EXPECT_DOUBLE_EQ(a->x() + a->width() / 2, 100);
    EXPECT_DOUBLE_EQ(c->x() + c->width() / 2, 100);
}
