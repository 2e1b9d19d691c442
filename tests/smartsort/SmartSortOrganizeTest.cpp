#include "Velmoras/core/stores/JournalFormat.h"
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/platform/FileTags.h"
#include "Velmoras/smartsort/engine/SmartSortFolderBookkeeping.h"
#include "Velmoras/smartsort/engine/SmartSortOrganizer.h"
#include "Velmoras/smartsort/engine/SmartSortPaths.h"
#include "Velmoras/smartsort/engine/SmartSortSessionJournal.h"
#include "Velmoras/smartsort/engine/SmartSortUndo.h"
#include "tests/smartsort/SmartSortTestSupport.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using P = SmartSortNamePrediction;

namespace {

class OrganizeTest : public testing::Test {
protected:
    test::FixtureTree tree;
    QStringList logLines;
    QStringList errorLines;

    SmartSortFileItem file(const QString& relative, const QString& destination, std::optional<P> prediction = P::invoices) {
        SmartSortFileItem item;
        item.path = tree.exists(relative) ? tree.path(relative) : tree.writeFile(relative, relative.toUtf8());
        item.fileName = relative.section(u'/', -1);
        item.category = SmartSortFileCategory::documents;
        item.destinationPath = destination.isEmpty() ? QString() : tree.path(destination);
        item.semanticPrediction = prediction;
        return item;
    }

    SmartSortOrganizeRequest request(QList<SmartSortFileItem> files) {
        SmartSortOrganizeRequest r;
        r.files = std::move(files);
        r.sourceFolders = {tree.path(u"src"_s)};
        r.folders = HomeFolders::resolve(HomeFolderLayout::macOS, tree.path(u"home"_s));
        r.storeDirectory = tree.path(u"store"_s);
        return r;
    }

    SmartSortOrganizeEvents events() {
        SmartSortOrganizeEvents e;
        e.log = [this](const QString& line, bool error) { (error ? errorLines : logLines).append(line); };
        return e;
    }

