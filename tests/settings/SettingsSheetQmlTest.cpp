// The settings and about sheet, the welcome sheet and the sensor modules sheet in the main
// window: texts in both languages, enabled states, the order of the sections and every way the
// sheets close. Any QML warning fails the test.
#include "tests/support/ManualDelayScheduler.h"
#include "tests/support/QmlTestHelper.h"
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/platform/Workspace.h"
#include "Velmoras/settings/SettingsDefaultsKeys.h"
#include "Velmoras/settings/engine/OpenSourceComponents.h"
#include "Velmoras/ui/ContentView.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Drives the real main window with a recording view model and reads the results back from QML
// objects found by name. Tests open a sheet by setting a flag on the view or on a model, let the
// event loop run so that bindings and popups catch up, then compare properties, model state and
// the settings store. Delays go through a scheduler that the test moves by hand, so the welcome
// check runs only when a test lets it. The derived fixtures differ in their starting state: the
// settings and sensor ones accept the terms and open the window in SetUp, while the terms and
// welcome ones leave both to the test. Most helpers need openWindow to have run first.
class SheetsWindowTest : public ::testing::Test {
protected:
    // The scheduler must be in place before the window opens, since the delayed welcome check is
    // counted from there. With a real timer the tests would depend on the clock.
    void SetUp() override { vm->settings()->setDelayScheduler(delays); }

    void openWindow() {
        // The context object has to exist before the QML is created, because bindings that use vm
        // are evaluated during creation.
        qml.setContextObject(u"vm"_s, vm.get());
        root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
        ASSERT_NE(root, nullptr);
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_NE(window, nullptr);
        window->show();
        window->requestActivate();
        QmlTestHelper::processEvents(50);
    }
    // Looks the view up again on each call and gives null when the content view is not found. The
    // tests use the result directly, so the window must already be open.
    ContentView* view() const {
        QObject* content = findByObjectName(root.get(), u"contentView"_s);
        return content ? content->property("view").value<ContentView*>() : nullptr;
    }
    QObject* find(const QString& name) const { return findByObjectName(root.get(), name); }
    // Searches below the named parent only. Names such as sectionTitle, componentLink or
    // switchHint occur once per section, row or switch, and a search from the root could return
    // another one's object.
    QObject* findIn(const QString& parent, const QString& name) const {
        QObject* p = find(parent);
        return p ? findByObjectName(p, name) : nullptr;
    }
    QString text(const QString& name) const { return textOfObject(root.get(), name); }
    // A sheet that can't be found counts as closed, so a check for "closed" also passes on a
    // misspelled name. The tests pair it with a check that the same sheet was open before.
    bool isOpen(const QString& name) const {
        QObject* popup = find(name);
        return popup && popup->property("opened").toBool();
    }
    void press(Qt::Key key) {
        // sendEvent delivers synchronously and does not take ownership, so both events can live on
        // the stack.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &down);
        QCoreApplication::sendEvent(window, &up);
        QmlTestHelper::processEvents(30);
    }
    static void click(QObject* button) {
        ASSERT_NE(button, nullptr);
        // Emits the button's clicked signal by name instead of sending a mouse event. The button
        // therefore need not be scrolled into view, but its enabled state is not tested this way
        // and has to be checked separately.
        QMetaObject::invokeMethod(button, "clicked");
        QmlTestHelper::processEvents(20);
    }
    void setFrench(bool french) {
        // Changes the language in the open window. The texts are bindings, so the following event
        // processing is what brings them up to date.
        vm->language()->setAppLanguageSetting(french ? u"french"_s : u"english"_s);
        QmlTestHelper::processEvents(30);
    }
    void openSettings() {
        // Opens the sheet through the view's flag and then waits for it to be fully open. The
        // assertion below ends only this helper, so the calling test goes on even when it fails.
        view()->setShowAbout(true);
        QmlTestHelper::processEvents(60);
        ASSERT_TRUE(isOpen(u"aboutSheet"_s));
    }
    // Saves the window while VELMORAS_SHOTS_DIR is set (looked at under Xvfb, never committed).
    void shot(const QString& name) {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty() || !window) return;
        QDir().mkpath(dir);
        QmlTestHelper::processEvents(200);
        window->grabWindow().save(dir + u'/' + name + u".png"_s);
    }
    void scrollTo(const QString& sectionKey) {
        auto* scroll = qobject_cast<QQuickItem*>(find(u"settingsScroll"_s));
        auto* section = qobject_cast<QQuickItem*>(find(u"section_"_s + sectionKey));
        if (!scroll || !section) return;
        // Positions are converted to the scroll area's content coordinates, because a section's
        // own y is relative to its parent. The target stays 20 pixels above the section and never
        // below zero: a section at 300 scrolls to 280, one at 12 would give -8 and scrolls to 0.
        const QPointF at = section->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
        scroll->setProperty("contentY", std::max(0.0, at.y() - 20));
        QmlTestHelper::processEvents(30);
    }

    // Members are destroyed in reverse order: the window's root goes first, then the QML helper,
    // then the view model. Declaring them otherwise could leave live bindings pointing at a
    // destroyed view model.
    RecordingViewModel vm;
    // Shared with the settings model, while the fixture keeps its own handle to move the time
    // forward.
    std::shared_ptr<ManualDelayScheduler> delays = std::make_shared<ManualDelayScheduler>();
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    // Points into the object owned by root and is not deleted separately.
    QQuickWindow* window = nullptr;
};

