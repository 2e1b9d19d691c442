// The duplicates scanning view: its status paragraph, note and bar, in both languages.
#include "tests/support/QmlTestHelper.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using velmoras::test::findByObjectName;
using velmoras::test::QmlTestHelper;

namespace {

// Checks the scanning view by loading its QML with chosen initial properties, letting events run,
// then looking up children by objectName and reading their properties. The parameterized test
// takes each row of texts through the view at 800 by 600. Two layout tests then load it in a
// narrow pane, and from a temporary folder with a stub emblem beside it. The lookups rest on the
// objectName strings, so renaming one in the QML breaks the tests here.
struct StepCase {
    const char* name;
    bool french;
    QString status;
    // Equals status unless that is empty; then it is the default sentence of the chosen language.
    QString shownStatus;
    QString note;
};

class DuplicatesScanningStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(DuplicatesScanningStepTest, ShowsTheStatusOrItsDefaultAndTheNote) {
    const StepCase& c = GetParam();
    QmlTestHelper qml;
    auto step = qml.createFromModule(u"Velmoras.Duplicates"_s, u"DuplicatesScanningStep"_s,
                                     {{u"width"_s, 800}, {u"height"_s, 600}, {u"progress"_s, 0.35},
                                      {u"statusText"_s, c.status}, {u"french"_s, c.french}});
    ASSERT_NE(step, nullptr);
    QmlTestHelper::processEvents();
    EXPECT_EQ(findByObjectName(step.get(), u"duplicatesScanningStatus"_s)->property("text").toString(), c.shownStatus);
    EXPECT_EQ(findByObjectName(step.get(), u"duplicatesScanningNote"_s)->property("text").toString(), c.note);
    QObject* bar = findByObjectName(step.get(), u"duplicatesScanningBar"_s);
    EXPECT_DOUBLE_EQ(bar->property("value").toDouble(), 0.35);
    // The pane is 800 wide here, yet the bar takes 360; in the 300-wide pane further down it takes
    // the full 300.
    EXPECT_DOUBLE_EQ(bar->property("width").toDouble(), 360);
    EXPECT_EQ(bar->property("accent").value<QColor>(), QColor::fromRgbF(0.35f, 0.7f, 0.95f));
    // The emblem's frame: at most 420 wide, 190 high.
    auto* hero = qobject_cast<QQuickItem*>(findByObjectName(step.get(), u"duplicatesScanningHero"_s));
    ASSERT_NE(hero, nullptr);
    EXPECT_DOUBLE_EQ(hero->width(), 420);
    EXPECT_DOUBLE_EQ(hero->height(), 190);
}

const QString noteFr = u"Scan et vérification des fichiers en cours (1 à 5 minutes selon le volume)."_s;
const QString noteEn = u"Scanning and verifying files in progress (1 to 5 minutes depending on volume)."_s;

// Only a truly empty status brings up the default: three blanks must come back as three blanks,
// not as the French sentence. The names become test name suffixes, so they must be unique and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicatesScanningStepTest,
    ::testing::Values(StepCase{"EmptyStatusFrench", true, QString(), u"Scan des doublons en cours…"_s, noteFr},
                      StepCase{"EmptyStatusEnglish", false, QString(), u"Duplicate scan in progress…"_s, noteEn},
                      StepCase{"StatusVerbatim", false, u"Phase 1/2: 2000 indexed files"_s, u"Phase 1/2: 2000 indexed files"_s, noteEn},
                      StepCase{"BlanksAreAStatus", true, u"   "_s, u"   "_s, noteFr}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The 48-character phrase repeated four times gives 192 characters, too many for one line of 252
// pixels (300 - 48).
TEST(DuplicatesScanningStepLayoutTest, NarrowPaneNarrowsTheBarAndWrapsTheStatus) {
    QmlTestHelper qml;
    const QString longStatus = QString(u"Phase 2/2: a long status line that does not fit "_s).repeated(4);
    auto step = qml.createFromModule(u"Velmoras.Duplicates"_s, u"DuplicatesScanningStep"_s,
                                     {{u"width"_s, 300}, {u"height"_s, 600}, {u"statusText"_s, longStatus}});
    ASSERT_NE(step, nullptr);
    QmlTestHelper::processEvents();
    EXPECT_DOUBLE_EQ(findByObjectName(step.get(), u"duplicatesScanningBar"_s)->property("width").toDouble(), 300);
    auto* status = qobject_cast<QQuickItem*>(findByObjectName(step.get(), u"duplicatesScanningStatus"_s));
    EXPECT_DOUBLE_EQ(status->width(), 300 - 48);
    EXPECT_GT(status->property("lineCount").toInt(), 1);
    // Wrapping must leave the text itself whole, with nothing cut from the property.
    EXPECT_EQ(status->property("text").toString(), longStatus);
}

// The emblem is the application's shared duplicates hero, taken up when it sits beside the view.
TEST(DuplicatesScanningStepLayoutTest, ShowsTheSharedHeroWhenPresent) {
    // Declared before the engine and the view, so the folder is deleted only after both are gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The view is loaded from a copy, so the stub written next to it is the sibling it finds.
    QFile::copy(QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/../Velmoras/duplicates/qml/DuplicatesScanningStep.qml"_s,
                dir.filePath(u"DuplicatesScanningStep.qml"_s));
    QFile hero(dir.filePath(u"DuplicatesScanningHeroView.qml"_s));
    ASSERT_TRUE(hero.open(QIODevice::WriteOnly));
    hero.write("import QtQuick\nItem { objectName: \"stubHero\" }\n");
    // Closing flushes the buffered text to disk before the engine reads the file.
    hero.close();
    QmlTestHelper qml;
    auto step = qml.create(QUrl::fromLocalFile(dir.filePath(u"DuplicatesScanningStep.qml"_s)),
                           {{u"width"_s, 800}, {u"height"_s, 600}});
    ASSERT_NE(step, nullptr);
    QmlTestHelper::processEvents();
    // The item property holds the object that was loaded, and is null if the stub was not taken
    // up.
    QObject* loaded = findByObjectName(step.get(), u"duplicatesScanningHero"_s)->property("item").value<QObject*>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->objectName(), u"stubHero"_s);
}

}  // namespace
