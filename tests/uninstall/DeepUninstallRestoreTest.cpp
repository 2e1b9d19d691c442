// The restore mode: items of a manifest put back from the Trash, never over anything, only below
// the removal's roots.
#include "DeepUninstallTestTree.h"

#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "Velmoras/uninstall/engine/DeepUninstallRemoval.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

namespace Native = DeepUninstallNative;
using test::DeepUninstallTestTree;
using Native::ModeResult;

// GoogleTest builds a new fixture for each test, so nothing restored in one test is seen by the
// next. A test places backups with trashed(), lists them with writeManifest() and then calls
// run().
class Restore : public ::testing::Test {
protected:
    Restore() {
        trash = disk.folder(u"~/.local/share/Trash"_s);
        disk.folder(u"~/.local/share/Trash/info"_s);
        // A backup must lie in one of these folders to be put back; RestoreSkips shows that one in
        // ~/Documents is left alone.
        env.trashFolders = {trash};
        // Only the path is set. The file appears with writeManifest(), and the test of a missing
        // manifest relies on its absence until then.
        manifest = disk.tree().path(u"support/Uninstall/run.manifest.tsv"_s);
    }

    // An item in the Trash with its record; returns its path there.
    QString trashed(const QString& name, const QByteArray& content = "x") {
        disk.file(trash + u"/info/"_s + name + u".trashinfo"_s, "[Trash Info]\nPath=/x\n");
        return disk.file(trash + u"/files/"_s + name, content);
    }
    // One item per line: the target, a tab, then the backup's path in the Trash.
    void writeManifest(const QStringList& lines) { disk.file(manifest, lines.join(u'\n').toUtf8() + "\n"); }
    // An empty selection stands for every line of the manifest. Mind the flags: run() takes dryRun
    // before extended, while Native::restore() takes extended first.
    ModeResult run(const QStringList& selected = {}, bool dryRun = false, bool extended = false) {
        return Native::restore(manifest, selected, disk.home(), extended, dryRun, {}, env, disk.freedesktop());
    }
    // A file that cannot be opened gives a null string, which QString compares equal to an empty
    // one, so callers compare with non-empty text.
    static QString content(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    DeepUninstallTestTree disk;
    QString trash;
    QString manifest;
    Native::RestoreEnvironment env;
};

TEST_F(Restore, PutsItemsBackAndRemovesTheirTrashRecords) {
    const QString backup = trashed(u"gimprc"_s, "settings");
    // The target is written with "~/" here, yet the output and the restored file are expected at
    // the path resolved in the test's home folder.
    writeManifest({u"~/.config/GIMP/gimprc\t"_s + backup});
    const ModeResult result = run();
    const QString target = disk.resolve(u"~/.config/GIMP/gimprc"_s);
    EXPECT_EQ(result.result.exitCode, 0);
    // The whole text is compared, so line order matters: progress first, then the restored paths
    // between the two markers, then the closing lines, with no line break at the end.
    EXPECT_EQ(result.result.output, QStringList({u"restore target: "_s + target, u"###VELMOR_RESTORED_BEGIN###"_s, target,
                                                 u"###VELMOR_RESTORED_END###"_s, u"===== DONE ====="_s, u"Restore completed"_s})
                                        .join(u'\n'));
    EXPECT_EQ(content(target), u"settings"_s);
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_FALSE(QFileInfo::exists(trash + u"/info/gimprc.trashinfo"_s));
}

TEST_F(Restore, AnOccupantGoesToTheConflictsFolderAndNothingIsOverwritten) {
    const QString backup = trashed(u"a"_s, "old");
    const QString target = disk.file(u"~/.config/tool/a"_s, "new");
    writeManifest({target + u'\t' + backup});
    ModeResult result = run();
    EXPECT_EQ(result.paths, QStringList({target}));
    EXPECT_EQ(content(target), u"old"_s);
    // The occupant keeps its full path below a conflicts folder beside the manifest. The target is
    // absolute, so its leading slash joins the two: /h/.config/tool/a ends up at
    // conflicts/h/.config/tool/a.
    const QString conflict = QFileInfo(manifest).path() + u"/conflicts"_s + target;
    EXPECT_EQ(content(conflict), u"new"_s);

    // Again, with the conflicts place taken: the occupant cannot move, the backup stays.
    const QString second = trashed(u"a2"_s, "older");
    writeManifest({target + u'\t' + second});
    result = run();
    EXPECT_EQ(result.result.error, u"Echec restore target: "_s + target);
    EXPECT_TRUE(result.paths.isEmpty());
    // The item restored by the first run is now the occupant. It must still be in place after the
    // failure, and the file saved earlier in the conflicts folder must not be replaced by it.
    EXPECT_EQ(content(target), u"old"_s);
    EXPECT_EQ(content(conflict), u"new"_s);
    EXPECT_TRUE(QFileInfo::exists(second));
}

struct SkipCase {
    const char* name;
    QString target;  // "~/" or "@/" relative
    // When false, the backup is made in ~/Documents, so that its place is the only reason left for
    // the skip.
    bool backupInTrash;
};

// Restore derives from plain testing::Test, so the parameter has to come from WithParamInterface
// instead of TestWithParam.
class RestoreSkips : public Restore, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(RestoreSkips, LinesThatMayNotBeRestoredAreSkippedSilently) {
    const SkipCase& c = GetParam();
    const QString backup = c.backupInTrash ? trashed(u"item"_s) : disk.file(u"~/Documents/item"_s);
    // Each case also carries a line without a tab, which must be passed over without turning the
    // run into an error.
    writeManifest({disk.resolve(c.target) + u'\t' + backup, u"no tab here"_s});
    const ModeResult result = run();
    // A skipped line is no failure: the exit code stays 0, unlike an occupant that cannot be
    // moved, which sets an error.
    EXPECT_EQ(result.result.exitCode, 0);
    EXPECT_TRUE(result.paths.isEmpty());
    EXPECT_FALSE(result.result.output.contains(u"restore target: "_s));
    EXPECT_TRUE(QFileInfo::exists(backup));
}

// The roots themselves are refused as targets, not only paths outside them: ~/.config is a root,
// while ~/.config/tool/x lies below one and fails only because of its backup.
INSTANTIATE_TEST_SUITE_P(Cases, RestoreSkips,
                         ::testing::Values(SkipCase{"OutsideTheRoots", u"@/usr/local/bin/foo"_s, true},
                                           SkipCase{"ARootItself", u"~/.config"_s, true},
                                           SkipCase{"ABackupOutsideTheTrash", u"~/.config/tool/x"_s, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Restore, AMissingBackupAndALinkedParentAreRefused) {
    const QString elsewhere = disk.folder(u"@/elsewhere"_s);
    disk.folder(u"~/.config"_s);
    disk.link(u"~/.config/linked"_s, elsewhere);
    const QString backup = trashed(u"item"_s);
    // By its text the first target lies below ~/.config, but the link would lead the write to
    // @/elsewhere. The second target is acceptable, and only its backup is absent.
    writeManifest({disk.resolve(u"~/.config/linked/item"_s) + u'\t' + backup,
                   disk.resolve(u"~/.config/tool/y"_s) + u'\t' + trash + u"/files/absent"_s});
    const ModeResult result = run();
    EXPECT_TRUE(result.paths.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(elsewhere + u"/item"_s));
    EXPECT_TRUE(QFileInfo::exists(backup));
}

TEST_F(Restore, TheSelectionTheDryRunAndCancellation) {
    const QString a = trashed(u"a"_s);
    const QString b = trashed(u"b"_s);
    const QString targetA = disk.resolve(u"~/.config/t/a"_s);
    const QString targetB = disk.resolve(u"~/.config/t/b"_s);
    writeManifest({targetA + u'\t' + a, targetB + u'\t' + b});

    // A dry run reports the paths it would restore and moves nothing, so both backups are still
    // there for the next steps.
    ModeResult result = run({}, true);
    EXPECT_EQ(result.paths, QStringList({targetA, targetB}));
    EXPECT_FALSE(QFileInfo::exists(targetA));

    // The selection uses the "~/" form while the manifest holds the resolved path; both must name
    // the same item.
    result = run({u"~/.config/t/b"_s}, false);
    EXPECT_EQ(result.paths, QStringList({targetB}));
    EXPECT_TRUE(QFileInfo::exists(a));

    int lines = 0;
    // Cancellation starts with the first reported line. With lines at 0 the run begins, the first
    // line raises it to 1, and item a is still finished and listed before the run stops with 130.
    // Item b was restored above, so the exit code and the absent marker block are what show the
    // interruption.
    env.isCancelled = [&] { return lines >= 1; };
    result = Native::restore(manifest, {}, disk.home(), false, false, [&](const QString&, bool) { ++lines; }, env,
                             disk.freedesktop());
    EXPECT_EQ(result.result.exitCode, 130);
    EXPECT_EQ(result.result.error, u"Rollback interrompu."_s);
    EXPECT_EQ(result.paths, QStringList({targetA}));
    EXPECT_FALSE(result.result.output.contains(u"###VELMOR_RESTORED_BEGIN###"_s));
}

TEST_F(Restore, AMissingOrUnreadableManifestIsExitCode1) {
    ModeResult result = run();
    EXPECT_EQ(result.result.exitCode, 1);
    EXPECT_EQ(result.result.error, u"--manifest-tsv invalide"_s);
    disk.folder(manifest);  // a folder cannot be read as a manifest
    result = run();
    EXPECT_EQ(result.result.exitCode, 1);
}

TEST(RestoreRoots, TheExtendedProfileWidensThemLikeTheRemovalsRoots) {
    DeepUninstallTestTree disk;
    const auto table = disk.freedesktop();
    const QStringList fast = Native::restoreRoots(disk.home(), Native::ScanProfile::fast, *table);
    const QStringList extended = Native::restoreRoots(disk.home(), Native::ScanProfile::extended, *table);
    EXPECT_FALSE(fast.isEmpty());
    // The extended profile may only add roots: whatever the fast profile can restore must stay
    // restorable.
    for (const QString& root : fast) EXPECT_TRUE(extended.contains(root));
    EXPECT_TRUE(Native::isAllowedRestoreTarget(fast.first() + u"/x"_s, fast));
    EXPECT_FALSE(Native::isAllowedRestoreTarget(fast.first(), fast));
    // The root's name is only a text prefix here. For a root /h/.config the path is /h/.configx/y,
    // a neighbour and not a child, so the comparison must respect the slash.
    EXPECT_FALSE(Native::isAllowedRestoreTarget(fast.first() + u"x/y"_s, fast));
}

}  // namespace
}  // namespace velmoras