// Starts with the terms accepted, so the welcome sheet can't come in the way of the settings
// sheet.
class SettingsSheetTest : public SheetsWindowTest {
protected:
    void SetUp() override {
        SheetsWindowTest::SetUp();
        // The view model was created with the fixture, before this write. The store is therefore
        // set and the living model told as well, both before the window reads them.
        SettingsStore::standard().setBool(eulaAcceptedDefaultsKey, true);
        vm->settings()->acceptTermsFromSettings();
        openWindow();
    }
};

TEST_F(SettingsSheetTest, SectionsFollowTheTableTopToBottom) {
    openSettings();
    const QStringList keys{u"menuBarIcon"_s, u"adminTouchID"_s, u"about"_s, u"updates"_s, u"cleaningReminders"_s,
                           u"openSourceComponents"_s, u"mitLicense"_s, u"gplLicense"_s, u"termsOfUse"_s,
                           u"termsAcceptance"_s, u"closeRow"_s};
    // Starts at -1 so that a first section at y 0 still passes. Each section must lie strictly
    // below the one before, which also rules out two sections at the same place.
    qreal previous = -1;
    for (const QString& key : keys) {
        auto* item = qobject_cast<QQuickItem*>(find(u"section_"_s + key));
        ASSERT_NE(item, nullptr) << key.toStdString();
        EXPECT_GT(item->y(), previous) << key.toStdString();
        EXPECT_GT(item->height(), 0) << key.toStdString();
        previous = item->y();
    }
    // The reminder form sits inside the sheet, in its section.
    EXPECT_NE(findIn(u"section_cleaningReminders"_s, u"cleaningReminderForm"_s), nullptr);
    // Counts rows until the first missing number, so it relies on the row names running from 0
    // without a gap. With componentRow_0 to componentRow_7 present the loop stops at 8.
    int rows = 0;
    while (findIn(u"section_openSourceComponents"_s, u"componentRow_"_s + QString::number(rows))) ++rows;
    EXPECT_EQ(rows, 8) << "the two macOS sensor tools are not credited here";
    shot(u"settings-top-en"_s);
    scrollTo(u"openSourceComponents"_s);
    shot(u"settings-components-en"_s);
    scrollTo(u"mitLicense"_s);
    shot(u"settings-licences-en"_s);
    scrollTo(u"termsAcceptance"_s);
    shot(u"settings-terms-en"_s);
}

