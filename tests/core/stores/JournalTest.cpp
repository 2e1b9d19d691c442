/*
 * Checks that a journal kept in a temporary folder survives writing, replay, compaction, damage
 * and sharing between objects. The usual path is to write through a Journal from the fixture's
 * open(), look at the raw bytes or damage them, then replay the file in a second Journal and
 * compare entries. The second object matters because it knows only what reached the file, while
 * the first also has its own memory. Tests of the record format call journalformat directly and
 * work out the expected line with Qt's own JSON and hash classes. Expected timestamps rest on the
 * fixture's counted clock, so the number and order of writes in a test are part of what it checks.
 */
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/core/stores/JournalFormat.h"
#include "Velmoras/model/JsonCoding.h"
#include "tests/core/stores/JournalTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Only the fixed start of the header line. It ends in a space because more text follows it before
// the newline, so the tests match it with startsWith instead of comparing the whole line.
constexpr QByteArrayView journalMagic = "VELMORAS-JOURNAL 1 ";

// Gives each test its own empty folder and a predictable clock. Journals made by open() hold a
// pointer to the fixture through their clock, so they must not outlive it.
class JournalTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with a path in a
    // folder that was not created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path() const { return dir.filePath(u"journal"_s); }

    // A journal whose clock ticks one second per record.
    Journal open(const QString& at = {}) {
        Journal j(at.isEmpty() ? path() : at);
        // The counter belongs to the fixture, not to the journal: two journals opened in one test
        // share it and never get the same second. The increment comes after the read, so the first
        // stamp is start itself and the third is start plus 2 seconds.
        j.setClock([this] { return start.addSecs(ticks++); });
        return j;
    }

    QTemporaryDir dir;
    // Whole seconds in UTC, because the written form is like 2026-03-04T05:06:07Z; a fraction of a
    // second would be lost there and the comparison after a replay would fail.
    QDateTime start = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    int ticks = 0;
};

QJsonObject movePayload(const QString& from, const QString& to) {
    return {{u"from"_s, from}, {u"to"_s, to}};
}

// The offsets just past each newline of the file (the end of the header, then of each record).
std::vector<qsizetype> lineEnds(const QByteArray& bytes) {
    std::vector<qsizetype> ends;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes.at(i) == '\n') ends.push_back(i + 1);
    return ends;
}

}  // namespace

