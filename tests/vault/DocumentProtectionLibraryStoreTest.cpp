/*
 * Exercises the on-disk library store in real temporary folders: saving and loading, replacing
 * older libraries, setting an unreadable one aside, capping the history and keeping the web
 * recovery record. Both save calls return an optional error, so ASSERT_FALSE on a save means it
 * worked. Until a library is written to the support folder, reading falls back to the legacy
 * paths.
 */
#include "Velmoras/vault/engine/DocumentProtectionLibraryStore.h"

#include "Velmoras/model/JsonCoding.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// The number sets both date and path, so the path alone tells which entry survived: entry(5) has
// the path /p/5.
DocumentProtectionHistoryEntry entry(int n) {
    return {QUuid::createUuid(), json::dateFromReferenceSeconds(n).value(), DocumentProtectionHistoryAction::encrypt,
            u"/p/"_s + QString::number(n), true, u"ok"_s};
}

class LibraryStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString support = dir.filePath(u"support"_s);
    QString legacy = dir.filePath(u"legacy"_s);
    DocumentProtectionLibraryStore store{support, legacy};
};

}  // namespace

TEST_F(LibraryStoreTest, SavesPrivatelyAndRemovesOlderLibrariesOnlyAfterASuccessfulWrite) {
    QDir().mkpath(legacy);
    QDir().mkpath(support);
    const QByteArray old = R"({"version":1,"items":[],"history":[]})";
    for (const QString& path : store.legacyLibraryPaths()) ASSERT_TRUE(writeAll(path, old));
    EXPECT_EQ(store.readPath(), store.legacyLibraryPaths().front());

    DocumentProtectionPersistentStore library;
    DocumentProtectionLibraryStore::appendHistory(library, entry(1));
    ASSERT_FALSE(store.save(library));
    for (const QString& path : store.legacyLibraryPaths()) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    struct stat st {};
    ::stat(QFile::encodeName(store.libraryPath()).constData(), &st);
    // The mask drops the file type bits; 0600 lets only the owner read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const auto loaded = store.load();
    EXPECT_TRUE(loaded.keptAside.isEmpty());
    EXPECT_EQ(loaded.store.history, library.history);
}

TEST_F(LibraryStoreTest, AnUnreadableLibraryIsKeptAsideNeverOverwritten) {
    QDir().mkpath(support);
    ASSERT_TRUE(writeAll(store.libraryPath(), R"({"version":1,"items":[]})"));  // no history: unreadable
    const auto loaded = store.load();
    EXPECT_TRUE(loaded.store.items.isEmpty());
    ASSERT_FALSE(loaded.keptAside.isEmpty());
    EXPECT_EQ(readAll(loaded.keptAside), QByteArray(R"({"version":1,"items":[]})"));
    // Saving a fresh library must leave the copy set aside unchanged, byte for byte.
    ASSERT_FALSE(store.save({}));
    EXPECT_EQ(readAll(loaded.keptAside), QByteArray(R"({"version":1,"items":[]})"));
}

TEST_F(LibraryStoreTest, HistoryKeepsTheNewest300) {
    DocumentProtectionPersistentStore library;
    for (int i = 0; i < 500; ++i) library.history.append(entry(1000 - i));
    DocumentProtectionLibraryStore::appendHistory(library, entry(5000));
    ASSERT_EQ(library.history.size(), 300);
    EXPECT_EQ(library.history.front().path, u"/p/5000"_s);
    // The loop filled in 1000 down to 501. With 5000 in front, the other 299 places go to 1000
    // down to 702.
    EXPECT_EQ(library.history.back().path, u"/p/702"_s);
}

TEST_F(LibraryStoreTest, WebRecoveryStateRoundTripsAndAFileInTheWayIsReported) {
    const DocumentProtectionWebRecoveryState state{1, json::dateFromReferenceSeconds(1).value(), {u"first_pet"_s},
                                                   json::dateFromReferenceSeconds(2).value()};
    ASSERT_FALSE(store.saveWebRecoveryState(state));
    EXPECT_EQ(store.loadWebRecoveryState(), state);

    DocumentProtectionLibraryStore blocked(dir.filePath(u"file-in-the-way/support"_s), legacy);
    // A plain file now stands where a parent folder is needed, so the support folder cannot be
    // created and the write fails.
    ASSERT_TRUE(writeAll(dir.filePath(u"file-in-the-way"_s), "x"));
    EXPECT_TRUE(blocked.save({}).has_value());
    EXPECT_FALSE(blocked.loadWebRecoveryState());
}
