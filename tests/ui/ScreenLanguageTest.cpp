// Every tab of the main window, walked in French and in English: no shown text holds a word of
// the other language. VELMORAS_SCREENSHOT_DIR keeps a picture of each tab in each language.
#include "tests/support/ForeignWords.h"
#include "tests/support/QmlTestHelper.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"
#include "Velmoras/ui/app/VelmoraApp.h"

#include <QDir>
#include <QImage>
#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

TEST(ForeignWordsTest, FindsWholeWordsOfTheOtherLanguageOnly) {
    EXPECT_EQ(foreignWords({u"Modules capteurs manquants"_s}, false), (QStringList{u"manquants « Modules capteurs manquants »"_s,
                                                                                   u"capteurs « Modules capteurs manquants »"_s}));
    EXPECT_EQ(foreignWords({u"≥ 1 KB"_s, u"Target: Firefox"_s}, true),
              (QStringList{u"KB « ≥ 1 KB »"_s, u"Target « Target: Firefox »"_s}));
    // Parts of words, names and allowed texts do not count.
    EXPECT_TRUE(foreignWords({u"Theme"_s, u"Andromeda"_s, u"/home/user/the-file"_s}, true, {u"/home/user/the-file"_s}).isEmpty());
    EXPECT_TRUE(foreignWords({u"Nettoyage Intelligent"_s, u"Réglages"_s}, true).isEmpty());
}