TEST_F(JournalTest, RoundTripKeepsEveryFieldInAppendOrder) {
    // The payload mixes what a careless encoder would spoil: accented letters, quotes, a newline,
    // a number too large for 32 bits, a nested object and an explicit null.
    const QJsonObject nested{{u"paths"_s, QJsonArray{u"/home/u/Été/a b.txt"_s, u"/tmp/\"quoted\"\n"_s}},
                             {u"size"_s, 1234567890123.0},
                             {u"flags"_s, QJsonObject{{u"trash"_s, true}, {u"none"_s, QJsonValue::Null}}}};
    std::vector<JournalEntry> written;
    {
        // The inner block destroys the writing journal before the file is opened again, so the
        // later checks cannot lean on its state.
        Journal j = open();
        EXPECT_EQ(j.replay().status, StoreLoadStatus::missing);
        for (int n = 3; n >= 1; --n) {  // ids deliberately not in append order
            JournalEntry e = journalEntry(n, u"smartsort.move"_s, u"planned"_s, n == 2 ? nested : movePayload(u"a"_s, u"b"_s));
            const JournalResult r = j.append(e);
            ASSERT_TRUE(r.ok()) << r.error->toStdString();
            EXPECT_EQ(r.id, e.id);
            // The journal stamps the record itself, so the expected copy gets the time by hand.
            // The ids run 3, 2, 1 while the clock runs 0, 1, 2, hence 3 - n.
            e.timestamp = start.addSecs(3 - n);
            written.push_back(e);
        }
        EXPECT_EQ(j.entries(), written);
    }
    Journal again(path());
    const JournalReplay report = again.replay();
    EXPECT_EQ(report.status, StoreLoadStatus::loaded);
    EXPECT_EQ(report.records, 3);
    EXPECT_TRUE(report.corrupt.empty());
    EXPECT_EQ(report.tornTailBytes, 0);
    EXPECT_EQ(again.entries(), written);
    // Index 1 is the second append, which had id 2 and the nested payload. Looking it up by id
    // shows that ids and positions are not mixed up.
    EXPECT_EQ(again.entry(journalId(2)), written[1]);
    EXPECT_FALSE(again.entry(journalId(4)).has_value());

    const QByteArray bytes = fileBytes(path());
    EXPECT_TRUE(bytes.startsWith(journalMagic));
    EXPECT_TRUE(bytes.contains("0000000A-0000-4000-8000-000000000002")) << "ids are written upper-case";
    // This is the stamp of the second record, one second after the start time of 05:06:07.
    EXPECT_TRUE(bytes.contains("\"timestamp\":\"2026-03-04T05:06:08Z\""));
    // Masks out the two read bits for group and others and expects neither to be set, since
    // payloads name the user's files.
    EXPECT_EQ(QFileInfo(path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions{});
}

TEST_F(JournalTest, AppendGivesAnUpperCaseIdWhenNoneIsSet) {
    Journal j = open();
    JournalEntry e;
    e.kind = u"quarantine.move"_s;
    const JournalResult r = j.append(e);
    ASSERT_TRUE(r.ok());
    ASSERT_FALSE(r.id.isNull());
    // The caller learns the generated id only from the result, so that id has to find the entry
    // again.
    ASSERT_TRUE(j.entry(r.id).has_value());
    EXPECT_TRUE(fileBytes(path()).contains(r.id.toString(QUuid::WithoutBraces).toUpper().toLatin1()));
}

TEST_F(JournalTest, RefusedAppendsWriteNothing) {
    Journal j = open();
    ASSERT_TRUE(j.append(journalEntry(1, u"vault.move"_s, u"planned"_s, {})).ok());
    const QByteArray before = fileBytes(path());

    EXPECT_FALSE(j.append(journalEntry(1, u"vault.move"_s, u"again"_s, {})).ok()) << "the id is taken";
    EXPECT_FALSE(j.append(journalEntry(2, QString(), u"planned"_s, {})).ok()) << "no kind";
    // JSON has no form for NaN, and Qt would write it as null. The journal has to refuse the
    // payload, or a replay would return something other than what was given.
    const QJsonObject notJson{{u"ratio"_s, std::numeric_limits<double>::quiet_NaN()}};
    EXPECT_FALSE(j.append(journalEntry(3, u"vault.move"_s, u"planned"_s, notJson)).ok());
    EXPECT_FALSE(j.update(journalId(1), u"moved"_s, notJson).ok());

    EXPECT_EQ(fileBytes(path()), before);
    // The refused calls must leave memory alone as well as the file. The failed update asked for
    // the phase "moved", so finding "planned" shows it was not applied halfway.
    ASSERT_EQ(j.entries().size(), 1u);
    EXPECT_EQ(j.entries().front().phase, u"planned"_s);
}

TEST_F(JournalTest, UpdateCompleteAndRemoveAddressEntriesById) {
    Journal j = open();
    ASSERT_TRUE(j.append(journalEntry(1, u"uninstall.remove"_s, u"planned"_s, movePayload(u"/a"_s, u"/t/a"_s))).ok());
    ASSERT_TRUE(j.append(journalEntry(2, u"uninstall.remove"_s, u"planned"_s, movePayload(u"/b"_s, u"/t/b"_s))).ok());
    ASSERT_TRUE(j.append(journalEntry(3, u"uninstall.remove"_s, u"planned"_s, {})).ok());

    ASSERT_TRUE(j.update(journalId(2), u"trashing"_s).ok());
    EXPECT_EQ(j.entry(journalId(2))->payload, movePayload(u"/b"_s, u"/t/b"_s)) << "a phase-only update keeps the payload";
    ASSERT_TRUE(j.update(journalId(2), u"trashed"_s, movePayload(u"/b"_s, u"/t/b 2"_s)).ok());
    EXPECT_EQ(j.entry(journalId(2))->phase, u"trashed"_s);
    // Three appends took seconds 0, 1 and 2 and the two updates took 3 and 4, so an update
    // restamps the entry with its own time.
    EXPECT_EQ(j.entry(journalId(2))->timestamp, start.addSecs(4));

    ASSERT_TRUE(j.complete(journalId(1)).ok());
    const QByteArray afterComplete = fileBytes(path());
    EXPECT_TRUE(j.complete(journalId(1)).ok()) << "completing twice is harmless";
    EXPECT_EQ(fileBytes(path()), afterComplete) << "and writes nothing";
    // The entry still exists here; it is refused for being completed, unlike the unknown and
    // removed ids below.
    EXPECT_FALSE(j.update(journalId(1), u"again"_s).ok()) << "a completed operation does not move on";

    ASSERT_TRUE(j.remove(journalId(3)).ok());
    EXPECT_FALSE(j.entry(journalId(3)).has_value());

    const QUuid unknown = journalId(9);
    EXPECT_FALSE(j.update(unknown, u"x"_s).ok());
    EXPECT_FALSE(j.complete(unknown).ok());
    EXPECT_FALSE(j.remove(unknown).ok());
    EXPECT_FALSE(j.remove(journalId(3)).ok()) << "removed means forgotten";

    // Run on both the live journal and a replayed one, so the state in memory and the state
    // rebuilt from the file meet the same conditions. It returns nothing because the ASSERT macros
    // need a void function; a fatal failure in it ends only the lambda, not the test.
    const auto check = [](const Journal& journal) {
        const std::vector<JournalEntry> all = journal.entries();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].id, journalId(1));
        EXPECT_TRUE(all[0].completed);
        EXPECT_EQ(all[1].id, journalId(2));
        EXPECT_FALSE(all[1].completed);
        EXPECT_EQ(all[1].payload, movePayload(u"/b"_s, u"/t/b 2"_s));
        // A completed entry stays in entries() but leaves pending(), so the two lists differ by
        // exactly entry 1.
        const std::vector<JournalEntry> open = journal.pending();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].id, journalId(2));
    };
    check(j);
    Journal again(path());
    again.replay();
    check(again);
    EXPECT_EQ(again.entries(), j.entries());
}

