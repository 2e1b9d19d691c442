// An icon pack killed while it is being built: nothing is left under the run folder's own name
// (nor an archive), only the hidden partial folder, which the next start removes. And an icon
// pack on a disk that fills up while a tool that does not say why writes into it: the message
// keeps the step's text and adds the file and the reason, read from the volume.
#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/media/engine/IconPackGenerator.h"
#include "Velmoras/media/engine/MediaOutputReservations.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/StudioOutputFiles.h"

#include "tests/media/MediaTestTools.h"
#include "tests/media/StudioTestTools.h"
#include "tests/support/FaultFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const QByteArray pngBytes = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'p');

struct KillCase {
    const char* name;
    int killAtCommand;         // 0: not at a command
    const char* killAtStep;    // a step of the studio's output seam, or ""
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class IconPackKilled : public ::testing::TestWithParam<KillCase> {};

TEST_P(IconPackKilled, LeavesNothingUnderItsNameAndTheNextStartRemovesThePartial) {
    const KillCase& c = GetParam();
    test::FixtureTree tree;
    const QString source = tree.writeFile(u"Pictures/logo.png"_s, pngBytes);
    const QString root = tree.path(u"Desktop/Velmoras/Icon-Composer"_s);
    const QString journal = tree.path(u"support/Media/placements.journal"_s);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::atomic<int> commands{0};
        IconPackGenerator::Setup setup;
        setup.runCommand = [&](const QString& line, const CancellationTokenPtr&) {
            if (++commands == c.killAtCommand) ::raise(SIGKILL);
            QFile out(test::studioLineOutput(line));
            if (out.open(QIODevice::WriteOnly)) out.write(pngBytes);
            return CommandResult{};
        };
        setup.magickPath = u"/t/magick"_s;
        setup.zipProgram = u"/t/zip"_s;
        setup.placements = std::make_shared<MediaPlacementJournal>(journal);
        const std::string step = c.killAtStep;
        StudioOutputFiles::faultSeam().setHook([step](std::string_view at, const QString&) {
            if (at == step) ::raise(SIGKILL);
            return 0;
        });
        (void)IconPackGenerator(setup).run({source, {true, true, true}, root});
        ::_exit(3);  // the kill point was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the pack did not reach its kill point";

    // Only the hidden partial folder, half a pack, is there; nothing has the run folder's name.
    const QStringList names = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(names.size(), 1) << names.join(u", "_s).toStdString();
    EXPECT_TRUE(names.first().startsWith(u".logo-"_s) && names.first().endsWith(u".partial"_s)) << names.first().toStdString();
    EXPECT_FALSE(test::entriesBelow(root + u'/' + names.first()).isEmpty());

    const QList<MediaPlacementJournal::Settled> settled =
        MediaPlacementJournal::settleUnfinished(journal, tree.path(u"data/Velmoras/MediaOptimized"_s));
    ASSERT_EQ(settled.size(), 1);
    EXPECT_TRUE(settled.first().folder);
    EXPECT_EQ(settled.first().outcome, MediaPlacementJournal::Settled::Outcome::removed);
    EXPECT_EQ(settled.first().temporary, root + u'/' + names.first());
    EXPECT_TRUE(test::entriesBelow(root).isEmpty()) << test::entriesBelow(root).join(u", "_s).toStdString();
    EXPECT_TRUE(MediaPlacementJournal::settleUnfinished(journal, tree.path(u"data/Velmoras/MediaOptimized"_s)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(KillPoints, IconPackKilled,
                         ::testing::Values(KillCase{"atAnAppleImage", 12, ""},  // the Apple set half made
                                           KillCase{"atAWebImage", 41, ""},     // the Apple pack whole, the Web one begun
                                           KillCase{"beforeTakingItsName", 0, "place"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pack whose partial folder is there but was never made by the job on record (the same hidden
// name taken by something else since, here a folder holding the user's file) is left as it is.
TEST(IconPackKilled, APartialNameTakenByAnotherFolderIsLeftAndNamed) {
    test::FixtureTree tree;
    const QString journalPath = tree.path(u"support/placements.journal"_s);
    const QString partial = tree.path(u"Desktop/Velmoras/Icon-Composer/.logo-1-2-26_3-04-05.partial"_s);
    {
        MediaPlacementJournal journal(journalPath);
        const std::optional<QUuid> id = journal.beginPartialFolder(partial, nullptr);
        ASSERT_TRUE(id);
        ASSERT_TRUE(QDir().mkpath(partial));
        ASSERT_TRUE(journal.folderMade(*id, partial, nullptr));
    }
    ASSERT_TRUE(test::markAsAnEarlierProcess(journalPath));  // read back as an earlier process's
    ASSERT_TRUE(QDir(partial).removeRecursively());
    tree.writeFile(u"Desktop/Velmoras/Icon-Composer/.logo-1-2-26_3-04-05.partial/mine.txt"_s, "mine");
    const QList<MediaPlacementJournal::Settled> settled =
        MediaPlacementJournal::settleUnfinished(journalPath, tree.path(u"data/Velmoras/MediaOptimized"_s));
    ASSERT_EQ(settled.size(), 1);
    EXPECT_EQ(settled.first().outcome, MediaPlacementJournal::Settled::Outcome::leftAlone);
    EXPECT_EQ(settled.first().keptFolder, partial);
    EXPECT_EQ(settled.first().keptBecause, MediaPlacementJournal::Settled::FolderLeft::notTheRecorded);
    EXPECT_EQ(tree.read(u"Desktop/Velmoras/Icon-Composer/.logo-1-2-26_3-04-05.partial/mine.txt"_s), "mine");
}

// The tool that fills the disk says only that its write failed, as ImageMagick does; the volume
// tells why. The message keeps the step's text, adds the file and the reason, and nothing is left
// under the pack's name or beside it.
struct SilentToolCase {
    const char* name;
    bool realImageMagick;  // the machine's ImageMagick, else a tool that writes until the disk is full
};

void PrintTo(const SilentToolCase& c, std::ostream* os) { *os << c.name; }

class IconPackOnAFullDisk : public ::testing::TestWithParam<SilentToolCase> {};

TEST_P(IconPackOnAFullDisk, TheMessageNamesTheFileAndTheFullDisk) {
    const SilentToolCase& c = GetParam();
    QString convert;
    for (const QString& candidate : {u"/usr/bin/convert-im6.q16"_s, u"/usr/bin/convert-im6"_s})
        if (QFileInfo(candidate).isExecutable()) convert = candidate;
    if (c.realImageMagick && convert.isEmpty()) GTEST_SKIP() << "ImageMagick 6 is not installed";
    test::FixtureTree tree;
    const QString source = tree.writeFile(u"Pictures/logo.png"_s, pngBytes);
    if (c.realImageMagick) {
        QProcess make;
        make.start(convert, {u"-size"_s, u"512x512"_s, u"gradient:red-blue"_s, source});
        ASSERT_TRUE(make.waitForFinished(60000));
        ASSERT_EQ(make.exitCode(), 0);
    }
    test::MemoryVolume volume(tree.path(u"Desktop"_s), 1024 * 1024);
    if (!volume.mounted()) GTEST_SKIP() << volume.skipReason().toStdString();
    const QString root = volume.path() + u"/Velmoras/Icon-Composer"_s;
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(volume.fill());

    IconPackGenerator::Setup setup;
    if (c.realImageMagick) {
        setup.runCommand = [](const QString& line, const CancellationTokenPtr&) {
            return ShellExecutor::shared().runCommand(line).waitForResult();
        };
    } else {
        setup.runCommand = [](const QString& line, const CancellationTokenPtr&) {
            const QString output = test::studioLineOutput(line);
            QFile out(output);
            if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray(64 * 1024, 'p')) != 64 * 1024 || !out.flush())
                return CommandResult{1, {}, u"convert: WriteBlob Failed `"_s + output + u"'"_s};
            return CommandResult{};
        };
    }
    setup.magickPath = c.realImageMagick ? convert : u"/t/magick"_s;
    setup.zipProgram = u"/t/zip"_s;
    const IconPackGenerator::Outcome outcome = IconPackGenerator(setup).run({source, {true, false, false}, root});
    EXPECT_FALSE(outcome.pack.success);
    EXPECT_EQ(outcome.pack.errorMessage,
              u"Failed generating Apple PNG. Could not write \"iphone-20@2x.png\": "_s + fileErrorText(ENOSPC));
    EXPECT_EQ(outcome.job.errorMessage, outcome.pack.errorMessage);
    EXPECT_TRUE(outcome.pack.generatedFiles.isEmpty());
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << test::entriesBelow(root).join(u", "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tools, IconPackOnAFullDisk,
                         ::testing::Values(SilentToolCase{"realImageMagick", true}, SilentToolCase{"silentTool", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
