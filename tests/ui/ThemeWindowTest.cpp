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

namespace {

QObject* descendantNamed(QObject* item, const char* typeName) {
    if (QString::fromLatin1(item->metaObject()->className()).contains(QLatin1String(typeName))) return item;
    if (auto* quickItem = qobject_cast<QQuickItem*>(item))
        for (QQuickItem* child : quickItem->childItems())
            if (QObject* found = descendantNamed(child, typeName)) return found;
    return nullptr;
}

// Qt's own file dialog, used where there is no file-chooser portal, paints its path bar on a
// white rectangle and its header, footer and current row from palette.light: inside one of our
// windows the white path text must stand on a dark field.
TEST(StockFileDialogTest, PathBarAndRowsAreDarkInOurWindows) {
    QmlTestHelper qml;
    std::unique_ptr<QObject> root = qml.createFromSource(R"(
import QtQuick
import QtQuick.Dialogs
import Velmoras.Kit
DarkWindow {
    width: 900; height: 700
    visible: true
    FileDialog { objectName: "dialog"; title: "Choose files" }
}
)");
    ASSERT_NE(root, nullptr);
    QObject* dialog = findByObjectName(root.get(), u"dialog"_s);
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "open");
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    QObject* bar = nullptr;
    for (int i = 0; i < 100 && !bar; ++i) {
        QmlTestHelper::processEvents(20);
        bar = descendantNamed(window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem(),
                              "FolderBreadcrumbBar");
    }
    ASSERT_NE(bar, nullptr) << "the stock dialog did not open in the window";
    for (int i = 0; i < 50; ++i) {
        auto* background = bar->property("background").value<QQuickItem*>();
        if (background && luminance(background->property("color").value<QColor>()) < 0.5) break;
        QmlTestHelper::processEvents(20);
    }
    auto* background = bar->property("background").value<QQuickItem*>();
    ASSERT_NE(background, nullptr);
    const QColor field = background->property("color").value<QColor>();
    EXPECT_LT(luminance(field) * field.alphaF(), 0.2) << "path bar field";
    QObject* palette = bar->property("palette").value<QObject*>();
    ASSERT_NE(palette, nullptr);
    const QColor light = palette->property("light").value<QColor>();
    EXPECT_DOUBLE_EQ(light.alphaF(), 1.0) << "rows blend from an opaque shade";
    EXPECT_LT(luminance(light), 0.25);
    EXPECT_GT(luminance(palette->property("text").value<QColor>()), 0.9);
    qml.expectNoWarnings();
}

}  // namespace
