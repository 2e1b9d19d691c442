// Loading the library, the refresh's disk check, importing existing encrypted files and the keys
// that recognise one path however it is written.
#include "Velmoras/vault/engine/DocumentProtectionVault.h"

#include "Velmoras/vault/engine/DocumentProtectionLibraryStore.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QTimeZone>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// Far enough back that any time stamped during a test is plainly later.
const QDateTime longAgo = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);

// Each call makes a new random ID, so two items for the same path are still different items; tests
// that compare identity must keep the ID.
DocumentProtectionItem itemAt(const QString& path, const QString& name = u"x.txt"_s) {
    return {QUuid::createUuid(), DocumentProtectionItemKind::file, path, name, longAgo, longAgo, std::nullopt, std::nullopt};
}

class LibraryRefreshTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A service name of its own keeps these tests apart from items under the default name and,
        // being an override, shuts out the older names too.
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.refresh.test");
        QDir().mkpath(docs);
    }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }

    QString support() const { return home.filePath(u"support"_s); }
    // Opens the same folders as the vault under test, so a test can write the library before a
    // refresh and read the file afterwards without going through the vault.
    DocumentProtectionLibraryStore store() const { return {support(), home.filePath(u"legacy"_s)}; }
    void saveLibrary(const QList<DocumentProtectionItem>& items) {
        DocumentProtectionPersistentStore library;
        library.items = items;
        // A returned value is an error, so none means saved. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_FALSE(store().save(library).has_value());
    }
    QStringList paths() const {
        // Keeps the vault's own order, so comparing the result also checks the sorting.
        QStringList out;
        for (const auto& item : vault.library().items) out.append(item.encryptedPath);
        return out;
    }
    // Puts a file on disk, making its folders as needed, but does not touch the library; an item
    // for it has to be saved or imported separately.
    QString file(const QString& name, const QByteArray& bytes = "x") {
        const QString path = docs + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeAll(path, bytes);
        return path;
    }

    // The order of these members matters: the docs path and the vault are built from this folder,
    // and the vault from the keychain. Destruction runs the other way, so the folder is deleted
    // last.
    QTemporaryDir home;
    QString docs = home.filePath(u"docs"_s);
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    DocumentProtectionVault vault{support(), home.filePath(u"legacy"_s), keychain};
};

}  // namespace

TEST_F(LibraryRefreshTest, LoadingNormalisesDropsMissingItemsSortsWithoutCaseAndNeverWrites) {
    const QString bravo = file(u"Bravo/b.txt.vlmrcrypt"_s);
    const QString alpha = file(u"alpha/a.txt.vlmrcrypt"_s);
    // Stored with a doubled slash and a trailing blank: shown in its normal form.
    const QString sloppy = docs + u"/charlie//c.txt.vlmrcrypt "_s;
    file(u"charlie/c.txt.vlmrcrypt"_s);
    // Four items go in, out of order and one without a file; three should come out.
    saveLibrary({itemAt(bravo), itemAt(docs + u"/gone.txt.vlmrcrypt"_s), itemAt(sloppy), itemAt(alpha)});
    // Loading changes the list in memory by dropping, cleaning and sorting; comparing the bytes
    // shows that none of this is written back.
    const QByteArray before = readAll(store().libraryPath());

    vault.refresh();
    EXPECT_TRUE(vault.libraryLoaded());
    // A plain byte order would put the capital B before the small a.
    EXPECT_EQ(paths(), (QStringList{alpha, bravo, docs + u"/charlie/c.txt.vlmrcrypt"_s}));
    EXPECT_EQ(readAll(store().libraryPath()), before);
}

TEST_F(LibraryRefreshTest, ALibraryOfAnotherVersionLoads) {
    const QString a = file(u"a.txt.vlmrcrypt"_s);
    saveLibrary({itemAt(a)});
    QByteArray json = readAll(store().libraryPath());
    json.replace("\"version\":1", "\"version\":7");
    // Guards the replacement: if the version were spelt differently in the JSON, nothing would be
    // replaced and the test would pass without testing anything.
    ASSERT_TRUE(json.contains("\"version\":7"));
    writeAll(store().libraryPath(), json);
    vault.refresh();
    EXPECT_EQ(paths(), QStringList{a});
}