// Starting from 5, 1, 3, the update and the completion leave the places as they are. Removing 5
// gives up its place, so when it is appended again it goes to the end and the order becomes 1, 3,
// 5.
TEST_F(JournalTest, OrderIsFirstAppendOrderAndAnIdMayComeBackAfterRemoval) {
    Journal j = open();
    for (int n : {5, 1, 3}) ASSERT_TRUE(j.append(journalEntry(n, u"k"_s, u"p"_s, {})).ok());
    ASSERT_TRUE(j.update(journalId(5), u"later"_s).ok());
    ASSERT_TRUE(j.complete(journalId(1)).ok());
    ASSERT_TRUE(j.remove(journalId(5)).ok());
    ASSERT_TRUE(j.append(journalEntry(5, u"k"_s, u"again"_s, {})).ok());

    const auto ids = [](const std::vector<JournalEntry>& entries) {
        std::vector<QUuid> out;
        for (const JournalEntry& e : entries) out.push_back(e.id);
        return out;
    };
    const std::vector<QUuid> expected{journalId(1), journalId(3), journalId(5)};
    EXPECT_EQ(ids(j.entries()), expected);
    Journal again(path());
    again.replay();
    EXPECT_EQ(ids(again.entries()), expected);
    EXPECT_EQ(again.entry(journalId(5))->phase, u"again"_s);
}

TEST_F(JournalTest, CompactionKeepsThePendingEntriesInOrder) {
    Journal j = open();
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(j.append(journalEntry(n, u"k"_s, u"planned"_s, {{u"n"_s, n}})).ok());
    // The updates add superseded records to the file, so compaction has more to drop than the
    // completed and removed entries. By the time it runs there are 6 appends, 6 updates, 2
    // completions and 1 removal, which is 15 records for 3 live entries: 1, 3 and 6.
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(j.update(journalId(n), u"moving"_s).ok());
    ASSERT_TRUE(j.complete(journalId(2)).ok());
    ASSERT_TRUE(j.complete(journalId(5)).ok());
    ASSERT_TRUE(j.remove(journalId(4)).ok());
    const std::vector<JournalEntry> live = j.pending();
    ASSERT_EQ(live.size(), 3u);
    const qint64 sizeBefore = QFileInfo(path()).size();

    const JournalCompaction c = j.compact();
    ASSERT_TRUE(c.ok()) << c.error->toStdString();
    EXPECT_EQ(c.entries, 3);
    // A copy is kept aside only when there is damage to preserve, and this journal has none.
    EXPECT_TRUE(c.keptAsidePath.isEmpty());
    EXPECT_EQ(j.entries(), live) << "completed entries leave with the compaction";
    EXPECT_LT(QFileInfo(path()).size(), sizeBefore);
    // The working copy must be gone once it has taken the journal's place.
    EXPECT_FALSE(QFileInfo::exists(path() + u".compacting"_s));

    Journal again(path());
    const JournalReplay report = again.replay();
    EXPECT_EQ(report.records, 3);
    EXPECT_EQ(again.entries(), live) << "timestamps and phases survive the rewrite";

    // Both objects go on writing to the new file.
    ASSERT_TRUE(j.append(journalEntry(7, u"k"_s, u"planned"_s, {})).ok());
    // This object replayed the file before entry 7 was written, so the update can succeed only if
    // it first reads the other's new record.
    ASSERT_TRUE(again.update(journalId(7), u"seen by the other"_s).ok());
    Journal third(path());
    third.replay();
    ASSERT_EQ(third.entries().size(), 4u);
    EXPECT_EQ(third.entries().back().phase, u"seen by the other"_s);
}

