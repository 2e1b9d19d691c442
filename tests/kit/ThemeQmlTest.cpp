/*
 * Checks the theme as QML sees it: the roles and functions of the Theme singleton, the shared
 * components drawn with it, and, in the last two tests, the pixels a window shows. Each test
 * builds its own small QML tree, lets events run where layout or drawing has to happen first, then
 * finds parts by objectName and reads their properties. Those names are therefore part of what the
 * components promise: renaming an inner "fill" or "outline" breaks the tests here.
 */
#include "tests/support/QmlTestHelper.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include "Velmoras/kit/theme/ThemeColors.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using velmoras::ThemeColors;
using velmoras::test::findByObjectName;
using velmoras::test::QmlTestHelper;

namespace {

// Null both when no object has the name and when the object found is not a visual item.
QQuickItem* item(QObject* root, const QString& name) { return qobject_cast<QQuickItem*>(findByObjectName(root, name)); }

// The Theme singleton as an object, read through a small component.
struct ThemeObject {
    // Must stay above holder: members are initialised in this order and holder is created with
    // qml. They are destroyed in reverse, so the object goes before the helper that made it.
    QmlTestHelper qml;
    std::unique_ptr<QObject> holder = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
QtObject { property QtObject theme: Theme }
)");
    // Null when the QML above did not load, so each test asserts on it before it reads a property.
    QObject* theme() const { return holder ? holder->property("theme").value<QObject*>() : nullptr; }
};

// role serves twice, as the property asked of the Theme and as the test's name, so a role can
// appear only once in the table.
struct RoleCase {
    const char* role;
    QColor expected;
};

// Takes doubles so that the tables can hold plain literals and quotients such as 48 / 255.0; the
// casts to the floats QColor wants are kept here.
QColor srgb(double r, double g, double b, double a = 1.0) {
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
}

}  // namespace

// The colours the main window and the shared views are drawn with, one role each.
class ThemeRoleTest : public ::testing::TestWithParam<RoleCase> {};

TEST_P(ThemeRoleTest, HasItsValue) {
    ThemeObject t;
    ASSERT_NE(t.theme(), nullptr);
    const QVariant value = t.theme()->property(GetParam().role);
    // A role that does not exist gives an invalid QVariant. Without this stop it would be compared
    // as a colour and fail with a misleading difference.
    ASSERT_TRUE(value.isValid()) << "no role " << GetParam().role;
    const QColor actual = value.value<QColor>();
    const QColor& expected = GetParam().expected;
    // 0.003 lets a channel differ by 8-bit rounding, at most half a step or about 0.002, but not
    // by a whole step of about 0.004.
    EXPECT_NEAR(actual.redF(), expected.redF(), 0.003);
    EXPECT_NEAR(actual.greenF(), expected.greenF(), 0.003);
    EXPECT_NEAR(actual.blueF(), expected.blueF(), 0.003);
    EXPECT_NEAR(actual.alphaF(), expected.alphaF(), 0.003);
}

