/*
 * Checks the rules that keep system folders, the home folder and the user's standard folders from
 * being trashed. One table test covers system prefixes by path text, and another test pins down
 * how canonicalItemPath resolves links, dots and "~". The TrashableUserPathTest cases then build
 * real files and links under the home folder of the test process, since their answers depend on
 * what exists and where links lead. The last test rewrites user-dirs.dirs between calls to check
 * and puts the old content back at the end.
 */
#include "Velmoras/core/files/ProtectedPaths.h"

#include "tests/support/FixtureTree.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::FixtureTree;

namespace {

struct SystemCase {
    const char* name;
    // Zero-terminated UTF-16, as QString::fromUtf16 finds the end by itself when given no length.
    const char16_t* path;
    bool expected;
};

class ProtectedSystemPathTest : public ::testing::TestWithParam<SystemCase> {};

TEST_P(ProtectedSystemPathTest, Prefixes) {
    EXPECT_EQ(ProtectedPaths::isProtectedSystemPath(QString::fromUtf16(GetParam().path)), GetParam().expected);
}

// A prefix counts up to its separator: "/Volumes/VM/swap" is protected, "/Volumes/VMdata/file" is
// not, and neither is "/System" without a slash. The path is cleaned before it is matched, so
// "/tmp/../etc/passwd" is judged as "/etc/passwd" and "//usr/bin/env" as "/usr/bin/env".
INSTANTIATE_TEST_SUITE_P(
    Paths, ProtectedSystemPathTest,
    ::testing::Values(SystemCase{"usr_local", u"/usr/local/share/x", true}, SystemCase{"volumes_vm", u"/Volumes/VM/swap", true},
                      SystemCase{"volumes_vmdata", u"/Volumes/VMdata/file", false},
                      SystemCase{"system_without_slash", u"/System", false},
                      SystemCase{"private_var_db", u"/private/var/db/x", true}, SystemCase{"tmp", u"/tmp/x", false},
                      SystemCase{"case_sensitive", u"/system/x", false}, SystemCase{"etc", u"/etc/passwd", true},
                      SystemCase{"var_lib", u"/var/lib/dpkg/status", true}, SystemCase{"var_tmp", u"/var/tmp/x", false},
                      SystemCase{"dotdot_into_etc", u"/tmp/../etc/passwd", true},
                      SystemCase{"doubled_separator", u"//usr/bin/env", true}),
    [](const ::testing::TestParamInfo<SystemCase>& info) { return std::string(info.param.name); });

TEST(ProtectedPathsTest, CanonicalItemPathResolvesParentsAndKeepsTheLastComponent) {
    FixtureTree tree;
    tree.makeDir(u"real/sub"_s);
    tree.makeSymlink(u"link"_s, tree.path(u"real"_s));
    // Canonical as well, because the result for "~/x//y" has its parents resolved and would differ
    // from the plain home path if that is reached through a link.
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();

    EXPECT_EQ(ProtectedPaths::canonicalItemPath(tree.path(u"link/sub"_s)), tree.path(u"real/sub"_s));
    EXPECT_EQ(ProtectedPaths::canonicalItemPath(tree.path(u"link"_s)), tree.path(u"link"_s));  // the link itself
    EXPECT_EQ(ProtectedPaths::canonicalItemPath(tree.path(u"link/"_s)), tree.path(u"link"_s));
    EXPECT_EQ(ProtectedPaths::canonicalItemPath(tree.path(u"link/sub/../x"_s)), tree.path(u"real/x"_s));
    // The existing part is resolved through the link, while the missing part is cleaned as text:
    // "missing/deeper/../file" becomes "missing/file" below "real".
    EXPECT_EQ(ProtectedPaths::canonicalItemPath(tree.path(u"link/missing/deeper/../file"_s)), tree.path(u"real/missing/file"_s));
    // A final "." names the folder the link leads to, so here the link is followed, whereas a
    // trailing slash still means the link itself.
    EXPECT_EQ(ProtectedPaths::canonicalItemPath(tree.path(u"link/."_s)), tree.path(u"real"_s));
    EXPECT_EQ(ProtectedPaths::canonicalItemPath(u"~/x//y"_s), home + u"/x/y"_s);
    EXPECT_EQ(ProtectedPaths::canonicalItemPath(u"/"_s), u"/"_s);
    EXPECT_EQ(ProtectedPaths::canonicalItemPath(u"~user/x"_s), QString());  // another user's "~": relative
    EXPECT_EQ(ProtectedPaths::canonicalItemPath(u"x/y"_s), QString());
    EXPECT_EQ(ProtectedPaths::canonicalItemPath(QString()), QString());
}

class TrashableUserPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = QDir::homePath();
        QDir().mkpath(home + u"/Downloads/sub"_s);
        file = home + u"/Downloads/report.txt"_s;
        writeFile(file);
    }
    void TearDown() override {
        // QFile::remove deletes a link and not its target. A test that made no link just gets
        // false here, which is ignored.
        QFile::remove(home + u"/Downloads/linked"_s);
        QFile::remove(home + u"/Downloads/usrshare"_s);
        QFile::remove(file);
    }
    // Returns void because ASSERT_TRUE needs that; a failure leaves this helper alone, and the
    // calling test runs on. The file is flushed and closed when f goes out of scope.
    static void writeFile(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    QString home;
    QString file;
};