    SmartSortUndoOutcome undo(const SmartSortOrganizeOutcome& run) {
        SmartSortUndoRequest u;
        u.records = run.records;
        u.createdFolders = run.createdFolders;
        u.storeDirectory = tree.path(u"store"_s);
        u.folders = HomeFolders::resolve(HomeFolderLayout::macOS, tree.path(u"home"_s));
        return smartSortUndo(u, [this](const QString& line, bool error) { (error ? errorLines : logLines).append(line); });
    }
};

TEST(UniqueDestination, NextFreeNames) {
    test::FixtureTree tree;
    tree.writeFile(u"d/Facture.pdf"_s);
    EXPECT_EQ(smartSortUniqueDestinationPath(u"Facture.pdf"_s, tree.path(u"d"_s)), tree.path(u"d/Facture (2).pdf"_s));
    tree.writeFile(u"d/Facture (2).pdf"_s);
    EXPECT_EQ(smartSortUniqueDestinationPath(u"Facture.pdf"_s, tree.path(u"d"_s)), tree.path(u"d/Facture (3).pdf"_s));
    tree.writeFile(u"d/README"_s);
    EXPECT_EQ(smartSortUniqueDestinationPath(u"README"_s, tree.path(u"d"_s)), tree.path(u"d/README (2)"_s));
    tree.makeDir(u"d/photos.tar.gz"_s);  // a folder takes the name as well
    EXPECT_EQ(smartSortUniqueDestinationPath(u"photos.tar.gz"_s, tree.path(u"d"_s)), tree.path(u"d/photos.tar (2).gz"_s));
    EXPECT_EQ(smartSortUniqueDestinationPath(u"new.pdf"_s, tree.path(u"d"_s)), tree.path(u"d/new.pdf"_s));
    // Links take their name too, a dangling one and one to a folder alike.
    ASSERT_TRUE(QFile::link(tree.path(u"nowhere"_s), tree.path(u"d/link.pdf"_s)));
    EXPECT_EQ(smartSortUniqueDestinationPath(u"link.pdf"_s, tree.path(u"d"_s)), tree.path(u"d/link (2).pdf"_s));
    ASSERT_TRUE(QFile::link(tree.path(u"d/photos.tar.gz"_s), tree.path(u"d/album"_s)));
    EXPECT_EQ(smartSortUniqueDestinationPath(u"album"_s, tree.path(u"d"_s)), tree.path(u"d/album (2)"_s));
    EXPECT_FALSE(smartSortPathExists(QString()));
    EXPECT_FALSE(smartSortPathExists(tree.path(u"d/README/inside"_s)));  // below a file
}

// The run knows a folder's names from one reading: a name taken by someone else after that is
// still never overwritten, the file takes the next free name, and its record and undo follow.
TEST_F(OrganizeTest, ANameTakenDuringTheRunIsNotOverwritten) {
    tree.makeDir(u"home/Documents/Invoices"_s);
    auto a = file(u"src/a.pdf"_s, u"home/Documents/Invoices"_s);
    auto b = file(u"src/b.pdf"_s, u"home/Documents/Invoices"_s);
    auto c = file(u"src/c.pdf"_s, u"home/Documents/Invoices"_s);
    SmartSortOrganizeEvents e = events();
    e.moved = [this](int done, int, const QString&) {
        if (done == 1) tree.writeFile(u"home/Documents/Invoices/c.pdf"_s, "theirs");
    };
    const auto run = smartSortOrganize(request({a, b, c}), e, {});
    ASSERT_EQ(run.moved, 3);
    EXPECT_EQ(tree.read(u"home/Documents/Invoices/c.pdf"_s), "theirs");
    EXPECT_EQ(tree.read(u"home/Documents/Invoices/c (2).pdf"_s), "src/c.pdf");
    EXPECT_EQ(run.records[2].destinationPath, tree.path(u"home/Documents/Invoices/c (2).pdf"_s));
    EXPECT_TRUE(errorLines.isEmpty());
    const auto back = undo(run);
    EXPECT_EQ(back.restored, 3);
    EXPECT_EQ(tree.read(u"src/c.pdf"_s), "src/c.pdf");
    EXPECT_EQ(tree.read(u"home/Documents/Invoices/c.pdf"_s), "theirs");
}

// A name the run itself freed in an earlier batch (its file moved on to another folder) is free
// again for a later file.
TEST_F(OrganizeTest, ANameFreedByAnEarlierBatchIsFreeAgain) {
    tree.writeFile(u"home/Documents/Invoices/x.pdf"_s, "first");
    QList<SmartSortFileItem> files{file(u"home/Documents/Invoices/x.pdf"_s, u"home/Documents/Archive"_s),
                                   file(u"src/y.pdf"_s, u"home/Documents/Invoices"_s)};  // Invoices read in batch 1
    for (int i = 0; i < 300; ++i) files.append(file(u"src/filler-"_s + QString::number(i) + u".pdf"_s, u"home/Documents/Archive"_s));
    files.append(file(u"src/x.pdf"_s, u"home/Documents/Invoices"_s));  // in the second batch
    const auto run = smartSortOrganize(request(files), events(), {});
    ASSERT_EQ(run.moved, 303);
    EXPECT_EQ(tree.read(u"home/Documents/Archive/x.pdf"_s), "first");
    EXPECT_EQ(tree.read(u"home/Documents/Invoices/x.pdf"_s), "src/x.pdf");
    EXPECT_FALSE(tree.exists(u"home/Documents/Invoices/x (2).pdf"_s));
}

TEST_F(OrganizeTest, MovesNeverOverwriteAndKeepTheirRecords) {
    tree.writeFile(u"home/Documents/Invoices/a.pdf"_s, "older");
    auto a = file(u"src/a.pdf"_s, u"home/Documents/Invoices"_s);
    auto b = file(u"src/b.pdf"_s, u"home/Documents/Invoices"_s);
    auto gone = file(u"src/gone.pdf"_s, u"home/Documents/Invoices"_s);
    QFile::remove(gone.path);
    auto inPlace = file(u"home/Documents/Invoices/kept.pdf"_s, u"home/Documents/Invoices"_s);
    auto fallback = file(u"src/notes.pdf"_s, QString(), std::nullopt);
    const auto run = smartSortOrganize(request({a, b, gone, inPlace, fallback}), events(), {});
    EXPECT_EQ(run.moved, 3);
    EXPECT_EQ(run.tagged, 3);
    EXPECT_EQ(tree.read(u"home/Documents/Invoices/a.pdf"_s), "older");
    EXPECT_EQ(tree.read(u"home/Documents/Invoices/a (2).pdf"_s), "src/a.pdf");
    EXPECT_TRUE(tree.exists(u"home/Documents/Invoices/kept.pdf"_s));
    EXPECT_FALSE(tree.exists(u"home/Documents/Invoices/kept (2).pdf"_s));  // already in its folder
    EXPECT_TRUE(tree.exists(u"home/Documents/notes.pdf"_s));                // the category's folder
    ASSERT_EQ(errorLines.size(), 1);
    EXPECT_TRUE(errorLines[0].startsWith(u"Move error gone.pdf: "_s));
    ASSERT_EQ(run.records.size(), 3);
    EXPECT_EQ(run.records[0].originalPath, a.path);
    EXPECT_EQ(run.records[0].destinationPath, tree.path(u"home/Documents/Invoices/a (2).pdf"_s));
    // The run's bookkeeping: one tally for the shared folder, the session file, the registry.
    const auto index = SmartSortStorage::readFolderIndex(tree.path(u"home/Documents/Invoices"_s));
    ASSERT_TRUE(index);
    EXPECT_EQ(index->totalFilesMoved, 2);
    EXPECT_TRUE(QFileInfo::exists(tree.path(u"home/Documents/Invoices/"_s) + smartSortAboutFileName));
    EXPECT_EQ(QDir(tree.path(u"store"_s)).entryList({u"session_*.json"_s}).size(), 1);
    EXPECT_EQ(SmartSortStorage(tree.path(u"store"_s)).loadRegistry()->folders.size(), 2);
    // Tags: category and prediction, when the file system keeps them.
    if (const auto tags = FileTags::read(run.records[0].destinationPath)) {
        EXPECT_EQ(*tags, (QStringList{u"Documents"_s, u"Invoices"_s}));
    }
}

TEST_F(OrganizeTest, TagsThatCannotBeWrittenLeaveTheMoveAndALogLine) {
    // Extended attributes of the user namespace are refused on links.
    tree.writeFile(u"target.pdf"_s);
    tree.makeSymlink(u"src/link.pdf"_s, tree.path(u"target.pdf"_s));
    SmartSortFileItem link;
    link.path = tree.path(u"src/link.pdf"_s);
    link.fileName = u"link.pdf"_s;
    link.category = SmartSortFileCategory::documents;
    link.destinationPath = tree.path(u"home/Documents/Links"_s);
    const auto run = smartSortOrganize(request({link}), events(), {});
    EXPECT_EQ(run.moved, 1);
    EXPECT_TRUE(QFileInfo(tree.path(u"home/Documents/Links/link.pdf"_s)).isSymLink());
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_EQ(logLines[0], u"Tags not written in "_s + tree.path(u"home/Documents/Links"_s) + u" (extended attributes unavailable)."_s);
}

TEST_F(OrganizeTest, UndoRestoresWhatItCanAndCleansOnlyItsOwnFolders) {
    tree.makeDir(u"home/Documents"_s);
    tree.makeDir(u"home/Documents/EmptyBefore"_s);
    auto a = file(u"src/a.pdf"_s, u"home/Documents/New/Deeper"_s);
    auto b = file(u"src/b.pdf"_s, u"home/Documents/New/Deeper"_s);
    auto c = file(u"src/c.pdf"_s, u"home/Documents/Invoices"_s);
    auto d = file(u"src/d.pdf"_s, u"home/Documents/EmptyBefore"_s);
    SmartSortOrganizeRequest r = request({a, b, c, d});
    r.applyTags = true;
    const auto run = smartSortOrganize(r, events(), {});
    ASSERT_EQ(run.moved, 4);
    // Someone put a user tag on b, moved c away and took d's old place.
    if (FileTags::read(run.records[1].destinationPath))
        FileTags::write(run.records[1].destinationPath, {u"Documents"_s, u"Invoices"_s, u"Mine"_s});
    QFile::rename(run.records[2].destinationPath, tree.path(u"elsewhere.pdf"_s));
    tree.writeFile(u"src/d.pdf"_s, "new");
    errorLines.clear();
    const auto outcome = undo(run);
    EXPECT_EQ(outcome.restored, 2);
    EXPECT_EQ(outcome.errors, 2);
    EXPECT_TRUE(tree.exists(u"src/a.pdf"_s));
    EXPECT_TRUE(tree.exists(u"src/b.pdf"_s));
    EXPECT_EQ(tree.read(u"src/d.pdf"_s), "new");  // nothing overwritten
    ASSERT_EQ(errorLines.size(), 2);
    EXPECT_TRUE(errorLines[0].startsWith(u"Erreur restauration d.pdf: "_s));  // last first
    EXPECT_TRUE(errorLines[1].startsWith(u"Fichier introuvable pour annulation : "_s));
    if (const auto tags = FileTags::read(tree.path(u"src/b.pdf"_s))) {
        EXPECT_EQ(*tags, QStringList{u"Mine"_s});
    }
    // The run's own folders are gone; the folder that was there before stays, with d in it.
    EXPECT_FALSE(tree.exists(u"home/Documents/New"_s));
    EXPECT_TRUE(tree.exists(u"home/Documents"_s));
    EXPECT_TRUE(tree.exists(u"home/Documents/EmptyBefore/d.pdf"_s));
    EXPECT_TRUE(SmartSortStorage::readFolderIndex(tree.path(u"home/Documents/EmptyBefore"_s)));  // d still there
    EXPECT_FALSE(SmartSortStorage::readFolderIndex(tree.path(u"home/Documents/Invoices"_s)));
    EXPECT_FALSE(tree.exists(u"home/Documents/Invoices"_s));
}

TEST_F(OrganizeTest, UndoOfASecondRunRollsTheFolderBack) {
    const auto first = smartSortOrganize(request({file(u"src/a.pdf"_s, u"home/Documents/Invoices"_s)}), events(), {});
    const auto second = smartSortOrganize(request({file(u"src/b.pdf"_s, u"home/Documents/Invoices"_s)}), events(), {});
    ASSERT_EQ(second.moved, 1);
    undo(second);
    const auto index = SmartSortStorage::readFolderIndex(tree.path(u"home/Documents/Invoices"_s));
    ASSERT_TRUE(index);
    EXPECT_EQ(index->history.size(), 1);
    EXPECT_EQ(index->totalFilesMoved, 1);
    EXPECT_EQ(SmartSortStorage(tree.path(u"store"_s)).loadRegistry()->folders[0].totalFilesMoved, 1);
    EXPECT_TRUE(tree.read(u"home/Documents/Invoices/"_s + smartSortAboutFileName).contains("🔄 Sort sessions  : 2"));
    EXPECT_TRUE(tree.exists(u"home/Documents/Invoices/a.pdf"_s));
    Q_UNUSED(first);
}

TEST_F(OrganizeTest, RecoveredSessionRejectsPathsOutsideItsFolders) {
    SmartSortSessionJournal journal(tree.path(u"store/organize.journal"_s));
    QDir().mkpath(tree.path(u"store"_s));
    const QUuid session = QUuid::createUuid();
    ASSERT_TRUE(journal.beginSession(session, {tree.path(u"src"_s)}));
    const auto move = [&](const QString& from, const QString& to) {
        return SmartSortJournalMove{{QUuid::createUuid(), from, to, {}, QDateTime::currentDateTimeUtc()},
                                    SmartSortFileCategory::documents};
    };
    tree.writeFile(u"home/Documents/ok.pdf"_s);
    tree.writeFile(u"home/.ssh/id_rsa"_s);
    const QList<SmartSortJournalMove> moves{move(tree.path(u"src/ok.pdf"_s), tree.path(u"home/Documents/ok.pdf"_s)),
                                           move(tree.path(u"home/.ssh/id_rsa"_s), tree.path(u"home/Documents/ok.pdf"_s)),
                                           move(tree.path(u"src/key"_s), u"/etc/passwd"_s)};
    const auto batch = journal.recordIntent(session, moves, {});
    ASSERT_TRUE(batch);
    const auto recovered = SmartSortSessionJournal(tree.path(u"store/organize.journal"_s)).recoverUnfinishedSession();
    ASSERT_TRUE(recovered);
    ASSERT_EQ(recovered->moves.size(), 1);
    EXPECT_EQ(recovered->moves[0].record.originalPath, tree.path(u"src/ok.pdf"_s));
}

// Killed after a move and before its outcome, then a new file took the moved file's old place
// (the same download again) before the next start: the file at the target is the one that left
// the source, so the move is settled as made and stays to undo. A file of someone else's that
// took the target while the source file stayed, and a journal without identities, settle as
// before: not moved.
TEST_F(OrganizeTest, AMoveWhoseOldPlaceWasTakenAgainIsSettledByTheFilesIdentity) {
    struct Case {
        const char* name;
        bool moved;           // the run's file went to the target (else another file is there)
        bool withIdentity;    // the intent recorded the source file's identity
        bool settledAsMoved;
    };
    const Case cases[] = {{"moved, then a new file at the source", true, true, true},
                          {"another file at the target, the source file stayed", false, true, false},
                          {"moved, journal without identities", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(tree.path(u"store"_s)).removeRecursively();
        QDir().mkpath(tree.path(u"store"_s));
        QDir().mkpath(tree.path(u"home/Documents/Factures"_s));
        const QString from = tree.writeFile(u"src/facture.pdf"_s, "the run's file");
        const QString to = tree.path(u"home/Documents/Factures/facture.pdf"_s);
        QFile::remove(to);
        const QUuid session = QUuid::createUuid();
        {
            SmartSortSessionJournal journal(tree.path(u"store/organize.journal"_s));
            ASSERT_TRUE(journal.beginSession(session, {tree.path(u"src"_s)}, 1));
            const SmartSortJournalMove move{{QUuid::createUuid(), from, to, {}, QDateTime::currentDateTimeUtc()},
                                            SmartSortFileCategory::documents,
                                            c.withIdentity ? smartSortFileIdentityText(from) : QString()};
            ASSERT_TRUE(journal.recordIntent(session, {move}, {}));
        }
        if (c.moved) {
            ASSERT_TRUE(QFile::rename(from, to));
            tree.writeFile(u"src/facture.pdf"_s, "a new download");
        } else {
            tree.writeFile(u"home/Documents/Factures/facture.pdf"_s, "someone else's");
        }
        const auto recovered = SmartSortSessionJournal(tree.path(u"store/organize.journal"_s)).recoverUnfinishedSession();
        ASSERT_TRUE(recovered);
        ASSERT_EQ(recovered->moves.size(), c.settledAsMoved ? 1 : 0);
        if (c.settledAsMoved) {
            EXPECT_EQ(recovered->moves[0].record.destinationPath, to);
        }
        SmartSortSessionJournal(tree.path(u"store/organize.journal"_s)).finishSession(session);
        QFile::remove(to);
    }
}

// An interrupted undo read back: a file still at its destination is still away even when a new
// file took its old place (the undo could not put it back there); the counts say so.
TEST_F(OrganizeTest, AnInterruptedUndoCountsAFileBlockedByANewOneAsStillAway) {
    QDir().mkpath(tree.path(u"store"_s));
    const QString back = tree.writeFile(u"src/back.pdf"_s, "back");
    const QString blocked = tree.writeFile(u"src/blocked.pdf"_s, "a new download");
    const QString blockedAway = tree.writeFile(u"home/Documents/Factures/blocked.pdf"_s, "the run's file");
    const QString away = tree.writeFile(u"home/Documents/Factures/away.pdf"_s, "away");
    const auto record = [](const QString& from, const QString& to) {
        return SmartSortMoveRecord{QUuid::createUuid(), from, to, {}, QDateTime::currentDateTimeUtc()};
    };
    {
        SmartSortSessionJournal journal(tree.path(u"store/organize.journal"_s));
        ASSERT_TRUE(journal.beginUndo(QUuid::createUuid(), std::nullopt, {tree.path(u"src"_s)},
                                      {record(back, tree.path(u"home/Documents/Factures/back.pdf"_s)), record(blocked, blockedAway),
                                       record(tree.path(u"src/away.pdf"_s), away)},
                                      {}));
    }
    const auto undo = SmartSortSessionJournal(tree.path(u"store/organize.journal"_s)).recoverUnfinishedUndo();
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->records.size(), 3);
    EXPECT_EQ(undo->back, 1);
    EXPECT_EQ(undo->stillAway, 2);
}

// The large records are written straight to text: they hold exactly the objects a reader expects,
// in the bytes the journal writes for those objects; finishing a run leaves another run's records.
TEST_F(OrganizeTest, JournalRecordsKeepTheirObjectsAndBytes) {
    const QString path = tree.path(u"store/organize.journal"_s);
    QDir().mkpath(tree.path(u"store"_s));
    const QUuid session = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    const QString id = json::uuidText(session);
    const SmartSortMoveRecord a{QUuid::createUuid(), u"/src/a \"b\".pdf"_s, u"/dest/Été/a \"b\".pdf"_s,
                                {u"Documents"_s, u"Factures, 2026"_s}, QDateTime::currentDateTimeUtc()};
    const SmartSortMoveRecord b{QUuid::createUuid(), u"/src/c\\d"_s, u"/dest/c\\d"_s, {}, QDateTime::currentDateTimeUtc()};
    SmartSortSessionJournal journal(path);
    ASSERT_TRUE(journal.beginSession(session, {u"/src"_s}, 2));
    const auto batch = journal.recordIntent(
        session, {{a, SmartSortFileCategory::documents}, {b, SmartSortFileCategory::other}}, {u"/dest/Été"_s});
    ASSERT_TRUE(batch);
    ASSERT_TRUE(journal.recordOutcome(*batch, session, {{a, SmartSortFileCategory::documents}}, {u"/dest/Été"_s}));
    SmartSortSessionJournal elsewhere(path);  // another run's batch, in the same file
    ASSERT_TRUE(elsewhere.recordIntent(other, {{b, SmartSortFileCategory::other}}, {}));
    ASSERT_TRUE(journal.beginUndo(QUuid::createUuid(), session, {u"/src"_s}, {a, b}, {u"/dest/Été"_s}));

    Journal reader(path);
    reader.replay();
    const std::vector<JournalEntry> entries = reader.entries();
    ASSERT_EQ(entries.size(), 5u);
    const QJsonArray tagsA{u"Documents"_s, u"Factures, 2026"_s};
    EXPECT_EQ(entries[1].payload,
              (QJsonObject{{u"session"_s, id},
                           {u"moves"_s, QJsonArray{QJsonArray{a.originalPath, a.destinationPath, tagsA, rawValue(SmartSortFileCategory::documents)},
                                                   QJsonArray{b.originalPath, b.destinationPath, QJsonArray{},
                                                              rawValue(SmartSortFileCategory::other)}}},
                           {u"folders"_s, QJsonArray{u"/dest/Été"_s}}}));
    EXPECT_EQ(entries[2].payload, (QJsonObject{{u"session"_s, id},
                                               {u"batch"_s, json::uuidText(*batch)},
                                               {u"moved"_s, QJsonArray{a.destinationPath}},
                                               {u"folders"_s, QJsonArray{u"/dest/Été"_s}}}));
    EXPECT_EQ(entries[4].payload,
              (QJsonObject{{u"session"_s, id},
                           {u"sourceFolders"_s, QJsonArray{u"/src"_s}},
                           {u"moves"_s, QJsonArray{QJsonArray{a.originalPath, a.destinationPath, tagsA},
                                                   QJsonArray{b.originalPath, b.destinationPath, QJsonArray{}}}},
                           {u"folders"_s, QJsonArray{u"/dest/Été"_s}}}));
    QList<QByteArray> lines = tree.read(u"store/organize.journal"_s).split('\n');
    lines.removeFirst();  // the header
    lines.removeLast();   // after the last newline
    ASSERT_EQ(lines.size(), 5);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(lines[qsizetype(i)] + '\n', journalformat::encodeLine(entries[i], journalformat::RecordState::pending)) << i;

    journal.finishSession(session);
    Journal after(path);
    after.replay();
    ASSERT_EQ(after.pending().size(), 1u);
    EXPECT_EQ(after.pending()[0].payload.value(u"session"_s).toString(), json::uuidText(other));
}

// The writer killed at each step of its journal writes: afterwards every file is at its source
// or at its destination, and the undo offered at the next start brings every moved one back.
class OrganizeCrash : public OrganizeTest, public testing::WithParamInterface<int> {};

TEST_P(OrganizeCrash, NoFileAndNoUndoRecordIsLost) {
    const int killAt = GetParam();
    QList<SmartSortFileItem> files;
    for (int i = 0; i < 150; ++i)  // three batches
        files.append(file(u"src/f"_s + QString::number(i) + u".pdf"_s, u"home/Documents/Dest"_s + QString::number(i % 3)));
    const SmartSortOrganizeRequest r = request(files);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int steps = 0;
        SmartSortOrganizeEvents e;
        e.journalStep = [&steps, killAt](JournalWriteStep) {
            if (++steps == killAt) ::raise(SIGKILL);
        };
        smartSortOrganize(r, e, {});
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    int atSource = 0;
    int atDestination = 0;
    for (int i = 0; i < 150; ++i) {
        const QString name = u"f"_s + QString::number(i) + u".pdf"_s;
        const bool source = tree.exists(u"src/"_s + name);
        const bool destination = tree.exists(u"home/Documents/Dest"_s + QString::number(i % 3) + u'/' + name);
        EXPECT_NE(source, destination) << name.toStdString();
        atSource += source;
        atDestination += destination;
    }
    SmartSortSessionJournal journal(tree.path(u"store/organize.journal"_s));
    const auto recovered = journal.recoverUnfinishedSession();
    if (!recovered || recovered->moves.isEmpty()) {
        // Nothing moved yet, or the run had closed its journal: then it finished its
        // bookkeeping too.
        if (atDestination == 0) return;
        ASSERT_EQ(atDestination, 150);
        for (int d = 0; d < 3; ++d) {
            const auto index = SmartSortStorage::readFolderIndex(tree.path(u"home/Documents/Dest"_s + QString::number(d)));
            ASSERT_TRUE(index);
            EXPECT_EQ(index->totalFilesMoved, 50);
        }
        return;
    }
    EXPECT_EQ(recovered->moves.size(), atDestination);
    SmartSortUndoRequest u;
    for (const auto& m : recovered->moves) u.records.append(m.record);
    u.createdFolders = recovered->createdFolders;
    u.storeDirectory = tree.path(u"store"_s);
    const auto outcome = smartSortUndo(u, {});
    EXPECT_EQ(outcome.restored, atDestination);
    EXPECT_EQ(outcome.errors, 0);
    for (int i = 0; i < 150; ++i) EXPECT_TRUE(tree.exists(u"src/f"_s + QString::number(i) + u".pdf"_s)) << i;
    EXPECT_EQ(atSource + atDestination, 150);
}

// Journal steps of one run: session, then per batch an intent and an outcome, then the closing
// completions; every fourth step covers each kind of step of each write.
INSTANTIATE_TEST_SUITE_P(EveryStep, OrganizeCrash, testing::Range(1, 60, 3));

// Every folder the run made and the undo leaves empty goes, at any depth, also one made for a
// file whose move then failed; a folder the user put something into, one that was there before
// and the standard home folders stay.
TEST_F(OrganizeTest, UndoRemovesEveryEmptyFolderTheRunMade) {
    tree.makeDir(u"home/Documents/ThereBefore"_s);
    auto deep = file(u"src/deep.pdf"_s, u"home/Documents/Clients/Acme/2024/Invoices"_s);
    auto deep2 = file(u"src/deep2.pdf"_s, u"home/Documents/Clients/Acme/2024/Quotes"_s);
    auto failed = file(u"src/failed.pdf"_s, u"home/Documents/Never/Filled"_s);
    QFile::remove(failed.path);  // gone before the run: its folders are made, its move fails
    auto kept = file(u"src/kept.pdf"_s, u"home/Documents/Kept/Inner"_s);
    auto before = file(u"src/before.pdf"_s, u"home/Documents/ThereBefore"_s);
    const auto run = smartSortOrganize(request({deep, deep2, failed, kept, before}), events(), {});
    ASSERT_EQ(run.moved, 4);
    ASSERT_TRUE(tree.exists(u"home/Documents/Never/Filled"_s));
    tree.writeFile(u"home/Documents/Kept/mine.txt"_s, "mine");  // the user's, after the run

    const auto outcome = undo(run);
    EXPECT_EQ(outcome.restored, 4);
    for (const QString& name : {u"deep.pdf"_s, u"deep2.pdf"_s, u"kept.pdf"_s, u"before.pdf"_s})
        EXPECT_EQ(tree.read(u"src/"_s + name), (u"src/"_s + name).toUtf8()) << name.toStdString();
    EXPECT_FALSE(tree.exists(u"home/Documents/Clients"_s));
    EXPECT_FALSE(tree.exists(u"home/Documents/Never"_s));
    EXPECT_FALSE(tree.exists(u"home/Documents/Kept/Inner"_s));
    EXPECT_EQ(tree.read(u"home/Documents/Kept/mine.txt"_s), "mine");
    EXPECT_TRUE(tree.exists(u"home/Documents/ThereBefore"_s));
    EXPECT_TRUE(QDir(tree.path(u"home/Documents/ThereBefore"_s)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(tree.exists(u"home/Documents"_s));  // a standard folder, though the run made it
}

// An undo cut short is finished from its journal: what is back stays back, what is still away
// comes back, and each folder is rolled back once, also one whose bookkeeping was already done
// before the interruption.
struct ResumeCase {
    const char* name;
    int movedBackBefore;        // files the interrupted undo had put back (last first)
    bool folderStatesRecorded;  // the interruption came after the files, before the folders
    bool earlierFolderDone;     // ... and after the folder of the earlier run was rolled back
};

class UndoResume : public OrganizeTest, public testing::WithParamInterface<ResumeCase> {};

TEST_P(UndoResume, PutsBackExactlyWhatIsStillAway) {
    const ResumeCase& c = GetParam();
    // An earlier run into Invoices, then the run to undo: 4 more there and 6 into a new folder.
    smartSortOrganize(request({file(u"src/old.pdf"_s, u"home/Documents/Invoices"_s)}), events(), {});
    QList<SmartSortFileItem> files;
    for (int i = 0; i < 10; ++i)
        files.append(file(u"src/f"_s + QString::number(i) + u".pdf"_s, i < 4 ? u"home/Documents/Invoices"_s : u"home/Documents/New/Sub"_s));
    SmartSortOrganizeRequest r = request(files);
    const auto run = smartSortOrganize(r, events(), {});
    ASSERT_EQ(run.moved, 10);

    // The interrupted undo: journalled, some files back, maybe its folders' states recorded.
    SmartSortSessionJournal journal(tree.path(u"store/organize.journal"_s));
    const QUuid undoId = QUuid::createUuid();
    ASSERT_TRUE(journal.beginUndo(undoId, std::nullopt, r.sourceFolders, run.records, run.createdFolders));
    for (int i = 0; i < c.movedBackBefore; ++i) {
        const auto& record = run.records[run.records.size() - 1 - i];
        ASSERT_TRUE(QFile::rename(record.destinationPath, record.originalPath));
    }
    const QString invoices = tree.path(u"home/Documents/Invoices"_s);
    const QString fresh = tree.path(u"home/Documents/New/Sub"_s);
    if (c.folderStatesRecorded) {
        QHash<QString, SmartSortUndoFolderState> states;
        for (const QString& folder : {invoices, fresh}) {
            const auto index = SmartSortStorage::readFolderIndex(folder);
            ASSERT_TRUE(index);
            states.insert(folder, {qint64(index->history.size()), index->totalFilesMoved});
        }
        ASSERT_TRUE(journal.recordUndoFolderStates(undoId, states));
    }
    if (c.earlierFolderDone) {
        auto index = *SmartSortStorage::readFolderIndex(invoices);
        index.totalFilesMoved -= index.history.last().filesMoved;
        index.history.removeLast();
        index.lastUpdatedAt = index.history.last().date;
        ASSERT_TRUE(SmartSortStorage::writeFolderIndex(invoices, index));
    }

    // The next start. Reading back the runs leaves the undo's entries alone.
    EXPECT_FALSE(SmartSortSessionJournal(tree.path(u"store/organize.journal"_s)).recoverUnfinishedSession())
        << "an undo's run is not offered as a run of its own";
    auto recovered = SmartSortSessionJournal(tree.path(u"store/organize.journal"_s)).recoverUnfinishedUndo();
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->undoId, undoId);
    ASSERT_EQ(recovered->records.size(), 10);
    EXPECT_EQ(recovered->back, c.movedBackBefore);
    EXPECT_EQ(recovered->stillAway, 10 - c.movedBackBefore);
    EXPECT_EQ(recovered->folderStates.has_value(), c.folderStatesRecorded);

    SmartSortUndoRequest u;
    u.records = recovered->records;
    u.createdFolders = recovered->createdFolders;
    u.sourceFolders = recovered->sourceFolders;
    u.storeDirectory = tree.path(u"store"_s);
    u.folders = HomeFolders::resolve(HomeFolderLayout::macOS, tree.path(u"home"_s));
    u.resume = recovered;
    errorLines.clear();
    const auto outcome = smartSortUndo(u, [this](const QString& line, bool error) { (error ? errorLines : logLines).append(line); });
    EXPECT_EQ(outcome.restored, 10);
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_TRUE(errorLines.isEmpty()) << errorLines.join(u'\n').toStdString();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(tree.read(u"src/f"_s + QString::number(i) + u".pdf"_s), (u"src/f"_s + QString::number(i) + u".pdf"_s).toUtf8());
    // The earlier run's folder is back to that run alone, the new one is gone.
    const auto index = SmartSortStorage::readFolderIndex(invoices);
    ASSERT_TRUE(index);
    EXPECT_EQ(index->history.size(), 1);
    EXPECT_EQ(index->totalFilesMoved, 1);
    const auto registry = SmartSortStorage(tree.path(u"store"_s)).loadRegistry();
    ASSERT_TRUE(registry);
    ASSERT_EQ(registry->folders.size(), 1);
    EXPECT_EQ(registry->folders[0].totalFilesMoved, 1);
    EXPECT_TRUE(tree.exists(u"home/Documents/Invoices/old.pdf"_s));
    EXPECT_FALSE(tree.exists(u"home/Documents/New"_s));
    // Finished: nothing left to offer.
    EXPECT_FALSE(SmartSortSessionJournal(tree.path(u"store/organize.journal"_s)).recoverUnfinishedUndo());
    EXPECT_FALSE(tree.exists(u"store/organize.journal"_s));
}

INSTANTIATE_TEST_SUITE_P(Interruptions, UndoResume,
                         testing::Values(ResumeCase{"BeforeAnyFileCameBack", 0, false, false},
                                         ResumeCase{"MidwayThroughTheFiles", 6, false, false},
                                         ResumeCase{"AfterTheFilesBeforeTheFolders", 10, true, false},
                                         ResumeCase{"AfterTheFirstFolder", 10, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The paths of an undo read back are checked as a run's are: a source outside the run's folders
// or a destination in a system folder is dropped.
TEST_F(OrganizeTest, RecoveredUndoRejectsPathsOutsideItsFolders) {
    QDir().mkpath(tree.path(u"store"_s));
    SmartSortSessionJournal journal(tree.path(u"store/organize.journal"_s));
    tree.writeFile(u"home/Documents/ok.pdf"_s);
    const auto record = [&](const QString& from, const QString& to) {
        return SmartSortMoveRecord{QUuid::createUuid(), from, to, {}, QDateTime::currentDateTimeUtc()};
    };
    ASSERT_TRUE(journal.beginUndo(QUuid::createUuid(), std::nullopt, {tree.path(u"src"_s)},
                                  {record(tree.path(u"src/ok.pdf"_s), tree.path(u"home/Documents/ok.pdf"_s)),
                                   record(tree.path(u"home/.bashrc"_s), tree.path(u"home/Documents/ok.pdf"_s)),
                                   record(tree.path(u"src/passwd"_s), u"/etc/passwd"_s)},
                                  {tree.path(u"home/Documents"_s), u"/etc"_s}));
    const auto recovered = SmartSortSessionJournal(tree.path(u"store/organize.journal"_s)).recoverUnfinishedUndo();
    ASSERT_TRUE(recovered);
    ASSERT_EQ(recovered->records.size(), 1);
    EXPECT_EQ(recovered->records[0].originalPath, tree.path(u"src/ok.pdf"_s));
    EXPECT_EQ(recovered->createdFolders, QStringList{tree.path(u"home/Documents"_s)});
}

}  // namespace