// Some roles repeat others and must be changed with them. The active administrator card is green
// at 8 % (48, 209, 88 are the bytes of #30D158), the inactive one is orange, and the two update
// roles are red at 15 % and 34 %. The sidebar separator equals the bottom of the root background,
// and the badge backdrop equals the top of the sidebar.
INSTANTIATE_TEST_SUITE_P(
    Roles, ThemeRoleTest,
    ::testing::Values(
        // System colours of the dark appearance, the same as the records' named colours.
        RoleCase{"accent", QColor(u"#0A84FF"_s)}, RoleCase{"blue", QColor(u"#0A84FF"_s)},
        RoleCase{"green", QColor(u"#30D158"_s)}, RoleCase{"red", QColor(u"#FF453A"_s)},
        RoleCase{"orange", QColor(u"#FF9F0A"_s)}, RoleCase{"yellow", QColor(u"#FFD60A"_s)},
        RoleCase{"mint", QColor(u"#63E6E2"_s)}, RoleCase{"cyan", QColor(u"#64D2FF"_s)},
        RoleCase{"purple", QColor(u"#BF5AF2"_s)},
        RoleCase{"textSecondary", srgb(0.92, 0.92, 0.96, 0.6)},
        // Main window.
        RoleCase{"rootBackgroundTop", srgb(0.06, 0.08, 0.14)}, RoleCase{"rootBackgroundBottom", srgb(0.07, 0.10, 0.17)},
        RoleCase{"sidebarBackgroundTop", srgb(0.11, 0.14, 0.24)},
        RoleCase{"sidebarBackgroundBottom", srgb(0.12, 0.18, 0.30)},
        RoleCase{"sidebarSeparator", srgb(0.07, 0.10, 0.17)}, RoleCase{"sidebarOutline", srgb(1, 1, 1, 0.08)},
        RoleCase{"sidebarNavigationCardFill", srgb(1, 1, 1, 0.03)},
        RoleCase{"sidebarCategoryCardFill", srgb(1, 1, 1, 0.025)},
        RoleCase{"sidebarSectionHeader", srgb(1, 1, 1, 0.6)}, RoleCase{"sidebarTabSelectedFill", srgb(1, 1, 1, 0.12)},
        RoleCase{"sidebarIconIdle", srgb(1, 1, 1, 0.74)}, RoleCase{"sidebarTabTitleIdle", srgb(1, 1, 1, 0.84)},
        RoleCase{"countBadgeFill", srgb(1, 1, 1, 0.10)}, RoleCase{"countBadgeText", srgb(1, 1, 1, 0.65)},
        RoleCase{"adminCardActiveFill", srgb(48 / 255.0, 209 / 255.0, 88 / 255.0, 0.08)},
        RoleCase{"adminCardInactiveFill", srgb(1.0, 159 / 255.0, 10 / 255.0, 0.08)},
        RoleCase{"adminTileTop", srgb(0.16, 0.56, 1.0)}, RoleCase{"adminTileBottom", srgb(0.05, 0.30, 0.88)},
        RoleCase{"adminBadgeBackdrop", srgb(0.11, 0.14, 0.24)},
        RoleCase{"settingsFooterTop", srgb(0.10, 0.13, 0.22, 0.96)},
        RoleCase{"settingsFooterBottom", srgb(0.12, 0.17, 0.28, 0.96)},
        RoleCase{"updateAvailableFill", srgb(1.0, 69 / 255.0, 58 / 255.0, 0.15)},
        RoleCase{"updateAvailableStroke", srgb(1.0, 69 / 255.0, 58 / 255.0, 0.34)},
        // Sheets.
        RoleCase{"sheetBackground", srgb(0.07, 0.09, 0.17)},
        RoleCase{"recoveryPreflightBackgroundTop", srgb(0.09, 0.12, 0.20)},
        RoleCase{"recoveryPreflightBackgroundBottom", srgb(0.08, 0.10, 0.17)},
        RoleCase{"setupHeroStart", srgb(0.4, 0.74, 0.96)}, RoleCase{"setupHeroEnd", srgb(0.13, 0.27, 0.55)},
        RoleCase{"permissionGranted", srgb(0.32, 0.76, 0.46)}, RoleCase{"permissionMissing", srgb(0.82, 0.35, 0.35)},
        RoleCase{"permissionActiveTint", srgb(0.32, 0.76, 0.46, 0.4)},
        // Shared views.
        RoleCase{"darkCardTop", srgb(0.12, 0.16, 0.24)}, RoleCase{"darkCardBottom", srgb(0.09, 0.13, 0.20)},
        RoleCase{"darkCardShadow", srgb(0, 0, 0, 0.18)}, RoleCase{"floatingCardFill", srgb(0.13, 0.15, 0.20, 0.98)},
        RoleCase{"floatingCardTitle", srgb(1, 1, 1, 0.92)}, RoleCase{"resultToastTitle", srgb(1, 1, 1, 0.82)},
        RoleCase{"executionBannerShadow", srgb(0, 0, 0, 0.35)}, RoleCase{"resultToastShadow", srgb(0, 0, 0, 0.32)},
        RoleCase{"consoleBackground", srgb(0.07, 0.07, 0.09)}, RoleCase{"logTime", srgb(0.4, 0.5, 0.6)},
        RoleCase{"logSuccess", srgb(0.4, 0.9, 0.5)}, RoleCase{"logText", srgb(0.85, 0.87, 0.9)},
        RoleCase{"progressTrack", srgb(1, 1, 1, 0.14)},
        // Menu-bar window.
        RoleCase{"menuBarBackgroundTop", srgb(0.11, 0.14, 0.27)}, RoleCase{"menuBarCardFill", srgb(0.11, 0.12, 0.17)},
        RoleCase{"menuBarTileFill", srgb(0.21, 0.24, 0.40)}),
    [](const ::testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.role); });

