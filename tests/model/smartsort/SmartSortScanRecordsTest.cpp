/*
 * Covers the small value types around a scan: base folders, settings enums, date ranges, the scan
 * state, classification decisions, file items with their groups, and the growth figures of a
 * subfolder. Most checks are about edges, such as dates that do not exist in the target month,
 * unknown raw values, or sums that would overflow. Titles are looked up through the language held
 * in the shared settings store, so the folder test sets the language before reading them. Equality
 * is tested closely because some types compare every value and others ignore part of their state.
 */
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/smartsort/SmartSortBaseFolder.h"
#include "Velmoras/model/smartsort/SmartSortClassificationDecision.h"
#include "Velmoras/model/smartsort/SmartSortDateRange.h"
#include "Velmoras/model/smartsort/SmartSortGroup.h"
#include "Velmoras/model/smartsort/SmartSortScanDepth.h"
#include "Velmoras/model/smartsort/SmartSortScanState.h"
#include "Velmoras/model/smartsort/SmartSortSortMode.h"
#include "Velmoras/model/smartsort/SmartSortWizardStep.h"
#include "Velmoras/model/smartsort/SubfolderAuditResult.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QDir>
#include <QJsonDocument>
#include "Velmoras/platform/HomeFolders.h"

#include <QSet>

#include <cmath>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

TEST(SmartSortBaseFolderTest, ForPath) {
    const QString home = QDir::homePath();
    EXPECT_EQ(smartSortBaseFolderForPath(home + u"/Documents/Factures/a.pdf"_s), SmartSortBaseFolder::documents);
    EXPECT_EQ(smartSortBaseFolderForPath(home + u"/Documents2/a.pdf"_s), SmartSortBaseFolder::documents);
    EXPECT_EQ(smartSortBaseFolderForPath(home + u"/Library/a"_s), SmartSortBaseFolder::custom);
    // The home folder itself belongs to none of the known folders, so it counts as custom.
    EXPECT_EQ(smartSortBaseFolderForPath(home), SmartSortBaseFolder::custom);
    EXPECT_EQ(smartSortBaseFolderForPath(home + u"/Downloads"_s), SmartSortBaseFolder::downloads);
    // The videos folder as this desktop names it (no user-dirs.dirs in the test home: "Videos").
    EXPECT_EQ(path(SmartSortBaseFolder::movies), HomeFolders::current().folders[static_cast<std::size_t>(HomeFolder::movies)]);
    // Custom stands for a folder chosen elsewhere and so has no path of its own.
    EXPECT_EQ(path(SmartSortBaseFolder::custom), std::nullopt);
    // The raw value is this French word whatever the language; only localizedTitle follows the
    // setting. Translating raw values would make stored ones unreadable.
    EXPECT_EQ(fromRaw<SmartSortBaseFolder>(u"Téléchargements"), SmartSortBaseFolder::downloads);
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"french"_s);
    EXPECT_EQ(localizedTitle(SmartSortBaseFolder::desktop), u"Bureau"_s);
    EXPECT_EQ(localizedTitle(SmartSortScanDepth::depth1), u"1 niveau de sous-dossiers"_s);
    // The store is shared, so the change lasts beyond this line; the titles below switch at once,
    // without being kept from the French lookups.
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    EXPECT_EQ(localizedTitle(SmartSortBaseFolder::custom), u"Custom"_s);
    EXPECT_EQ(localizedTitle(SmartSortDateRange::last6Months), u"6 months"_s);
}

