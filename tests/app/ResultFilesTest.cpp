/*
 * Checks which result files AppViewModel lets the user trash, open or reveal, and what each
 * decision leaves in the log. The prefix cases pass plain path text to the protected-path check,
 * while the fixture's tests use real files and links under the home folder, with a fake workspace
 * and a fake file revealer standing in for the desktop. SetUp lets start-up finish and notes the
 * log length, so that newLines returns what came after it. The link tests matter most: they show
 * that a path is judged by where it leads and not by its text.
 */
#include "tests/app/ViewModelTestSupport.h"
#include "tests/support/FakeFileRevealer.h"
#include "tests/support/TestEnvironment.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/platform/Workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The name becomes part of the generated test's name, so it may hold letters, digits and
// underscores and must be unique in the list. The path must end in a null character, which the u""
// literal supplies, because fromUtf16 is given no length.
struct ProtectedCase {
    const char* name;
    const char16_t* path;
    bool expected;
};

class ProtectedPathTest : public ::testing::TestWithParam<ProtectedCase> {};

TEST_P(ProtectedPathTest, Prefixes) {
    EXPECT_EQ(AppViewModel::isProtectedSystemPath(QString::fromUtf16(GetParam().path)), GetParam().expected);
}

// The near misses fix how the prefixes are compared. /Volumes/VM/swap is protected but
// /Volumes/VMdata/file is not, so a match must end at a folder boundary. /System without its slash
// and the lower-case /system/x do not match either.
INSTANTIATE_TEST_SUITE_P(
    Paths, ProtectedPathTest,
    ::testing::Values(ProtectedCase{"usr_local", u"/usr/local/share/x", true}, ProtectedCase{"volumes_vm", u"/Volumes/VM/swap", true},
                      ProtectedCase{"volumes_vmdata", u"/Volumes/VMdata/file", false},
                      ProtectedCase{"system_without_slash", u"/System", false},
                      ProtectedCase{"private_var_db", u"/private/var/db/x", true}, ProtectedCase{"tmp", u"/tmp/x", false},
                      ProtectedCase{"case_sensitive", u"/system/x", false}),
    [](const ::testing::TestParamInfo<ProtectedCase>& info) { return std::string(info.param.name); });

class ResultFilesTest : public ::testing::Test {
protected:
    // The fake workspace goes in before the view model is built, so start-up code that asks for
    // the shared workspace gets the fake. The log is measured after settle; measured earlier, late
    // start-up lines would count as the test's own.
    void SetUp() override {
        workspace = std::make_shared<FakeWorkspace>();
        Workspace::setShared(workspace);
        home = QDir::homePath();
        QDir().mkpath(home + u"/Downloads/sub"_s);
        file = home + u"/Downloads/report.txt"_s;
        writeFile(file);
        vm = std::make_unique<AppViewModel>();
        test::settle(*vm);
        startupLines = vm->general()->logs().size();
    }
    // The shared workspace is process-wide and would otherwise carry this test's fake into the
    // next one.
    void TearDown() override { Workspace::setShared(nullptr); }
    // A failed ASSERT leaves this helper but not the test that called it. That form of ASSERT also
    // needs a function returning void.
    static void writeFile(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Runs a main turn first so that queued log lines arrive. The result counts from the end of
    // start-up and not from the previous call, so a second call in one test returns the earlier
    // lines again.
    QStringList newLines() {
        test::runOneMainTurn();
        return test::logLines(*vm).mid(startupLines);
    }
    // Runs no main turn itself, so call newLines first. The log must not be empty, because last()
    // needs an element.
    bool lastLineIsError() const { return vm->general()->logs().last().isError; }

    std::shared_ptr<FakeWorkspace> workspace;
    std::unique_ptr<AppViewModel> vm;
    QString home;
    QString file;
    qsizetype startupLines = 0;
};

// Downloads is one level below home and is refused; Downloads/sub and Downloads/report.txt are two
// levels below and pass. The missing file has the right depth and still fails, because the item
// has to exist.
TEST_F(ResultFilesTest, TrashableNeedsAnExistingItemTwoLevelsInsideHome) {
    EXPECT_TRUE(AppViewModel::isTrashableUserPath(file));
    EXPECT_TRUE(AppViewModel::isTrashableUserPath(home + u"/Downloads/sub"_s));
    EXPECT_FALSE(AppViewModel::isTrashableUserPath(home + u"/Downloads"_s));
    EXPECT_FALSE(AppViewModel::isTrashableUserPath(home));
    EXPECT_FALSE(AppViewModel::isTrashableUserPath(home + u"/Downloads/missing.txt"_s));
    EXPECT_FALSE(AppViewModel::isTrashableUserPath(QString()));

    QTemporaryDir outside;  // in /tmp: exists, not protected, outside home
    ASSERT_TRUE(outside.isValid());
    writeFile(outside.path() + u"/x"_s);
    EXPECT_FALSE(AppViewModel::isTrashableUserPath(outside.path() + u"/x"_s));
}

// As text the path lies three levels inside home, so a check that did not follow the link would
// let the outside file be trashed. The refusal must come both from the check and from
// trashResultFile, and the file must still be there afterwards.
TEST_F(ResultFilesTest, ALinkedFolderInsideHomeCannotReachOutsideData) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    writeFile(outside.path() + u"/precious.db"_s);
    ASSERT_TRUE(QFile::link(outside.path(), home + u"/Downloads/linked"_s));
    const QString throughLink = home + u"/Downloads/linked/precious.db"_s;
    EXPECT_FALSE(AppViewModel::isTrashableUserPath(throughLink));
    EXPECT_FALSE(vm->trashResultFile(throughLink));
    EXPECT_TRUE(QFile::exists(outside.path() + u"/precious.db"_s));
    // The link itself lies inside home and may go.
    EXPECT_TRUE(AppViewModel::isTrashableUserPath(home + u"/Downloads/linked"_s));
    // Removes the link and not its target. Home outlives the test, and QFile::link fails when the
    // name is already taken.
    QFile::remove(home + u"/Downloads/linked"_s);
}