// A record line is the SHA-256 (lower-case hexadecimal) of the record's compact JSON, a space, that
// JSON and a newline, whatever the texts of its fields.
TEST(JournalFormatTest, ALineIsTheDigestOfTheCompactRecordThenTheRecord) {
    using journalformat::RecordState;
    struct Case {
        QString kind;
        QString phase;
        QJsonObject payload;
        RecordState state;
    };
    // The texts cover quotes, backslashes, control characters, a character outside the 16-bit
    // range, a lone surrogate and an empty phase, and the three states occur once each.
    const Case cases[] = {
        {u"vault.move"_s, u"planned"_s, {{u"to"_s, u"/v/x"_s}}, RecordState::pending},
        {u"k \"quoted\" \\ é 🎉"_s, u"line\nbreak\ttab"_s + QChar(0x01), {}, RecordState::completed},
        {u"k"_s + QChar(0xd800), u""_s, {{u"n"_s, -1.5}, {u"list"_s, QJsonArray{1, u"a"_s, true}}}, RecordState::removed},
    };
    for (const Case& c : cases) {
        JournalEntry e = journalEntry(7, c.kind, c.phase, c.payload);
        e.timestamp = QDateTime(QDate(2026, 12, 28), QTime(19, 30, 5), Qt::UTC);
        // The order in which the fields are listed here does not matter: QJsonObject keeps its
        // keys sorted, so the text starts with id and ends with timestamp. The encoder has to give
        // that same sorted order, as the digest covers the exact bytes.
        const QJsonObject record{{u"id"_s, u"0000000A-0000-4000-8000-000000000007"_s},
                                 {u"kind"_s, c.kind},
                                 {u"phase"_s, c.phase},
                                 {u"timestamp"_s, u"2026-12-28T19:30:05Z"_s},
                                 {u"payload"_s, c.payload},
                                 {u"state"_s, rawValue(c.state)}};
        const QByteArray body = QJsonDocument(record).toJson(QJsonDocument::Compact);
        const QByteArray expected = QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + ' ' + body + '\n';
        EXPECT_EQ(journalformat::encodeLine(e, c.state), expected) << c.kind.toStdString();
        // The second overload takes the payload already encoded and must place it in the record
        // byte for byte as the object would have been written.
        EXPECT_EQ(journalformat::encodeLine(e, *json::encodeCompact(c.payload), c.state), expected);
        QString why;
        // decodeLine takes a line without its newline, so the last byte is dropped. The view
        // points into expected, which has to stay alive during the call.
        const auto decoded = journalformat::decodeLine(QByteArrayView(expected).chopped(1), &why);
        ASSERT_TRUE(decoded.has_value()) << why.toStdString();
        EXPECT_EQ(decoded->entry.payload, c.payload);
        EXPECT_EQ(decoded->state, c.state);
    }
}

// The record lines written from a payload's compact text are those written from the object, and
// the object read back from the text equals it, through updates, completion, removal, compaction
// and a replay.
TEST_F(JournalTest, APayloadGivenAsTextWritesTheObjectsLinesAndReadsBackAsIt) {
    const QJsonObject payloads[] = {
        {},
        movePayload(u"/home/u/Été/a b.txt"_s, u"/tmp/\"quoted\"\n\t\\"_s),
        {{u"moves"_s, QJsonArray{QJsonArray{u"/a"_s, u"/b"_s, QJsonArray{u"Factures"_s}, u"documents"_s}}},
         {u"n"_s, 42},
         {u"ratio"_s, 0.25},
         {u"none"_s, QJsonValue::Null},
         {u"flag"_s, false}},
    };
    const auto run = [&](const QString& at, bool asText) {
        // Both runs restart the clock; otherwise the second would carry later timestamps and its
        // records could not equal the first's.
        ticks = 0;
        Journal j = open(at);
        const auto text = [](const QJsonObject& o) { return *json::encodeCompact(o); };
        for (int n = 0; n < 3; ++n) {
            const JournalEntry e = journalEntry(n + 1, u"smartsort.moves"_s, u"intent « é »"_s, payloads[n]);
            EXPECT_TRUE((asText ? j.append(e, text(payloads[n])) : j.append(e)).ok());
        }
        EXPECT_TRUE(j.update(journalId(1), u"moving"_s).ok());
        const QJsonObject next{{u"n"_s, 43}};
        EXPECT_TRUE((asText ? j.update(journalId(2), u"done"_s, text(next)) : j.update(journalId(2), u"done"_s, next)).ok());
        EXPECT_TRUE(j.complete(journalId(3)).ok());
        EXPECT_TRUE(j.append(journalEntry(4, u"k"_s, u"p"_s, payloads[2])).ok());  // an object among texts
        EXPECT_TRUE(j.remove(journalId(4)).ok());
        return j.entries();
    };
    const QString objects = dir.filePath(u"objects"_s);
    const QString texts = dir.filePath(u"texts"_s);
    const std::vector<JournalEntry> fromObjects = run(objects, false);
    const std::vector<JournalEntry> fromTexts = run(texts, true);
    EXPECT_EQ(fromTexts, fromObjects);
    // Entry 4 was removed, so ids 1 to 3 remain. Entry 1 had only its phase updated and entry 3
    // was completed, and both must still have the payload they were appended with.
    ASSERT_EQ(fromTexts.size(), 3u);
    EXPECT_EQ(fromTexts[0].payload, QJsonObject{});
    EXPECT_EQ(fromTexts[2].payload, payloads[2]);
    // Skips the header line, as two files need not share one, and compares the record lines alone.
    const auto records = [](const QString& file) { return fileBytes(file).mid(fileBytes(file).indexOf('\n') + 1); };
    EXPECT_EQ(records(texts), records(objects));

    Journal again(texts);
    again.replay();
    EXPECT_EQ(again.entries(), fromObjects);
    // These journals run on the real clock, not the counted one. The files can still match after
    // compaction only if it copies the stored timestamps and does not stamp the entries anew.
    Journal compacted(texts);
    compacted.replay();
    ASSERT_TRUE(compacted.compact().ok());
    Journal objectsCompacted(objects);
    objectsCompacted.replay();
    ASSERT_TRUE(objectsCompacted.compact().ok());
    EXPECT_EQ(records(texts), records(objects));
    EXPECT_EQ(compacted.pendingIds(), (std::vector<QUuid>{journalId(1), journalId(2)}));

    // Text that cannot be an object's is refused before anything is written.
    const QByteArray before = fileBytes(texts);
    // The cases are no text at all, an array, an object that is never closed and a bare string. Id
    // 9 is unused and entry 1 is still pending, so neither call has another reason to be refused.
    for (const QByteArray& bad : {QByteArray(), QByteArray("[1]"), QByteArray("{\"a\":1"), QByteArray("\"x\"")}) {
        EXPECT_FALSE(compacted.append(journalEntry(9, u"k"_s, u"p"_s, {}), bad).ok()) << bad.constData();
        EXPECT_FALSE(compacted.update(journalId(1), u"p"_s, bad).ok()) << bad.constData();
    }
    EXPECT_EQ(fileBytes(texts), before);
}

