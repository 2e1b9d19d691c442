/*
 * Checks the cache that lets a later scan reuse a file's classification. Lookups work on an
 * in-memory map keyed by path and accept an entry when size and modification date still fit. Save
 * and load carry that map through a JSON file in a given folder, where dates lose their fractions
 * and the number of entries is capped. The last tests cover files that cannot be used and the case
 * of having no folder at all.
 */
#include "tests/support/FixtureTree.h"
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/smartsort/engine/SmartSortClassificationCache.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using Cache = SmartSortClassificationCache;
using P = SmartSortNamePrediction;

// A whole second in UTC, so it comes back from the file unchanged.
const QDateTime base = QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0), Qt::UTC);

SmartSortClassificationDecision decision(P p = P::invoices) {
    return {p, 0.9, u"invoice heading markers"_s, SmartSortClassificationSource::deterministicContent, {u"devis"_s}};
}

// Sets just what a lookup compares: the path is the key, size and date decide whether the entry
// still holds.
SmartSortFileItem item(const QString& path, qint64 size, std::optional<QDateTime> modified) {
    SmartSortFileItem i;
    i.path = path;
    i.sizeBytes = size;
    i.modifiedAt = modified;
    return i;
}

// The stored size is fixed at 100 in the test, so a row varies the stored date and the file's
// present size and date.
struct ValidityCase {
    const char* name;
    std::optional<QDateTime> stored;
    qint64 fileSize;
    std::optional<QDateTime> fileModified;
    bool valid;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const ValidityCase& c, std::ostream* os) { *os << c.name; }

class CacheValidityTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(CacheValidityTest, SameSizeAndModificationWithinATenthOverASecond) {
    const ValidityCase& c = GetParam();
    Cache::Entries entries{{u"/d/a.pdf"_s, Cache::Entry{100, c.stored, decision(), base}}};
    EXPECT_EQ(Cache::cachedDecision(item(u"/d/a.pdf"_s, c.fileSize, c.fileModified), entries).has_value(), c.valid);
}