TEST(ThemeQmlTest, SystemColoursComeFromThemeColors) {
    ThemeObject t;
    ASSERT_NE(t.theme(), nullptr);
    // The table above pins literal values; this list checks that QML and C++ agree. No tolerance
    // is allowed, so a value written out a second time with other rounding would fail.
    const std::pair<const char*, QColor> shared[] = {
        {"accent", ThemeColors::accent()}, {"green", ThemeColors::green()},  {"red", ThemeColors::red()},
        {"orange", ThemeColors::orange()}, {"yellow", ThemeColors::yellow()}, {"mint", ThemeColors::mint()},
        {"cyan", ThemeColors::cyan()},     {"teal", ThemeColors::teal()},     {"rowFillEven", ThemeColors::rowFillEven()},
        {"iconTileFill", ThemeColors::iconTileFill()}};
    for (const auto& [role, colour] : shared) EXPECT_EQ(t.theme()->property(role).value<QColor>(), colour) << role;
}

TEST(ThemeQmlTest, SidebarRadiiOfTheCurrentLook) {
    ThemeObject t;
    ASSERT_NE(t.theme(), nullptr);
    EXPECT_DOUBLE_EQ(t.theme()->property("sidebarCardRadius").toDouble(), 28);
    EXPECT_DOUBLE_EQ(t.theme()->property("sidebarLeadingRadius").toDouble(), 12);
}

TEST(ThemeQmlTest, SingletonValues) {
    QmlTestHelper qml;
    // The calls are made from QML because the colours are given as text here, and turning
    // "#8b5cf6" into a colour argument is the engine's work, which a direct C++ call would skip.
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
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
    // Five stops and four ring colours, as many as the C++ functions return for a valid colour.
    EXPECT_EQ(root->property("stopCount").toInt(), 5);
    EXPECT_EQ(root->property("ringCount").toInt(), 4);
    EXPECT_NEAR(root->property("half").value<QColor>().alphaF(), 0.5, 0.01);
}

TEST(ThemeQmlTest, ProgressFractionIsClamped) {
    QmlTestHelper qml;
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
Item {
    width: 200; height: 40
    VLGradientLinearProgressStyle { objectName: "over"; width: 200; value: 1.7 }
    VLGradientLinearProgressStyle { objectName: "under"; width: 200; value: -0.2 }
    VLGradientLinearProgressStyle { objectName: "half"; width: 200; value: 0.5; barHeight: 8 }
    VLGradientLinearProgressStyle { objectName: "busy"; width: 200; value: 0.5; indeterminate: true }
}
)");
    ASSERT_NE(root, nullptr);
    // Lets the bars settle their layout before widths and heights are read.
    QmlTestHelper::processEvents(10);
    // Each bar has a part named "fill", so the bar is found first and the search for its fill
    // starts there; starting at the root could return another bar's.
    const auto fillWidth = [&](const QString& bar) {
        return item(findByObjectName(root.get(), bar), u"fill"_s)->width();
    };
    // At a width of 200, the value 1.7 is held at 1 and fills all of it, -0.2 is held at 0 and
    // fills nothing, and 0.5 fills 100.
    EXPECT_DOUBLE_EQ(fillWidth(u"over"_s), 200);
    EXPECT_DOUBLE_EQ(fillWidth(u"under"_s), 0);
    EXPECT_DOUBLE_EQ(fillWidth(u"half"_s), 100);
    // This bar also has the value 0.5, so without the indeterminate flag its fill would be 100
    // wide.
    EXPECT_DOUBLE_EQ(fillWidth(u"busy"_s), 0) << "indeterminate draws only the track";
    // No height is set on this bar, so it has to take its height from barHeight.
    EXPECT_DOUBLE_EQ(item(root.get(), u"half"_s)->height(), 8);
}

