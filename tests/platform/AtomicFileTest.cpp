/*
 * Checks through real files in a fixture tree that a write replaces the old content and creates
 * missing folders, that a read of an absent file gives an empty optional, and that a damaged file
 * can be set aside by renaming.
 */
#include "Velmoras/platform/AtomicFile.h"

#include "tests/support/FixtureTree.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace AtomicFile = velmoras::AtomicFile;

TEST(AtomicFileTest, WriteReplacesWholeFileAndCreatesFolders) {
    velmoras::test::FixtureTree tree;
    const QString path = tree.path(u"a/b/store.json"_s);
    ASSERT_TRUE(AtomicFile::write(path, "first"));
    ASSERT_TRUE(AtomicFile::write(path, "second"));
    EXPECT_EQ(AtomicFile::read(path), QByteArray("second"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(tree.path(u"a/b"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"store.json"_s});
}

TEST(AtomicFileTest, KeepAsideNeverOverwritesAnEarlierCopy) {
    velmoras::test::FixtureTree tree;
    const QString path = tree.writeFile(u"store.json"_s, "bad one");
    EXPECT_EQ(AtomicFile::keepAside(path), path + u".corrupt"_s);
    tree.writeFile(u"store.json"_s, "bad two");
    // The name store.json.corrupt is taken by the first copy, so the second one gets a number,
    // which starts at 2.
    EXPECT_EQ(AtomicFile::keepAside(path), path + u".corrupt-2"_s);
    EXPECT_EQ(tree.read(u"store.json.corrupt"_s), QByteArray("bad one"));
    EXPECT_EQ(tree.read(u"store.json.corrupt-2"_s), QByteArray("bad two"));
    EXPECT_FALSE(tree.exists(u"store.json"_s));
    // Both copies were moved, not duplicated, so nothing is left at the path and the answer is an
    // empty string.
    EXPECT_TRUE(AtomicFile::keepAside(path).isEmpty());
}

TEST(AtomicFileTest, ReadOfMissingFileHasNoValue) {
    velmoras::test::FixtureTree tree;
    EXPECT_FALSE(AtomicFile::read(tree.path(u"missing"_s)).has_value());
}
