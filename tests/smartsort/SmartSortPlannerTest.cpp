/*
 * Exercises the planning scan on small throwaway file trees and compares the resulting items,
 * destinations and counts with fixed expectations. The fixture fills one set of inputs, a test
 * adjusts it and writes files, and each call to smartSortPlanFiles then scans the tree afresh, so
 * files and settings must be in place before the call. Two helpers stand between the tests and the
 * planner: one reduces a plan to sorted file names, the other writes a file and returns its
 * planned item. The estimate and the date-folder checks call their own functions directly and do
 * not use that fixture.
 */
#include "Velmoras/model/smartsort/SmartSortFolderIndex.h"
#include "Velmoras/smartsort/engine/SmartSortPlanner.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderRules.h"
#include "tests/smartsort/SmartSortTestSupport.h"
#include "tests/support/FixtureTree.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using P = SmartSortNamePrediction;

namespace {

// Googletest builds a new fixture object for each test, so files and changed inputs never carry
// over from one test to the next. Within a single test they do accumulate.
class PlannerTest : public testing::Test {
protected:
    test::FixtureTree tree;
    SmartSortPlanInputs inputs;

    void SetUp() override {
        inputs.sourceFolders = {tree.path(u"src"_s)};
        // The home folder is a plain string outside the fixture tree, and destinations are
        // compared as text. Naming the layout explicitly keeps expected folders such as Pictures
        // and Movies the same on whichever system runs the tests.
        inputs.folders = HomeFolders::resolve(HomeFolderLayout::macOS, u"/home/ann"_s);
        inputs.depth = SmartSortScanDepth::unlimited;
    }

    // Sorting makes the result independent of the order in which the scan meets the files. Folders
    // are dropped from the names, so files in one test need distinct names for a failure to show
    // which one was planned or missed.
    QStringList plannedNames() const {
        QStringList names;
        for (const auto& item : smartSortPlanFiles(inputs, {}, {})) names.append(item.fileName);
        names.sort();
        return names;
    }

    // Plans the whole tree again after writing the file, then picks the item by full path, so
    // files left by earlier calls in the same test do not get in the way. A missing item is a
    // non-fatal failure: the caller goes on with a default item, and its own expectations may fail
    // as well.
    SmartSortFileItem planned(const QString& relative) {
        tree.writeFile(u"src/"_s + relative, "x");
        const auto items = smartSortPlanFiles(inputs, {}, {});
        for (const auto& item : items)
            if (item.path == tree.path(u"src/"_s + relative)) return item;
        ADD_FAILURE() << "not planned: " << relative.toStdString();
        return {};
    }
};

struct DepthCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only letters, digits or underscores.
    const char* name;
    SmartSortScanDepth depth;
    // Must be written in sorted order, because it is compared with the sorted output of
    // plannedNames.
    QStringList expected;
};

class PlannerDepth : public PlannerTest, public testing::WithParamInterface<DepthCase> {};

TEST_P(PlannerDepth, PlansFilesDownToItsLevel) {
    tree.writeFile(u"src/a.pdf"_s);
    tree.writeFile(u"src/one/b.pdf"_s);
    tree.writeFile(u"src/one/two/c.pdf"_s);
    tree.writeFile(u"src/one/two/three/d.pdf"_s);
    inputs.depth = GetParam().depth;
    EXPECT_EQ(plannedNames(), GetParam().expected);
}