TEST_F(SettingsSheetTest, TextsFollowTheLanguage) {
    openSettings();
    EXPECT_EQ(text(u"aboutName"_s), u"Velmoras"_s);
    EXPECT_TRUE(text(u"aboutVersion"_s).startsWith(u"Version "_s));
    EXPECT_EQ(text(u"aboutCredit"_s), u"Built with Qt and open-source components"_s);
    EXPECT_EQ(text(u"aboutHeaderCloseTip"_s), u"Close"_s);
    EXPECT_EQ(findIn(u"section_about"_s, u"sectionTitle"_s)->property("text").toString(), u"About"_s);
    EXPECT_TRUE(text(u"aboutDescription"_s).startsWith(u"Velmoras is an open-source"_s));
    EXPECT_EQ(findIn(u"menuBarIconSwitch"_s, u"switchTitle"_s)->property("text").toString(), u"Show icon in the system tray"_s);
    EXPECT_EQ(text(u"termsState"_s), u"Terms accepted"_s);
    EXPECT_EQ(text(u"settingsCloseButton"_s), u"Close"_s);
    EXPECT_EQ(findIn(u"componentRow_0"_s, u"componentRole"_s)->property("text").toString(), u"Video and audio encoding/decoding"_s);
    // The English version line and notice are kept for comparison after the switch to French,
    // which must leave both unchanged.
    const QString version = text(u"aboutVersion"_s);
    const QString mit = text(u"mitNotice"_s);

    setFrench(true);
    EXPECT_EQ(text(u"aboutCredit"_s), u"Développé avec Qt et des composants open source"_s);
    EXPECT_EQ(text(u"aboutHeaderCloseTip"_s), u"Fermer"_s);
    EXPECT_EQ(findIn(u"section_about"_s, u"sectionTitle"_s)->property("text").toString(), u"À propos"_s);
    EXPECT_EQ(findIn(u"section_mitLicense"_s, u"sectionTitle"_s)->property("text").toString(),
              u"Licence MIT (audiosel, whisper.cpp)"_s);
    EXPECT_EQ(text(u"termsState"_s), u"Conditions acceptées"_s);
    EXPECT_EQ(text(u"settingsCloseButton"_s), u"Fermer"_s);
    EXPECT_EQ(findIn(u"componentRow_0"_s, u"componentRole"_s)->property("text").toString(), u"Encodage/décodage vidéo et audio"_s);
    // Names, licences, holders, the version line and the notice stay the same.
    EXPECT_EQ(text(u"aboutName"_s), u"Velmoras"_s);
    EXPECT_EQ(text(u"aboutVersion"_s), version);
    EXPECT_EQ(text(u"mitNotice"_s), mit);
    // Rows 6 and 7 are the last two of the eight credits, PhotoRec / TestDisk and whisper.cpp. A
    // row number is the position in the credits table.
    ASSERT_NE(findIn(u"componentRow_7"_s, u"componentName"_s), nullptr);
    EXPECT_EQ(findIn(u"componentRow_7"_s, u"componentName"_s)->property("text").toString(), u"whisper.cpp"_s);
    EXPECT_EQ(findIn(u"componentRow_6"_s, u"componentLicense"_s)->property("text").toString(), u"GPL v2"_s);
    shot(u"settings-top-fr"_s);
}