TEST(ThemeQmlTest, RowBackgroundParityAndSelection) {
    QmlTestHelper qml;
    // Rows 0 and 2 have the same parity but only row 2 is selected, which separates the base fill
    // from the selection. Row 2 hides its stroke, so the outline of a selected row is read from
    // row 3.
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
Column {
    VLBicolorRowBackground { objectName: "row0"; index: 0; width: 100; height: 20 }
    VLBicolorRowBackground { objectName: "row1"; index: 1; width: 100; height: 20 }
    VLBicolorRowBackground { objectName: "row2"; index: 2; width: 100; height: 20; isSelected: true; accent: "#ff0000"; showsStroke: false }
    VLBicolorRowBackground { objectName: "row3"; index: 3; width: 100; height: 20; isSelected: true }
}
)");
    ASSERT_NE(root, nullptr);
    // The layers have the same names in each row, so the row is looked up first and the layer
    // inside it.
    const auto color = [&](const QString& row, const QString& layer, const char* property = "color") {
        return item(findByObjectName(root.get(), row), layer)->property(property).value<QColor>();
    };
    // Selecting a row leaves its base fill alone; the selection is a tint on a layer of its own.
    EXPECT_EQ(color(u"row0"_s, u"rowFill"_s), color(u"row2"_s, u"rowFill"_s));
    EXPECT_NE(color(u"row0"_s, u"rowFill"_s), color(u"row1"_s, u"rowFill"_s));
    // An unselected row has the tint layer too, but fully transparent.
    EXPECT_EQ(color(u"row0"_s, u"selectionTint"_s).alpha(), 0);
    const QColor tint = color(u"row2"_s, u"selectionTint"_s);
    // Nine per cent of the row's own accent: the full red channel below comes from the "#ff0000"
    // set on row 2.
    EXPECT_NEAR(tint.alphaF(), 0.09, 0.01);
    EXPECT_EQ(tint.red(), 255);
    EXPECT_FALSE(item(findByObjectName(root.get(), u"row2"_s), u"outline"_s)->isVisible());
    QObject* outline = item(findByObjectName(root.get(), u"row3"_s), u"outline"_s);
    // border is a grouped property, so it is reached as an object with a width and a colour of its
    // own.
    QObject* border = outline->property("border").value<QObject*>();
    ASSERT_NE(border, nullptr);
    // A selected row's outline is wider and stronger: 1.0 at 10 % here, against 0.8 at 7 % for the
    // plain row 1 below.
    EXPECT_DOUBLE_EQ(border->property("width").toDouble(), 1.0);
    EXPECT_NEAR(border->property("color").value<QColor>().alphaF(), 0.10, 0.01);
    QObject* plain = item(findByObjectName(root.get(), u"row1"_s), u"outline"_s)->property("border").value<QObject*>();
    EXPECT_DOUBLE_EQ(plain->property("width").toDouble(), 0.8);
    EXPECT_NEAR(plain->property("color").value<QColor>().alphaF(), 0.07, 0.01);
}

TEST(ThemeQmlTest, GlassSurfacesAndButton) {
    QmlTestHelper qml;
    // The three surfaces differ in shape, tint and corner radius, so each check below can be put
    // down to one setting. The children of the stack have different widths, as equal ones could
    // not show that they are centred.
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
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
    // Goes from the component to its outline, then through the outline's border object to the
    // colour. Each step has to exist, as none is checked on the way.
    const auto outline = [&](const QString& name) {
        return item(findByObjectName(root.get(), name), u"outline"_s)->property("border").value<QObject*>()
            ->property("color").value<QColor>();
    };
    // 0.2 for a capsule and 0.22 for a rectangle are the same stroke opacities that the Theme
    // singleton gives out.
    EXPECT_NEAR(outline(u"capsule"_s).alphaF(), 0.2, 0.01);
    EXPECT_EQ(outline(u"capsule"_s).red(), 255);
    EXPECT_EQ(outline(u"capsule"_s).green(), 255);
    EXPECT_NEAR(outline(u"redRect"_s).alphaF(), 0.22, 0.01);
    // The tint colours the outline: green drops from 255 to 0 with "red", while the opacity stays
    // that of a rectangle.
    EXPECT_EQ(outline(u"redRect"_s).green(), 0);
    EXPECT_DOUBLE_EQ(item(findByObjectName(root.get(), u"redRect"_s), u"material"_s)->property("radius").toDouble(), 12);
    // Half of the height of 30, which rounds the ends fully. No corner radius is set on this one;
    // the shape alone decides.
    EXPECT_DOUBLE_EQ(item(findByObjectName(root.get(), u"capsule"_s), u"material"_s)->property("radius").toDouble(), 15);
    // A radius of zero is a real choice and must not be replaced by a default.
    EXPECT_DOUBLE_EQ(item(findByObjectName(root.get(), u"square"_s), u"material"_s)->property("radius").toDouble(), 0);
    // The material is never tinted.
    EXPECT_EQ(item(findByObjectName(root.get(), u"redRect"_s), u"material"_s)->property("color"),
              item(findByObjectName(root.get(), u"capsule"_s), u"material"_s)->property("color"));

    QQuickItem* button = item(root.get(), u"button"_s);
    EXPECT_DOUBLE_EQ(button->property("leftPadding").toDouble(), 10);
    EXPECT_DOUBLE_EQ(button->property("topPadding").toDouble(), 6);
    EXPECT_DOUBLE_EQ(button->opacity(), 1.0);
    // Setting down stands in for a mouse press. The opacity is read straight after, with no events
    // run in between, so the change has to be immediate and not animated.
    button->setProperty("down", true);
    EXPECT_DOUBLE_EQ(button->opacity(), 0.85);

    QQuickItem* a = item(root.get(), u"a"_s);
    QQuickItem* b = item(root.get(), u"b"_s);
    QQuickItem* c = item(root.get(), u"c"_s);
    // The gap is measured from the bottom of one child to the top of the next, so it is the
    // spacing of 8 alone, whatever the children's heights.
    EXPECT_DOUBLE_EQ(b->y() - (a->y() + a->height()), 8);
    EXPECT_DOUBLE_EQ(c->y() - (b->y() + b->height()), 8);
    // Centred in the stack's width of 200: the child 40 wide starts at 80 and the one 60 wide at
    // 70, so both have their middle at 100.
    EXPECT_DOUBLE_EQ(a->x() + a->width() / 2, 100);
    EXPECT_DOUBLE_EQ(c->x() + c->width() / 2, 100);
}

