/*
 * Exercises the on-disk side of smart sorting: the lists kept as JSON stores, the move session
 * logs, the per-folder index files and the registry of organised folders. Most tests save through
 * a SmartSortStorage rooted in a temporary directory, then load again or read the raw bytes, so
 * both the values and the written form are pinned down. Damaged input follows one path throughout:
 * a load gives an empty result and leaves the file alone, and the next save sets it aside under a
 * ".corrupt" name before writing. Index and registry updates start from what was last read, so
 * sessions add up instead of replacing each other.
 */
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Dereferences the parse result without a check, so it may only be given literals that parse as
// ISO dates.
QDateTime at(const char* iso) { return *json::parseIsoDate(QString::fromLatin1(iso)); }

// Creates the parent directories first, since the fixture only names its storage directory and a
// test may plant a file there before anything was saved. A failed ASSERT_TRUE leaves just this
// helper; the calling test records the failure and goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives empty bytes for a file that can't be opened, so a missing file and an empty one look alike
// here. Comparing with non-empty content therefore also proves that the file exists.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SmartSortStorageTest : public testing::Test {
protected:
    // Must stay declared before storage, whose initialiser calls dir.path(); members are built in
    // declaration order. GoogleTest makes a new fixture for each test, so no files carry over
    // between them.
    QTemporaryDir dir;
    SmartSortStorage storage{dir.path() + u"/SmartSort"_s};
};

TEST_F(SmartSortStorageTest, DefaultDirectoryIsUnderBundleSupport) {
    EXPECT_EQ(SmartSortStorage::defaultDirectory(), AppPaths::bundleSupportDirectory() + u"/SmartSort"_s);
    EXPECT_TRUE(SmartSortStorage::defaultDirectory().endsWith(u"com.velmoras.app/SmartSort"));
}

TEST_F(SmartSortStorageTest, StoresRoundTrip) {
    EXPECT_TRUE(storage.loadCustomPredictions().isEmpty());
    // The fixed date lets the raw text below be searched for an exact timestamp.
    SmartSortCustomPrediction p = SmartSortCustomPrediction::makeNew(at("2024-05-01T12:34:56Z"));
    p.keywords = {{QUuid::createUuid(), u"re:^scan"_s, 3}};
    ASSERT_TRUE(storage.saveCustomPredictions({p}));
    EXPECT_EQ(storage.loadCustomPredictions(), QList<SmartSortCustomPrediction>{p});

    // Looks at the bytes as well as the round trip, because a key renamed in both reader and
    // writer would still load back equal. The space after each colon also shows that this store
    // isn't written in the compact form used for move sessions.
    const QByteArray text = readFile(storage.pathOf(u"custom_predictions.json"));
    EXPECT_TRUE(text.contains("\"createdAt\": \"2024-05-01T12:34:56Z\""));
    EXPECT_TRUE(text.contains("\"version\": 1"));
    EXPECT_TRUE(text.contains(json::uuidText(p.id).toUtf8()));

    QList<SmartSortLearnedAssociation> associations;
    // Uses a custom reference as the original and a built-in one as the target, so both kinds of
    // reference pass through the file.
    smartSortLearnAssociation(associations, u"Scan 1"_s, u"pdf"_s, SmartSortPredictionRef::custom(p.id),
                              SmartSortPredictionRef::builtIn(SmartSortNamePrediction::invoices), at("2024-05-02T00:00:00Z"));
    ASSERT_TRUE(storage.saveLearnedAssociations(associations));
    EXPECT_EQ(storage.loadLearnedAssociations(), associations);

    QList<SmartSortPredictionOverride> overrides;
    smartSortSetOverrideDestination(overrides, SmartSortNamePrediction::tax, u"/tmp/Impots"_s);
    ASSERT_TRUE(storage.savePredictionOverrides(overrides));
    EXPECT_EQ(storage.loadPredictionOverrides(), overrides);
}