// The reminder section is the settings' own form: a labelled switch under the section's title,
// its own captions, and a note saying who delivers the reminders on this system.
TEST_F(SettingsSheetTest, TheReminderSectionUsesItsOwnTextsAndSaysWhoDelivers) {
    openSettings();
    scrollTo(u"cleaningReminders"_s);
    // Looks only inside the settings section, so that a reminder form with the same object names
    // elsewhere in the window can't answer for this one.
    const auto in = [&](const QString& name) { return findIn(u"section_cleaningReminders"_s, name); };
    // A missing object gives an empty text, so the comparison fails with a readable message and
    // does not dereference null.
    const auto textIn = [&](const QString& name) { return in(name) ? in(name)->property("text").toString() : QString(); };
    ASSERT_NE(in(u"reminderEnableRow"_s), nullptr);
    EXPECT_TRUE(in(u"reminderEnableRow"_s)->property("visible").toBool());
    // The form's own title and hint still exist as objects here but are hidden. The cast result is
    // used unchecked, so both must remain items in the form.
    EXPECT_FALSE(qobject_cast<QQuickItem*>(in(u"reminderFormTitle"_s))->isVisible()) << "the section's header is the title";
    EXPECT_FALSE(qobject_cast<QQuickItem*>(in(u"reminderFormHint"_s))->isVisible()) << "off: the switch alone";
    EXPECT_EQ(textIn(u"reminderEnableLabel"_s), u"Enable periodic reminders"_s);
    EXPECT_EQ(textIn(u"reminderMessageCaption"_s), u"Custom message (optional)"_s);
    EXPECT_EQ(in(u"reminderMessageField"_s)->property("placeholderText").toString(), u"Leave empty for default message"_s);
    // The test session has no systemd user manager: the reminders come while the app runs.
    EXPECT_EQ(textIn(u"reminderDeliveryNote"_s),
              u"Notifications are delivered while the app is open: this system has no systemd user manager to deliver them "
              u"when the app is closed."_s);
    setFrench(true);
    EXPECT_EQ(textIn(u"reminderEnableLabel"_s), u"Activer les rappels périodiques"_s);
    EXPECT_EQ(textIn(u"reminderMessageCaption"_s), u"Message personnalisé (optionnel)"_s);
    EXPECT_EQ(in(u"reminderMessageField"_s)->property("placeholderText").toString(), u"Laissez vide pour le message par défaut"_s);
    EXPECT_TRUE(textIn(u"reminderDeliveryNote"_s).startsWith(u"Les notifications sont envoyées tant que l'app est ouverte"_s));
    shot(u"settings-reminders-fr"_s);
}

// No Touch ID here: the switch is off and disabled whatever the stored preference, the row is
// gray; with Touch ID the stored preference shows again.
TEST_F(SettingsSheetTest, TouchIDRowIsTheUnavailableStandIn) {
    // Availability and the stored preference are two separate values. The test makes them
    // disagree, absent hardware with a preference of true, to see which one the switch shows.
    vm->menuBar()->setAdminBiometricAvailable(false);
    vm->menuBar()->adminBiometricEnabledSetPlainly(true);
    openSettings();
    QObject* toggle = find(u"touchIDSwitch"_s);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->property("enabled").toBool());
    EXPECT_FALSE(toggle->property("checked").toBool());
    // The switch shows off, yet the preference underneath is still true. Showing the row must not
    // write the displayed value back, or the user's choice would be lost once Touch ID is
    // available.
    EXPECT_TRUE(vm->menuBar()->adminBiometricEnabled());
    EXPECT_EQ(findIn(u"touchIDSwitch"_s, u"switchHint"_s)->property("text").toString(), u"Touch ID is not available on this computer."_s);
    // The section object holds the row in its "item" property, and the tint is read from there. It
    // must equal the symbol's colour, so that row and symbol change together.
    EXPECT_EQ(find(u"section_adminTouchID"_s)->property("item").value<QObject*>()->property("tint").value<QColor>(),
              find(u"touchIDSymbol"_s)->property("color").value<QColor>());
    // Kept as the unavailable colour. After the change below only a difference from it is
    // required, not a particular shade.
    const QColor gray = find(u"touchIDSymbol"_s)->property("color").value<QColor>();
    // Availability changes while the sheet is open, so the enabled state, the checked state, the
    // colour and the hint must all follow without reopening it.
    vm->menuBar()->setAdminBiometricAvailable(true);
    QmlTestHelper::processEvents(30);
    EXPECT_NE(find(u"touchIDSymbol"_s)->property("color").value<QColor>(), gray);
    EXPECT_TRUE(find(u"touchIDSwitch"_s)->property("enabled").toBool());
    EXPECT_TRUE(find(u"touchIDSwitch"_s)->property("checked").toBool());
    EXPECT_EQ(findIn(u"touchIDSwitch"_s, u"switchHint"_s)->property("text").toString(),
              u"If disabled, only password prompts will be used."_s);
}