TEST_F(LibraryRefreshTest, TheDiskCheckDropsGoneItemsStampsTheOthersAndWritesTheLibrary) {
    const QString kept = file(u"kept.txt.vlmrcrypt"_s);
    const QString moved = file(u"moved.txt.vlmrcrypt"_s);
    saveLibrary({itemAt(moved), itemAt(kept)});
    // Has to come before the rename. Loading drops missing items itself, so a later refresh would
    // leave the disk check only one item and nothing to drop.
    vault.refresh();
    ASSERT_EQ(vault.library().items.size(), 2);
    ASSERT_TRUE(QFile::rename(moved, docs + u"/elsewhere.vlmrcrypt"_s));  // not searched for

    QList<qint64> reports;
    // One second early, to leave room should a stamp lose its fraction of a second when saved.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const auto check = vault.checkItemsOnDisk(nullptr, [&](qint64 k, qint64 total) {
        reports.append(k);
        EXPECT_EQ(total, 2);
    });
    EXPECT_FALSE(check.cancelled);
    EXPECT_EQ(check.dropped, 1);
    // The dropped item counts as a step as well, so progress reaches the total of 2.
    EXPECT_EQ(reports, (QList<qint64>{1, 2}));
    ASSERT_EQ(paths(), QStringList{kept});
    EXPECT_GE(vault.library().items[0].lastSeenAt, before);

    // A second vault on the same folders knows only what reached the disk, which proves that both
    // the drop and the new stamps were saved.
    DocumentProtectionVault fresh{support(), home.filePath(u"legacy"_s), keychain};
    fresh.refresh();
    ASSERT_EQ(fresh.library().items.size(), 1);
    EXPECT_EQ(fresh.library().items[0].encryptedPath, kept);
    EXPECT_GE(fresh.library().items[0].lastSeenAt, before);
}

TEST_F(LibraryRefreshTest, AnEmptyLibraryCountsAsOneStepAndIsWritten) {
    vault.refresh();
    const auto check = vault.checkItemsOnDisk();
    EXPECT_FALSE(check.cancelled);
    EXPECT_FALSE(check.persistError.has_value());
    // No library was saved before, so the file can only come from the check, which writes even
    // when there are no items.
    EXPECT_TRUE(QFile::exists(store().libraryPath()));
}

TEST_F(LibraryRefreshTest, ACancelledCheckChangesNothing) {
    const QString a = file(u"a.txt.vlmrcrypt"_s);
    saveLibrary({itemAt(a), itemAt(docs + u"/gone.vlmrcrypt"_s)});
    // Loaded with both, then the file of the first goes: a finished check would drop it.
    vault.refresh();
    QFile::remove(a);
    const QByteArray before = readAll(store().libraryPath());
    std::atomic<bool> cancelled{false};
    // The flag is raised from the progress callback, so the cancel arrives while the check is
    // under way. Item list and library file must then stay as they were, even though the file of
    // the listed item is gone.
    const auto check = vault.checkItemsOnDisk(&cancelled, [&](qint64, qint64) { cancelled = true; });
    EXPECT_TRUE(check.cancelled);
    EXPECT_EQ(paths(), QStringList{a});
    EXPECT_EQ(readAll(store().libraryPath()), before);
}

// --- Importing existing encrypted files -----------------------------------------------------

struct ImportCase {
    // Becomes part of the test name, so it may hold only letters, digits and underscores.
    const char* name;
    // The file to import, below docs; its content is not a readable header.
    QString fileName;
    // A library item before the import (below docs; empty: none).
    QString knownPath;
    QString expectedName;
    // True if the import must reuse the known item, ID and digest included, rather than add
    // another.
    bool sameItem;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class ImportMatchTest : public LibraryRefreshTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportMatchTest, TakesBackTheItemItBelongsToOrAddsOne) {
    const ImportCase& c = GetParam();
    vault.refresh();
    const QString path = file(c.fileName, "not a vault header");
    std::optional<QUuid> knownID;
    if (!c.knownPath.isEmpty()) {
        auto known = itemAt(docs + u'/' + c.knownPath, u"old name"_s);
        known.plaintextSHA256 = u"ab"_s;
        knownID = known.id;
        saveLibrary({known});
        // Must exist before the refresh, which would otherwise drop the item. Where both paths are
        // the same this overwrites the file to import, whose new content is no readable header
        // either.
        file(c.knownPath);  // the item's own file exists (a decrypted one names its plain file)
        vault.refresh();
    }
    EXPECT_EQ(vault.importEncryptedFiles({path + u" "_s}), 1);  // normalised first
    const auto& items = vault.library().items;
    // Looks for the encrypted path, since an item taken back has its path moved: one that named
    // report.pdf now names report.pdf.vlmrcrypt.
    const auto it = std::find_if(items.cbegin(), items.cend(), [&](const auto& item) { return item.encryptedPath == path; });
    ASSERT_NE(it, items.cend());
    EXPECT_EQ(it->originalFileName, c.expectedName);
    // With no known item the left side is false before the ID is read, which fits the cases that
    // expect a new item.
    EXPECT_EQ(knownID && it->id == *knownID, c.sameItem);
    if (c.sameItem) {
        EXPECT_EQ(items.size(), 1);
        EXPECT_EQ(it->plaintextSHA256, std::optional<QString>(u"ab"_s));  // its digest stays
        EXPECT_GT(it->lastSeenAt, longAgo);
    }
    ASSERT_FALSE(vault.library().history.isEmpty());
    EXPECT_EQ(vault.library().history.front().action, DocumentProtectionHistoryAction::importEncrypted);
    EXPECT_EQ(vault.library().history.front().message, u"Encrypted file imported."_s);
}

