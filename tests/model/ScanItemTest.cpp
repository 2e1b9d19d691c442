/*
 * Checks the display side of the scan model: the names and size texts an item shows, the identity
 * behind item equality and hashing, the selected total of a category result, the comparison of
 * scan states and the wording of byte counts. Table-driven tests pair each input with its expected
 * texts, and plain tests cover identity, totals and states. Item texts follow a language setting
 * held in the shared settings store, so a test that reads them sets the language first. The byte
 * formatter takes the language as an argument and needs no such step.
 */
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/ScanCategoryResult.h"
#include "Velmoras/model/ScanItem.h"
#include "Velmoras/model/ScanState.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QSet>

#include <gtest/gtest.h>

#include <unordered_set>

using namespace Qt::StringLiterals;

namespace {

using velmoras::ByteCountFormatter;
using velmoras::ScanCategory;
using velmoras::ScanCategoryResult;
using velmoras::ScanItem;
using velmoras::ScanState;

// Writes to the process-wide settings store and restores nothing afterwards, so the value stays
// for whatever test runs next. A test whose expected text depends on the language therefore has to
// call this itself before reading it.
void setLanguage(const QString& value) {
    velmoras::SettingsStore::standard().setString(velmoras::appLanguageDefaultsKey, value);
}

// The name field becomes the suffix of the generated test name, so it must be unique within its
// table and hold only letters, digits and underscores, as GoogleTest requires.
struct NameCase {
    const char* name;
    QString path;
    QString french;
    QString english;
};

class ScanItemDisplayNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(ScanItemDisplayNameTest, NamesOperationsSnapshotsAndFiles) {
    const NameCase& c = GetParam();
    // Size, category and selection are the same for each row, so any difference between the names
    // comes from the path alone.
    const ScanItem item(c.path, 0, ScanCategory::userCaches, false);
    setLanguage(u"french"_s);
    EXPECT_EQ(item.displayName(), c.french);
    // The same item is asked again after the switch, which requires displayName to read the
    // setting on each call and not keep the text from construction.
    setLanguage(u"english"_s);
    EXPECT_EQ(item.displayName(), c.english);
}

// Paths fall into three groups. Known maintenance operations get their own wording, with
// timeMachinePurgeable accepted in both capitalisations, and an unknown one such as flushDNS gets
// the generic action text. A snapshot path keeps everything after the scheme behind a translated
// prefix. Anything else shows its last component: a trailing slash is ignored, so ".../com.app/"
// gives "com.app", and a path without a slash is shown whole.
INSTANTIATE_TEST_SUITE_P(
    Table, ScanItemDisplayNameTest,
    testing::Values(
        NameCase{"deleteSnapshots", u"maintenance://timeMachineDeleteSnapshots"_s, u"Supprimer snapshots locaux"_s,
                 u"Delete local snapshots"_s},
        NameCase{"reclaim", u"maintenance://timeMachineReclaimPurgeable"_s, u"Vider l'espace purgeable"_s,
                 u"Reclaim purgeable space"_s},
        NameCase{"purgeable", u"maintenance://timeMachinePurgeable"_s, u"Vider l'espace purgeable"_s,
                 u"Reclaim purgeable space"_s},
        NameCase{"purgeableCapital", u"maintenance://TimeMachinePurgeable"_s, u"Vider l'espace purgeable"_s,
                 u"Reclaim purgeable space"_s},
        NameCase{"otherOperation", u"maintenance://flushDNS"_s, u"Action de maintenance"_s, u"Maintenance action"_s},
        NameCase{"snapshotKeepsItsName", u"snapshot://com.apple.TimeMachine.2024-05-01-123456.local"_s,
                 u"Snapshot local com.apple.TimeMachine.2024-05-01-123456.local"_s,
                 u"Local snapshot com.apple.TimeMachine.2024-05-01-123456.local"_s},
        NameCase{"file", u"/Users/ana/Library/Caches/big.db"_s, u"big.db"_s, u"big.db"_s},
        NameCase{"folderWithSlash", u"/Users/ana/Library/Caches/com.app/"_s, u"com.app"_s, u"com.app"_s},
        NameCase{"noSlash", u"loose"_s, u"loose"_s, u"loose"_s},
        NameCase{"runtimeLastComponent", u"runtime://com.apple.CoreSimulator.SimRuntime.iOS-17-0"_s,
                 u"com.apple.CoreSimulator.SimRuntime.iOS-17-0"_s, u"com.apple.CoreSimulator.SimRuntime.iOS-17-0"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// Path, size and category all vary here because the size text depends on their combination, not on
// the number alone.
struct SizeCase {
    const char* name;
    QString path;
    qint64 size;
    ScanCategory category;
    QString english;
};

class ScanItemSizeTextTest : public testing::TestWithParam<SizeCase> {};

TEST_P(ScanItemSizeTextTest, ShowsSizeOrWhyThereIsNone) {
    const SizeCase& c = GetParam();
    setLanguage(u"english"_s);
    EXPECT_EQ(ScanItem(c.path, c.size, c.category, true).sizeText(), c.english);
}

// A zero size reads differently by context: the purgeable category says it is measured afterwards
// whatever the path, the delete-all operation is a global action, and an ordinary file shows "Zero
// KB". A real size wins over the operation's wording, so delete-all with 5000000 bytes gives "5
// MB". A single snapshot with -1 counts as not estimated.
INSTANTIATE_TEST_SUITE_P(Table, ScanItemSizeTextTest,
                         testing::Values(SizeCase{"purgeableZeroAnyPath", u"/x"_s, 0,
                                                  ScanCategory::timeMachinePurgeable, u"Measured after execution"_s},
                                         SizeCase{"deleteAllZero", u"maintenance://timeMachineDeleteSnapshots"_s, 0,
                                                  ScanCategory::timeMachineSnapshots, u"Global action"_s},
                                         SizeCase{"deleteAllMeasured", u"maintenance://timeMachineDeleteSnapshots"_s,
                                                  5000000, ScanCategory::timeMachineSnapshots, u"5 MB"_s},
                                         SizeCase{"snapshotUnknown", u"snapshot://2024-05-01-123456"_s, -1,
                                                  ScanCategory::timeMachineSnapshots, u"Size not estimated"_s},
                                         SizeCase{"fileZero", u"/x/empty"_s, 0, ScanCategory::userCaches, u"Zero KB"_s},
                                         SizeCase{"fileMeasured", u"/x/big"_s, 1234567, ScanCategory::userCaches,
                                                  u"1.2 MB"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScanItemTest, SizeTextsInFrench) {
    setLanguage(u"french"_s);
    EXPECT_EQ(ScanItem(u"/x"_s, 0, ScanCategory::timeMachinePurgeable, true).sizeText(), u"Mesuré après exécution"_s);
    EXPECT_EQ(
        ScanItem(u"maintenance://timeMachineDeleteSnapshots"_s, 0, ScanCategory::timeMachineSnapshots, true).sizeText(),
        u"Action globale"_s);
    // The snapshot has size 0 here where the English table uses -1, so both values must lead to
    // the not-estimated text.
    EXPECT_EQ(ScanItem(u"snapshot://s"_s, 0, ScanCategory::timeMachineSnapshots, true).sizeText(),
              u"Taille non estimée"_s);
    // French changes the decimal separator as well as the unit: 1500000 bytes give "1,5 Mo".
    EXPECT_EQ(ScanItem(u"/x"_s, 1500000, ScanCategory::userCaches, true).sizeText(), u"1,5 Mo"_s);
}

TEST(ScanItemTest, EqualityAndHashingUseTheIdOnly) {
    ScanItem a(u"/a"_s, 10, ScanCategory::userCaches, true);
    // Copying carries the id along. The fields changed next must then leave equality and both
    // hashes untouched, or a copy with a new selection could no longer be found in a set.
    ScanItem sameId = a;
    sameId.sizeBytes = 99;
    sameId.path = u"/other"_s;
    sameId.isSelected = false;
    EXPECT_EQ(a, sameId);
    EXPECT_EQ(qHash(a), qHash(sameId));
    EXPECT_EQ(std::hash<ScanItem>{}(a), std::hash<ScanItem>{}(sameId));

    // Built from identical arguments but constructed separately, so it receives an id of its own
    // and is a different item.
    const ScanItem twin(u"/a"_s, 10, ScanCategory::userCaches, true);
    EXPECT_NE(a, twin);
    EXPECT_NE(a.id, twin.id);
    // Three entries collapse to two: a and sameId share an id, while twin stands apart. Both the
    // Qt and the standard container are tried because each uses its own hash function.
    EXPECT_EQ(QSet<ScanItem>({a, sameId, twin}).size(), 2);
    EXPECT_EQ(std::unordered_set<ScanItem>({a, sameId, twin}).size(), 2u);
}

TEST(ScanCategoryResultTest, SelectedSizeCountsSelectedItemsOnly) {
    ScanCategoryResult result{
        ScanCategory::largeFiles,
        {ScanItem(u"/a"_s, 10, ScanCategory::largeFiles, true), ScanItem(u"/b"_s, 20, ScanCategory::largeFiles, false),
         ScanItem(u"/c"_s, 30, ScanCategory::largeFiles, true)},
        false};
    // The id is the French category title, expected here without any language being set first.
    EXPECT_EQ(result.id(), u"Fichiers volumineux"_s);
    // Only the first and third items are selected, so the sum is 10 + 30 = 40 and the 20 is left
    // out.
    EXPECT_EQ(result.selectedSize(), 40);
    for (ScanItem& item : result.items) item.isSelected = false;
    // The flag of the result itself must not add anything: with each item deselected the total
    // stays 0 even though the category is marked selected.
    result.isSelected = true;
    EXPECT_EQ(result.selectedSize(), 0);
    result.items.clear();
    EXPECT_EQ(result.selectedSize(), 0);
}

TEST(ScanStateTest, EqualWhenCaseAndPayloadAreEqual) {
    // A default-constructed state is idle, so a fresh holder needs no explicit initial value.
    EXPECT_EQ(ScanState::idle(), ScanState());
    EXPECT_EQ(ScanState::scanning(0.5, u"Caches"_s), ScanState::scanning(0.5, u"Caches"_s));
    // Both states carry the same progress and label, so only the case can tell them apart.
    EXPECT_NE(ScanState::scanning(0.5, u"Caches"_s), ScanState::cleaning(0.5, u"Caches"_s));
    EXPECT_NE(ScanState::scanning(0.5, u"Caches"_s), ScanState::scanning(0.6, u"Caches"_s));
    EXPECT_NE(ScanState::scanning(0.5, u"Caches"_s), ScanState::scanning(0.5, u"Logs"_s));
    EXPECT_EQ(ScanState::completed(100, 2.5), ScanState::completed(100, 2.5));
    EXPECT_NE(ScanState::completed(100, 2.5), ScanState::completed(100, 3.0));
    EXPECT_NE(ScanState::cleanCompleted(1), ScanState::cleanCompleted(2));
    // A payload of zero does not make a finished cleaning equal to idle.
    EXPECT_NE(ScanState::cleanCompleted(0), ScanState::idle());
}

struct BytesCase {
    const char* name;
    qint64 bytes;
    QString english;
    QString french;
};

class ByteCountFormatterTest : public testing::TestWithParam<BytesCase> {};

TEST_P(ByteCountFormatterTest, DecimalUnitsAsTheFileManagerShowsThem) {
    const BytesCase& c = GetParam();
    // The second argument selects French when true, so the result does not depend on the language
    // left behind by earlier tests.
    EXPECT_EQ(ByteCountFormatter::fileSize(c.bytes, false), c.english);
    EXPECT_EQ(ByteCountFormatter::fileSize(c.bytes, true), c.french);
}

// Units step by 1000, and precision grows with the unit. Kilobytes have no decimals, so 1500
// becomes 2 KB; megabytes have at most one, so 1234567 becomes 1.2 MB; gigabytes have up to two.
// Trailing zeros are dropped, as in 5 MB. Rounding can move to the next unit: 999999 bytes are
// 999.999 KB, which would round to 1000 KB and is shown as 1 MB.
INSTANTIATE_TEST_SUITE_P(Table, ByteCountFormatterTest,
                         testing::Values(BytesCase{"zero", 0, u"Zero KB"_s, u"Zéro Ko"_s},
                                         BytesCase{"oneByte", 1, u"1 byte"_s, u"1 octet"_s},
                                         BytesCase{"bytes", 999, u"999 bytes"_s, u"999 octets"_s},
                                         BytesCase{"oneKilobyte", 1000, u"1 KB"_s, u"1 Ko"_s},
                                         BytesCase{"kilobytesRounded", 1500, u"2 KB"_s, u"2 Ko"_s},
                                         BytesCase{"roundsUpToNextUnit", 999999, u"1 MB"_s, u"1 Mo"_s},
                                         BytesCase{"megabytesOneDecimal", 1234567, u"1.2 MB"_s, u"1,2 Mo"_s},
                                         BytesCase{"wholeMegabytes", 5000000, u"5 MB"_s, u"5 Mo"_s},
                                         BytesCase{"gigabytesTwoDecimals", 1234567890, u"1.23 GB"_s, u"1,23 Go"_s},
                                         BytesCase{"terabytes", 2500000000000, u"2.5 TB"_s, u"2,5 To"_s},
                                         BytesCase{"negative", -1, u"-1 byte"_s, u"-1 octet"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
