// The removal of an application under a full disk, a read-only volume, a refused permission and
// a disk error: whatever is not moved to the Trash (or, as the removal rules say, deleted after
// the Trash refused it) stays whole, the journal says which, and the next run finishes the job.
#include "DeepUninstallTestTree.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/uninstall/engine/DeepUninstallRemoval.h"
#include "Velmoras/uninstall/engine/UninstallJournal.h"
#include "Velmoras/platform/Trash.h"

#include "tests/support/FaultFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

namespace Native = DeepUninstallNative;
using test::FaultyFolder;
using test::WriteFault;

struct RemovalFaultCase {
    const char* name;
    WriteFault fault;
    const char* step;  // the Trash's seam step an ioError fails
};

void PrintTo(const RemovalFaultCase& c, std::ostream* os) { *os << c.name; }

class UninstallRemovalFaults : public ::testing::TestWithParam<RemovalFaultCase> {
protected:
    void SetUp() override { Trash::setCurrent(&trash_); }
    void TearDown() override {
        Trash::setCurrent(nullptr);
        ::setenv("HOME", home_.constData(), 1);
    }

    FreedesktopTrash trash_;
    QByteArray home_ = qgetenv("HOME");
};

// What one removal run gave, as text the unprivileged child can hand back.
QByteArray describe(const Native::RemovalRun& run) {
    QStringList outcomes;
    if (const auto journal = UninstallJournal::open(run.journalPath))
        for (const UninstallJournalTarget& target : journal->targets())
            outcomes.append(QFileInfo(target.path).fileName() + u'=' + rawValue(target.outcome));
    return (QString::number(run.mode.result.exitCode) + u'\n' + outcomes.join(u',') + u'\n' +
            QString::number(run.manifest.size()) + u'\n' + run.mode.result.error)
        .toUtf8();
}