TEST_F(SettingsSheetTest, SwitchesWriteTheirSettingsAtOnce) {
    // Sets a known starting value, so that the false expected below can only come from the switch.
    vm->menuBar()->setMenuBarEnabled(true);
    openSettings();
    QObject* menuBar = find(u"menuBarIconSwitch"_s);
    ASSERT_NE(menuBar, nullptr);
    // Emits the switch's own signal with the wanted value, as a user's toggle would. The model and
    // the store are checked before events are processed again, which shows that the write happens
    // directly and not on closing the sheet.
    QMetaObject::invokeMethod(menuBar, "toggledTo", Q_ARG(bool, false));
    EXPECT_FALSE(vm->menuBar()->menuBarEnabled());
    EXPECT_FALSE(SettingsStore::standard().boolValue(u"velmora.ui.menubar.enabled"_s));
    QmlTestHelper::processEvents(20);
    // The displayed state must follow the model after the change, so the binding has to survive
    // the toggle.
    EXPECT_FALSE(menuBar->property("checked").toBool());

    // The starting value isn't fixed by this test, so the switch is set to the opposite of
    // whatever it finds.
    const bool autoCheck = vm->general()->autoUpdateEnabled();
    QMetaObject::invokeMethod(find(u"autoUpdateSwitch"_s), "toggledTo", Q_ARG(bool, !autoCheck));
    EXPECT_EQ(vm->general()->autoUpdateEnabled(), !autoCheck);
}