TEST_F(SmartSortStorageTest, UndecodableStoreReadsEmptyAndIsKeptAsideBeforeSaving) {
    const QString path = storage.pathOf(u"custom_predictions.json");
    // One record lacks "isEnabled": the whole file fails.
    const QByteArray bad = R"({"version":1,"predictions":[{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"x",
        "keywords":[],"destinationFolder":"/d","iconName":"i","colorHex":"000000",
        "createdAt":"2024-05-01T12:34:56Z","updatedAt":"2024-05-01T12:34:56Z"}]})";
    writeFile(path, bad);
    EXPECT_TRUE(storage.loadCustomPredictions().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path));  // reading alone moves nothing
    // Saving is the step that notices the undecodable file and moves it to ".corrupt"; without
    // that, this save would destroy records the user might still recover.
    ASSERT_TRUE(storage.saveCustomPredictions({SmartSortCustomPrediction::makeNew()}));
    EXPECT_EQ(readFile(path + u".corrupt"_s), bad);
    EXPECT_EQ(storage.loadCustomPredictions().size(), 1);
    // A good file is simply replaced.
    ASSERT_TRUE(storage.saveCustomPredictions({}));
    // The file replaced just above was readable, so no second copy may have been set aside.
    EXPECT_FALSE(QFileInfo::exists(path + u".corrupt-2"_s));

    // The same rule for text that isn't JSON at all, in another store, and with an empty list as
    // the data being saved.
    const QString overrides = storage.pathOf(u"prediction_overrides.json");
    writeFile(overrides, "not json");
    EXPECT_TRUE(storage.loadPredictionOverrides().isEmpty());
    ASSERT_TRUE(storage.savePredictionOverrides({}));
    EXPECT_EQ(readFile(overrides + u".corrupt"_s), QByteArray("not json"));
}

TEST_F(SmartSortStorageTest, MoveSessionsOfTheSameSecondKeepBothFiles) {
    const QDateTime now = at("2024-05-01T12:34:56Z");
    const SmartSortMoveRecord record{QUuid::createUuid(), u"/a/x.pdf"_s, u"/b/x.pdf"_s, {u"Facture"_s}, now};
    const QString first = storage.writeMoveSession({record}, now);
    // Two records here against one in the first session, so the counts below tell the files apart
    // and show that the second write didn't overwrite the first.
    const QString second = storage.writeMoveSession({record, record}, now);
    EXPECT_EQ(QFileInfo(first).fileName(), u"session_2024-05-01T12:34:56Z.json"_s);
    EXPECT_EQ(QFileInfo(second).fileName(), u"session_2024-05-01T12:34:56Z-2.json"_s);
    const QJsonArray array = QJsonDocument::fromJson(readFile(first)).array();
    // An assertion rather than an expectation, since array[0] is read below.
    ASSERT_EQ(array.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(readFile(second)).array().size(), 2);
    // Compact, with the date as seconds since 2001-01-01.
    EXPECT_FALSE(readFile(first).contains('\n'));
    EXPECT_TRUE(array[0].toObject().value(u"movedAt").isDouble());
    // 2024-05-01T12:34:56Z is 1714566896 in Unix time; less 978307200, the Unix time of
    // 2001-01-01, that leaves 736259696.
    EXPECT_DOUBLE_EQ(array[0].toObject().value(u"movedAt").toDouble(), 736259696.0);
    const auto decoded = SmartSortMoveRecord::fromJson(array[0]);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->movedAt, now);
    EXPECT_EQ(decoded->appliedTags, QStringList{u"Facture"_s});
}