TEST(SmartSortSettingsEnumsTest, RawValues) {
    // The raw value is "date" although the case is called byDate, so the case name must not be
    // accepted in its place.
    EXPECT_EQ(fromRaw<SmartSortSortMode>(u"byDate"), std::nullopt);
    EXPECT_EQ(fromRaw<SmartSortSortMode>(u"date"), SmartSortSortMode::byDate);
    EXPECT_EQ(fromRaw<SmartSortDateRange>(u"1y"), SmartSortDateRange::lastYear);
    EXPECT_EQ(fromRaw<SmartSortScanDepth>(u"unlimited"), SmartSortScanDepth::unlimited);
    EXPECT_EQ(fromRaw<SmartSortWizardStep>(3), SmartSortWizardStep::confirm);
    // The last step, summary, is 4; numbers on either side of the range give nullopt instead of an
    // invalid step.
    EXPECT_EQ(fromRaw<SmartSortWizardStep>(5), std::nullopt);
    EXPECT_EQ(fromRaw<SmartSortWizardStep>(-1), std::nullopt);
    EXPECT_EQ(rawValue(SmartSortWizardStep::summary), 4);
    EXPECT_EQ(fromRaw<SmartSortClassificationSource>(u"ocrTesseract"), SmartSortClassificationSource::ocrTesseract);
    EXPECT_EQ(caseCount<SmartSortClassificationSource>(), 11u);
}

// Going back by months or years keeps the day where it exists and otherwise takes the last day of
// the target month. Fixed reference dates make the results independent of today.
TEST(SmartSortDateRangeTest, CalendarArithmetic) {
    EXPECT_EQ(startDate(SmartSortDateRange::allTime), std::nullopt);
    const QDateTime leap(QDate(2024, 2, 29), QTime(12, 0));
    // 2023 has no 29 February, so one year back lands on the 28th and not on 1 March.
    EXPECT_EQ(startDate(SmartSortDateRange::lastYear, leap)->date(), QDate(2023, 2, 28));
    const QDateTime march(QDate(2023, 3, 31), QTime(8, 30));
    EXPECT_EQ(startDate(SmartSortDateRange::lastMonth, march)->date(), QDate(2023, 2, 28));
    // From 31 March, December has a 31st and keeps it, while six months back September ends on the
    // 30th.
    EXPECT_EQ(startDate(SmartSortDateRange::last3Months, march)->date(), QDate(2022, 12, 31));
    EXPECT_EQ(startDate(SmartSortDateRange::last6Months, march)->date(), QDate(2022, 9, 30));
    EXPECT_EQ(startDate(SmartSortDateRange::lastMonth, march)->time(), QTime(8, 30));
}

TEST(SmartSortScanStateTest, Equality) {
    using S = SmartSortScanState;
    EXPECT_EQ(S(), S(S::Idle{}));
    EXPECT_EQ(S(S::Scanning{0.5, u"/a"_s}), S(S::Scanning{0.5, u"/a"_s}));
    EXPECT_NE(S(S::Scanning{0.5, u"/a"_s}), S(S::Scanning{0.5, u"/b"_s}));
    // The same numbers in two different states are still different: the kind of state takes part
    // in the comparison.
    EXPECT_NE(S(S::AnalyzingContent{0.5, 1, 2}), S(S::MlAnalysis{0.5, 1, 2}));
    // NaN differs from itself, so two completed states holding it are unequal. Code that waits for
    // equal states must not rely on such a value.
    EXPECT_NE(S(S::Completed{1, 1, NAN}), S(S::Completed{1, 1, NAN}));
    EXPECT_NE(S(S::Idle{}), S(S::Error{u""_s}));
    EXPECT_TRUE(S(S::OrganizeCompleted{3, 1}).is<S::OrganizeCompleted>());
    EXPECT_EQ(S(S::OrganizeCompleted{3, 1}).as<S::OrganizeCompleted>()->movedCount, 3);
}