TEST_F(JournalTest, WritesReachTheDiskBeforeTheyReturn) {
    std::vector<JournalWriteStep> steps;
    // The folders do not exist yet, so the first append has to create them as well as the file.
    Journal j = open(dir.filePath(u"new/folder/journal"_s));
    j.setWriteStepHook([&](JournalWriteStep s) { steps.push_back(s); });
    using S = JournalWriteStep;

    ASSERT_TRUE(j.append(journalEntry(1, u"k"_s, u"p"_s, {})).ok());
    // The first append writes twice: the header, synced together with the directory that names the
    // file, and then the record. Without the directory sync a crash could lose the name of the
    // file although its bytes were on disk.
    const std::vector<S> creation{S::beforeWrite, S::afterWrite, S::beforeSync, S::afterSync,
                                  S::beforeDirectorySync, S::afterDirectorySync,  // the new file's name
                                  S::beforeWrite, S::afterWrite, S::beforeSync, S::afterSync};
    EXPECT_EQ(steps, creation);

    steps.clear();
    ASSERT_TRUE(j.complete(journalId(1)).ok());
    // The file already has its name, so a later record needs no directory sync.
    EXPECT_EQ(steps, (std::vector<S>{S::beforeWrite, S::afterWrite, S::beforeSync, S::afterSync}));

    steps.clear();
    ASSERT_TRUE(j.compact().ok());
    // The order is the point: the new file is synced before the rename, so a crash cannot put a
    // half-written file in the journal's place, and the directory is synced after it to make the
    // rename last.
    EXPECT_EQ(steps, (std::vector<S>{S::beforeWrite, S::afterWrite, S::beforeSync, S::afterSync, S::beforeRename,
                                     S::afterRename, S::beforeDirectorySync, S::afterDirectorySync}));

    // A completion left to the system is written all the same, only not flushed.
    ASSERT_TRUE(j.append(journalEntry(2, u"k"_s, u"p"_s, {})).ok());
    steps.clear();
    ASSERT_TRUE(j.complete(journalId(2), JournalFlush::byTheSystem).ok());
    EXPECT_EQ(steps, (std::vector<S>{S::beforeWrite, S::afterWrite}));
    // A second reader sees the record because written data is visible to other readers before it
    // is flushed. This shows that it was written, not that it would outlast a power loss.
    Journal reader(j.path());
    reader.replay();
    ASSERT_TRUE(reader.entry(journalId(2)).has_value());
    EXPECT_TRUE(reader.entry(journalId(2))->completed);
    EXPECT_TRUE(reader.pending().empty());
}