// The session file is written as text directly: the same bytes as the document writer's, and a
// record whose date cannot be written fails the file rather than writing a broken one.
TEST_F(SmartSortStorageTest, SessionTextIsTheDocumentWritersAndAnUnwritableDateFailsIt) {
    const QDateTime now = at("2024-05-01T12:34:56Z");
    // The values are picked to strain a hand-written JSON writer: quotes, a backslash, a newline
    // and a tab that need escaping, accented, Japanese and emoji text, an empty tag list, a date
    // with a fraction of a second, and one 9000 days earlier. That last date falls before 2001, so
    // its number of seconds is negative.
    const QList<SmartSortMoveRecord> records{
        {QUuid::createUuid(), u"/a/x.pdf"_s, u"/b/x.pdf"_s, {u"Facture"_s, u"Documents"_s}, now},
        {QUuid::createUuid(), u"/a/\"quoted\"\\ été\n.txt"_s, u"/b/日本 🎉.txt"_s, {}, now.addMSecs(1234)},
        {QUuid::createUuid(), u"/a/y"_s, u"/b/y (2)"_s, {u"a\tb"_s}, now.addSecs(-86400 * 9000)}};
    // The expected bytes come from each record's own toJson, so a field added there must also be
    // added to the session writer or this comparison fails.
    QJsonArray expected;
    for (const auto& r : records) expected.append(r.toJson());
    const QString path = storage.writeMoveSession(records, now);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(readFile(path), *json::encodeCompact(expected));

    QList<SmartSortMoveRecord> broken = records;
    // A default QDateTime is invalid. It sits in the middle record, so the failure arises after a
    // good record has already been handled.
    broken[1].movedAt = QDateTime();
    EXPECT_TRUE(storage.writeMoveSession(broken, now.addSecs(1)).isEmpty());
    // Still only the file from the first call: the failed write leaves nothing behind whose name
    // starts with "session_".
    EXPECT_EQ(QDir(dir.path() + u"/SmartSort"_s).entryList({u"session_*"_s}, QDir::Files).size(), 1);
}

TEST_F(SmartSortStorageTest, IndexAndRegistryAcrossTwoSessions) {
    const QString folder = dir.path() + u"/Documents/Factures"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDateTime t1 = at("2024-05-01T10:00:00Z");
    const QDateTime t2 = at("2024-05-02T10:00:00Z");

    // No index exists yet, so the read gives nothing and recordingSession starts a new one. The
    // second round passes in the stored index: the totals add up to 3 + 4 = 7, the history grows
    // to two entries, createdAt stays at t1 and lastUpdatedAt moves to t2.
    auto index = SmartSortFolderIndex::recordingSession(SmartSortStorage::readFolderIndex(folder),
                                                        SmartSortFileCategory::documents, u"Factures"_s, folder, 3,
                                                        {u"/src/a"_s}, t1);
    ASSERT_TRUE(SmartSortStorage::writeFolderIndex(folder, index));
    index = SmartSortFolderIndex::recordingSession(SmartSortStorage::readFolderIndex(folder),
                                                   SmartSortFileCategory::documents, u"Factures"_s, folder, 4,
                                                   {u"/src/b"_s}, t2);
    ASSERT_TRUE(SmartSortStorage::writeFolderIndex(folder, index));
    const auto read = SmartSortStorage::readFolderIndex(folder);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->history.size(), 2);
    EXPECT_EQ(read->totalFilesMoved, 7);
    EXPECT_EQ(read->createdAt, t1);
    EXPECT_EQ(read->lastUpdatedAt, t2);
    EXPECT_EQ(read->createdBy, u"Velmoras"_s);
    EXPECT_EQ(read->category, u"Documents"_s);
    // An unset prediction is left out of the file altogether, not written as null.
    EXPECT_FALSE(readFile(folder + u"/.velmora-index.json"_s).contains("semanticPrediction"));

    SmartSortRegistry registry = storage.loadRegistry().value_or(SmartSortRegistry{});
    // Both sessions name the same folder, so they must merge into one registry entry with 3 + 4 =
    // 7 files.
    registry.recordSession(folder, SmartSortFileCategory::documents, u"Factures"_s, 3, t1);
    registry.recordSession(folder, SmartSortFileCategory::documents, u"Factures"_s, 4, t2);
    ASSERT_TRUE(storage.saveRegistry(registry));
    const auto loaded = storage.loadRegistry();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->folders.size(), 1);
    EXPECT_EQ(loaded->folders[0].totalFilesMoved, 7);
    EXPECT_EQ(loaded->lastUpdatedAt, t2);

    // Recognised at scan start: existing folder, same name and category.
    registry.folders.append({dir.path() + u"/missing"_s, u"Documents"_s, std::nullopt, u"missing"_s, 1, t1, t1});
    // This folder exists and its name agrees, but its index is written with the images category
    // while the registry entry says Documents. It is turned down for the category alone, as
    // "missing" is for not existing, which leaves one of the three entries.
    const QString renamed = dir.path() + u"/Other"_s;
    QDir().mkpath(renamed);
    SmartSortStorage::writeFolderIndex(renamed, SmartSortFolderIndex::recordingSession(
                                                    std::nullopt, SmartSortFileCategory::images, u"Other"_s, renamed, 1, {}, t1));
    registry.folders.append({renamed, u"Documents"_s, std::nullopt, u"Other"_s, 1, t1, t1});
    const auto organized = storage.organizedFolderIndexes(registry);
    EXPECT_EQ(organized.size(), 1);
    EXPECT_TRUE(organized.contains(folder));
}

