/*
 * Checks the text, figure and look rules behind the cleaning screen as static functions: a state,
 * some numbers and a language flag go in, and strings, fractions and colours come out. Table tests
 * run one body over many named rows for the summary line, the gauge, the card texts and the item
 * rows, while plain tests cover rules that need several calls on related inputs. Expected byte
 * sizes come from ByteCountFormatter, so those checks pin which number is shown and not how a size
 * is written. The relative-time checks pass in their own fixed UTC present, so they don't depend
 * on the clock.
 */
#include "Velmoras/cleanup/CleaningScreenTexts.h"
#include "Velmoras/model/RelativeTimeFormatter.h"
#include "Velmoras/model/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using C = ScanCategory;
using T = CleaningScreenTexts;

// The defaults give an unselected user cache entry, so a test spells out just the fields its rule
// depends on.
ScanItem item(const QString& path, qint64 size, bool selected = false, C category = C::userCaches) {
    return ScanItem(path, size, category, selected);
}

// The category's selected flag is set apart from the flags of its items and nothing here keeps
// them in step. That lets a test build a selected category with no items, as the Time Machine
// warning check does.
ScanCategoryResult result(C category, QList<ScanItem> items, bool selected = false) {
    ScanCategoryResult r;
    r.category = category;
    r.items = std::move(items);
    r.isSelected = selected;
    return r;
}

// The expected text for zero bytes comes from the formatter with the same language flag, since the
// wording of zero can differ between languages.
QString zero(bool french) { return ByteCountFormatter::fileSize(0, french); }

// --- Summary line ------------------------------------------------------------------------------

struct SubtitleCase {
    // Becomes the last part of the test's name through the generator below, so it must be unique
    // in the suite and made of letters, digits or underscores.
    const char* name;
    ScanState state;
    QString french;
    QString english;
};

class SubtitleTest : public testing::TestWithParam<SubtitleCase> {};

// Both languages are read from the same state, so a row fails if either wording drifts from the
// other.
TEST_P(SubtitleTest, BothLanguages) {
    EXPECT_EQ(T::smartCleaningSubtitle(GetParam().state, true), GetParam().french);
    EXPECT_EQ(T::smartCleaningSubtitle(GetParam().state, false), GetParam().english);
}