// A crash can stop a write at any byte: cut a real journal at every length and check what a
// replay makes of it and that the next append lands cleanly.
TEST_F(JournalTest, CutAtAnyByteKeepsEveryCompleteRecordAndNoPartialOne) {
    Journal writer = open(dir.filePath(u"source"_s));
    ASSERT_TRUE(writer.append(journalEntry(1, u"vault.move"_s, u"planned"_s, movePayload(u"/a"_s, u"/v/a"_s))).ok());
    ASSERT_TRUE(writer.append(journalEntry(2, u"vault.move"_s, u"planned"_s, movePayload(u"/b"_s, u"/v/b"_s))).ok());
    ASSERT_TRUE(writer.update(journalId(1), u"moved"_s).ok());
    const std::vector<JournalEntry> full = writer.entries();
    const QByteArray bytes = fileBytes(writer.path());
    const std::vector<qsizetype> ends = lineEnds(bytes);
    ASSERT_EQ(ends.size(), 4u);  // header and three records
    // What a replay must show once the header and the first k records are complete.
    std::vector<std::vector<JournalEntry>> states(4);
    states[2] = {full[0]};
    // The entries were read after the update, so entry 1 has the phase and time of the third
    // record. Both are set back to those of its first record, written at second 0.
    states[2][0].phase = u"planned"_s;
    states[2][0].timestamp = start;
    // With three lines complete, both appends count but the update does not, so entry 1 is still
    // planned. A fourth state is not needed because the loop stops one byte short of the whole
    // file.
    states[3] = states[2];
    states[3].push_back(full[1]);

    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        const QString at = dir.filePath(u"cut"_s);
        ASSERT_TRUE(writeFileBytes(at, bytes.first(cut)));
        // A line counts as complete only when its newline is inside the cut. If lines ended at 60
        // and 260, a cut at 259 would give 1 and a cut at 260 would give 2.
        const std::size_t complete = std::size_t(std::count_if(ends.begin(), ends.end(), [&](qsizetype e) { return e <= cut; }));

        Journal j = open(at);
        const JournalReplay report = j.replay();
        EXPECT_EQ(report.status, StoreLoadStatus::loaded);
        EXPECT_TRUE(report.corrupt.empty());
        // The tail is whatever follows the last complete line: with that line ending at 260, a cut
        // at 300 leaves 40 bytes. An unfinished header is not counted as a tail; it is taken as a
        // journal not yet begun, so the figure is 0.
        EXPECT_EQ(report.tornTailBytes, complete == 0 ? 0 : cut - ends[complete - 1]);
        const std::vector<JournalEntry> expected = complete == 0 ? std::vector<JournalEntry>{} : states[complete];
        ASSERT_EQ(j.entries(), expected);

        ASSERT_TRUE(j.append(journalEntry(7, u"vault.move"_s, u"after crash"_s, {})).ok());
        // The append must drop the torn bytes and keep the complete lines before them unchanged.
        // Were the new record written straight after the tail, the two would form one bad line and
        // the second replay would report it as corrupt.
        const QByteArray repaired = fileBytes(at);
        if (complete == 0)
            EXPECT_TRUE(repaired.startsWith(journalMagic));
        else
            EXPECT_TRUE(repaired.startsWith(bytes.first(ends[complete - 1])));
        Journal again(at);
        const JournalReplay second = again.replay();
        EXPECT_TRUE(second.corrupt.empty());
        EXPECT_EQ(second.tornTailBytes, 0);
        std::vector<JournalEntry> withNew = expected;
        withNew.push_back(*j.entry(journalId(7)));
        EXPECT_EQ(again.entries(), withNew);
        ASSERT_TRUE(QFile::remove(at));
    }
}

struct FlipCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Where in the second record to flip a bit: from its start, or from its end when negative.
    qsizetype offset;
    // The ids that a replay must still find, in order.
    std::vector<int> survivors;
};

class JournalFlippedByteTest : public JournalTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(JournalFlippedByteTest, DamagedRecordIsReportedSkippedAndKept) {
    const FlipCase& c = GetParam();
    {
        Journal writer = open();
        // The payload repeats the id, so a survivor can be checked for having its own payload.
        for (int n = 1; n <= 3; ++n) ASSERT_TRUE(writer.append(journalEntry(n, u"k"_s, u"planned"_s, {{u"n"_s, n}})).ok());
    }
    QByteArray bytes = fileBytes(path());
    const std::vector<qsizetype> ends = lineEnds(bytes);
    // The header ends at ends[0], where record 1 starts, so record 2 runs from ends[1] up to
    // ends[2], just past its newline. Offset -1 is thus the newline itself and -2 the closing
    // brace.
    const qsizetype recordStart = ends[1];
    const qsizetype recordEnd = ends[2];
    const qsizetype at = c.offset >= 0 ? recordStart + c.offset : recordEnd + c.offset;
    // Flipping the lowest bit turns a space into an exclamation mark and a newline (0x0A) into
    // 0x0B. None of the chosen positions becomes a new newline, so the number of lines changes
    // only when the newline itself is hit.
    bytes[at] = char(bytes.at(at) ^ 0x01);
    ASSERT_TRUE(writeFileBytes(path(), bytes));

    Journal j = open();
    const JournalReplay report = j.replay();
    EXPECT_EQ(report.status, StoreLoadStatus::loaded);
    ASSERT_EQ(report.corrupt.size(), 1u);
    EXPECT_EQ(report.corrupt[0].offset, recordStart);
    // Damage in the middle is not a torn tail. Even when record 2 loses its newline, the joined
    // line still ends with that of record 3.
    EXPECT_EQ(report.tornTailBytes, 0);
    std::vector<QUuid> ids;
    for (const JournalEntry& e : j.entries()) ids.push_back(e.id);
    std::vector<QUuid> expected;
    for (int n : c.survivors) expected.push_back(journalId(n));
    EXPECT_EQ(ids, expected);
    for (const JournalEntry& e : j.entries()) EXPECT_EQ(e.payload.value(u"n"_s).toInt(), e.id == journalId(1) ? 1 : 3);

    // Appending leaves the damage where it is; compaction keeps it aside before dropping it.
    ASSERT_TRUE(j.append(journalEntry(4, u"k"_s, u"planned"_s, {})).ok());
    EXPECT_TRUE(fileBytes(path()).startsWith(bytes));
    const JournalCompaction compaction = j.compact();
    ASSERT_TRUE(compaction.ok());
    EXPECT_EQ(compaction.keptAsidePath, path() + u".corrupt"_s);
    // A prefix is compared because the copy was taken after the append and so also holds record 4.
    EXPECT_TRUE(fileBytes(compaction.keptAsidePath).startsWith(bytes));

    Journal again(path());
    const JournalReplay clean = again.replay();
    EXPECT_TRUE(clean.corrupt.empty());
    EXPECT_EQ(again.entries(), j.entries());
    EXPECT_EQ(again.entries().size(), c.survivors.size() + 1);
}

