// A settings file that could not be read is said once in the window, naming the kept file.
#include "tests/support/QmlTestHelper.h"
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/app/VelmoraApp.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Each test starts with a settings backend that was opened on a broken file. The temporary
// directory is a member because QTemporaryDir deletes its folder when destroyed, and the tests
// still look for the kept file there.
class SettingsDamageNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settingsFile = dir.filePath(u"settings.json"_s);
        QFile file(settingsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The object ends after a comma with no closing brace, so it does not parse. It names
        // French, yet the first notice is expected in English: the readable part of the file is
        // not used either.
        file.write("{\"velmora.ui.language\": \"french\", ");
        file.close();
        // The file is closed before this, so its bytes are on disk when the backend reads them.
        // The tests build their view models only after this backend is in place.
        SettingsStore::setStandardBackend(std::make_shared<QSettingsBackend>(settingsFile));
    }
    QTemporaryDir dir;
    QString settingsFile;
};

TEST_F(SettingsDamageNoticeTest, NamesTheKeptFileInTheWindowLanguageUntilClosed) {
    RecordingViewModel vm;
    ContentView view;
    view.setViewModel(vm.get());
    const QString kept = settingsFile + u".corrupt"_s;
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_TRUE(view.settingsDamageNotice().startsWith(u"Your settings could not be read"_s)) << view.settingsDamageNotice().toStdString();
    EXPECT_TRUE(view.settingsDamageNotice().endsWith(kept));
    // The notice is worded again for the new language, while the path at its end stays the same.
    vm->language()->setAppLanguage(AppLanguage::french);
    EXPECT_TRUE(view.settingsDamageNotice().startsWith(u"Vos réglages étaient illisibles"_s));
    EXPECT_TRUE(view.settingsDamageNotice().endsWith(kept));

    view.dismissSettingsDamageNotice();
    EXPECT_TRUE(view.settingsDamageNotice().isEmpty());
    // Said once: a later view model of the same run has nothing to say.
    RecordingViewModel later;
    view.setViewModel(later.get());
    EXPECT_TRUE(view.settingsDamageNotice().isEmpty());
}

TEST_F(SettingsDamageNoticeTest, WindowShowsTheNoticeAndItsCloseButton) {
    AppViewModel vm;
    QNetworkAccessManager network;
    WebServiceClient client(&network);
    VelmoraApp app;
    QmlTestHelper qml;
    VelmoraApp::exposeToQml(*qml.engine().rootContext(), &vm, &client, &app);
    auto root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
    ASSERT_NE(root, nullptr);
    QmlTestHelper::processEvents(50);
    EXPECT_TRUE(isObjectShown(root.get(), u"settingsDamageNotice"_s));
    EXPECT_TRUE(textOfObject(root.get(), u"settingsDamageNoticeText"_s).endsWith(settingsFile + u".corrupt"_s));
    EXPECT_EQ(textOfObject(root.get(), u"settingsDamageNoticeClose"_s), u"Got it"_s);
    QObject* close = findByObjectName(root.get(), u"settingsDamageNoticeClose"_s);
    ASSERT_NE(close, nullptr);
    // Emits the button's signal directly, so no pointer position or window activation is needed.
    QMetaObject::invokeMethod(close, "clicked");
    QmlTestHelper::processEvents(20);
    EXPECT_FALSE(isObjectShown(root.get(), u"settingsDamageNotice"_s));
    qml.expectNoWarnings();
    // Destroys the window while the view model, client and app exposed to it are still alive.
    root.reset();
}

// A plain TEST, so the fixture's broken file is not written for it.
TEST(SettingsReadableNoticeTest, ReadableSettingsSayNothing) {
    RecordingViewModel vm;
    ContentView view;
    view.setViewModel(vm.get());
    EXPECT_TRUE(view.settingsDamageNotice().isEmpty());
}

}  // namespace