struct WordCase {
    const char* name;
    QStringList words;
    QString text;
    QStringList found;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class WordsFoundTest : public ::testing::TestWithParam<WordCase> {};

// A word is found whatever the case of its first letter, whole, with the rest of it as written;
// a word that is also a plain one is looked for in the form that names the thing.
TEST_P(WordsFoundTest, FindsTheWordWhateverTheCaseOfItsFirstLetter) {
    EXPECT_EQ(wordsFound({GetParam().text}, GetParam().words), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordsFoundTest,
    ::testing::Values(
        WordCase{"LowerCaseFirstLetter", {u"Spotlight"_s}, u"Rebuild the spotlight index"_s,
                 {u"Spotlight « Rebuild the spotlight index »"_s}},
        WordCase{"UpperCaseFirstLetter", {u"the"_s}, u"The disque est plein"_s, {u"the « The disque est plein »"_s}},
        WordCase{"AccentedFirstLetter", {u"Échec"_s}, u"Scan: échec"_s, {u"Échec « Scan: échec »"_s}},
        WordCase{"APhrase", {u"menu bar"_s}, u"Menu bar icon"_s, {u"menu bar « Menu bar icon »"_s}},
        WordCase{"TheRestKeepsItsCase", {u"MB"_s}, u"12 Mb/s"_s, {}},
        WordCase{"OnlyWholeWords", {u"Spotlight"_s}, u"Spotlights and spotlighted"_s, {}},
        WordCase{"ALibraryPath", {u"~/Library"_s, u"Library/"_s}, u"Cleans ~/Library/Caches"_s,
                 {u"~/Library « Cleans ~/Library/Caches »"_s, u"Library/ « Cleans ~/Library/Caches »"_s}},
        WordCase{"ASharedLibraryIsNoLibraryFolder", {u"~/Library"_s, u"Library/"_s, u" Library"_s},
                 u"Rebuilds the shared-library cache (ldconfig)"_s, {}},
        WordCase{"TheDockInASentence", {u" Dock"_s}, u"Autohide Dock"_s, {u" Dock « Autohide Dock »"_s}},
        WordCase{"TheDesktopsDock", {u" Dock"_s, u"Dock:"_s}, u"Auto-hide the dock"_s, {}}),
    [](const ::testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

class ScreenLanguageTest : public ::testing::Test {
protected:
    // The window of a run in this language from its start (so the log is in it too).
    void open(bool french) {
        // The terms are accepted: no welcome sheet covers the tabs.
        SettingsStore::standard().setBool(u"eulaAccepted"_s, true);
        SettingsStore::standard().setString(appLanguageDefaultsKey, french ? u"french"_s : u"english"_s);
        vm = std::make_unique<AppViewModel>();
        VelmoraApp::exposeToQml(*qml.engine().rootContext(), vm.get(), &client, &app);
        root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
        ASSERT_NE(root, nullptr);
        QmlTestHelper::processEvents(50);
        QObject* content = findByObjectName(root.get(), u"contentView"_s);
        ASSERT_NE(content, nullptr);
        view = content->property("view").value<ContentView*>();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        qml.expectNoWarnings();
        root.reset();
        vm.reset();
    }
    // Each tab in turn; what the window shows is checked for words of the other language.
    QStringList walk(bool french) {
        open(french);
        return walkOpenWindow(french);
    }
    QStringList walkOpenWindow(bool french, const QStringList& skipped = {}) {
        if (!view) return {u"no window"_s};
        QStringList found;
        for (const QString& tab : view->sidebarTabList()) {
            if (skipped.contains(tab)) continue;
            view->setProperty("activeTab", tab);
            QmlTestHelper::processEvents(60);
            const QStringList texts = shownTexts(root.get());
            // The startup items' hint keeps its given English spelling, "analyse", which is also
            // the French word.
            static const QStringList allowed{u"Press Scan to analyse this desktop's startup items."_s};
            for (const QString& finding : foreignWords(texts, french, allowed)) found.append(tab + u": "_s + finding);
            if (const QString dir = qEnvironmentVariable("VELMORAS_SCREENSHOT_DIR"); !dir.isEmpty())
                if (auto* window = qobject_cast<QQuickWindow*>(root.get())) {
                    // The page slides in for a moment after a tab change; picture it once settled.
                    QmlTestHelper::processEvents(400);
                    window->grabWindow().save(QDir(dir).filePath(u"tab-%1-%2.png"_s.arg(tab, french ? u"fr"_s : u"en"_s)));
                }
        }
        return found;
    }

    std::unique_ptr<AppViewModel> vm;
    QNetworkAccessManager network;
    WebServiceClient client{&network};
    VelmoraApp app;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    ContentView* view = nullptr;
};

TEST_F(ScreenLanguageTest, EnglishScreensHoldNoFrenchWord) {
    const QStringList found = walk(false);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// What the tabs worked out in one language is read again in the other after a switch. The log
// keeps its lines as they were written.
TEST_F(ScreenLanguageTest, SwitchingLanguageReReadsEveryTab) {
    for (const bool french : {true, false}) {
        SCOPED_TRACE(french ? "French then English" : "English then French");
        open(french);
        ASSERT_NE(view, nullptr);
        for (const QString& tab : view->sidebarTabList()) {
            view->setProperty("activeTab", tab);
            QmlTestHelper::processEvents(60);
        }
        vm->language()->setAppLanguageSetting(french ? u"english"_s : u"french"_s);
        QmlTestHelper::processEvents(60);
        const QStringList found = walkOpenWindow(!french, {u"logs"_s});
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        TearDown();
    }
}

// On this desktop no tab names a macOS thing that has a counterpart here (the Finder, the Mac,
// Time Machine, launch agents, the menu bar…), in either language. The "macOS only" mark of a
// catalogue action with no meaning here says just that, and stays.
TEST_F(ScreenLanguageTest, ScreensOfThisDesktopNameNoMacOSThing) {
    for (const bool french : {false, true}) {
        open(french);
        ASSERT_NE(view, nullptr);
        QStringList found;
        for (const QString& tab : view->sidebarTabList()) {
            view->setProperty("activeTab", tab);
            QmlTestHelper::processEvents(60);
            QStringList texts = shownTexts(root.get());
            texts.removeIf([](const QString& text) { return text == u"macOS only"_s || text == u"macOS uniquement"_s; });
            for (const QString& finding : macOSWords(texts)) found.append(tab + u": "_s + finding);
        }
        EXPECT_TRUE(found.isEmpty()) << (french ? "French\n" : "English\n") << found.join(u'\n').toStdString();
        TearDown();
    }
}

TEST_F(ScreenLanguageTest, FrenchScreensHoldNoEnglishWord) {
    const QStringList found = walk(true);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

}  // namespace
