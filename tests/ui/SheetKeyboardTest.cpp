// Sheets and alerts take the keyboard focus when shown, so Esc reaches them.
#include "tests/support/QmlTestHelper.h"
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Holds the main window for the keyboard tests. The root is declared after the view model and the
// QML helper, so it is destroyed before them and its bindings never outlive what they read.
class SheetKeyboardTest : public ::testing::Test {
protected:
    RecordingViewModel vm;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;

    void SetUp() override {
        // With the terms already accepted, the start-up does not offer the terms sheet, which
        // would compete for the focus being tested.
        SettingsStore::standard().setBool(u"eulaAccepted"_s, true);
        qml.setContextObject(u"vm"_s, vm.get());
        root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
        ASSERT_NE(root, nullptr);
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_NE(window, nullptr);
        // The window is shown and asked to become active before the tests open anything, since
        // they read its activeFocusItem.
        window->show();
        window->requestActivate();
        QmlTestHelper::processEvents(50);
    }
    ContentView* view() const {
        QObject* content = findByObjectName(root.get(), u"contentView"_s);
        return content ? content->property("view").value<ContentView*>() : nullptr;
    }
    QObject* find(const QString& name) const { return findByObjectName(root.get(), name); }
    // Sends the press and the release straight to the window, whichever window the desktop has
    // active, then runs the event loop so that a popup can finish reacting.
    void press(Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &down);
        QCoreApplication::sendEvent(window, &up);
        QmlTestHelper::processEvents(20);
    }
    bool isOpen(const QString& name) const {
        QObject* popup = find(name);
        return popup && popup->property("opened").toBool();
    }
    // Whether the window's focus sits in the popup.
    bool hasFocus(const QString& name) const {
        // A popup is not itself an item in the scene, so the search climbs from the focused item
        // through its parents until it meets the popup's content item or the item that holds it.
        auto* popupItem = qvariant_cast<QQuickItem*>(find(name)->property("contentItem"));
        for (QQuickItem* item = window->activeFocusItem(); item; item = item->parentItem())
            if (popupItem && (item == popupItem || item == popupItem->parentItem())) return true;
        return false;
    }
};

}  // namespace

TEST_F(SheetKeyboardTest, EscClosesTheSettingsSheet) {
    view()->setShowAbout(true);
    QmlTestHelper::processEvents(50);
    ASSERT_TRUE(isOpen(u"aboutSheet"_s));
    EXPECT_TRUE(hasFocus(u"aboutSheet"_s));
    press(Qt::Key_Escape);
    QmlTestHelper::processEvents(50);
    // Both sides must agree: the flag in the view is cleared and the popup is closed. A flag left
    // true would mean that the view still believes the sheet is shown.
    EXPECT_FALSE(view()->showAbout());
    EXPECT_FALSE(isOpen(u"aboutSheet"_s));
}

// Has the same focus as the About sheet but the opposite result: Esc must neither clear the flag
// nor close the popup.
TEST_F(SheetKeyboardTest, EscLeavesTheTermsOfUseOpen) {
    view()->setShowEULA(true);
    QmlTestHelper::processEvents(50);
    ASSERT_TRUE(isOpen(u"termsSheet"_s));
    EXPECT_TRUE(hasFocus(u"termsSheet"_s));
    press(Qt::Key_Escape);
    EXPECT_TRUE(view()->showEULA());
    EXPECT_TRUE(isOpen(u"termsSheet"_s));
}

TEST_F(SheetKeyboardTest, AlertTakesFocusOnItsDefaultButtonAndEscCancels) {
    view()->duplicatesTab()->setShowDuplicateDeleteConfirm(true);
    QmlTestHelper::processEvents(50);
    ASSERT_TRUE(isOpen(u"duplicateDeleteAlert"_s));
    ASSERT_NE(window->activeFocusItem(), nullptr);
    // The accept button has the focus, yet Esc takes the other way out and only clears the
    // confirmation flag.
    EXPECT_EQ(window->activeFocusItem()->objectName(), u"alertAccept"_s);
    press(Qt::Key_Escape);
    EXPECT_FALSE(view()->duplicatesTab()->showDuplicateDeleteConfirm());
    EXPECT_FALSE(isOpen(u"duplicateDeleteAlert"_s));
}