// Diagonal fills (the dark card, the setup hero, the administrator tile) run from the top-leading
// to the bottom-trailing corner: the two other corners meet half-way.
TEST(ThemeQmlTest, DarkCardFillRunsDiagonally) {
    QmlTestHelper qml;
    // The corner radius is zero so that the four corner pixels belong to the card; rounded corners
    // would show the black window there.
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
Window {
    width: 120; height: 120; visible: true; color: "black"
    DarkCardBackground { anchors.fill: parent; cornerRadius: 0 }
}
)");
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    // The window has to be shown and drawn before it can be grabbed.
    QmlTestHelper::processEvents(50);
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    // Positions are fractions of the grabbed image, which can be larger than 120 pixels on a
    // scaled screen. At 120 wide, 1 means pixel 119, the last one.
    const auto at = [&](double fx, double fy) {
        return QColor(image.pixel(static_cast<int>(fx * (image.width() - 1)), static_cast<int>(fy * (image.height() - 1))));
    };
    // Three steps of 255 allow for rounding while still telling the two ends apart, whose red
    // values are about 31 and 23.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
    };
    const QColor top = QColor::fromRgbF(0.12f, 0.16f, 0.24f);
    const QColor bottom = QColor::fromRgbF(0.09f, 0.13f, 0.20f);
    EXPECT_TRUE(near(at(0, 0), top)) << at(0, 0).name().toStdString();
    EXPECT_TRUE(near(at(1, 1), bottom)) << at(1, 1).name().toStdString();
    EXPECT_TRUE(near(at(1, 0), at(0, 1))) << at(1, 0).name().toStdString() << " " << at(0, 1).name().toStdString();
    // In a vertical gradient this corner would equal the top colour, about (31, 41, 61). Half-way
    // it is about (27, 37, 56), only 4 or 5 steps away, so a wider tolerance in near could make
    // this check fail.
    EXPECT_FALSE(near(at(1, 0), top)) << "not a vertical gradient";
}

// A gradient rectangle is painted into an image of its own: its rounded corners show what is
// behind it, and a stop's new colour (a theme or state change) paints it again.
TEST(ThemeQmlTest, GradientRectFollowsItsStops) {
    QmlTestHelper qml;
    // The first stop's colour is bound to a property of the root, so the test can change it from
    // C++ while the window is up.
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
Window {
    width: 100; height: 60; visible: true; color: "black"
    property color first: "#ff0000"
    VLGradientRect {
        anchors.fill: parent; radius: 16
        GradientStop { position: 0; color: first }
        GradientStop { position: 1; color: "#0000ff" }
    }
}
)");
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    QmlTestHelper::processEvents(50);
    // Wider than in the card test, because the points sampled lie inside the rounded corners,
    // where the gradient has already moved away from its end colour.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40 && std::abs(a.blue() - b.blue()) <= 40;
    };
    QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    // Exact black and no tolerance: with a radius of 16 the corner pixel is well outside the
    // curve, so nothing may be blended into it.
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black));  // outside the rounded corner
    EXPECT_EQ(QColor(image.pixel(99, 59)), QColor(Qt::black));
    EXPECT_TRUE(near(QColor(image.pixel(16, 4)), QColor(255, 0, 0))) << QColor(image.pixel(16, 4)).name().toStdString();
    EXPECT_TRUE(near(QColor(image.pixel(84, 56)), QColor(0, 0, 255)));

    // Only the stop's colour changes, not the size or the position of anything, so the repaint has
    // to be set off by the stop itself.
    root->setProperty("first", QColor(0, 255, 0));
    QmlTestHelper::processEvents(50);
    // The earlier grab is a still copy and does not follow the window, so a new one is taken once
    // events have run.
    image = window->grabWindow();
    EXPECT_TRUE(near(QColor(image.pixel(16, 4)), QColor(0, 255, 0))) << QColor(image.pixel(16, 4)).name().toStdString();
}