// Half a second of difference is accepted, two seconds are not. A date present on one side only
// counts as a change, whereas two missing dates agree and leave the size to decide.
INSTANTIATE_TEST_SUITE_P(Validity, CacheValidityTest,
                         ::testing::Values(ValidityCase{"Unchanged", base, 100, base, true},
                                           ValidityCase{"HalfASecondLater", base, 100, base.addMSecs(500), true},
                                           ValidityCase{"TwoSecondsLater", base, 100, base.addSecs(2), false},
                                           ValidityCase{"OtherSize", base, 101, base, false},
                                           ValidityCase{"DateLost", base, 100, std::nullopt, false},
                                           ValidityCase{"DateGained", std::nullopt, 100, base, false},
                                           ValidityCase{"BothWithoutDates", std::nullopt, 100, std::nullopt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CacheValidityTest, OtherPathIsANewKey) {
    // Size and date match in the first lookup, so the path alone causes the miss: a moved file is
    // classified again.
    Cache::Entries entries{{u"/d/a.pdf"_s, Cache::Entry{100, base, decision(), base}}};
    EXPECT_FALSE(Cache::cachedDecision(item(u"/moved/a.pdf"_s, 100, base), entries));
    EXPECT_FALSE(Cache::cachedDecision(item(u"/d/a.pdf"_s, 100, base), {}));
}

TEST(CacheFileTest, RoundTripWithSortedKeysWholeSecondsAndNoAbsentDate) {
    test::FixtureTree tree;
    // The 700 ms on the first entry and the missing date on the second are the two things that the
    // file format treats specially.
    Cache::Entries entries{{u"/d/a.pdf"_s, Cache::Entry{100, base.addMSecs(700), decision(), base}},
                           {u"/d/b.txt"_s, Cache::Entry{5, std::nullopt, decision(P::tax), base.addSecs(1)}}};
    ASSERT_TRUE(Cache::save(entries, tree.root()));
    const QByteArray text = tree.read(Cache::fileName);
    EXPECT_TRUE(text.contains("\"version\": 2"));
    // The fraction is cut off, not rounded: 10:00:00.700 is written as 10:00:00, not 10:00:01.
    EXPECT_TRUE(text.contains("\"modifiedAt\": \"2026-03-04T10:00:00Z\""));
    EXPECT_LT(text.indexOf("\"entries\""), text.indexOf("\"version\""));
    const auto object = json::parseObject(text);
    ASSERT_TRUE(object);
    // A missing date leaves its key out altogether instead of writing a null.
    EXPECT_FALSE(object->value(u"entries"_s).toObject().value(u"/d/b.txt"_s).toObject().contains(u"modifiedAt"_s));

    const Cache::Entries loaded = Cache::load(tree.root());
    ASSERT_EQ(loaded.size(), 2);
    // The whole entry can be compared here because it holds no fraction of a second; the other
    // entry comes back with a changed date.
    EXPECT_EQ(loaded.value(u"/d/b.txt"_s), entries.value(u"/d/b.txt"_s));
    EXPECT_EQ(loaded.value(u"/d/a.pdf"_s).modifiedAt, base);  // stored to the second
    // The file still reports .700 while the loaded entry says .000. The tolerance in the lookup
    // absorbs that gap; without it, files with fractional dates would miss after each reload.
    EXPECT_TRUE(Cache::cachedDecision(item(u"/d/a.pdf"_s, 100, base.addMSecs(700)), loaded));
}

TEST(CacheFileTest, KeepsThe20000MostRecentEntries) {
    test::FixtureTree tree;
    Cache::Entries entries;
    // The loop inserts 20,001 entries, numbers 0 to 20000, each updated one second after the
    // previous one. Adding the oldest and removing number 20000 leaves 20,001, exactly one above
    // the cap, so a single entry has to go.
    for (int i = 0; i <= 20000; ++i) entries.insert(u"/d/%1"_s.arg(i), Cache::Entry{1, std::nullopt, decision(), base.addSecs(i + 1)});
    entries.insert(u"/d/oldest"_s, Cache::Entry{1, std::nullopt, decision(), base});
    entries.remove(u"/d/20000"_s);
    ASSERT_EQ(entries.size(), 20001);
    ASSERT_TRUE(Cache::save(entries, tree.root()));
    const Cache::Entries loaded = Cache::load(tree.root());
    EXPECT_EQ(loaded.size(), 20000);
    // Its update time is one second before that of entry 0, which makes it the one to drop.
    EXPECT_FALSE(loaded.contains(u"/d/oldest"_s));
}

// File content that must not be used, and whether save is expected to preserve it under the
// .corrupt name.
struct FileCase {
    const char* name;
    QByteArray content;
    bool keptAside;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class CacheUnreadableFileTest : public ::testing::TestWithParam<FileCase> {};

// Unusable files read as an empty cache; the next save replaces them with this scan's
// decisions, a file that does not decode being kept aside first.
TEST_P(CacheUnreadableFileTest, ReadsEmptyAndIsReplacedBySave) {
    test::FixtureTree tree;
    tree.writeFile(Cache::fileName, GetParam().content);
    EXPECT_TRUE(Cache::load(tree.root()).isEmpty());
    ASSERT_TRUE(Cache::save({{u"/d/new.pdf"_s, Cache::Entry{1, std::nullopt, decision(), base}}}, tree.root()));
    // Exactly one key: save writes the entries it was given and merges nothing from the old file.
    EXPECT_EQ(Cache::load(tree.root()).keys(), QStringList{u"/d/new.pdf"_s});
    EXPECT_EQ(tree.exists(Cache::fileName + u".corrupt"_s), GetParam().keptAside);
    if (GetParam().keptAside) {
        EXPECT_EQ(tree.read(Cache::fileName + u".corrupt"_s), GetParam().content);
    }
}

// The version 1 file is simply overwritten, with no copy kept. In the other cases decoding fails,
// and one bad entry is enough to reject the whole file: an unknown source name or a missing key
// counts just like text that is not JSON.
INSTANTIATE_TEST_SUITE_P(
    Files, CacheUnreadableFileTest,
    ::testing::Values(FileCase{"VersionOneIgnored", R"({"version": 1, "entries": {"/d/a.pdf": {"old": true}}})", false},
                      FileCase{"UnknownSourceUnreadable",
                               R"({"version": 2, "entries": {"/d/a.pdf": {"sizeBytes": 1, "updatedAt": "2026-03-04T10:00:00Z",
                                  "decision": {"prediction": "Factures", "confidence": 0.9, "reason": "r", "source": "oracle", "blockedBy": []}}}})",
                               true},
                      FileCase{"MissingKeyUnreadable", R"({"version": 2, "entries": {"/d/a.pdf": {"sizeBytes": 1}}})", true},
                      FileCase{"NotJson", "{{{", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CacheFileTest, WithoutAFolderNothingIsReadOrWritten) {
    // A missing folder is an ordinary state: load gives an empty cache, and save reports false
    // instead of writing somewhere else.
    EXPECT_TRUE(Cache::load(std::nullopt).isEmpty());
    EXPECT_FALSE(Cache::save({{u"/d/a"_s, Cache::Entry{1, std::nullopt, decision(), base}}}, std::nullopt));
}

}  // namespace