TEST_F(SmartSortStorageTest, UnreadableIndexCountsAsAbsentAndIsKeptAside) {
    const QString folder = dir.path() + u"/Box"_s;
    QDir().mkpath(folder);
    const QString path = folder + u"/.velmora-index.json"_s;
    // This index has no "history" key, and that alone is enough for decoding to fail, as the last
    // test shows.
    writeFile(path, R"({"version":1,"createdBy":"Velmoras","createdAt":"2024-05-01T10:00:00Z",
        "lastUpdatedAt":"2024-05-01T10:00:00Z","category":"Documents","semanticPrediction":null,
        "folderName":"Box","folderPath":"/x","totalFilesMoved":2})");
    EXPECT_FALSE(SmartSortStorage::readFolderIndex(folder));
    // Starts from no index, as a caller would after the failed read above.
    const auto fresh = SmartSortFolderIndex::recordingSession(std::nullopt, SmartSortFileCategory::documents, u"Box"_s,
                                                             folder, 1, {}, at("2024-05-02T10:00:00Z"));
    ASSERT_TRUE(SmartSortStorage::writeFolderIndex(folder, fresh));
    EXPECT_TRUE(QFileInfo::exists(path + u".corrupt"_s));
    EXPECT_EQ(SmartSortStorage::readFolderIndex(folder), fresh);

    // The registry treats a truncated file the same way: nothing is loaded, and the next save
    // keeps the old file.
    writeFile(storage.pathOf(u"registry.json"), "{");
    EXPECT_FALSE(storage.loadRegistry());
    ASSERT_TRUE(storage.saveRegistry(SmartSortRegistry{1, at("2024-05-02T10:00:00Z"), {}}));
    EXPECT_TRUE(QFileInfo::exists(storage.pathOf(u"registry.json.corrupt")));
}

TEST(SmartSortFolderIndexTest, OptionalPredictionAndSaturation) {
    SmartSortFolderIndex index = SmartSortFolderIndex::recordingSession(
        std::nullopt, SmartSortFileCategory::images, u"Photos"_s, u"/p"_s, std::numeric_limits<qint64>::max(), {},
        at("2024-05-02T10:00:00Z"));
    // Adding 5 to a total already at the largest qint64 must stay there; plain addition would
    // overflow.
    index = SmartSortFolderIndex::recordingSession(index, SmartSortFileCategory::images, u"Photos"_s, u"/p"_s, 5, {},
                                                   at("2024-05-03T10:00:00Z"));
    EXPECT_EQ(index.totalFilesMoved, std::numeric_limits<qint64>::max());
    QJsonObject json = index.toJson();
    EXPECT_FALSE(json.contains(u"semanticPrediction"));
    json.insert(u"semanticPrediction"_s, u"Factures"_s);
    EXPECT_EQ(SmartSortFolderIndex::fromJson(json)->semanticPrediction, u"Factures"_s);
    // Optional means the key may be absent, not that it may hold anything: a number here fails the
    // whole index.
    json.insert(u"semanticPrediction"_s, 3);
    EXPECT_FALSE(SmartSortFolderIndex::fromJson(json));
    // Takes the bad value out first, so the missing history is the only reason left for the
    // failure below.
    json.remove(u"semanticPrediction"_s);
    json.remove(u"history"_s);
    EXPECT_FALSE(SmartSortFolderIndex::fromJson(json));
}

}  // namespace