TEST_P(UninstallRemovalFaults, TheApplicationStaysWholeOrGoesAsTheJournalSaysAndTheNextRunFinishes) {
    const RemovalFaultCase& c = GetParam();
    test::DeepUninstallTestTree disk;
    // The user's home folder on the faulty volume (before anything is written in it).
    FaultyFolder home(c.fault, disk.home(), 512 * 1024);
    if (!home.ready()) GTEST_SKIP() << home.skipReason().toStdString();
    home.setSeamStep(&FreedesktopTrash::faultSeam(), c.step);
    const QString image = disk.file(u"~/Applications/Obsidian.AppImage"_s, QByteArray(40 * 1024, 'E'));
    const QString config = disk.file(u"~/.config/md.obsidian.Obsidian/settings.json"_s, "{\"theme\": \"dark\"}");
    const QByteArray imageDigest = test::sha256Of(image);
    const QByteArray configDigest = test::sha256Of(config);

    // A full disk is the whole home: the journal and the Trash are on it too. Otherwise they lie
    // on a writable disk (the unprivileged user's own) and only the application's files meet the
    // fault.
    const bool oneDisk = c.fault == WriteFault::diskFull;
    const QString trashHome = oneDisk ? disk.home() : disk.tree().path(u"trash-home"_s);
    const QString journalFolder = oneDisk ? disk.home() + u"/.local/state/velmoras/Uninstall"_s
                                          : disk.tree().path(u"support/Uninstall"_s);
    QDir().mkpath(trashHome);
    QDir().mkpath(QFileInfo(journalFolder).path());
    ::setenv("HOME", QFile::encodeName(trashHome).constData(), 1);
    if (c.fault == WriteFault::permissionRefused) {
        for (const QString& own : {trashHome, QFileInfo(journalFolder).path()}) {
            test::giveToUnprivilegedUser(own);
            test::openPathToOthers(own);
        }
    }
    ASSERT_TRUE(home.arm());

    Native::Identity identity;
    identity.pattern = u"Obsidian"_s;
    identity.appName = u"Obsidian"_s;
    identity.appPath = image;
    identity.bundleIDs = {image, u"md.obsidian.Obsidian"_s};
    identity.userHome = disk.home();
    Native::RemovalEnvironment env;
    env.stopProcesses = [](const Native::State&) {};
    env.journalFolder = journalFolder;
    const QStringList selected = {image, disk.resolve(u"~/.config/md.obsidian.Obsidian"_s)};

    const test::UnprivilegedRun run = home.run([&](QByteArray& report, const auto& faultGone) {
        const Native::RemovalRun first = Native::remove(identity, selected, false, {}, env, disk.freedesktop());
        const bool whole = test::sha256Of(image) == imageDigest && test::sha256Of(config) == configDigest;
        report = describe(first) + "\n--\n" + (whole ? "whole" : "changed") + "\n--\n";
        faultGone();
        report += describe(Native::remove(identity, selected, false, {}, env, disk.freedesktop()));
        return 0;
    });
    if (!run.ran) GTEST_SKIP() << run.skipReason.toStdString();
    const QStringList halves = QString::fromUtf8(run.report).split(u"\n--\n"_s);
    ASSERT_EQ(halves.size(), 3) << run.report.toStdString();
    const QStringList first = halves.at(0).split(u'\n');
    const QStringList second = halves.at(2).split(u'\n');
    const QString reason = fileErrorText(test::writeFaultCode(c.fault));

    switch (c.fault) {
        case WriteFault::diskFull:
            // No journal, no removal.
            EXPECT_EQ(first.at(0), u"1"_s) << halves.at(0).toStdString();
            EXPECT_TRUE(halves.at(0).contains(u"Journal de désinstallation indisponible: "_s)) << halves.at(0).toStdString();
            EXPECT_EQ(halves.at(1), u"whole"_s);
            break;
        case WriteFault::readOnly:
        case WriteFault::permissionRefused:
            // The Trash refused, the permanent delete too: both kept, and the journal says so.
            EXPECT_EQ(first.at(0), u"0"_s) << halves.at(0).toStdString();
            EXPECT_EQ(first.at(1), u"Obsidian.AppImage=kept,md.obsidian.Obsidian=kept"_s);
            EXPECT_EQ(first.at(2), u"0"_s);
            EXPECT_TRUE(halves.at(0).contains(u"Echec déplacement corbeille de "_s + image + u": "_s)) << halves.at(0).toStdString();
            EXPECT_TRUE(halves.at(0).contains(reason)) << halves.at(0).toStdString();
            EXPECT_TRUE(halves.at(0).contains(u"Echec suppression definitive de "_s + image)) << halves.at(0).toStdString();
            EXPECT_EQ(halves.at(1), u"whole"_s);
            break;
        case WriteFault::ioError:
            // The Trash refused: the removal rules delete the item for good, and the journal
            // records it as deleted (no rollback offers it).
            EXPECT_EQ(first.at(0), u"0"_s);
            EXPECT_EQ(first.at(1), u"Obsidian.AppImage=deleted,md.obsidian.Obsidian=deleted"_s);
            EXPECT_EQ(first.at(2), u"0"_s);
            EXPECT_TRUE(halves.at(0).contains(u"Echec déplacement corbeille de "_s + image +
                                              u": the Trash refused the item ("_s + reason +
                                              u"). Fallback suppression definitive."_s))
                << halves.at(0).toStdString();
            EXPECT_EQ(halves.at(1), u"changed"_s);
            break;
    }
    EXPECT_FALSE(QFileInfo::exists(image));
    EXPECT_FALSE(QFileInfo::exists(config));
    if (c.fault == WriteFault::ioError) return;  // nothing was left for the second run
    EXPECT_EQ(second.at(0), u"0"_s) << halves.at(2).toStdString();
    EXPECT_EQ(second.at(1), u"Obsidian.AppImage=trashed,md.obsidian.Obsidian=trashed"_s) << halves.at(2).toStdString();
    EXPECT_EQ(second.at(2), u"2"_s);
    // In the Trash, whole, with the records the file manager restores from.
    // (the home Trash, or the volume's own when the home Trash lies on another disk)
    const QString trashed = FreedesktopTrash::findTrashedItem(
        image, UninstallJournal::homeTrashFolders() + QStringList{disk.home() + u"/.Trash-"_s + QString::number(::getuid())});
    ASSERT_FALSE(trashed.isEmpty());
    EXPECT_EQ(test::sha256Of(trashed), imageDigest);
    // Nothing of the failed run was left in the journal folder but its own journal.
    QStringList journals = QDir(journalFolder).entryList(QDir::Files | QDir::Hidden);
    journals.removeIf([](const QString& name) { return name.endsWith(u".manifest.tsv"_s); });
    EXPECT_EQ(journals.size(), c.fault == WriteFault::diskFull ? 1 : 2) << journals.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, UninstallRemovalFaults,
                         ::testing::Values(RemovalFaultCase{"diskFull", WriteFault::diskFull, ""},
                                           RemovalFaultCase{"readOnly", WriteFault::readOnly, ""},
                                           RemovalFaultCase{"permissionRefused", WriteFault::permissionRefused, ""},
                                           RemovalFaultCase{"ioError", WriteFault::ioError, "rename"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Targets on a volume of their own (the home Trash on another disk) go to that volume's Trash:
// the rollback brings them back from there, and a run cut before its outcomes were written is
// settled from there at the next start.
TEST_F(UninstallRemovalFaults, TargetsInAVolumesOwnTrashAreRestoredAndSettled) {
    test::DeepUninstallTestTree disk;
    test::MemoryVolume volume(disk.home(), 512 * 1024);
    if (!volume.mounted()) GTEST_SKIP() << volume.skipReason().toStdString();
    const QString image = disk.file(u"~/Applications/Krita.AppImage"_s, QByteArray(30 * 1024, 'K'));
    const QByteArray digest = test::sha256Of(image);
    const QString trashHome = disk.tree().path(u"trash-home"_s);
    QDir().mkpath(trashHome);
    ::setenv("HOME", QFile::encodeName(trashHome).constData(), 1);
    Native::Identity identity;
    identity.pattern = u"Krita"_s;
    identity.appName = u"Krita"_s;
    identity.appPath = image;
    identity.bundleIDs = {image, u"org.kde.krita"_s};
    identity.userHome = disk.home();
    Native::RemovalEnvironment env;
    env.stopProcesses = [](const Native::State&) {};
    env.journalFolder = disk.tree().path(u"support/Uninstall"_s);

    const Native::RemovalRun removal = Native::remove(identity, {image}, false, {}, env, disk.freedesktop());
    ASSERT_EQ(removal.manifest.size(), 1) << removal.mode.result.error.toStdString();
    const QString volumeTrash = disk.home() + u"/.Trash-"_s + QString::number(::getuid());
    EXPECT_EQ(removal.manifest.at(0).trashedPath, volumeTrash + u"/files/Krita.AppImage"_s);

    Native::RestoreEnvironment restoreEnv;
    restoreEnv.trashFolders = UninstallJournal::homeTrashFolders();
    const Native::ModeResult restored = Native::restore(removal.manifestPath, {}, disk.home(), false, false, {}, restoreEnv,
                                                disk.freedesktop());
    EXPECT_EQ(restored.paths, QStringList{image}) << restored.result.output.toStdString();
    EXPECT_EQ(test::sha256Of(image), digest);

    // A run whose outcome never reached its journal: the next start finds the item in the
    // volume's Trash.
    QString reason;
    const auto journal = UninstallJournal::create(env.journalFolder, u"Krita"_s, &reason);
    ASSERT_TRUE(journal) << reason.toStdString();
    ASSERT_TRUE(journal->recordIntent(image, true, &reason)) << reason.toStdString();
    FreedesktopTrash trash;
    ASSERT_TRUE(trash.moveToTrash(image).ok);
    const QString journalPath = journal->path();
    EXPECT_EQ(UninstallJournal::settleUnfinished(env.journalFolder, UninstallJournal::homeTrashFolders()),
              QStringList{journalPath});
    const auto settled = UninstallJournal::open(journalPath);
    ASSERT_TRUE(settled);
    ASSERT_EQ(settled->targets().size(), 1);
    EXPECT_EQ(settled->targets().at(0).outcome, UninstallTargetOutcome::trashed);
    EXPECT_EQ(settled->targets().at(0).trashedPath, volumeTrash + u"/files/Krita.AppImage"_s);
}

}  // namespace
}  // namespace velmoras