TEST_F(SettingsSheetTest, UpdateStatusShowsTheReadyTextWhenEmptyAndAtMostTwoLines) {
    openSettings();
    // The status may already hold a text when the sheet opens. The check accepts either state: the
    // ready text for an empty status, otherwise the status itself.
    EXPECT_EQ(text(u"settingsUpdateStatus"_s), vm->general()->updateStatusText().isEmpty()
                                               ? u"Ready to check for updates"_s
                                               : vm->general()->updateStatusText());
    EXPECT_EQ(find(u"settingsUpdateStatus"_s)->property("maximumLineCount").toInt(), 2);
    // Plain text keeps any markup in a status message visible as characters instead of having it
    // rendered.
    EXPECT_EQ(find(u"settingsUpdateStatus"_s)->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(text(u"updateNote"_s), u"Appcast window follows the system language (Settings > Region & Language)."_s);
}

TEST_F(SettingsSheetTest, HeaderButtonCloseRowAndEscAllClose) {
    // Every round opens the sheet again, so the test also shows that each way of closing leaves it
    // ready to be reopened.
    for (const QString& way : {u"header"_s, u"row"_s, u"esc"_s}) {
        openSettings();
        if (way == u"header") click(find(u"aboutHeaderClose"_s));
        else if (way == u"row") click(find(u"settingsCloseButton"_s));
        else press(Qt::Key_Escape);
        QmlTestHelper::processEvents(50);
        // Both sides are checked: the view's flag and the popup it drives. Closing from within the
        // popup, as Esc does, has to reset the flag too, or setting it to true in the next round
        // would change nothing.
        EXPECT_FALSE(view()->showAbout()) << way.toStdString();
        EXPECT_FALSE(isOpen(u"aboutSheet"_s)) << way.toStdString();
    }
}

TEST_F(SettingsSheetTest, ALinkButtonOpensItsRowsPageAndLeavesTheSheetOpen) {
    auto workspace = std::make_shared<FakeWorkspace>();
    // Row 2 is the third credit, Ghostscript. The address is taken from the table, so changing it
    // there does not break this test.
    workspace->acceptedUrls = {openSourceComponents().at(2).webAddress};
    // The workspace is shared by the whole process and must be replaced before the click.
    Workspace::setShared(workspace);
    openSettings();
    click(findIn(u"componentRow_2"_s, u"componentLink"_s));
    EXPECT_EQ(workspace->openedUrls, QStringList{openSourceComponents().at(2).webAddress});
    EXPECT_TRUE(isOpen(u"aboutSheet"_s));
    // Puts the desktop workspace back for the tests that follow. This line is reached even after a
    // failed check, because the body uses only EXPECT and an ASSERT inside a helper returns from
    // that helper alone.
    Workspace::setShared(std::make_shared<DesktopWorkspace>());
}

// Adds no SetUp of its own, so the terms are still open and the test chooses when the window
// appears.
class TermsInSettingsTest : public SheetsWindowTest {};

// Accepting from the settings keeps the sheet open and the welcome never returns.
TEST_F(TermsInSettingsTest, AcceptFromSettingsBeforeTheWelcome) {
    openWindow();
    openSettings();
    EXPECT_EQ(text(u"termsState"_s), u"Terms not yet accepted"_s);
    ASSERT_TRUE(find(u"settingsAcceptTerms"_s)->property("visible").toBool());
    shot(u"settings-terms-pending-en"_s);
    // Reads the colour anew on each call, so the same expression serves before and after the
    // acceptance.
    const auto rowTint = [&] { return find(u"section_termsAcceptance"_s)->property("item").value<QObject*>()->property("tint").value<QColor>(); };
    const auto stateColour = [&] { return find(u"termsState"_s)->property("color").value<QColor>(); };
    EXPECT_EQ(rowTint(), stateColour());
    // The pending colour is remembered so that the click can be shown to change it, while row and
    // state text keep matching each other.
    const QColor pending = rowTint();
    click(find(u"settingsAcceptTerms"_s));
    EXPECT_NE(rowTint(), pending);
    EXPECT_EQ(rowTint(), stateColour());
    // The acceptance must arrive in three places: the settings model, the view that decides about
    // the welcome, and the store that the next start reads.
    EXPECT_TRUE(vm->settings()->eulaAccepted());
    EXPECT_TRUE(view()->eulaAccepted());
    EXPECT_TRUE(SettingsStore::standard().boolValue(eulaAcceptedDefaultsKey));
    EXPECT_TRUE(isOpen(u"aboutSheet"_s));
    EXPECT_EQ(text(u"termsState"_s), u"Terms accepted"_s);
    EXPECT_FALSE(find(u"settingsAcceptTerms"_s)->property("visible").toBool());
    // The welcome check of this run (the sheet was open anyway) offers nothing.
    view()->setShowAbout(false);
    // The welcome check has been waiting since the window opened, because nothing has moved the
    // scheduler. Running it now, with the sheet closed and the terms accepted, must still offer
    // nothing.
    delays->runAll();
    EXPECT_FALSE(view()->showEULA());
}

// The tests open the window themselves, since some have to prepare the menu bar or the acceptance
// before the welcome check is scheduled.
class WelcomeSheetTest : public SheetsWindowTest {};

TEST_F(WelcomeSheetTest, FirstStartShowsTheFullWelcomeHalfASecondLater) {
    openWindow();
    // Tests the boundary: at 499 ms nothing may show, and one more millisecond makes the 500 at
    // which the welcome appears.
    delays->advance(std::chrono::milliseconds{499});
    EXPECT_FALSE(view()->showEULA());
    delays->advance(std::chrono::milliseconds{1});
    QmlTestHelper::processEvents(50);
    ASSERT_TRUE(isOpen(u"termsSheet"_s));
    EXPECT_EQ(text(u"termsTitle"_s), u"Welcome to Velmoras"_s);
    EXPECT_EQ(text(u"welcomeSubtitle"_s), u"Please read and accept the terms of use"_s);
    EXPECT_EQ(text(u"welcomeWarningTitle"_s), u"Important disclaimer"_s);
    EXPECT_EQ(text(u"welcomeAcknowledgements"_s), u"By accepting, you acknowledge:"_s);
    EXPECT_EQ(text(u"welcomeStatement_0"_s), u"Understanding that the application is provided \"as is\" without warranty."_s);
    EXPECT_EQ(text(u"welcomeStatement_4"_s),
              u"That the app does not collect personal data. Internet access may be used to check for updates and to open external links."_s);
    EXPECT_TRUE(text(u"welcomeComponents"_s).startsWith(u"Components of this build: audiosel (MIT)"_s));
    EXPECT_EQ(text(u"welcomePreferenceTitle"_s), u"Interface preference"_s);
    EXPECT_EQ(text(u"welcomeNote"_s), u"You must accept to use the application"_s);
    EXPECT_EQ(text(u"declineTermsButton"_s), u"Decline and quit"_s);
    EXPECT_EQ(text(u"acceptTermsButton"_s), u"I accept the terms"_s);
    shot(u"welcome-en"_s);

    // The language changes while the welcome is open, so its texts must be live bindings and not
    // values read once on opening.
    setFrench(true);
    EXPECT_EQ(text(u"termsTitle"_s), u"Bienvenue dans Velmoras"_s);
    EXPECT_EQ(text(u"welcomePreferenceTitle"_s), u"Préférence d’interface"_s);
    EXPECT_EQ(text(u"welcomeStatement_0"_s), u"Avoir compris que l'application est fournie « en l'état » sans garantie."_s);
    EXPECT_EQ(text(u"declineTermsButton"_s), u"Refuser et quitter"_s);
    EXPECT_EQ(text(u"acceptTermsButton"_s), u"J'accepte les conditions"_s);
    shot(u"welcome-fr"_s);

    // Esc does not close it; accepting does, for good.
    press(Qt::Key_Escape);
    EXPECT_TRUE(isOpen(u"termsSheet"_s));
    click(find(u"acceptTermsButton"_s));
    QmlTestHelper::processEvents(50);
    EXPECT_FALSE(view()->showEULA());
    EXPECT_TRUE(vm->settings()->eulaAccepted());
}

TEST_F(WelcomeSheetTest, TheMenuBarSwitchActsAtOnceAndDecliningKeepsIt) {
    vm->menuBar()->setMenuBarEnabled(true);
    openWindow();
    // Runs the waiting welcome check at once; the half second itself is covered by the test above.
    delays->runAll();
    QmlTestHelper::processEvents(50);
    ASSERT_TRUE(isOpen(u"termsSheet"_s));
    QMetaObject::invokeMethod(find(u"welcomeMenuBarSwitch"_s), "toggledTo", Q_ARG(bool, false));
    EXPECT_FALSE(vm->menuBar()->menuBarEnabled());
    click(find(u"declineTermsButton"_s));
    // The view model records the request to quit and the test process carries on, which allows the
    // state after declining to be examined.
    EXPECT_EQ(vm.quitRequests, 1);
    EXPECT_FALSE(vm->menuBar()->menuBarEnabled());
    // Declining must leave no entry at all, not a stored false. The switch set a moment earlier is
    // kept, as the line above shows.
    EXPECT_FALSE(SettingsStore::standard().contains(eulaAcceptedDefaultsKey));
}

// The sensor sheet or the settings sheet showing when the check runs: nothing this run
// unless the Full Disk Access prompt closes later.
TEST_F(WelcomeSheetTest, CheckSkipsWhileAnotherSheetShows) {
    openWindow();
    vm->sensors()->setShowIStatsInstallPopup(true);
    delays->runAll();
    EXPECT_FALSE(view()->showEULA());
    vm->sensors()->setShowIStatsInstallPopup(false);
    // The sensor sheet is closed now, but the check has already had its turn. Closing that sheet
    // must not schedule another, so running all delays again still shows nothing.
    delays->runAll();
    EXPECT_FALSE(view()->showEULA());
    // Only the change from shown to hidden matters here, so the prompt is opened and closed at
    // once. Its closing schedules a new check, and 250 ms are enough for it to run.
    vm->admin()->setShowStartupPrivilegesPrompt(true);
    vm->admin()->setShowStartupPrivilegesPrompt(false);
    delays->advance(std::chrono::milliseconds{250});
    EXPECT_TRUE(view()->showEULA());
}

TEST_F(WelcomeSheetTest, AcceptedTermsNeverOfferTheWelcome) {
    // Acceptance is set before the window opens, as on a later start of the app. Both occasions
    // for the welcome are then tried, the start and the closing of the prompt, and neither may
    // show it.
    SettingsStore::standard().setBool(eulaAcceptedDefaultsKey, true);
    vm->settings()->acceptTermsFromWelcome();
    openWindow();
    delays->runAll();
    vm->admin()->setShowStartupPrivilegesPrompt(true);
    vm->admin()->setShowStartupPrivilegesPrompt(false);
    delays->runAll();
    EXPECT_FALSE(view()->showEULA());
}

// Begins with accepted terms like the settings fixture, so that the welcome can't compete with the
// sensor sheet.
class SensorSheetTest : public SheetsWindowTest {
protected:
    void SetUp() override {
        SheetsWindowTest::SetUp();
        SettingsStore::standard().setBool(eulaAcceptedDefaultsKey, true);
        vm->settings()->acceptTermsFromSettings();
        openWindow();
    }
};

TEST_F(SensorSheetTest, ShowsTheCheckAndItsOutcome) {
    SensorModulesModel& sensors = *vm->sensors();
    // The running state is set before the sheet is shown, so it opens in its loading form and not
    // with an outcome.
    sensors.setIStatsInstallInProgress(true);
    sensors.setShowIStatsInstallPopup(true);
    QmlTestHelper::processEvents(50);
    ASSERT_TRUE(isOpen(u"sensorModulesSheet"_s));
    EXPECT_EQ(text(u"sensorTitle"_s), u"Loading complementary modules"_s);
    EXPECT_EQ(text(u"sensorStatus"_s), u"Initializing…"_s);
    EXPECT_EQ(text(u"sensorDetail"_s), u"Loading bundled modules…"_s);
    EXPECT_EQ(text(u"sensorTemperatureModule"_s), u"Temperature module: bundled"_s);
    // While the check runs there is no way out of the sheet: the close button is disabled and Esc,
    // tried below, leaves the flag set. The outcome mark stays hidden until there is a result.
    EXPECT_FALSE(find(u"sensorClose"_s)->property("enabled").toBool());
    EXPECT_TRUE(find(u"sensorProgress"_s)->property("visible").toBool());
    EXPECT_FALSE(find(u"sensorOutcomeMark"_s)->property("visible").toBool());
    press(Qt::Key_Escape);
    EXPECT_TRUE(sensors.showIStatsInstallPopup());
    shot(u"sensors-loading-en"_s);

    // Ending the run enables the close button and replaces the progress with the outcome mark,
    // which is chosen from the status text.
    sensors.setIStatsInstallInProgress(false);
    sensors.setIStatsInstallStatus(u"Sensor modules incomplete"_s);
    // The tags are there on purpose: the detail label must use plain text, so that they appear as
    // written and are not rendered as bold.
    sensors.setIStatsInstallDetail(u"Missing: istats <b>rebuild</b>"_s);
    QmlTestHelper::processEvents(30);
    EXPECT_TRUE(find(u"sensorClose"_s)->property("enabled").toBool());
    EXPECT_EQ(find(u"sensorOutcomeMark"_s)->property("name").toString(), u"xmark.circle.fill"_s);
    EXPECT_EQ(find(u"sensorDetail"_s)->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(find(u"sensorDetail"_s)->property("maximumLineCount").toInt(), 2);
    // Only the status changes while the detail still says "Missing". The mark turns to the
    // checkmark all the same, so it follows the status text and ignores the detail.
    sensors.setIStatsInstallStatus(u"Sensor modules ready"_s);
    QmlTestHelper::processEvents(30);
    EXPECT_EQ(find(u"sensorOutcomeMark"_s)->property("name").toString(), u"checkmark.circle.fill"_s);
    setFrench(true);
    EXPECT_EQ(text(u"sensorTemperatureModule"_s), u"Module Température: embarqué"_s);
    EXPECT_EQ(text(u"sensorClose"_s), u"Fermer"_s);
    shot(u"sensors-done-fr"_s);
    // The button is enabled by now, as checked above, and closing has to reset the model's flag,
    // not merely hide the popup.
    click(find(u"sensorClose"_s));
    EXPECT_FALSE(sensors.showIStatsInstallPopup());
}

}  // namespace