// Matching goes by path with and without the ending: report.pdf.vlmrcrypt cut to report.pdf finds
// the item of that decrypted file, while new.txt has nothing in common with other.txt and gets an
// item of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportMatchTest,
    ::testing::Values(
        // Without a readable header the name is the file's own, the ending cut whatever its case.
        ImportCase{"NameFromTheFileWhenTheHeaderIsUnreadable", u"Report.PDF.VLMRCRYPT"_s, {}, u"Report.PDF"_s, false},
        ImportCase{"AnItemDecryptedEarlierIsTakenBack", u"report.pdf.vlmrcrypt"_s, u"report.pdf"_s, u"report.pdf"_s, true},
        ImportCase{"AnItemNamingTheFileIsTakenBack", u"same.txt.vlmrcrypt"_s, u"same.txt.vlmrcrypt"_s, u"same.txt"_s, true},
        ImportCase{"AnItemOfAnotherFileStaysApart", u"new.txt.vlmrcrypt"_s, u"other.txt"_s, u"new.txt"_s, false}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

TEST_F(LibraryRefreshTest, ImportingTwiceKeepsOneItemButRecordsBoth) {
    vault.refresh();
    const QString path = file(u"twice.txt.vlmrcrypt"_s);
    EXPECT_EQ(vault.importEncryptedFiles({path}), 1);
    // The result counts files taken in, not items added, so the second import gives 1 again; it
    // adds a history entry but no item.
    EXPECT_EQ(vault.importEncryptedFiles({path}), 1);
    EXPECT_EQ(vault.library().items.size(), 1);
    EXPECT_EQ(vault.library().history.size(), 2);
}

TEST_F(LibraryRefreshTest, ImportingNothingEncryptedOrNothingThatExistsChangesNothing) {
    const QString b = file(u"B.txt.vlmrcrypt"_s), a = file(u"a.txt.vlmrcrypt"_s);
    saveLibrary({itemAt(b), itemAt(a)});
    vault.refresh();
    const QStringList order = paths();
    const QByteArray before = readAll(store().libraryPath());
    // Both of these exist but are not encrypted files, one being a folder; the next call has the
    // right ending but no file. Neither kind may reorder the list, add history or write the
    // library.
    EXPECT_EQ(vault.importEncryptedFiles({file(u"plain.txt"_s), docs}), 0);
    EXPECT_EQ(vault.importEncryptedFiles({docs + u"/missing.vlmrcrypt"_s}), 0);
    EXPECT_EQ(paths(), order);
    EXPECT_TRUE(vault.library().history.isEmpty());
    EXPECT_EQ(readAll(store().libraryPath()), before);
}

// --- Path keys ------------------------------------------------------------------------------

TEST_F(LibraryRefreshTest, PathKeysIgnoreLetterCaseLinksAndSpelling) {
    const QString real = file(u"Real/Doc.TXT"_s);
    ASSERT_TRUE(QFile::link(docs + u"/Real"_s, docs + u"/link"_s));
    const QString key = documentProtectionPathKey(real);
    // The temporary folder may itself lie behind a link, so the expected key has to start from its
    // resolved path.
    const QString canonicalDocs = QFileInfo(docs).canonicalFilePath();
    EXPECT_EQ(key, (canonicalDocs + u"/Real/Doc.TXT"_s).toLower());
    EXPECT_EQ(documentProtectionPathKey(docs + u"/real/../Real/doc.txt"_s), key);
    EXPECT_EQ(documentProtectionPathKey(docs + u"/link/Doc.TXT"_s), key);
    EXPECT_EQ(documentProtectionPathKey(u"~/x"_s), (QDir::homePath() + u"/x"_s).toLower());
    // The file does not exist, and Qt gives no canonical path for a missing file. The key must
    // therefore resolve the folder that does exist, turning link into Real, and add the name to
    // it, so that it stays the same once the file is created.
    EXPECT_EQ(documentProtectionPathKey(docs + u"/link/not yet.txt"_s), (canonicalDocs + u"/Real/not yet.txt"_s).toLower());
}