// A known French label is translated ("Logs utilisateur" gives "User logs"), while free text is
// trimmed and kept as it is in both languages. Durations keep one decimal: 12.34 gives "12,3" with
// a no-break space before the s in French and "12.3s" in English, and 0.04 rounds down to zero
// without losing its decimal.
INSTANTIATE_TEST_SUITE_P(
    States, SubtitleTest,
    testing::Values(
        SubtitleCase{"scanningKnownCategory", ScanState::scanning(0.2, u"Logs utilisateur"_s),
                     u"Analyse en cours : Logs utilisateur…"_s, u"Scan in progress: User logs…"_s},
        SubtitleCase{"scanningFreeText", ScanState::scanning(0.2, u"  Volumes externes "_s),
                     u"Analyse en cours : Volumes externes…"_s, u"Scan in progress: Volumes externes…"_s},
        SubtitleCase{"completedZero", ScanState::completed(0, 0.04), zero(true) + u" récupérable(s) • 0,0\u00A0s"_s,
                     zero(false) + u" recoverable space • 0.0s"_s},
        SubtitleCase{"completedDuration", ScanState::completed(0, 12.34), zero(true) + u" récupérable(s) • 12,3\u00A0s"_s,
                     zero(false) + u" recoverable space • 12.3s"_s},
        SubtitleCase{"cleaning", ScanState::cleaning(0.5, u"Cache XPC"_s), u"Nettoyage : Cache XPC…"_s, u"Cleaning: XPC Cache…"_s},
        SubtitleCase{"cleanCompleted", ScanState::cleanCompleted(0), zero(true) + u" libéré(s) avec succès"_s,
                     zero(false) + u" reclaimed"_s},
        SubtitleCase{"idle", ScanState::idle(), u"Analyse les caches, logs, fichiers volumineux et temporaires"_s,
                     u"Scans caches, logs, large files, and temporary files"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Gauge ---------------------------------------------------------------------------------------

struct GaugeCase {
    const char* name;
    T::GaugeInputs in;
    // The length of the arc, which can differ from the percentage in the centre: a scan at 0.005
    // draws 0.02 but reads 0%.
    double fraction;
    CleaningColor color;
    // The value is checked in English and the caption in French, so each row passes the language
    // flag both ways.
    QString valueEnglish;
    QString captionFrench;
    CleaningColor valueColor;
};

class GaugeTest : public testing::TestWithParam<GaugeCase> {};

// All five functions get the same inputs and have to agree on the situation. The checks don't stop
// at the first failure, so a wrong row shows every part that is off.
TEST_P(GaugeTest, FractionColourAndCentre) {
    const GaugeCase& c = GetParam();
    EXPECT_DOUBLE_EQ(T::scanGaugeFraction(c.in), c.fraction);
    EXPECT_EQ(T::scanGaugeColor(c.in), c.color);
    EXPECT_EQ(T::gaugeValueText(c.in, false), c.valueEnglish);
    EXPECT_EQ(T::gaugeCaption(c.in, true), c.captionFrench);
    EXPECT_EQ(T::gaugeValueColor(c.in), c.valueColor);
}

// The braces fill the inputs by position. The total and the selected bytes have the same type, so
// swapping them would still compile and quietly test another case.
T::GaugeInputs gauge(ScanState state, bool started, qint64 total, qint64 selected, double disk) {
    return {std::move(state), started, total, selected, disk};
}

// Before the first scan the gauge shows disk use, red at 0.92 and orange at 0.80; once a scan has
// started, idle no longer shows the disk and reads 0%. The arc has a floor of 0.02 in several
// states, so 0.01 of disk use still draws a visible mark while the text says 1%. After a scan the
// arc is the selected share, 1000 / 4000 = 0.25, and selecting nothing falls back to the floor in
// the secondary colour.
INSTANTIATE_TEST_SUITE_P(
    States, GaugeTest,
    testing::Values(
        GaugeCase{"idleDiskNearlyFull", gauge(ScanState::idle(), false, 0, 0, 0.92), 0.92, CleaningColor::red, u"92%"_s,
                  u"Disque utilisé"_s, CleaningColor::primary},
        GaugeCase{"idleDiskBusy", gauge(ScanState::idle(), false, 0, 0, 0.80), 0.80, CleaningColor::orange, u"80%"_s,
                  u"Disque utilisé"_s, CleaningColor::primary},
        GaugeCase{"idleDiskAlmostEmptyKeepsTheArcFloor", gauge(ScanState::idle(), false, 0, 0, 0.01), 0.02,
                  CleaningColor::blue, u"1%"_s, u"Disque utilisé"_s, CleaningColor::primary},
        GaugeCase{"idleAfterAScan", gauge(ScanState::idle(), true, 0, 0, 0.92), 0, CleaningColor::blue, u"0%"_s,
                  u"Analyse…"_s, CleaningColor::blue},
        GaugeCase{"scanningEarly", gauge(ScanState::scanning(0.005, u"x"_s), true, 0, 0, 0), 0.02, CleaningColor::blue,
                  u"0%"_s, u"Analyse…"_s, CleaningColor::blue},
        GaugeCase{"scanningNotFinite", gauge(ScanState::scanning(std::nan(""), u"x"_s), true, 0, 0, 0), 0.02,
                  CleaningColor::blue, u"0%"_s, u"Analyse…"_s, CleaningColor::blue},
        GaugeCase{"completedNothingFound", gauge(ScanState::completed(0, 1), true, 0, 0, 0), 0.02, CleaningColor::secondary,
                  zero(false), u"Récupérable"_s, CleaningColor::secondary},
        GaugeCase{"completedNoneSelected", gauge(ScanState::completed(100, 1), true, 100, 0, 0), 0.02,
                  CleaningColor::secondary, zero(false), u"Récupérable"_s, CleaningColor::secondary},
        GaugeCase{"completedShare", gauge(ScanState::completed(4000, 1), true, 4000, 1000, 0), 0.25, CleaningColor::orange,
                  ByteCountFormatter::fileSize(1000, false), u"Récupérable"_s, CleaningColor::orange},
        GaugeCase{"completedAllSelected", gauge(ScanState::completed(4000, 1), true, 4000, 4000, 0), 1, CleaningColor::orange,
                  ByteCountFormatter::fileSize(4000, false), u"Récupérable"_s, CleaningColor::orange},
        GaugeCase{"cleaning", gauge(ScanState::cleaning(0.456, u"x"_s), true, 0, 0, 0), 0.456, CleaningColor::orange,
                  u"45%"_s, u"Nettoyage…"_s, CleaningColor::orange},
        GaugeCase{"cleanCompleted", gauge(ScanState::cleanCompleted(2000), true, 0, 0, 0), 1, CleaningColor::green,
                  ByteCountFormatter::fileSize(2000, false), u"libéré(s)"_s, CleaningColor::green}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CleaningFigureRules, PercentagesTruncateAndNeverFail) {
    // Truncated, not rounded: 0.999 is 99.9 percent and reads 99%, so 100% doesn't appear before
    // the work is complete.
    EXPECT_EQ(T::percentText(0.999), u"99%"_s);
    EXPECT_EQ(T::percentText(0.0), u"0%"_s);
    // Infinity and NaN have no integer value, and converting them directly would be undefined, so
    // both must read 0%.
    EXPECT_EQ(T::percentText(std::numeric_limits<double>::infinity()), u"0%"_s);
    EXPECT_EQ(T::percentText(std::nan("")), u"0%"_s);
    // Finite but far beyond any integer type: the percentage is capped at 10^15 before it becomes
    // text.
    EXPECT_EQ(T::percentText(1e300), u"1000000000000000%"_s);
    EXPECT_DOUBLE_EQ(T::clampUnit(-0.5), 0);
    EXPECT_DOUBLE_EQ(T::clampUnit(1.5), 1);
    // NaN compares false with both bounds, so a clamp made only of comparisons could let it
    // through; the rule wants 0.
    EXPECT_DOUBLE_EQ(T::clampUnit(std::nan("")), 0);
}

TEST(CleaningFigureRules, FiguresSumOnceAndSaturateAtTheBounds) {
    const qint64 max = std::numeric_limits<qint64>::max();
    // The first category overflows by itself, since max + 10 has to stay at max instead of
    // wrapping to a negative number; the 5 bytes of the last one are then added to a grand total
    // already at the limit. The second mixes snapshot and maintenance paths, to tell a count of
    // snapshots from a count of rows.
    const QList<ScanCategoryResult> results{
        result(C::userCaches, {item(u"/a"_s, max, true), item(u"/b"_s, 10, true)}, true),
        result(C::timeMachineSnapshots, {item(u"snapshot://one"_s, 0, true), item(u"snapshot://two"_s, 0),
                                         item(u"maintenance://timeMachineDeleteSnapshots"_s, 0)}),
        result(C::xpcCache, {item(u"maintenance://xpc"_s, 0)}),
        result(C::largeFiles, {item(u"/big"_s, 5)}),
    };
    // One pass yields both the figures of each card and the totals across them, with the cards in
    // the order of the results.
    const CleaningFigures figures = T::computeFigures(results);
    // Stops the test here on a wrong size, because the lines below index the list.
    ASSERT_EQ(figures.cards.size(), 4);
    EXPECT_EQ(figures.cards[0].totalBytes, max);
    EXPECT_EQ(figures.cards[0].selectedBytes, max);
    // The byte sum saturates but the count doesn't: both selected items are still counted.
    EXPECT_EQ(figures.cards[0].selectedCount, 2);
    EXPECT_EQ(figures.totalReclaimableBytes, max);
    EXPECT_EQ(figures.largestTotalBytes, max);
    EXPECT_EQ(figures.cards[1].snapshotCount, 2);
    // One selected snapshot of the two is enough.
    EXPECT_TRUE(figures.cards[1].hasSelectedSnapshot);
    EXPECT_FALSE(figures.cards[1].allMaintenanceItems);
    EXPECT_TRUE(figures.cards[2].allMaintenanceItems);
    EXPECT_TRUE(figures.cards[2].isMaintenanceCategory);
    // Large files are not a maintenance category, although the tab lists them with the advanced
    // cards.
    EXPECT_FALSE(figures.cards[3].isMaintenanceCategory);
    EXPECT_TRUE(figures.cards[0].isStandard);
    // The lower bound holds as well: adding -1 to the minimum stays at the minimum.
    EXPECT_EQ(T::saturatingAdd(std::numeric_limits<qint64>::min(), -1), std::numeric_limits<qint64>::min());
    // The largest category fills its bar; an empty scan has empty bars.
    EXPECT_DOUBLE_EQ(T::barFraction(max, max, false), 1);
    // A largest total of 0 would mean dividing by zero, so the bar is empty instead.
    EXPECT_DOUBLE_EQ(T::barFraction(5, 0, false), 0);
    // With the last flag set the bar is empty, although 5 of 10 bytes would otherwise half fill
    // it.
    EXPECT_DOUBLE_EQ(T::barFraction(5, 10, true), 0);
    // A negative size is clamped to an empty bar.
    EXPECT_DOUBLE_EQ(T::barFraction(-5, 10, false), 0);
}

// --- Card texts ----------------------------------------------------------------------------------

struct CardTextCase {
    const char* name;
    // When set, the detail is the plain size text, whatever the category would say otherwise. The
    // caption functions don't take this flag.
    bool zeroed;
    C category;
    qint64 total;
    int snapshots;
    QString detailFr, detailEn, captionFr, captionEn;
};

class CardTextTest : public testing::TestWithParam<CardTextCase> {};

// The size is passed in as ready-made text, so a recognisable word shows where each sentence
// places it, as in "Up to SIZE estimated".
TEST_P(CardTextTest, DetailAndCaption) {
    const CardTextCase& c = GetParam();
    EXPECT_EQ(T::maintenanceItemDetailText(c.zeroed, u"SIZE"_s, c.category, c.total, c.snapshots, true), c.detailFr);
    EXPECT_EQ(T::maintenanceItemDetailText(c.zeroed, u"SIZE"_s, c.category, c.total, c.snapshots, false), c.detailEn);
    EXPECT_EQ(T::maintenanceItemSizeCaption(c.category, c.total, c.snapshots, true), c.captionFr);
    EXPECT_EQ(T::maintenanceItemSizeCaption(c.category, c.total, c.snapshots, false), c.captionEn);
}

// For snapshots the total chooses the detail: 3 snapshots with 10 bytes show the size, while 2
// snapshots with 0 bytes show how many were detected. The caption counts them in both cases.
// French puts the noun and its adjective in the plural, so one and two snapshots each need a row.
INSTANTIATE_TEST_SUITE_P(
    Categories, CardTextTest,
    testing::Values(
        CardTextCase{"zeroedShowsItsSize", true, C::xpcCache, 0, 0, u"SIZE"_s, u"SIZE"_s, u"Action de maintenance"_s,
                     u"Maintenance action"_s},
        CardTextCase{"purgeableEmpty", false, C::timeMachinePurgeable, 0, 0, u"Action de purge disponible"_s,
                     u"Purge action available"_s, u"Mesure après exécution"_s, u"Measured after execution"_s},
        CardTextCase{"purgeableEstimated", false, C::timeMachinePurgeable, 10, 0, u"Jusqu'à SIZE estimés"_s,
                     u"Up to SIZE estimated"_s, u"Estimation APFS"_s, u"APFS estimate"_s},
        CardTextCase{"twoUnsizedSnapshots", false, C::timeMachineSnapshots, 0, 2, u"2 snapshots détectés"_s,
                     u"2 snapshots detected"_s, u"2 snapshots locaux"_s, u"2 local snapshots"_s},
        CardTextCase{"oneUnsizedSnapshot", false, C::timeMachineSnapshots, 0, 1, u"1 snapshot détecté"_s,
                     u"1 snapshot detected"_s, u"1 snapshot local"_s, u"1 local snapshot"_s},
        CardTextCase{"sizedSnapshots", false, C::timeMachineSnapshots, 10, 3, u"SIZE"_s, u"SIZE"_s,
                     u"3 snapshots locaux"_s, u"3 local snapshots"_s},
        CardTextCase{"noSnapshots", false, C::timeMachineSnapshots, 0, 0, u"Aucun snapshot local"_s,
                     u"No local snapshots"_s, u"Aucun snapshot local détecté"_s, u"No local snapshots detected"_s},
        CardTextCase{"otherMaintenance", false, C::coreDuet, 0, 0, u"Action de maintenance"_s, u"Maintenance action"_s,
                     u"Action de maintenance"_s, u"Maintenance action"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CardRules, SelectionLabelCaptionAndLook) {
    // Either of the first two flags alone gives the selected wording; the last flag picks the
    // language.
    EXPECT_EQ(T::maintenanceSelectionLabel(true, false, false, true), u"Sélectionné"_s);
    EXPECT_EQ(T::maintenanceSelectionLabel(false, true, false, false), u"Selected"_s);
    EXPECT_EQ(T::maintenanceSelectionLabel(false, false, false, true), u"Non sélectionné"_s);
    EXPECT_EQ(T::maintenanceSelectionLabel(false, false, false, false), u"Not selected"_s);

    CleaningCardFigures card;
    card.category = C::userCaches;
    // A fresh card has zero counts, and 0/0 is shown as it is, with the French singular.
    EXPECT_EQ(T::cardCaption(card, true), u"0/0 sélectionné"_s);
    EXPECT_EQ(T::cardCaption(card, false), u"0/0 selected"_s);
    card.itemCount = 5;
    card.selectedCount = 2;
    // French agrees in number, plural for 2/5 and singular for 0/0 and 1/1, while the English word
    // doesn't change.
    EXPECT_EQ(T::cardCaption(card, true), u"2/5 sélectionnés"_s);
    EXPECT_EQ(T::cardCaption(card, false), u"2/5 selected"_s);
    card.itemCount = 1;
    card.selectedCount = 1;
    EXPECT_EQ(T::cardCaption(card, true), u"1/1 sélectionné"_s);

    card.category = C::timeMachineSnapshots;
    card.totalBytes = 0;
    // A snapshot category without a known size hides the amount, so the card doesn't claim that 0
    // bytes can be gained.
    EXPECT_FALSE(T::cardShowsSizeAmount(card));
    card.totalBytes = 10;
    EXPECT_TRUE(T::cardShowsSizeAmount(card));
    // The item counts are still 1/1 here, but a snapshot card's caption follows its snapshot
    // count, which was left at 0.
    EXPECT_EQ(T::cardCaption(card, false), u"No local snapshots detected"_s);

    // Returning both values as a pair makes a change in either the opacity or the scale fail the
    // comparison.
    const auto look = [](bool hidden, bool cleaning, bool active, bool zeroed, bool selected) {
        const auto l = T::cardLook(hidden, cleaning, active, zeroed, selected);
        return std::pair{l.opacity, l.scale};
    };
    // The flags are tried in order. Hidden beats everything and is the one case that also shrinks
    // the card. During a cleaning the active card (0.9) beats a zeroed one (0.25), and a card
    // still waiting gets 0.48. Outside a cleaning the selection decides, 1.0 or 0.7.
    EXPECT_EQ(look(true, true, true, true, true), (std::pair{0.0, 0.97}));
    EXPECT_EQ(look(false, true, true, true, true), (std::pair{0.9, 1.0}));
    EXPECT_EQ(look(false, true, false, true, true), (std::pair{0.25, 1.0}));
    EXPECT_EQ(look(false, true, false, false, true), (std::pair{0.48, 1.0}));
    EXPECT_EQ(look(false, false, false, false, true), (std::pair{1.0, 1.0}));
    EXPECT_EQ(look(false, false, false, false, false), (std::pair{0.7, 1.0}));
}

TEST(CardRules, GroupsAndIconFolders) {
    int standard = 0, maintenance = 0, restart = 0;
    // Walks every category, with each true adding 1, so moving a category into or out of a group
    // shifts a count below. A category without a French title fails as well.
    for (C category : allCases<C>()) {
        standard += T::isStandardCategory(category);
        maintenance += T::isMaintenanceCategory(category);
        restart += T::isRestartWorthyCategory(category);
        EXPECT_FALSE(T::categoryTitle(category, true).isEmpty());
    }
    EXPECT_EQ(standard, 11);
    EXPECT_EQ(maintenance, 22);
    EXPECT_EQ(restart, 8);
    // A category with its own folder gets that folder under home. Windows junk falls back to home
    // itself, and snapshots, which belong to the whole disk, use the root.
    EXPECT_EQ(T::scanCategoryIconPath(C::npmCache, u"/home/ann"_s), u"/home/ann/.npm"_s);
    EXPECT_EQ(T::scanCategoryIconPath(C::windowsJunk, u"/home/ann"_s), u"/home/ann"_s);
    EXPECT_EQ(T::scanCategoryIconPath(C::timeMachineSnapshots, u"/home/ann"_s), u"/"_s);
}

// --- Detail sheet --------------------------------------------------------------------------------

TEST(DetailRules, SelectedSizeTextByCategory) {
    // A listed but unselected snapshot reads the same as having none, because the text describes
    // the selection.
    const QList<ScanItem> unselectedSnapshots{item(u"snapshot://a"_s, 0)};
    EXPECT_EQ(T::detailSelectedSizeText(C::timeMachineSnapshots, unselectedSnapshots, true), u"Aucun snapshot local"_s);
    // The same snapshot once selected: its size is 0 because it is unknown, so the text says so
    // instead of showing zero bytes.
    const QList<ScanItem> selectedSnapshots{item(u"snapshot://a"_s, 0, true)};
    EXPECT_EQ(T::detailSelectedSizeText(C::timeMachineSnapshots, selectedSnapshots, false), u"Size not estimated by macOS"_s);
    // The gain can't be known beforehand, so the text is the same even without items.
    EXPECT_EQ(T::detailSelectedSizeText(C::timeMachinePurgeable, {}, true), u"Gain mesuré après exécution"_s);
    EXPECT_EQ(T::detailSelectedSizeText(C::userLogs, {}, false), zero(false));
    EXPECT_EQ(T::detailSelectedSizeText(C::userLogs, {item(u"/x"_s, 2000, true)}, false), ByteCountFormatter::fileSize(2000, false));
    EXPECT_EQ(T::selectedWord(5, true), u"sélectionnés"_s);
    EXPECT_EQ(T::selectedWord(1, true), u"sélectionné"_s);
    EXPECT_EQ(T::selectedWord(5, false), u"selected"_s);
    // French counts 0 as singular, hence "0 élément", and takes the plural from the larger count.
    EXPECT_EQ(T::detailFooterCount(0, true), u"0 élément à supprimer"_s);
    EXPECT_EQ(T::detailFooterCount(3, true), u"3 éléments à supprimer"_s);
    EXPECT_EQ(T::detailFooterCount(1, false), u"1 item to remove"_s);
    EXPECT_EQ(T::detailFooterCount(3, false), u"3 items to remove"_s);
}

struct ItemTextCase {
    const char* name;
    QString path;
    qint64 size;
    C category;
    // An empty hint asks only that some symbol exists.
    QString pathFr, sizeEn, symbolHint;
};

class ItemTextTest : public testing::TestWithParam<ItemTextCase> {};

TEST_P(ItemTextTest, PathSizeAndSymbol) {
    const ItemTextCase& c = GetParam();
    // The item carries the same category that is passed to the size text, as it would inside its
    // own detail sheet.
    const ScanItem it = item(c.path, c.size, false, c.category);
    EXPECT_EQ(T::itemPathText(c.path, u"/home/ann"_s, true), c.pathFr);
    EXPECT_EQ(T::itemSizeText(it, c.category, false), c.sizeEn);
    const QString symbol = T::itemSymbolName(it, false);
    EXPECT_FALSE(symbol.isEmpty());
    if (!c.symbolHint.isEmpty()) {
        // The first three letters are enough, so "doc.text" accepts any symbol that begins with
        // "doc". The exact name may vary without breaking the row.
        EXPECT_TRUE(symbol == c.symbolHint || symbol.startsWith(c.symbolHint.left(3))) << symbol.toStdString();
    }
}

// Action paths are replaced by a sentence, and a snapshot shows its name without the scheme. A
// path under home is shortened to ~, but /home/annex merely begins with the same letters as
// /home/ann, so it must stay whole: the match has to end at a folder boundary.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemTextTest,
    testing::Values(
        ItemTextCase{"deleteSnapshotsAction", u"maintenance://timeMachineDeleteSnapshots"_s, 0, C::timeMachineSnapshots,
                     u"Action dédiée: suppression des snapshots locaux Time Machine"_s, u"Global action"_s, u"clock"_s},
        ItemTextCase{"reclaimAction", u"maintenance://TimeMachinePurgeable"_s, 0, C::timeMachinePurgeable,
                     u"Action dédiée: récupération d'espace purgeable (hors snapshots)"_s, u"Measured after execution"_s,
                     u"externaldrive"_s},
        ItemTextCase{"snapshot", u"snapshot://com.apple.TimeMachine.2026"_s, 0, C::timeMachineSnapshots,
                     u"Snapshot local Time Machine com.apple.TimeMachine.2026"_s, u"Size not estimated"_s, QString()},
        ItemTextCase{"underHome", u"/home/ann/Downloads/a.log"_s, 2000, C::userLogs, u"~/Downloads/a.log"_s,
                     ByteCountFormatter::fileSize(2000, false), u"doc.text"_s},
        ItemTextCase{"elsewhere", u"/var/log/b.zip"_s, 2000, C::systemLogs, u"/var/log/b.zip"_s,
                     ByteCountFormatter::fileSize(2000, false), QString()},
        ItemTextCase{"homeLookalikeIsNotShortened", u"/home/annex/c"_s, 0, C::userLogs, u"/home/annex/c"_s, zero(false),
                     u"folder"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetailRules, MovWarningOnlyForLargeFiles) {
    // The extension is matched whatever its case, and the same name in the downloads category
    // gives no warning.
    EXPECT_TRUE(T::showsMovWarning(C::largeFiles, u"clip.MOV"_s));
    EXPECT_FALSE(T::showsMovWarning(C::downloads, u"clip.MOV"_s));
}

TEST(ConfirmationRules, SummaryAndTimeMachineWarningLookAtSelectedEntriesOnly) {
    EXPECT_EQ(T::cleanConfirmationSummary(3, 0, true), u"3 élément(s) — "_s + zero(true));
    EXPECT_EQ(T::cleanConfirmationSummary(1, 0, false), u"1 item(s) — "_s + zero(false));
    // The lists hold no items, so the answer comes from the category's own flag. An unselected
    // snapshot category doesn't trigger the warning.
    EXPECT_TRUE(T::showsTimeMachineWarning({result(C::userLogs, {}, true), result(C::timeMachinePurgeable, {}, true)}));
    EXPECT_FALSE(T::showsTimeMachineWarning({result(C::userLogs, {}, true), result(C::timeMachineSnapshots, {}, false)}));
}

// --- Overview cards and relative time ------------------------------------------------------------

TEST(OverviewRules, PressureThresholdAndSessionTexts) {
    T::OverviewInputs in;
    // Exactly on the threshold: 0.85 still counts as normal pressure, and 0.851 further down is
    // the first value tested that counts as high.
    in.diskUsedFraction = 0.85;
    in.home = u"/home/ann"_s;
    in.now = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    auto cards = T::overviewCards(in, true);
    ASSERT_EQ(cards.size(), 4);
    EXPECT_EQ(cards[1].accent, CleaningColor::blue);
    EXPECT_EQ(cards[1].rows[2].value, u"Normale"_s);
    EXPECT_EQ(cards[1].value, u"85%"_s);
    // No refresh time has been set, so the row says never instead of working out an age.
    EXPECT_EQ(cards[3].rows[1].value, u"Jamais"_s);
    EXPECT_EQ(cards[3].value, u"Inactive"_s);
    EXPECT_EQ(cards[3].iconPath, u"/home/ann/Library/Logs"_s);
    EXPECT_EQ(cards[2].value, u"0"_s);

    in.diskUsedFraction = 0.851;
    in.adminSessionActive = true;
    // 300 seconds before the given present, which the card turns into "5 min. ago".
    in.adminSessionLastRefresh = in.now.addSecs(-300);
    in.dryRun = true;
    // The cards are values built from the inputs at the time of the call, so they have to be
    // requested again after a change.
    cards = T::overviewCards(in, false);
    EXPECT_EQ(cards[1].accent, CleaningColor::orange);
    EXPECT_EQ(cards[1].rows[2].value, u"High"_s);
    EXPECT_EQ(cards[3].value, u"Active"_s);
    EXPECT_EQ(cards[3].rows[0].value, u"Privileges retained"_s);
    EXPECT_EQ(cards[3].rows[1].value, u"5 min. ago"_s);
    EXPECT_EQ(cards[3].rows[2].value, u"Dry run"_s);
    // The prefix must open the path, so /home/ann/Apps/B isn't counted.
    EXPECT_EQ(T::countPathsWithPrefix({u"/Applications/A.app"_s, u"/home/ann/Apps/B"_s, u"/opt/c"_s}, u"/Applications/"_s), 1);
}

TEST(RelativeTime, ShortUnitsInBothLanguages) {
    // Every offset below is taken from this instant: -300 seconds is 5 minutes, -7200 is 2 hours,
    // and a positive offset switches to the future wording.
    const QDateTime now(QDate(2026, 1, 10), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(RelativeTimeFormatter::shortText(now.addSecs(-300), now, true), u"il y a 5 min"_s);
    EXPECT_EQ(RelativeTimeFormatter::shortText(now.addSecs(-300), now, false), u"5 min. ago"_s);
    EXPECT_EQ(RelativeTimeFormatter::shortText(now.addSecs(-7200), now, true), u"il y a 2 h"_s);
    EXPECT_EQ(RelativeTimeFormatter::shortText(now.addDays(-1), now, false), u"1 day ago"_s);
    EXPECT_EQ(RelativeTimeFormatter::shortText(now.addDays(-3), now, false), u"3 days ago"_s);
    // No difference at all uses the past form.
    EXPECT_EQ(RelativeTimeFormatter::shortText(now, now, false), u"0 sec. ago"_s);
    EXPECT_EQ(RelativeTimeFormatter::shortText(now.addSecs(120), now, true), u"dans 2 min"_s);
    EXPECT_EQ(RelativeTimeFormatter::shortText(now.addSecs(120), now, false), u"in 2 min."_s);
}

}  // namespace
}  // namespace velmoras