// A record has 64 hexadecimal digits, the space at offset 64 and the JSON from 65 on. Offset 80
// therefore falls inside the JSON, on the first hyphen of the id.
INSTANTIATE_TEST_SUITE_P(
    Positions, JournalFlippedByteTest,
    ::testing::Values(FlipCase{"Checksum", 0, {1, 3}}, FlipCase{"Separator", 64, {1, 3}},
                      FlipCase{"JsonBody", 80, {1, 3}}, FlipCase{"LastJsonByte", -2, {1, 3}},
                      // The newline joins the damaged record and the next into one bad line.
                      FlipCase{"Newline", -1, {1}}),
    [](const ::testing::TestParamInfo<FlipCase>& info) { return std::string(info.param.name); });

TEST_F(JournalTest, LineWithAGoodChecksumButNoRecordIsSkipped) {
    {
        Journal writer = open();
        ASSERT_TRUE(writer.append(journalEntry(1, u"k"_s, u"planned"_s, {})).ok());
    }
    QByteArray bytes = fileBytes(path());
    // The bodies are an id that cannot be parsed, a state that does not exist and JSON that is not
    // an object. Their checksums are right, so only the decoding of the fields can reject them.
    for (const QByteArray& body : {QByteArray(R"({"id":"not-a-uuid","kind":"k","phase":"p","timestamp":"2026-01-01T00:00:00Z","payload":{},"state":"pending"})"),
                                  QByteArray(R"({"id":"0000000A-0000-4000-8000-000000000002","kind":"k","phase":"p","timestamp":"2026-01-01T00:00:00Z","payload":{},"state":"paused"})"),
                                  QByteArray("[1,2,3]")}) {
        bytes += QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + ' ' + body + '\n';
    }
    ASSERT_TRUE(writeFileBytes(path(), bytes));
    Journal j = open();
    const JournalReplay report = j.replay();
    // Counts accepted records only; the three rejected lines appear in the corrupt list instead.
    EXPECT_EQ(report.records, 1);
    EXPECT_EQ(report.corrupt.size(), 3u);
    ASSERT_EQ(j.entries().size(), 1u);
    EXPECT_EQ(j.entries()[0].id, journalId(1));
}

struct UnusableCase {
    const char* name;
    QByteArray bytes;
};

class JournalUnusableFileTest : public JournalTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(JournalUnusableFileTest, IsKeptAsideAndNeverOverwritten) {
    const QByteArray original = GetParam().bytes;
    ASSERT_TRUE(writeFileBytes(path(), original));
    Journal j = open();
    const JournalReplay report = j.replay();
    EXPECT_EQ(report.status, StoreLoadStatus::keptAside);
    EXPECT_EQ(report.keptAsidePath, path() + u".corrupt"_s);
    EXPECT_TRUE(report.error.has_value());
    // The kept copy has to match byte for byte, as it is the only one left: the file is gone from
    // its old path.
    EXPECT_EQ(fileBytes(report.keptAsidePath), original);
    EXPECT_TRUE(j.entries().empty());
    EXPECT_FALSE(QFileInfo::exists(path())) << "reading creates nothing";

    ASSERT_TRUE(j.append(journalEntry(1, u"k"_s, u"planned"_s, {})).ok());
    Journal again(path());
    EXPECT_EQ(again.replay().records, 1);

    // The same damage again, this time found by a write: the first copy stays, a second joins it.
    ASSERT_TRUE(writeFileBytes(path(), original));
    ASSERT_TRUE(j.append(journalEntry(2, u"k"_s, u"planned"_s, {})).ok());
    EXPECT_EQ(j.lastReplay().status, StoreLoadStatus::keptAside);
    EXPECT_EQ(fileBytes(path() + u".corrupt"_s), original);
    EXPECT_EQ(fileBytes(path() + u".corrupt-2"_s), original);
    // Entry 1 was in the file that has been overwritten, so the journal must forget it and not
    // carry it over from memory.
    ASSERT_EQ(j.entries().size(), 1u);
    EXPECT_EQ(j.entries()[0].id, journalId(2));
}