// Depth is counted below home: "Downloads" is one level down and refused, "Downloads/report.txt"
// is two and accepted. "Downloads/sub/.." looks deep enough but resolves to "Downloads", so it
// must be refused too.
TEST_F(TrashableUserPathTest, NeedsAnExistingItemTwoLevelsInsideHome) {
    EXPECT_TRUE(ProtectedPaths::isTrashableUserPath(file));
    EXPECT_TRUE(ProtectedPaths::isTrashableUserPath(u"~/Downloads/report.txt"_s));
    EXPECT_TRUE(ProtectedPaths::isTrashableUserPath(home + u"/Downloads/sub"_s));
    EXPECT_FALSE(ProtectedPaths::isTrashableUserPath(home + u"/Downloads"_s));
    EXPECT_FALSE(ProtectedPaths::isTrashableUserPath(home));
    EXPECT_FALSE(ProtectedPaths::isTrashableUserPath(home + u"/Downloads/sub/.."_s));
    EXPECT_FALSE(ProtectedPaths::isTrashableUserPath(home + u"/Downloads/missing.txt"_s));
    EXPECT_FALSE(ProtectedPaths::isTrashableUserPath(QString()));

    QTemporaryDir outside;  // in /tmp: exists, not protected, outside home
    ASSERT_TRUE(outside.isValid());
    writeFile(outside.path() + u"/x"_s);
    EXPECT_FALSE(ProtectedPaths::isTrashableUserPath(outside.path() + u"/x"_s));
}

TEST_F(TrashableUserPathTest, ALinkedFolderInsideHomeCannotReachOutsideData) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    writeFile(outside.path() + u"/precious.db"_s);
    ASSERT_TRUE(QFile::link(outside.path(), home + u"/Downloads/linked"_s));
    // By its text the path lies three levels inside home, but its resolved parent is the outside
    // folder, and that location decides.
    EXPECT_FALSE(ProtectedPaths::isTrashableUserPath(home + u"/Downloads/linked/precious.db"_s));
    EXPECT_TRUE(ProtectedPaths::isTrashableUserPath(home + u"/Downloads/linked"_s));  // the link itself may go
}

TEST_F(TrashableUserPathTest, ALinkIntoAProtectedFolderIsProtected) {
    ASSERT_TRUE(QFile::link(u"/usr/share"_s, home + u"/Downloads/usrshare"_s));
    EXPECT_TRUE(ProtectedPaths::isProtectedSystemPath(home + u"/Downloads/usrshare/dict"_s));
    EXPECT_FALSE(ProtectedPaths::isTrashableUserPath(home + u"/Downloads/usrshare/dict"_s));
    // For the link itself only the parents are resolved, so it still lies in Downloads, whereas a
    // path below it lands in /usr/share.
    EXPECT_FALSE(ProtectedPaths::isProtectedSystemPath(home + u"/Downloads/usrshare"_s));
}

}  // namespace

// The user's own standard folders, as user-dirs.dirs names them, are protected; an edit of that
// file is seen by the next check.
TEST_F(TrashableUserPathTest, AStandardFolderMovedInUserDirsIsFollowed) {
    // The standard folders are read from the real configuration folder (of the test's own home).
    QStandardPaths::setTestModeEnabled(false);
    // XDG_CONFIG_HOME counts only if it is an absolute path; unset, empty or relative values fall
    // back to ~/.config.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString config = configHome.startsWith(u'/') ? configHome : home + u"/.config"_s;
    ASSERT_TRUE(QDir().mkpath(config));
    const QString dirsFile = config + u"/user-dirs.dirs"_s;
    QByteArray before;
    // Kept apart from the saved content, since an empty file and a missing one both leave "before"
    // empty but must be restored differently.
    const bool hadFile = QFile::exists(dirsFile);
    if (hadFile) {
        QFile f(dirsFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        before = f.readAll();
    }
    // Each call replaces the whole file with one line, such as
    // XDG_DOCUMENTS_DIR="$HOME/Downloads/Papers". f closes on return, so the text is on disk
    // before the next check reads it.
    const auto writeDirs = [&](const QByteArray& documents) {
        QFile f(dirsFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("XDG_DOCUMENTS_DIR=\"$HOME/Downloads/" + documents + "\"\n");
    };
    // The names differ in length, so the two versions of the file differ in size even if both are
    // written within one timestamp tick.
    const QString papers = home + u"/Downloads/Papers"_s, letters = home + u"/Downloads/LettersAndNotes"_s;
    QDir().mkpath(papers);
    QDir().mkpath(letters);

    writeDirs("Papers");
    EXPECT_EQ(ProtectedPaths::check(papers).protection, PathProtection::homeFolder);
    EXPECT_EQ(ProtectedPaths::check(letters).protection, PathProtection::none);
    // Protection must move with the entry: the new folder gains it and the old one loses it, with
    // no call in between to reload anything.
    writeDirs("LettersAndNotes");
    EXPECT_EQ(ProtectedPaths::check(papers).protection, PathProtection::none);
    EXPECT_EQ(ProtectedPaths::check(letters).protection, PathProtection::homeFolder);
    // With the file gone, the folder named last must lose its protection although it still exists
    // on disk.
    QFile::remove(dirsFile);
    EXPECT_EQ(ProtectedPaths::check(letters).protection, PathProtection::none);

    // If there was no file before, the removal above has already restored that state.
    if (hadFile) {
        QFile f(dirsFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(before);
    }
    QDir(papers).removeRecursively();
    QDir(letters).removeRecursively();
    // The flag holds for the whole process, so it has to be switched back for the tests that run
    // after this one.
    QStandardPaths::setTestModeEnabled(true);
}
