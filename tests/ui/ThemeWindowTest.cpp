#include "tests/support/QmlTestHelper.h"
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/platform/SettingsStore.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

double luminance(const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); }

class ThemeWindowTest : public ::testing::Test {
protected:
    RecordingViewModel vm;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;

    void SetUp() override {
        SettingsStore::standard().setBool(u"eulaAccepted"_s, true);
        qml.setContextObject(u"vm"_s, vm.get());
        root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
        ASSERT_NE(root, nullptr);
        QmlTestHelper::processEvents(20);
    }
    QColor paletteColour(const QString& objectName, const char* role) const {
        QObject* control = findByObjectName(root.get(), objectName);
        QObject* palette = control ? control->property("palette").value<QObject*>() : nullptr;
        return palette ? palette->property(role).value<QColor>() : QColor();
    }
};

// The standard controls inside the window (tool tips, the language menu, check boxes, busy
// indicators) draw with the dark scheme, not the light default of the control style.
TEST_F(ThemeWindowTest, StandardControlsUseTheDarkScheme) {
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    EXPECT_LT(luminance(window->color()), 0.1) << "root background";

    const QString control = u"languageMenu"_s;
    ASSERT_TRUE(paletteColour(control, "text").isValid());
    EXPECT_GT(luminance(paletteColour(control, "text")), 0.9);
    EXPECT_GT(luminance(paletteColour(control, "windowText")), 0.9);
    EXPECT_GT(luminance(paletteColour(control, "toolTipText")), 0.9);
    EXPECT_LT(luminance(paletteColour(control, "toolTipBase")), 0.25);
    EXPECT_LT(luminance(paletteColour(control, "window")), 0.15);
    // Busy indicators and scroll bars are drawn in "dark": it must stand out on the dark window.
    EXPECT_GT(luminance(paletteColour(control, "dark")), 0.9);
    EXPECT_GT(paletteColour(control, "dark").alphaF(), 0.4);
}

}  // namespace