TEST(SmartSortClassificationDecisionTest, Json) {
    const auto decoded = SmartSortClassificationDecision::fromJson(QJsonDocument::fromJson(
        R"({"prediction": "Factures", "confidence": 0.62, "reason": "filename", "source": "filename", "blockedBy": []})")
                                                                       .object());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->prediction, SmartSortNamePrediction::invoices);
    EXPECT_DOUBLE_EQ(decoded->confidence, 0.62);
    EXPECT_EQ(decoded->source, SmartSortClassificationSource::filename);
    // blockedBy is required even when there is nothing to list; leaving it out rejects the whole
    // decision.
    EXPECT_FALSE(SmartSortClassificationDecision::fromJson(QJsonDocument::fromJson(
        R"({"prediction": "Factures", "confidence": 0.62, "reason": "filename", "source": "filename"})").object()));
    EXPECT_FALSE(SmartSortClassificationDecision::fromJson(QJsonDocument::fromJson(
        R"({"prediction": "Factures", "confidence": 0.62, "reason": "x", "source": "Filename", "blockedBy": []})").object()));
    const auto user = SmartSortClassificationDecision::userRequalified(SmartSortNamePrediction::tax);
    EXPECT_EQ(user.reason, u"user-requalified"_s);
    EXPECT_EQ(user.source, SmartSortClassificationSource::userOverride);
    EXPECT_EQ(user.confidence, 1.0);
    EXPECT_EQ(SmartSortClassificationDecision::fromJson(user.toJson()), user);
    auto other = user;
    // Only the list of blocking reasons changes here, which shows that it takes part in equality.
    other.blockedBy = {u"invoice blocked by devis"_s};
    EXPECT_NE(other, user);
}

TEST(SmartSortFileItemTest, IdentityAndGroupTotals) {
    SmartSortFileItem a;
    a.sizeBytes = 100;
    SmartSortFileItem b = a;
    b.isSelected = !a.isSelected;
    // The selection flag is left out of both equality and the hash, so ticking an item does not
    // turn it into another one and a set still holds it once.
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(QSet<SmartSortFileItem>({a, b}).size(), 1);

    SmartSortGroup group;
    for (int i = 0; i < 3; ++i) {
        SmartSortFileItem item;
        // The sizes are 10, 20 and 30, so selecting the first and the last must give 40.
        item.sizeBytes = 10 * (i + 1);
        item.isSelected = false;
        group.items.append(item);
    }
    EXPECT_EQ(group.selectedCount(), 0);
    EXPECT_EQ(group.selectedSize(), 0);
    group.items[0].isSelected = true;
    group.items[2].isSelected = true;
    EXPECT_EQ(group.selectedCount(), 2);
    EXPECT_EQ(group.selectedSize(), 40);
    SmartSortGroup copy = group;
    // A group stays the same group when its suggested folder is renamed.
    copy.suggestedFolderName = u"Other"_s;
    EXPECT_EQ(copy, group);
}

TEST(SubfolderAuditResultTest, Growth) {
    SmartSortFolderIndex index;
    index.totalFilesMoved = 8;
    SubfolderAuditResult row;
    row.currentSizeBytes = 1000;
    row.fileCount = 10;
    row.computeGrowth(index);
    // Two of the ten files are beyond the eight moved, so growth is their share of the size, 1000
    // * 2 / 10 = 200, and the ratio is 2 / 8 = 0.25.
    EXPECT_EQ(row.growthBytes, 200);
    EXPECT_EQ(row.growthRatio, 0.25);
    // With no files beyond those moved there is no growth, and the values left by the previous
    // call must be cleared, not kept.
    row.fileCount = 8;
    row.computeGrowth(index);
    EXPECT_FALSE(row.growthBytes);
    EXPECT_FALSE(row.growthRatio);
    row.fileCount = 10;
    row.computeGrowth(std::nullopt);
    EXPECT_FALSE(row.growthBytes);
    // With nothing moved there is no base to divide by, so the ratio stays empty.
    index.totalFilesMoved = 0;
    row.computeGrowth(index);
    EXPECT_FALSE(row.growthRatio);
    // A product beyond 64 bits still gives the exact quotient.
    index.totalFilesMoved = 1;
    row.currentSizeBytes = std::numeric_limits<qint64>::max();
    row.fileCount = 4;
    row.computeGrowth(index);
    // Three of four files are new, and multiplying the size by 3 first would overflow. The
    // expected value therefore splits the size into quotient and remainder: the maximum is 4q + 3,
    // which gives 3q plus 9 / 4, that is 3q + 2.
    EXPECT_EQ(row.growthBytes, std::numeric_limits<qint64>::max() / 4 * 3 + (std::numeric_limits<qint64>::max() % 4) * 3 / 4);
}

}  // namespace