// The level counts folders below the source: b.pdf in src/one needs depth1, c.pdf in src/one/two
// needs depth2, and d.pdf, three folders down, appears only without a limit.
INSTANTIATE_TEST_SUITE_P(Levels, PlannerDepth,
                         testing::Values(DepthCase{"RootOnly", SmartSortScanDepth::rootOnly, {u"a.pdf"_s}},
                                         DepthCase{"Depth1", SmartSortScanDepth::depth1, {u"a.pdf"_s, u"b.pdf"_s}},
                                         DepthCase{"Depth2", SmartSortScanDepth::depth2, {u"a.pdf"_s, u"b.pdf"_s, u"c.pdf"_s}},
                                         DepthCase{"Unlimited", SmartSortScanDepth::unlimited,
                                                   {u"a.pdf"_s, u"b.pdf"_s, u"c.pdf"_s, u"d.pdf"_s}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlannerTest, SkipsWhatTheSettingsDoNotAdmit) {
    tree.writeFile(u"src/keep.pdf"_s);
    tree.writeFile(u"src/README"_s);                 // no extension
    tree.writeFile(u"src/.hidden.pdf"_s);            // hidden
    tree.writeFile(u"src/.cache/inside.pdf"_s);      // inside a hidden folder
    tree.writeFile(u"src/Tool.app/Contents/x.pdf"_s);  // inside a package
    tree.writeFile(u"src/done/old.pdf"_s);           // an organised folder's own files
    tree.writeFile(u"src/done/.velmora-index.json"_s, "{}");
    tree.writeFile(u"src/done/deeper/new.pdf"_s);    // ...but not its subfolders'
    tree.writeFile(u"src/Work/w.pdf"_s);
    tree.writeFile(u"src/Workshop/ws.pdf"_s);
    tree.writeFile(u"src/data.qqq"_s);               // unknown kind
    // The link points at a file that is planned itself, so following it would add link.pdf to the
    // names expected below.
    tree.makeSymlink(u"src/link.pdf"_s, tree.path(u"src/keep.pdf"_s));
    // The trailing slash is deliberate: the exclusion has to work with it here and without it
    // further down. Workshop shares the prefix Work and must still be scanned, so the comparison
    // has to respect whole folder names.
    inputs.excludedFolders = {tree.path(u"src/Work/"_s)};
    EXPECT_EQ(plannedNames(), (QStringList{u"data.qqq"_s, u"keep.pdf"_s, u"new.pdf"_s, u"ws.pdf"_s}));
    inputs.includeUnknowns = false;
    inputs.excludedFolders = {tree.path(u"src/Work"_s)};
    EXPECT_EQ(plannedNames(), (QStringList{u"keep.pdf"_s, u"new.pdf"_s, u"ws.pdf"_s}));
    // Excluding the source folder itself leaves nothing to plan, even though it is also listed as
    // a source.
    inputs.excludedFolders = {tree.path(u"src"_s)};
    EXPECT_TRUE(plannedNames().isEmpty());
}

TEST_F(PlannerTest, DateRangeKeepsRecentFiles) {
    tree.writeFile(u"src/recent.pdf"_s);
    tree.writeFile(u"src/old.pdf"_s);
    // Two months back is outside a one-month range whatever the length of the months involved, so
    // the result does not depend on the day the test runs.
    tree.setModified(u"src/old.pdf"_s, QDateTime::currentDateTime().addMonths(-2));
    inputs.dateRange = SmartSortDateRange::lastMonth;
    EXPECT_EQ(plannedNames(), QStringList{u"recent.pdf"_s});
}

TEST_F(PlannerTest, PlanningTableRows) {
    const auto photo = planned(u"IMG_2023-07-14.jpg"_s);
    EXPECT_EQ(photo.predictedFolder, u"Photos 2023-07"_s);
    EXPECT_EQ(photo.destinationPath, u"/home/ann/Pictures/Photos/Photos 2023-07"_s);
    EXPECT_EQ(photo.semanticPrediction, P::photosByDate);
    // Fatal on purpose: the two lines after it dereference the decision.
    ASSERT_TRUE(photo.classificationDecision);
    EXPECT_EQ(photo.classificationDecision->reason, u"filename"_s);
    EXPECT_DOUBLE_EQ(photo.classificationDecision->confidence, 0.62);

    // Photos without a usable date go to the one "Photos" folder of the pictures, never loose
    // into the pictures folder itself.
    for (const QString& name : {u"IMG_1999-12.jpg"_s, u"IMG_2021-13 backup.jpg"_s, u"IMG_1234.jpg"_s, u"DSC_0042.JPG"_s,
                                u"IMG_1999-12-01.jpg"_s}) {
        const auto undated = planned(name);
        EXPECT_EQ(undated.predictedFolder, u"Photos"_s) << name.toStdString();
        EXPECT_EQ(undated.destinationPath, u"/home/ann/Pictures/Photos"_s) << name.toStdString();
        // The missing prediction separates these from the dated photo above, which carries
        // photosByDate.
        EXPECT_FALSE(undated.semanticPrediction) << name.toStdString();
    }

    const auto unknown = planned(u"blob.qqq"_s);
    // The label shown and the folder on disk differ here: Unsorted is filed into Manual Sort.
    EXPECT_EQ(unknown.predictedFolder, u"Unsorted"_s);
    EXPECT_EQ(unknown.destinationPath, u"/home/ann/Documents/Manual Sort"_s);

    // The same meaningless stem is used with two extensions, so the difference in
    // needsContentAnalysis can come only from the file type.
    const auto pdf = planned(u"zzqx.pdf"_s);
    EXPECT_EQ(pdf.predictedFolder, u"Misc"_s);
    EXPECT_TRUE(pdf.needsContentAnalysis);
    EXPECT_FALSE(planned(u"zzqx.pages"_s).needsContentAnalysis);

    const auto film = planned(u"VID_2022-05-01.mov"_s);
    EXPECT_EQ(film.predictedFolder, u"Filmed Videos 2022-05"_s);
    // The path is not built from the label: the label reads Filmed Videos 2022-05, while the path
    // nests Videos 2022-05 inside Filmed Videos.
    EXPECT_EQ(film.destinationPath, u"/home/ann/Movies/Filmed Videos/Videos 2022-05"_s);

    const auto invoice = planned(u"facture_edf_mars.pdf"_s);
    EXPECT_EQ(invoice.semanticPrediction, P::invoices);
    EXPECT_EQ(invoice.destinationPath, u"/home/ann/Documents/Invoices"_s);
}

TEST_F(PlannerTest, AnInstallScriptIsFiledWithTheCodeNotUnderSocialMedia) {
    tree.writeFile(u"src/install-tool.sh"_s, "#!/bin/sh echo install\n");
    const auto items = smartSortPlanFiles(inputs, {}, {});
    // Stops the test unless there is exactly one item, since first() must not be called on an
    // empty list.
    ASSERT_EQ(items.size(), 1);
    SmartSortFileItem script = items.first();
    EXPECT_EQ(script.category, SmartSortFileCategory::code);
    EXPECT_FALSE(script.semanticPrediction);
    EXPECT_EQ(script.predictedFolder, localizedTitle(SmartSortFileCategory::code));
    EXPECT_EQ(script.destinationPath, destinationPath(SmartSortFileCategory::code, inputs.folders));
    // Applied to the copy with an empty second argument, this step must leave the item where
    // planning put it, with no subfolder added.
    smartSortApplySubfolderDecision(script, {}, inputs.folders);
    EXPECT_FALSE(script.predictedSubfolder);
    EXPECT_EQ(script.destinationPath, destinationPath(SmartSortFileCategory::code, inputs.folders));
}

TEST_F(PlannerTest, LearnedAssociationsThenCustomPredictions) {
    SmartSortCustomPrediction disabled = SmartSortCustomPrediction::makeNew();
    disabled.isEnabled = false;
    disabled.destinationFolder = u"/home/ann/Disabled"_s;
    SmartSortCustomPrediction first = SmartSortCustomPrediction::makeNew();
    first.name = u"First"_s;
    first.destinationFolder = u"/home/ann/First"_s;
    first.keywords = {{QUuid::createUuid(), u"zorglub"_s, 5}};
    SmartSortCustomPrediction second = first;
    // A fresh id is needed because second is a copy of first with the same keyword and weight.
    // Without it the check on customPredictionId could not tell which of the two was chosen.
    second.id = QUuid::createUuid();
    second.name = u"Second"_s;
    SmartSortCustomPrediction weak = first;
    weak.id = QUuid::createUuid();
    weak.keywords = {{QUuid::createUuid(), u"plonk"_s, 4}};
    inputs.customPredictions = {disabled, first, second, weak};
    const auto toDisabled =
        SmartSortLearnedAssociation{QUuid::createUuid(), u"zorglub"_s, u"pdf"_s, std::nullopt,
                                    SmartSortPredictionRef::custom(disabled.id), QDateTime::currentDateTimeUtc(), 1};
    inputs.learnedAssociations = {toDisabled};
    // The association to a disabled prediction is passed over; equal scores: the first wins.
    const auto chosen = planned(u"zorglub.pdf"_s);
    EXPECT_EQ(chosen.customPredictionId, first.id);
    EXPECT_EQ(chosen.predictedFolder, u"First"_s);
    // A match on a custom prediction leaves the decision empty, unlike the dated photo, which
    // records a reason and a confidence.
    EXPECT_FALSE(chosen.classificationDecision);
    // A score of 4 is not enough.
    EXPECT_FALSE(planned(u"plonk.pdf"_s).customPredictionId);
    // A built-in target is taken as it is.
    inputs.learnedAssociations.append({QUuid::createUuid(), u"plonk"_s, u"pdf"_s, std::nullopt,
                                       SmartSortPredictionRef::builtIn(P::quotes), QDateTime::currentDateTimeUtc(), 1});
    EXPECT_EQ(planned(u"plonk.pdf"_s).semanticPrediction, P::quotes);
    // A stored destination outside the user's folders is not followed.
    inputs.learnedAssociations.clear();
    // The list is cut down to one entry because second has the same keyword and a valid
    // destination, and would otherwise take the file.
    inputs.customPredictions = {first};
    inputs.customPredictions[0].destinationFolder = u"/etc"_s;
    EXPECT_FALSE(planned(u"zorglub.pdf"_s).customPredictionId);
}

TEST_F(PlannerTest, ProgressEveryFiftyFilesAndCancellation) {
    for (int i = 0; i < 120; ++i) tree.writeFile(u"src/f"_s + QString::number(i) + u".pdf"_s);
    tree.makeDir(u"other"_s);
    // Two sources give each one half of the progress range. The second is empty, which shows that
    // the file count in the messages runs on across sources: it still reports 120.
    inputs.sourceFolders = {tree.path(u"src"_s), tree.path(u"other"_s)};
    inputs.depth = SmartSortScanDepth::rootOnly;
    QList<std::pair<QString, double>> reports;
    const auto items = smartSortPlanFiles(inputs, [&](const QString& t, double f) { reports.append({t, f}); }, {});
    EXPECT_EQ(items.size(), 120);
    // Within a source the reports at 50 and 100 files both stay at 0.25, the middle of the first
    // half. The last source ends at 0.99, and 1.0 is kept for the closing message.
    const QList<std::pair<QString, double>> expected{
        {u"Analyse de src…"_s, 0.0},          {u"src — 50 fichiers…"_s, 0.25},  {u"src — 100 fichiers…"_s, 0.25},
        {u"src — 120 fichiers analysés"_s, 0.5}, {u"Analyse de other…"_s, 0.5}, {u"other — 120 fichiers analysés"_s, 0.99},
        {u"120 fichiers analysés"_s, 1.0}};
    EXPECT_EQ(reports, expected);
    int seen = 0;
    // The callback first answers true on its 31st call, when the scan is already under way. The
    // result must be empty, not a partial plan.
    EXPECT_TRUE(smartSortPlanFiles(inputs, {}, [&seen] { return ++seen > 30; }).isEmpty());
}

TEST(PlannerEstimate, CountsLikeTheScanWouldConsider) {
    test::FixtureTree tree;
    tree.writeFile(u"src/a.pdf"_s);
    tree.writeFile(u"src/README"_s);
    tree.writeFile(u"src/data.qqq"_s);
    tree.writeFile(u"src/one/b.pdf"_s);
    tree.writeFile(u"src/one/two/c.pdf"_s);
    tree.writeFile(u"src/Work/w.pdf"_s);
    tree.writeFile(u"src/Workshop/w.pdf"_s);
    // The source path repeated inside the tree must not make files count as shallower.
    tree.writeFile(u"src/one/two/"_s + tree.path(u"src"_s).mid(1) + u"/deep.pdf"_s);
    // The deep.pdf path embeds the source path without its leading slash. If depth were measured
    // from the last occurrence of that path, the file would look like a direct child of src and
    // raise the shallow counts below.
    const QStringList sources{tree.path(u"src"_s)};
    const auto count = [&](SmartSortScanDepth depth, const QSet<QString>& excluded = {}) {
        return smartSortCountEstimatedFiles(sources, excluded, depth, SmartSortDateRange::allTime, {});
    };
    // README has no extension and is not counted, which leaves a.pdf and data.qqq. Depth1 adds
    // b.pdf and the two w.pdf files for 5, and depth2 adds c.pdf for 6. Without a limit deep.pdf
    // makes 7, and excluding Work brings it back to 6.
    EXPECT_EQ(count(SmartSortScanDepth::rootOnly), 2);
    EXPECT_EQ(count(SmartSortScanDepth::depth1), 5);
    EXPECT_EQ(count(SmartSortScanDepth::depth2), 6);
    EXPECT_EQ(count(SmartSortScanDepth::unlimited, {tree.path(u"src/Work"_s)}), 6);
    EXPECT_EQ(count(SmartSortScanDepth::unlimited, {tree.path(u"src"_s)}), 0);
    // A callback that asks to stop at once must give a result that tests as false, not a count of
    // the files.
    EXPECT_FALSE(smartSortCountEstimatedFiles(sources, {}, SmartSortScanDepth::unlimited, SmartSortDateRange::allTime,
                                              [] { return true; }));
}

}  // namespace

namespace {

// The month folder a name's date gives: four digits of a year in this century, an optional
// separator, two digits of a month; names with too few digits never reach the pattern.
struct DateFolderCase {
    const char* name;
    QString baseName;
    // Empty when the name gives no usable month.
    QString expected;
};

class PlannerDateFolder : public testing::TestWithParam<DateFolderCase> {};
TEST_P(PlannerDateFolder, ComesFromTheFirstYearAndMonth) {
    EXPECT_EQ(smartSortDateFolder(GetParam().baseName), GetParam().expected);
}
// Having six digits is not enough: "2024 notes 03" has them, but with text between year and month.
// The first stamp settles the matter, so 1999-12 is refused and the valid 2024-05 after it is not
// tried. The Arabic-Indic case spells the same 202403 that succeeds in ASCII, so a digit test that
// accepts any Unicode digit would break it.
INSTANTIATE_TEST_SUITE_P(
    Names, PlannerDateFolder,
    testing::Values(DateFolderCase{"Dashed", u"IMG_2023-07-14"_s, u"2023-07"_s},
                    DateFolderCase{"SixDigitsTogether", u"202403"_s, u"2024-03"_s},
                    DateFolderCase{"DotAfterText", u"scan x2024.11y"_s, u"2024-11"_s},
                    DateFolderCase{"SixDigitsApart", u"2024 notes 03"_s, u""_s},
                    DateFolderCase{"FiveDigits", u"2024_3"_s, u""_s},
                    DateFolderCase{"NoDigits", u"holiday photos"_s, u""_s},
                    DateFolderCase{"LastCentury", u"1999-12"_s, u""_s},
                    DateFolderCase{"NoSuchMonth", u"2021-13 backup"_s, u""_s},
                    DateFolderCase{"FirstStampDecides", u"1999-12 then 2024-05"_s, u""_s},
                    DateFolderCase{"ArabicIndicDigits", u"\u0662\u0660\u0662\u0664\u0660\u0663"_s, u""_s},
                    DateFolderCase{"MathematicalDigits",
                                   QString::fromUcs4(U"\U0001D7D0\U0001D7D2\U0001D7D0\U0001D7D6\U0001D7D0\U0001D7D3"),
                                   u""_s}),
    [](const testing::TestParamInfo<DateFolderCase>& info) { return std::string(info.param.name); });

}  // namespace