// The path starts with the home folder, so comparing prefixes on the text would find nothing. The
// link has to be resolved to /usr/share before the prefixes are compared.
TEST_F(ResultFilesTest, ALinkIntoAProtectedFolderIsProtected) {
    ASSERT_TRUE(QFile::link(u"/usr/share"_s, home + u"/Downloads/usrshare"_s));
    EXPECT_TRUE(AppViewModel::isProtectedSystemPath(home + u"/Downloads/usrshare/dict"_s));
    QFile::remove(home + u"/Downloads/usrshare"_s);
}

TEST_F(ResultFilesTest, MessagesShowTheNormalisedPath) {
    // Three things need tidying here: the tilde, the doubled slashes and the trailing space. The
    // file does not exist, so the request is refused and the message can be compared with the tidy
    // path.
    const QString messy = u"~//Downloads//nothing-here.txt "_s;
    EXPECT_EQ(normalizedUserPath(messy), home + u"/Downloads/nothing-here.txt"_s);
    EXPECT_FALSE(vm->trashResultFile(messy));
    EXPECT_EQ(newLines(), QStringList{u"Deletion blocked (protected/unsafe path): "_s + home + u"/Downloads/nothing-here.txt"_s});
    EXPECT_TRUE(lastLineIsError());
}

TEST_F(ResultFilesTest, SelectionSummaryCountsMovesAndRefusals) {
    const QString second = home + u"/Downloads/sub/b.txt"_s;
    writeFile(second);
    // The refused item sits between two good ones to show that a refusal does not stop the run.
    // Three items give three lines plus the summary, hence four, and the single failure is enough
    // to mark the summary as an error.
    vm->deleteSelectedResultFiles({file, u"/usr/bin/env"_s, second});
    const QStringList lines = newLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), u"Item moved to Trash: "_s + file);
    EXPECT_TRUE(lines.at(1).startsWith(u"Deletion blocked"_s));
    EXPECT_EQ(lines.at(3), u"Selected deletion result: 2 deleted, 1 failed."_s);
    EXPECT_TRUE(lastLineIsError());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(u"/usr/bin/env"_s));

    // An empty selection still writes a summary, and with 0 failed it is not an error.
    vm->deleteSelectedResultFiles({});
    EXPECT_EQ(newLines().last(), u"Selected deletion result: 0 deleted, 0 failed."_s);
    EXPECT_FALSE(lastLineIsError());
}

TEST_F(ResultFilesTest, OpenAndReveal) {
    EXPECT_TRUE(vm->openResultFile(file));
    EXPECT_EQ(workspace->openedFiles, QStringList{file});
    // Makes the fake refuse to open files. The call falls back to revealing the file and still
    // returns true, because the user gets to see it.
    workspace->openFileResult = false;
    EXPECT_TRUE(vm->openResultFile(file));
    EXPECT_EQ(test::fakeFileRevealer().revealedPaths, QStringList{file});
    EXPECT_EQ(newLines(), QStringList{u"Direct preview unavailable, file shown in the file manager: "_s + file});

    EXPECT_FALSE(vm->openResultFile(home + u"/gone"_s));
    vm->revealInFinder(home + u"/gone"_s);
    // Skips the first line, which the fallback above logged; newLines counts from start-up.
    EXPECT_EQ(newLines().mid(1), (QStringList{u"Path not found for preview: "_s + home + u"/gone"_s, u"Chemin introuvable: "_s + home + u"/gone"_s}));
}

// The file holds a single character and gets no execute permission, so its name has to be enough
// to mark it as a program. It is shown in the file manager and the workspace is not asked to open
// it.
TEST_F(ResultFilesTest, PreviewRevealsProgramsInsteadOfRunningThem) {
    const QString script = home + u"/Downloads/setup.sh"_s;
    writeFile(script);
    EXPECT_TRUE(vm->openResultFile(script));
    EXPECT_TRUE(workspace->openedFiles.isEmpty());
    EXPECT_EQ(test::fakeFileRevealer().revealedPaths, QStringList{script});
}

// A reveal that nothing on the desktop could open is logged and signalled for the window; a
// folder opened in place of the selection is no failure.
TEST_F(ResultFilesTest, RevealThatNothingOpensIsReported) {
    QStringList failed;
    QObject::connect(vm.get(), &AppViewModel::revealFailed, [&failed](const QString& path) { failed.append(path); });
    test::fakeFileRevealer().outcome = FileRevealer::Outcome::folderOpened;
    vm->revealInFinder(file);
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_TRUE(newLines().isEmpty());

    test::fakeFileRevealer().outcome = FileRevealer::Outcome::failed;
    // The blanks and the line break around the path must be gone from the signal, from the log
    // line and from what the revealer receives.
    vm->revealInFinder(u"  "_s + file + u"\n"_s);
    EXPECT_EQ(failed, QStringList{file});
    EXPECT_EQ(newLines(), QStringList{u"No file manager could show: "_s + file});
    EXPECT_TRUE(lastLineIsError());
    // The fake records the path whatever outcome it is set to return, so both calls appear: the
    // one that opened a folder and the one that failed.
    EXPECT_EQ(test::fakeFileRevealer().revealedPaths, (QStringList{file, file}));
}

}  // namespace