// The cases fail at different points: no magic, another version, a bad rest of the header, and 59
// bytes with no newline. The last differs from the cut headers tested above, which pass as a
// journal not yet begun. The zeros are a real 512-byte array, as this constructor does not stop at
// a null byte.
INSTANTIATE_TEST_SUITE_P(
    Files, JournalUnusableFileTest,
    ::testing::Values(UnusableCase{"PlainText", QByteArray("remove /home/u/a\nremove /home/u/b\n")},
                      UnusableCase{"LaterVersion", QByteArray("VELMORAS-JOURNAL 2\nwhatever\n")},
                      UnusableCase{"BadFileId", QByteArray("VELMORAS-JOURNAL 1 not-a-file-id\n")},
                      UnusableCase{"HeaderNeverEnding", QByteArray("VELMORAS-JOURNAL 1 ") + QByteArray(40, 'A')},
                      UnusableCase{"Zeros", QByteArray(512, '\0')}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

TEST_F(JournalTest, NeverWritesThroughASymbolicLink) {
    const QString target = dir.filePath(u"elsewhere"_s);
    ASSERT_TRUE(writeFileBytes(target, "precious\n"));
    ASSERT_TRUE(QFile::link(target, path()));
    Journal j = open();
    const JournalReplay report = j.replay();
    EXPECT_EQ(report.status, StoreLoadStatus::blocked);
    EXPECT_FALSE(j.append(journalEntry(1, u"k"_s, u"p"_s, {})).ok());
    EXPECT_FALSE(j.compact().ok());
    EXPECT_EQ(fileBytes(target), "precious\n");
    // Compaction ends in a rename, which would replace the link and leave its target untouched, so
    // checking the target's bytes alone would not catch it.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
}

TEST_F(JournalTest, ReplayRemovesTheCopyOfAnUnfinishedCompaction) {
    Journal j = open();
    ASSERT_TRUE(j.append(journalEntry(1, u"k"_s, u"p"_s, {})).ok());
    const QString copy = path() + u".compacting"_s;
    // A copy still under this name was never renamed into place, so the journal beside it is the
    // valid one and the copy can go.
    ASSERT_TRUE(writeFileBytes(copy, "VELMORAS-JOURNAL 1\nhalf"));
    Journal again(path());
    EXPECT_EQ(again.replay().records, 1);
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(JournalTest, ObjectsSharingAFileCatchUpBeforeEachWrite) {
    Journal a = open();
    Journal b = open();
    ASSERT_TRUE(a.append(journalEntry(1, u"k"_s, u"planned"_s, {})).ok());
    ASSERT_TRUE(b.append(journalEntry(2, u"k"_s, u"planned"_s, {})).ok());
    EXPECT_EQ(b.entries().size(), 2u) << "b read a's record before writing its own";
    EXPECT_FALSE(b.append(journalEntry(1, u"k"_s, u"planned"_s, {})).ok()) << "the id is a's";
    ASSERT_TRUE(b.complete(journalId(1)).ok());
    // The compaction must first read the completion that b wrote; otherwise entry 1 would be kept
    // as pending and the count below would be 2.
    ASSERT_TRUE(a.compact().ok());
    // The compaction put a new file under the same path. Had b gone on writing to the file it had
    // open, the update would land in the replaced one and the replay by c would miss it.
    ASSERT_TRUE(b.update(journalId(2), u"moved"_s).ok()) << "b follows the journal to its new file";

    Journal c(path());
    c.replay();
    const std::vector<JournalEntry> all = c.entries();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, journalId(2));
    EXPECT_EQ(all[0].phase, u"moved"_s);
}

namespace {

// A record's checksum is the SHA-256 of its text whichever implementation made it: a process
// hashes its first records with Qt's and the rest with OpenSSL's, and a journal is read back by
// other processes that may have switched at another point.
TEST(JournalRecordDigest, IsTheSameBeforeAndAfterTheProcessSwitchesImplementation) {
    JournalEntry small;
    small.id = QUuid::fromString(u"{0D1B7A52-3C4E-4F60-8A9B-1C2D3E4F5A6B}"_s);
    small.kind = u"test.digest"_s;
    small.phase = u"begun"_s;
    small.timestamp = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    small.payload = QJsonObject{{u"path"_s, u"/home/u/Documents/é.txt"_s}};
    // Copied from the small entry, so both share one id and the last loop can compare against a
    // single value.
    JournalEntry large = small;
    large.payload = QJsonObject{{u"blob"_s, QString(400 * 1024, u'x')}};

    // Skips the 64 digits and the space, drops the newline and hashes the rest with Qt, which
    // gives a fixed reference whatever the encoder used.
    const auto bodyDigest = [](const QByteArray& line) {
        return QCryptographicHash::hash(QByteArrayView(line).sliced(65).chopped(1), QCryptographicHash::Sha256).toHex();
    };
    const auto first = journalformat::encodeLine(small, journalformat::RecordState::pending);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first(64), bodyDigest(*first));
    // Larger than Qt's share of the process: OpenSSL's, from here on.
    const auto big = journalformat::encodeLine(large, journalformat::RecordState::pending);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->first(64), bodyDigest(*big));
    for (int i = 0; i < 600; ++i) ASSERT_TRUE(journalformat::encodeLine(small, journalformat::RecordState::pending));
    const auto again = journalformat::encodeLine(small, journalformat::RecordState::pending);
    ASSERT_TRUE(again);
    // The entry has a fixed timestamp and no clock is involved, so the whole line must be the same
    // bytes as before, not only its digest.
    EXPECT_EQ(*again, *first);
    QString reason;
    // Decoding checks the digest in the other direction: lines written before and after the switch
    // are now read at one point in the process.
    for (const QByteArray* line : {&*first, &*big, &*again}) {
        const auto decoded = journalformat::decodeLine(QByteArrayView(*line).chopped(1), &reason);
        ASSERT_TRUE(decoded) << reason.toStdString();
        EXPECT_EQ(decoded->entry.id, small.id);
    }
}

}  // namespace
