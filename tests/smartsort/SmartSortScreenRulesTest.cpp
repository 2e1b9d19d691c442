// The smart-sort wizard's display rules, case by case.
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/smartsort/SmartSortScreenRules.h"
#include "tests/smartsort/SmartSortWizardTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::smartsortui;

namespace {

// A label and the index of the palette entry it must get.
struct LabelCase {
    const char* name;
    QString label;
    int entry;
};

class LabelColorTest : public ::testing::TestWithParam<LabelCase> {};

// The index depends on the label's bytes alone, so a label keeps its colour from one run to the
// next. These expected values fail as soon as the calculation changes, which would recolour
// existing labels.
TEST_P(LabelColorTest, PaletteEntryFromTheUtf8Bytes) {
    EXPECT_EQ(smartSortLabelColorIndex(GetParam().label), GetParam().entry);
}

// An empty label is valid input and has an entry of its own, 5, rather than being refused.
INSTANTIATE_TEST_SUITE_P(Labels, LabelColorTest,
                         ::testing::Values(LabelCase{"Empty", QString(), 5}, LabelCase{"Photo", u"Photo"_s, 3},
                                           LabelCase{"Musique", u"Musique"_s, 2},
                                           // "é" counts as its two UTF-8 bytes.
                                           LabelCase{"AccentedCapture", u"Capture d'écran"_s, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ties two of the indices above to real colours: the empty label's entry 5 and entry 3 of "Photo".
// Reordering the palette would pass the index test but fail here.
TEST(LabelColorTest, EntriesCarryThePaletteColours) {
    EXPECT_EQ(smartSortLabelColor({}), AccentColor::srgb(0.85, 0.60, 0.22));
    EXPECT_EQ(smartSortLabelColor(u"Photo"_s), AccentColor::srgb(0.95, 0.55, 0.28));
}

// One path with its English and French display forms, as expected under the macOS layout.
struct PathCase {
    const char* name;
    QString path;
    QString english;
    QString french;
};

class DisplayPathTest : public ::testing::TestWithParam<PathCase> {};

// Each path is shown four times, once per language and layout. French changes the result under
// macOS only.
TEST_P(DisplayPathTest, HomeShortenedAndStandardFoldersNamedInFrench) {
    const QString home = u"/home/al"_s;
    EXPECT_EQ(smartSortDisplayPath(GetParam().path, home, false, HomeFolderLayout::macOS), GetParam().english);
    EXPECT_EQ(smartSortDisplayPath(GetParam().path, home, true, HomeFolderLayout::macOS), GetParam().french);
    // The freedesktop user folders are shown as they are named on disk, in both languages.
    EXPECT_EQ(smartSortDisplayPath(GetParam().path, home, false, HomeFolderLayout::xdg), GetParam().english);
    EXPECT_EQ(smartSortDisplayPath(GetParam().path, home, true, HomeFolderLayout::xdg), GetParam().english);
}

// Covers the call without a layout argument, where the layout of the running system counts.
TEST(DisplayPathTest, ThisSystemShowsTheUserFoldersAsTheyAreNamed) {
    // On a system with another layout the French call would translate "Desktop", so the test is
    // skipped there instead of failing.
    if (HomeFolders::layout() != HomeFolderLayout::xdg) GTEST_SKIP() << "not a freedesktop home layout";
    const QString home = u"/home/al"_s;
    EXPECT_EQ(smartSortDisplayPath(u"/home/al/Desktop/SortFixture"_s, home, true), u"~/Desktop/SortFixture"_s);
    // The reverse case: a folder named in French on disk keeps that name when English is asked
    // for.
    EXPECT_EQ(smartSortDisplayPath(u"/home/al/Bureau/SortFixture"_s, home, false), u"~/Bureau/SortFixture"_s);
}

// Two steps show in the rows: /home/al/Downloads/Scans first has its home cut to "~", then
// "Downloads" replaced, giving ~/Téléchargements/Scans. The two matches differ in strictness. The
// home must end at a path separator, so /home/alice is left alone, whereas the folder name matches
// as a mere prefix, so PicturesOld turns into ImagesOld.
INSTANTIATE_TEST_SUITE_P(
    Paths, DisplayPathTest,
    ::testing::Values(PathCase{"Home", u"/home/al"_s, u"~"_s, u"~"_s},
                      PathCase{"BelowDownloads", u"/home/al/Downloads/Scans"_s, u"~/Downloads/Scans"_s, u"~/Téléchargements/Scans"_s},
                      PathCase{"Pictures", u"/home/al/Pictures"_s, u"~/Pictures"_s, u"~/Images"_s},
                      PathCase{"Movies", u"/home/al/Movies"_s, u"~/Movies"_s, u"~/Vidéos"_s},
                      PathCase{"Music", u"/home/al/Music"_s, u"~/Music"_s, u"~/Musique"_s},
                      PathCase{"Desktop", u"/home/al/Desktop"_s, u"~/Desktop"_s, u"~/Bureau"_s},
                      PathCase{"DocumentsKeepsItsName", u"/home/al/Documents"_s, u"~/Documents"_s, u"~/Documents"_s},
                      // A plain text prefix, as the folder names are.
                      PathCase{"LongerFolderName", u"/home/al/PicturesOld"_s, u"~/PicturesOld"_s, u"~/ImagesOld"_s},
                      PathCase{"OtherVolume", u"/media/usb/Pictures"_s, u"/media/usb/Pictures"_s, u"/media/usb/Pictures"_s},
                      // A neighbour whose name begins like the home's is not the home.
                      PathCase{"SiblingOfHome", u"/home/alice/Downloads"_s, u"/home/alice/Downloads"_s, u"/home/alice/Downloads"_s}),
    [](const auto& info) { return std::string(info.param.name); });

struct EstimateCase {
    const char* name;
    qint64 count;
    QString english;
    QString french;
};

class EstimateTextTest : public ::testing::TestWithParam<EstimateCase> {};

// Zero takes the singular in both languages, so the plural starts at two. The count is written as
// plain digits, without a thousands separator.
TEST_P(EstimateTextTest, SingularUpToOneAndNoGrouping) {
    EXPECT_EQ(estimateText(GetParam().count, false), GetParam().english);
    EXPECT_EQ(estimateText(GetParam().count, true), GetParam().french);
}

INSTANTIATE_TEST_SUITE_P(Counts, EstimateTextTest,
                         ::testing::Values(EstimateCase{"Zero", 0, u"≈ 0 file to analyze"_s, u"≈ 0 fichier à analyser"_s},
                                           EstimateCase{"One", 1, u"≈ 1 file to analyze"_s, u"≈ 1 fichier à analyser"_s},
                                           EstimateCase{"Two", 2, u"≈ 2 files to analyze"_s, u"≈ 2 fichiers à analyser"_s},
                                           EstimateCase{"Thousands", 12345, u"≈ 12345 files to analyze"_s,
                                                        u"≈ 12345 fichiers à analyser"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WizardFrameTest, StepStandingStartOverAndBusyRules) {
    using S = SmartSortWizardStep;
    // The first argument is the step being drawn, the second the step the wizard is on.
    EXPECT_EQ(stepStanding(S::chooseFolders, S::scanning), StepStanding::earlier);
    EXPECT_EQ(stepStanding(S::scanning, S::scanning), StepStanding::current);
    EXPECT_EQ(stepStanding(S::summary, S::scanning), StepStanding::later);
    // Runs over the whole enum, so a step added later is checked as well and is expected to hide
    // the button until it is listed in afterScan.
    for (S step : allCases<S>()) {
        const bool afterScan = step == S::reviewResults || step == S::confirm || step == S::summary;
        EXPECT_EQ(startOverVisible(step, false), afterScan) << rawValue(step);
        // The second flag hides the button on every step, including those after the scan.
        EXPECT_FALSE(startOverVisible(step, true)) << rawValue(step);
        // The third flag does the same for an interrupted run, even when the second is off. The
        // raw value in the message tells which step failed, as the loop shares one line of code.
        EXPECT_FALSE(startOverVisible(step, false, true)) << "an interrupted run is offered " << rawValue(step);
    }
    EXPECT_EQ(stepLabel(S::chooseFolders, true), u"Dossiers"_s);
    EXPECT_EQ(stepLabel(S::summary, false), u"Summary"_s);
    EXPECT_EQ(stepLabel(S::confirm, true), u"Confirmation"_s);
}

// Both the state and its counts matter: a finished scan with zero counts qualifies, while a
// finished organise with zero counts does not.
TEST(WizardFrameTest, NoSortingNeededOnlyForAnEmptyFinishedScan) {
    EXPECT_TRUE(noSortingNeeded(SmartSortScanState::Completed{0, 0, 1.0}));
    EXPECT_FALSE(noSortingNeeded(SmartSortScanState::Completed{3, 1, 1.0}));
    EXPECT_FALSE(noSortingNeeded(SmartSortScanState::OrganizeCompleted{0, 0}));
    EXPECT_FALSE(noSortingNeeded(SmartSortScanState::Idle{}));
}

// Walks through all four combinations. Only the one with both flags off, a manual list with
// nothing in it, is refused.
TEST(FolderStepRulesTest, AnalyseRefusedOnlyForAnEmptyManualList) {
    EXPECT_TRUE(analyseEnabled(true, false));
    EXPECT_TRUE(analyseEnabled(true, true));
    EXPECT_TRUE(analyseEnabled(false, true));
    EXPECT_FALSE(analyseEnabled(false, false));
}

// The shared sample: five files in three groups, two of which have the same category. The totals
// checked further down are worked out from these sizes, so changing a file here changes them too.
QList<SmartSortGroup> threeGroups() {
    using test::groupOf;
    QList<SmartSortGroup> groups{
        groupOf(SmartSortFileCategory::documents, u"Factures"_s, {{u"Facture_EDF.pdf"_s, 3000}, {u"notes.txt"_s, 10}}),
        groupOf(SmartSortFileCategory::images, u"Photos"_s, {{u"beach.jpg"_s, 1000}, {u"mer.jpg"_s, 2000}}),
        groupOf(SmartSortFileCategory::images, u"Captures"_s, {{u"shot 1.png"_s, 500}}),
    };
    // One file is deselected so that counts over all files, 5, and counts over selected files, 4,
    // cannot be mistaken for each other.
    groups[0].items[1].isSelected = false;
    return groups;
}

struct SearchCase {
    const char* name;
    QString search;
    QStringList visibleFolders;
};

class ResultsSearchTest : public ::testing::TestWithParam<SearchCase> {};

// No category filter is set, so the search text alone decides. The folder names are collected in
// group order, which the expected lists follow.
TEST_P(ResultsSearchTest, CardsShowForMatchingFileNamesOnly) {
    QStringList shown;
    for (const SmartSortGroup& group : threeGroups())
        if (groupVisible(group, GetParam().search, std::nullopt)) shown.append(group.suggestedFolderName);
    EXPECT_EQ(shown, GetParam().visibleFolders);
}

// "FACTURE_edf" finds Facture_EDF.pdf, so case is ignored. "Photos" finds nothing although a group
// bears that name, because neither beach.jpg nor mer.jpg contains it. The lone space finds "shot
// 1.png" and is not trimmed away.
INSTANTIATE_TEST_SUITE_P(
    Searches, ResultsSearchTest,
    ::testing::Values(SearchCase{"Empty", QString(), {u"Factures"_s, u"Photos"_s, u"Captures"_s}},
                      SearchCase{"OtherCase", u"FACTURE_edf"_s, {u"Factures"_s}},
                      // Only names are searched: not the folder or the category.
                      SearchCase{"FolderName", u"Photos"_s, {}},
                      SearchCase{"Extension", u".jpg"_s, {u"Photos"_s}},
                      // Used as typed: a space matches only names holding one.
                      SearchCase{"Space", u" "_s, {u"Captures"_s}},
                      SearchCase{"Nothing", u"zzz"_s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultsRulesTest, FilterMatchingFilesChipsAndTotals) {
    const QList<SmartSortGroup> groups = threeGroups();
    // With an empty search the category filter alone decides.
    EXPECT_FALSE(groupVisible(groups[0], {}, SmartSortFileCategory::images));
    EXPECT_TRUE(groupVisible(groups[1], {}, SmartSortFileCategory::images));
    // A partly matching group lists only its matching files.
    const QList<SmartSortFileItem> matching = smartSortMatchingFiles(groups[0], u"notes"_s);
    ASSERT_EQ(matching.size(), 1);
    EXPECT_EQ(matching[0].fileName, u"notes.txt"_s);
    // Categories in declaration order; chip counts ignore the search.
    EXPECT_EQ(smartSortPresentCategories(groups), (QList<SmartSortFileCategory>{SmartSortFileCategory::images,
                                                                                SmartSortFileCategory::documents}));
    // No category stands for the chip that counts everything, deselected files included.
    EXPECT_EQ(categoryFileCount(groups, std::nullopt), 5);
    // Two photos and one capture: the count adds up both image groups.
    EXPECT_EQ(categoryFileCount(groups, SmartSortFileCategory::images), 3);
    // A category without a group gives zero.
    EXPECT_EQ(categoryFileCount(groups, SmartSortFileCategory::music), 0);
    // Unselected files count nowhere; two groups of one category count as one category.
    const SelectionTotals totals = smartSortSelectionTotals(groups);
    // Five files less the deselected notes.txt; the bytes are 3000 + 1000 + 2000 + 500 = 6500,
    // without its 10.
    EXPECT_EQ(totals.count, 4);
    EXPECT_EQ(totals.bytes, 6500);
    EXPECT_EQ(totals.categories, 2);
    // The size comes from the formatter itself, so this check covers the sentence around it and
    // not how sizes are written.
    EXPECT_EQ(selectionSummaryText(totals, false), u"4 selected • "_s + ByteCountFormatter::fileSize(6500, false));
    EXPECT_EQ(selectionSummaryText({}, true), u"0 sélectionné(s) • "_s + ByteCountFormatter::fileSize(0, true));
    EXPECT_EQ(resultsHeaderText(5, 3, true), u"5 fichier(s) trouvé(s) dans 3 groupe(s)"_s);
    EXPECT_EQ(resultsHeaderText(5, 3, false), u"5 file(s) found in 3 group(s)"_s);
}

// The largest qint64 plus 10 does not fit, and signed overflow is undefined in C++. The sum has to
// stop at the maximum, as a wrapped total would show up as a negative size.
TEST(ResultsRulesTest, TotalsOfHugeFilesSaturateInsteadOfWrapping) {
    QList<SmartSortGroup> groups{test::groupOf(SmartSortFileCategory::videos, u"Films"_s,
                                               {{u"a.mkv"_s, std::numeric_limits<qint64>::max()}, {u"b.mkv"_s, 10}})};
    EXPECT_EQ(smartSortSelectionTotals(groups).bytes, std::numeric_limits<qint64>::max());
}

// The three flags and the interrupted operation that select a variant, with the buttons it must
// show. QList equality is ordered, so the sequence of the buttons is checked as well.
struct ButtonsCase {
    const char* name;
    bool noSorting;
    bool undo;
    bool organised;
    QList<SummaryButton> buttons;
    // The default lets rows without an interrupted run leave this out.
    QString interrupted = {};
};

class SummaryButtonsTest : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(SummaryButtonsTest, ButtonsOfTheVariant) {
    EXPECT_EQ(summaryButtons(GetParam().noSorting, GetParam().undo, GetParam().organised, GetParam().interrupted), GetParam().buttons);
}

using B = SummaryButton;
// The undo flag has the last word over an interrupted run. With it set, "organize" offers undo and
// dismiss, and "undo" offers to finish the undo instead. Once it is cleared, the interrupted run
// shows the same two buttons as an organise that moved nothing, although the operation is still
// named.
INSTANTIATE_TEST_SUITE_P(
    Variants, SummaryButtonsTest,
    ::testing::Values(ButtonsCase{"NothingFound", true, false, false, {B::back, B::settings, B::doneAfterNoSorting}},
                      // An earlier organise stays undoable after a re-sort that found nothing.
                      ButtonsCase{"NothingFoundAfterAnOrganise", true, true, false,
                                  {B::back, B::settings, B::undo, B::doneAfterNoSorting}},
                      ButtonsCase{"Organised", false, true, true, {B::undo, B::newSort, B::done}},
                      ButtonsCase{"OrganisedNothingMoved", false, false, true, {B::newSort, B::done}},
                      // An interrupted run found at start: only its undo and its dismissal.
                      ButtonsCase{"InterruptedRunOffered", false, true, true, {B::undo, B::dismiss}, u"organize"_s},
                      ButtonsCase{"InterruptedUndoOffered", false, true, true, {B::finishUndo, B::dismiss}, u"undo"_s},
                      ButtonsCase{"InterruptedRunUndone", false, false, true, {B::newSort, B::done}, u"organize"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// The first count is the files moved and the second the files tagged, as the row with 3 and 0
// shows.
TEST(SummaryRulesTest, ResultLineAfterAnOrganiseOnly) {
    EXPECT_EQ(organizeResultLine(SmartSortScanState::OrganizeCompleted{12, 12}, true), u"12 fichier(s) déplacé(s), 12 tagué(s)."_s);
    EXPECT_EQ(organizeResultLine(SmartSortScanState::OrganizeCompleted{3, 0}, false), u"3 file(s) moved, 0 tagged."_s);
    // A finished scan has moved nothing, so there is no line to show.
    EXPECT_EQ(organizeResultLine(SmartSortScanState::Completed{0, 0, 0}, false), QString());
}

TEST(SummaryRulesTest, AnInterruptedRunSaysWhatItDid) {
    // No operation name means the run ended normally; "organize" and "undo" each lead to their own
    // title.
    EXPECT_EQ(summaryTitle({}, true), u"Organisation terminée"_s);
    EXPECT_EQ(summaryTitle({}, false), u"Organization Complete"_s);
    EXPECT_EQ(summaryTitle(u"organize"_s, true), u"Tri interrompu"_s);
    EXPECT_EQ(summaryTitle(u"organize"_s, false), u"Sort Interrupted"_s);
    EXPECT_EQ(summaryTitle(u"undo"_s, true), u"Annulation interrompue"_s);
    EXPECT_EQ(summaryTitle(u"undo"_s, false), u"Undo Interrupted"_s);
    // The arguments are moved, tagged and planned, but the sentence puts the planned count before
    // the tagged one.
    EXPECT_EQ(interruptedOrganizeLine(1536, 1536, 5000, false), u"Interrupted after moving 1536 of 5000 file(s), 1536 tagged."_s);
    EXPECT_EQ(interruptedOrganizeLine(1536, 0, 5000, true), u"Interrompu après 1536 fichier(s) déplacé(s) sur 5000, 0 tagué(s)."_s);
    // A total of -1 means that the total is not known, and the "of" part is then left out.
    EXPECT_EQ(interruptedOrganizeLine(7, 7, -1, false), u"Interrupted after moving 7 file(s), 7 tagged."_s);
    // The second number is what remains, not the total: 2000 put back and 3000 to go make 5000
    // files.
    EXPECT_EQ(interruptedUndoLine(2000, 3000, false), u"2000 file(s) already put back, 3000 still to put back."_s);
    EXPECT_EQ(interruptedUndoLine(0, 5000, true), u"0 fichier(s) déjà remis en place, 5000 encore à remettre."_s);
}

// The growth figures are optional, so a folder can be judged by its file count alone.
struct ReviewCase {
    const char* name;
    qint64 files;
    std::optional<qint64> growthBytes;
    std::optional<double> ratio;
    bool flagged;
};

class NeedsReviewTest : public ::testing::TestWithParam<ReviewCase> {};

// Three limits are tested, each with a row exactly on it and a row just past it. Being on the
// limit does not flag the folder.
TEST_P(NeedsReviewTest, BoundariesAreStrict) {
    SubfolderAuditResult r;
    r.fileCount = GetParam().files;
    r.growthBytes = GetParam().growthBytes;
    r.growthRatio = GetParam().ratio;
    EXPECT_EQ(smartSortNeedsReview(r), GetParam().flagged);
}

// The size limit is 200 × 1024 × 1024 = 209715200 bytes. In each flagged row the other values stay
// under their limits, so passing a single limit is enough. The half ratio has an exact binary
// form, so its row really sits on the boundary.
INSTANTIATE_TEST_SUITE_P(Boundaries, NeedsReviewTest,
                         ::testing::Values(ReviewCase{"ThreeHundredFiles", 300, std::nullopt, std::nullopt, false},
                                           ReviewCase{"ThreeHundredOneFiles", 301, std::nullopt, std::nullopt, true},
                                           ReviewCase{"RatioHalf", 10, 0, 0.5, false},
                                           ReviewCase{"RatioAboveHalf", 10, 0, 0.51, true},
                                           ReviewCase{"Growth200MiB", 10, 209715200, 0.1, false},
                                           ReviewCase{"GrowthAbove200MiB", 10, 209715201, 0.1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A growth ratio with the badge text and colour expected for it.
struct BadgeCase {
    const char* name;
    std::optional<double> ratio;
    QString text;  // empty: no badge
    bool orange;
};

class GrowthBadgeTest : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(GrowthBadgeTest, TruncatedPercentageOrNoBadge) {
    const std::optional<GrowthBadge> badge = growthBadge(GetParam().ratio);
    // Without a badge there is no colour to compare, so the row ends here.
    if (GetParam().text.isEmpty()) {
        EXPECT_FALSE(badge.has_value());
        return;
    }
    // This has to be the fatal form: the lines below dereference the optional, which is undefined
    // when it is empty.
    ASSERT_TRUE(badge.has_value());
    EXPECT_EQ(badge->text, GetParam().text);
    EXPECT_EQ(badge->orange, GetParam().orange);
}

// A ratio of 0.756 is 75.6%, cut to 75. Orange starts above 1.0, so growth of exactly 100% stays
// plain. Zero and negative ratios have no growth to report, and NaN, infinity and 1e300 yield no
// percentage that fits an integer, so none of them gets a badge.
INSTANTIATE_TEST_SUITE_P(
    Ratios, GrowthBadgeTest,
    ::testing::Values(BadgeCase{"Truncated", 0.756, u"+75%"_s, false}, BadgeCase{"AboveOne", 1.5, u"+150%"_s, true},
                      BadgeCase{"ExactlyOne", 1.0, u"+100%"_s, false}, BadgeCase{"Small", 0.2, u"+20%"_s, false},
                      BadgeCase{"Zero", 0.0, QString(), false}, BadgeCase{"Absent", std::nullopt, QString(), false},
                      BadgeCase{"Negative", -0.3, QString(), false},
                      BadgeCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), QString(), false},
                      BadgeCase{"Infinite", std::numeric_limits<double>::infinity(), QString(), false},
                      BadgeCase{"TooLargeForAPercentage", 1e300, QString(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AuditRulesTest, NamesCountsAndTheMoreLine) {
    EXPECT_EQ(lastPathComponent(u"/home/al/Documents/Factures"_s), u"Factures"_s);
    EXPECT_EQ(lastPathComponent(u"/home/al/Documents/Factures/"_s), u"Factures"_s);
    // The root has no name to return, so it stands for itself instead of giving an empty caption.
    EXPECT_EQ(lastPathComponent(u"/"_s), u"/"_s);
    EXPECT_EQ(lastPathComponent(u"Factures"_s), u"Factures"_s);
    EXPECT_EQ(auditCountText(6, false), u"6 folder(s) to review"_s);
    EXPECT_EQ(auditCountText(1, true), u"1 dossier(s) à revoir"_s);
    // The list shows four folders, and this line counts the rest: 4 leaves none and gives no text,
    // 5 leaves 1 and 6 leaves 2.
    EXPECT_EQ(auditMoreText(4, false), QString());
    EXPECT_EQ(auditMoreText(6, false), u"+ 2 more…"_s);
    EXPECT_EQ(auditMoreText(5, true), u"+ 1 autre(s)…"_s);
    // Only the file count and current size go into the detail line, so the growth fields are left
    // unset.
    SubfolderAuditResult r;
    r.fileCount = 25;
    r.currentSizeBytes = 4000;
    EXPECT_EQ(auditDetailLine(r, false), u"25 files · "_s + ByteCountFormatter::fileSize(4000, false));
    EXPECT_EQ(auditDetailLine(r, true), u"25 fichiers · "_s + ByteCountFormatter::fileSize(4000, true));
}

}  // namespace
