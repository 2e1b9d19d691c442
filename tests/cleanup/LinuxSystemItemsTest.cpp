#include "Velmoras/cleanup/engine/CategoryRoots.h"
#include "Velmoras/cleanup/engine/CleaningRun.h"
#include "Velmoras/cleanup/engine/CleanupScanner.h"
#include "Velmoras/cleanup/engine/LinuxSystemItems.h"
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/model/Localized.h"

#include "tests/cleanup/CleanupTestSupport.h"
#include "tests/core/files/FilesTestSupport.h"
#include "tests/support/FakeRunningApplications.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::ScanFixture;

namespace {

// A fixture system: apt's cache, the crash dumps and /var/log as a Debian machine holds them.
struct SystemFixture {
    ScanFixture fx;
    QString sys(const QString& rel) { return fx.sys(rel); }
    // The arguments after the path are the size in bytes and the age in days. No two files share a
    // size, so an expected list of sizes also pins the order of the items.
    SystemFixture() {
        fx.file(sys(u"var/cache/apt/archives/big_1.0_amd64.deb"_s), 90000, 3);
        fx.file(sys(u"var/cache/apt/archives/small_2.1_all.deb"_s), 1200, 400);
        // The lock file and notes.txt sit beside the packages but are absent from the expected
        // list, so being in the archive folder is not enough to be offered.
        fx.file(sys(u"var/cache/apt/archives/lock"_s), 0);
        fx.file(sys(u"var/cache/apt/archives/notes.txt"_s), 50);
        fx.file(sys(u"var/cache/apt/archives/partial/half_3_amd64.deb"_s), 700, 1);
        fx.file(sys(u"var/lib/systemd/coredump/core.app.1000.zst"_s), 5000, 2);
        fx.file(sys(u"var/crash/_usr_bin_app.1000.crash"_s), 3000, 40);
        // The logs straddle the thirty-day limit: 31 days is enough for syslog.1, 29 is not for
        // dpkg.log.old. The live syslog is 40 days old, so its age cannot be what keeps it out;
        // its name, without a rotation suffix, has to.
        fx.file(sys(u"var/log/syslog.2.gz"_s), 8000, 45);
        fx.file(sys(u"var/log/syslog.1"_s), 6000, 31);
        fx.file(sys(u"var/log/syslog"_s), 9000, 40);                 // the live log
        fx.file(sys(u"var/log/dpkg.log.old"_s), 400, 29);            // too young
        fx.file(sys(u"var/log/apt/history.log.1.gz"_s), 900, 90);    // nested
        fx.file(sys(u"var/log/journal/abc/system@x.journal~"_s), 20000, 90);  // the journal's
        // Compressed and 90 days old, so neither age nor extension excludes it from the log scan;
        // its place under var/log/journal does.
        fx.file(sys(u"var/log/journal/abc/old.gz"_s), 100, 90);
    }
};

// Cuts off the prefix and the slash after it by length, so expected lists can use relative paths.
// Nothing is compared while cutting: each item path has to begin with the prefix, or the wrong
// characters are dropped.
QList<QPair<QString, qint64>> pathsAndSizes(const QList<ScanItem>& items, const QString& prefix) {
    QList<QPair<QString, qint64>> out;
    for (const ScanItem& i : items) out.append({i.path.mid(prefix.size() + 1), i.sizeBytes});
    return out;
}

}  // namespace

TEST(LinuxSystemItemsTest, SystemCachesListPackagesUnfinishedDownloadsAndCrashDumps) {
    SystemFixture s;
    // No minimum age applies here, since the listed files are between 1 and 400 days old. The
    // result is expected largest first, from 90000 down to 700, whichever folder an item came
    // from.
    const QList<ScanItem> items = linuxsystem::scanSystemCacheItems(s.fx.context);
    EXPECT_EQ(pathsAndSizes(items, s.fx.context.systemPrefix),
              (QList<QPair<QString, qint64>>{{u"var/cache/apt/archives/big_1.0_amd64.deb"_s, 90000},
                                             {u"var/lib/systemd/coredump/core.app.1000.zst"_s, 5000},
                                             {u"var/crash/_usr_bin_app.1000.crash"_s, 3000},
                                             {u"var/cache/apt/archives/small_2.1_all.deb"_s, 1200},
                                             {u"var/cache/apt/archives/partial/half_3_amd64.deb"_s, 700}}));
    for (const ScanItem& i : items) {
        EXPECT_EQ(i.category, ScanCategory::systemCaches);
        // These items arrive already selected, unlike the journal item, which is offered
        // unselected.
        EXPECT_TRUE(i.isSelected);
    }
}

TEST(LinuxSystemItemsTest, SystemLogsListRotatedLogsOlderThanThirtyDays) {
    SystemFixture s;
    const QList<ScanItem> items = linuxsystem::scanSystemLogItems(s.fx.context);
    // Three of the fixture's seven files under var/log remain. The apt history log shows that
    // subfolders are searched too, and the order is again by falling size.
    EXPECT_EQ(pathsAndSizes(items, s.fx.context.systemPrefix),
              (QList<QPair<QString, qint64>>{{u"var/log/syslog.2.gz"_s, 8000},
                                             {u"var/log/syslog.1"_s, 6000},
                                             {u"var/log/apt/history.log.1.gz"_s, 900}}));
}

TEST(LinuxSystemItemsTest, RotatedLogNames) {
    // The accepted names end in a number, in a number followed by .gz, or in .old. With dmesg.0,
    // zero counts as a rotation number as well.
    for (const QString& name : {u"syslog.1"_s, u"kern.log.2.gz"_s, u"Xorg.0.log.old"_s, u"dmesg.0"_s})
        EXPECT_TRUE(linuxsystem::isRotatedLogName(name)) << name.toStdString();
    // x.gzip makes sure that .gz is matched as a whole extension and not as the start of a longer
    // one.
    for (const QString& name : {u"syslog"_s, u"auth.log"_s, u"wtmp"_s, u"system.journal"_s, u"x.gzip"_s})
        EXPECT_FALSE(linuxsystem::isRotatedLogName(name)) << name.toStdString();
}

namespace {

struct UsageCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only characters GoogleTest accepts there, such as letters and digits.
    const char* name;
    const char* output;
    // Empty when the output states no usage. Zero is a real answer and must stay distinct from
    // that, as the 0B case and the "No journal files" case show.
    std::optional<qint64> bytes;
};

class JournalUsageTest : public ::testing::TestWithParam<UsageCase> {};

}  // namespace

TEST_P(JournalUsageTest, Parsed) {
    EXPECT_EQ(linuxsystem::parseJournalDiskUsage(QString::fromUtf8(GetParam().output)), GetParam().bytes);
}

// Units are powers of 1024: 1.5G is 1.5 × 1073741824 = 1610612736, and 56.0M is 56 × 1048576 =
// 58720256. Some inputs end in a newline and some do not, so parsing cannot depend on one.
INSTANTIATE_TEST_SUITE_P(
    Outputs, JournalUsageTest,
    ::testing::Values(
        UsageCase{"Gibibytes", "Archived and active journals take up 1.5G in the file system.\n", qint64(1610612736)},
        UsageCase{"Mebibytes", "Archived and active journals take up 56.0M in the file system.", qint64(58720256)},
        UsageCase{"Bytes", "Archived and active journals take up 512B in the file system.", qint64(512)},
        UsageCase{"Empty", "Archived and active journals take up 0B in the file system.", qint64(0)},
        UsageCase{"NoJournal", "No journal files were found.\n", std::nullopt}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(LinuxSystemItemsTest, TheJournalIsOneItemSizedByItsTool) {
    ScanFixture fx;
    fx.tools.answer(u"journalctl"_s, {u"--disk-usage"_s},
                    {0, u"Archived and active journals take up 24.0M in the file system.\n"_s, {}});
    const QList<ScanItem> items = linuxsystem::scanJournalItems(fx.context);
    ASSERT_EQ(items.size(), 1);
    // The path names a maintenance action instead of a file on disk; the cleaning tests below
    // select the journal by this same string.
    EXPECT_EQ(items.first().path, u"maintenance://systemLogsExtended"_s);
    // 24.0M from the tool's answer becomes 25165824 bytes.
    EXPECT_EQ(items.first().sizeBytes, 24 * 1048576);
    EXPECT_FALSE(items.first().isSelected);
    // An empty journal, or no journalctl, is nothing to offer.
    fx.tools.answer(u"journalctl"_s, {u"--disk-usage"_s}, {0, u"Archived and active journals take up 0B in the file system."_s, {}});
    EXPECT_TRUE(linuxsystem::scanJournalItems(fx.context).isEmpty());
    fx.tools.answers.clear();
    EXPECT_TRUE(linuxsystem::scanJournalItems(fx.context).isEmpty());
}

// This machine's own journal, where journalctl exists: its answer reads.
TEST(LinuxSystemItemsTest, ThisMachinesJournalUsageReads) {
    const QString journalctl = QStandardPaths::findExecutable(u"journalctl"_s);
    if (journalctl.isEmpty()) GTEST_SKIP() << "no journalctl here";
    QProcess p;
    p.start(journalctl, {u"--disk-usage"_s});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // A failing exit or another text, such as the message for no journal files, says nothing about
    // the parser, so the test is skipped. Once the usage words are there, the line has to parse.
    if (p.exitCode() != 0 || !out.contains(u"take up"_s)) GTEST_SKIP() << "journalctl gave no usage line";
    const std::optional<qint64> bytes = linuxsystem::parseJournalDiskUsage(out);
    ASSERT_TRUE(bytes);
    EXPECT_GE(*bytes, 0);
}

TEST(LinuxSystemItemsTest, TheFourCategoriesAreScannedHere) {
    ScanFixture fx;
    for (ScanCategory c : {ScanCategory::systemCaches, ScanCategory::systemLogs, ScanCategory::tempFiles,
                           ScanCategory::systemLogsExtended})
        EXPECT_TRUE(isScannedOnPlatform(fx.context, c)) << rawValue(c).toStdString();
    // The user's own temporary entries untouched for 10 days, in both folders.
    fx.file(fx.sys(u"tmp/old-build/obj.o"_s), 400, 20);
    // Must follow the creation of obj.o: adding a file to a folder renews the folder's
    // modification time, which would make old-build look fresh.
    fx.age(fx.sys(u"tmp/old-build"_s), 20);
    fx.file(fx.sys(u"var/tmp/fresh.tmp"_s), 100, 2);
    fx.file(fx.sys(u"var/tmp/stale.tmp"_s), 300, 11);
    QStringList found;
    // The old folder is expected as one entry, without a separate one for obj.o inside it. At 11
    // days stale.tmp is past the limit, while fresh.tmp at 2 days is not.
    for (const ScanItem& i : runCleanupScan(fx.context, ScanCategory::tempFiles, {})) found.append(i.path);
    EXPECT_EQ(found, (QStringList{fx.sys(u"tmp/old-build"_s), fx.sys(u"var/tmp/stale.tmp"_s)}));
}

// ---- Cleaning through the administrator session ------------------------------------------

namespace {

// The administrator session stand-in: runs the script with the real shell as the current user
// (the fixture's files are the user's own), records each script.
struct AdminRunner {
    QStringList scripts;
    bool refuse = false;
    CommandResult operator()(const QString& command, bool administrator) {
        EXPECT_TRUE(administrator);
        // Recorded before the refusal check, so a refused script still appears in the list.
        scripts.append(command);
        if (refuse) return {1, {}, u"sudo: a password is required"_s};
        QProcess p;
        // By default zsh aborts a command when a file pattern matches nothing. With nonomatch the
        // pattern is passed on unchanged, so a script with an unmatched pattern still runs.
        p.start(u"/bin/zsh"_s, {u"-c"_s, u"setopt nonomatch; "_s + command});
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
};

struct RunFixture {
    SystemFixture s;
    AdminRunner admin;
    QStringList lines;
    QList<bool> errors;
    // What the usage tool reports on its first call and on later ones. An empty value makes that
    // call fail with exit code 1 and no output.
    std::optional<qint64> journalBefore, journalAfter;
    int journalReads = 0;

    // The callbacks capture this fixture by pointer, so it has to outlive the environment and any
    // run that uses it.
    CleaningRunEnvironment environment() {
        CleaningRunEnvironment env;
        env.home = s.fx.context.home;
        env.log = [this](const QString& line, bool error) {
            lines.append(line);
            errors.append(error);
        };
        env.publish = [](double, const QString&, double) {};
        env.runCommand = [this](const QString& c, bool a) { return admin(c, a); };
        // Takes the folders from the scanner's own mode for the fixture context, which keeps the
        // run's allowed roots in line with what the scan covers. A category without a mode gets no
        // roots.
        env.categoryRoots = [this](ScanCategory c) {
            const auto mode = cleanupScanMode(s.fx.context, c);
            return mode ? mode->paths : QStringList();
        };
        env.linuxSystemSides = true;
        env.applications = std::make_shared<FakeRunningApplications>();
        env.runTool = [this](const QString&, const QStringList&) -> CommandResult {
            // The counter tells the reading before the purge from the one after it, so the result
            // depends on the run asking in that order. A fixture serves one journal run, because
            // the counter is not reset.
            const std::optional<qint64> v = journalReads++ == 0 ? journalBefore : journalAfter;
            if (!v) return {1, {}, {}};
            return {0, u"Archived and active journals take up "_s + QString::number(*v) + u"B in the file system."_s, {}};
        };
        return env;
    }
    // Records the size and identity the file has at this moment, which plays the part of the scan.
    CleaningSelectionEntry entry(const QString& rel, ScanCategory category) {
        const QString path = s.sys(rel);
        return {path, QFileInfo(path).size(), category, FileIdentity::forRemoval(path)};
    }
};

}  // namespace

TEST(LinuxSystemCleaningTest, ListedFilesGoThroughTheSessionAndOnlyWhileUnchanged) {
    RunFixture f;
    test::CanaryTree canary;
    QList<CleaningSelectionEntry> selection{
        f.entry(u"var/cache/apt/archives/big_1.0_amd64.deb"_s, ScanCategory::systemCaches),
        f.entry(u"var/cache/apt/archives/partial/half_3_amd64.deb"_s, ScanCategory::systemCaches),
        f.entry(u"var/crash/_usr_bin_app.1000.crash"_s, ScanCategory::systemCaches),
        f.entry(u"var/log/syslog.2.gz"_s, ScanCategory::systemLogs),
        f.entry(u"var/log/syslog.1"_s, ScanCategory::systemLogs)};
    // After the scan: the crash dump grew, and syslog.1 was replaced by a link to the canary.
    {
        // The inner block ends the QFile's life, which writes out and closes the file before the
        // run starts. The dump has then grown from 3000 to 3004 bytes.
        QFile grown(f.s.sys(u"var/crash/_usr_bin_app.1000.crash"_s));
        ASSERT_TRUE(grown.open(QIODevice::Append));
        grown.write("more");
    }
    ASSERT_TRUE(QFile::remove(f.s.sys(u"var/log/syslog.1"_s)));
    ASSERT_TRUE(QFile::link(canary.path(u"canary.txt"_s), f.s.sys(u"var/log/syslog.1"_s)));
    // A listed path that lies outside the category's folders through a linked parent.
    ASSERT_TRUE(QFile::link(canary.root(), f.s.sys(u"var/log/linked"_s)));
    // The identity comes from the canary's real location, the same file that the linked path
    // reaches. The path itself begins with var/log, so a comparison of text alone would accept it.
    selection.append({f.s.sys(u"var/log/linked/canary.txt"_s), 10, ScanCategory::systemLogs,
                      FileIdentity::forRemoval(canary.path(u"canary.txt"_s))});

    CleaningRun run(selection, false, f.environment());
    const CleaningRun::Outcome outcome = run.run();
    // The two packages and syslog.2.gz: 98700 bytes in all. The three entries counted as not
    // cleaned are the grown dump, the replaced syslog.1 and the path through the linked folder.
    EXPECT_EQ(outcome.freedBytes, 90000 + 700 + 8000);
    EXPECT_EQ(outcome.notCleaned, 3);
    EXPECT_FALSE(QFileInfo::exists(f.s.sys(u"var/cache/apt/archives/big_1.0_amd64.deb"_s)));
    EXPECT_FALSE(QFileInfo::exists(f.s.sys(u"var/cache/apt/archives/partial/half_3_amd64.deb"_s)));
    EXPECT_FALSE(QFileInfo::exists(f.s.sys(u"var/log/syslog.2.gz"_s)));
    // Canaries outside the listed items, and the changed ones, stay.
    EXPECT_TRUE(QFileInfo::exists(f.s.sys(u"var/crash/_usr_bin_app.1000.crash"_s)));
    EXPECT_TRUE(QFileInfo(f.s.sys(u"var/log/syslog.1"_s)).isSymLink());
    EXPECT_TRUE(canary.intact());
    for (const QString& kept : {u"var/cache/apt/archives/small_2.1_all.deb"_s, u"var/cache/apt/archives/lock"_s,
                                u"var/lib/systemd/coredump/core.app.1000.zst"_s, u"var/log/syslog"_s,
                                u"var/log/apt/history.log.1.gz"_s})
        EXPECT_TRUE(QFileInfo::exists(f.s.sys(kept))) << kept.toStdString();
    // One administrator step per category, never a broad removal.
    ASSERT_EQ(f.admin.scripts.size(), 2);
    for (const QString& script : f.admin.scripts) {
        EXPECT_FALSE(script.contains(u"rm -rf"_s));
        // The presence of stat in the script means file state is read within the administrator
        // step too, and not only by the application beforehand.
        EXPECT_TRUE(script.contains(u"stat -c"_s));
    }
    // Expected texts are built with the same language choice as the log, so the test holds in
    // French and in English.
    const QString changed = pickLocalized(u"l'élément a changé depuis l'analyse"_s, u"the item changed since the scan"_s);
    EXPECT_TRUE(f.lines.contains(pickLocalized(u"Échec suppression "_s, u"Deletion failed "_s) +
                                 f.s.sys(u"var/log/syslog.1"_s) + u": "_s + changed))
        << f.lines.join(u'\n').toStdString();
    EXPECT_TRUE(f.lines.contains(pickLocalized(u"Échec suppression "_s, u"Deletion failed "_s) +
                                 f.s.sys(u"var/crash/_usr_bin_app.1000.crash"_s) + u": "_s + changed));
}

TEST(LinuxSystemCleaningTest, WithoutTheSessionNothingIsRemovedOrCounted) {
    RunFixture f;
    f.admin.refuse = true;
    CleaningRun run({f.entry(u"var/cache/apt/archives/big_1.0_amd64.deb"_s, ScanCategory::systemCaches)}, false,
                    f.environment());
    const CleaningRun::Outcome outcome = run.run();
    EXPECT_EQ(outcome.freedBytes, 0);
    EXPECT_EQ(outcome.notCleaned, 1);
    EXPECT_TRUE(QFileInfo::exists(f.s.sys(u"var/cache/apt/archives/big_1.0_amd64.deb"_s)));
    // The session's error output ends up as the reason in the failure line, after the path.
    EXPECT_TRUE(f.lines.contains(pickLocalized(u"Échec suppression "_s, u"Deletion failed "_s) +
                                 f.s.sys(u"var/cache/apt/archives/big_1.0_amd64.deb"_s) +
                                 u": sudo: a password is required"_s));
}

TEST(LinuxSystemCleaningTest, DryRunRunsNothing) {
    RunFixture f;
    // The journal entry carries no identity, as there is no file behind it.
    CleaningRun run({f.entry(u"var/log/syslog.2.gz"_s, ScanCategory::systemLogs),
                     {u"maintenance://systemLogsExtended"_s, 4096, ScanCategory::systemLogsExtended, std::nullopt}},
                    true, f.environment());
    const CleaningRun::Outcome outcome = run.run();
    EXPECT_TRUE(f.admin.scripts.isEmpty());
    // A dry run reports the sizes stored in the selection, 12296 bytes here, although nothing is
    // removed.
    EXPECT_EQ(outcome.freedBytes, 8000 + 4096);
    EXPECT_TRUE(QFileInfo::exists(f.s.sys(u"var/log/syslog.2.gz"_s)));
    EXPECT_TRUE(f.lines.contains(u"[DRY-RUN] "_s + pickLocalized(u"suppression"_s, u"deletion"_s) + u": "_s +
                                 f.s.sys(u"var/log/syslog.2.gz"_s)));
}

namespace {

struct VacuumCase {
    const char* name;
    std::optional<qint64> before, after;
    bool refused;
    // The drop between the two usage readings, not the size stored in the selection.
    qint64 freed;
    int notCleaned;
};

class JournalVacuumTest : public ::testing::TestWithParam<VacuumCase> {};

}  // namespace

TEST_P(JournalVacuumTest, FreedIsWhatTheJournalLost) {
    RunFixture f;
    f.journalBefore = GetParam().before;
    f.journalAfter = GetParam().after;
    f.admin.refuse = GetParam().refused;
    // The vacuum command is stood in for: the runner records it without running journalctl.
    CleaningRunEnvironment env = f.environment();
    QStringList commands;
    // Replaces just the command callback. The usage readings still come from the fixture's
    // runTool, which supplies the before and after values.
    env.runCommand = [&](const QString& c, bool a) {
        EXPECT_TRUE(a);
        commands.append(c);
        return GetParam().refused ? CommandResult{1, {}, u"refused"_s} : CommandResult{0, u"Vacuuming done"_s, {}};
    };
    // The stored size of 50000 is what a run would wrongly report if it trusted the scan; the case
    // where the journal does not shrink expects 0 instead.
    CleaningRun run({{u"maintenance://systemLogsExtended"_s, 50000, ScanCategory::systemLogsExtended, std::nullopt}}, false,
                    env);
    const CleaningRun::Outcome outcome = run.run();
    // Comparing the whole list also proves that the purge is issued exactly once, even when it is
    // refused.
    EXPECT_EQ(commands, QStringList{u"journalctl --vacuum-time=30d"_s});
    EXPECT_EQ(outcome.freedBytes, GetParam().freed);
    EXPECT_EQ(outcome.notCleaned, GetParam().notCleaned);
    // The log names what runs here, the systemd journal, never the other system's unified logs.
    const QString title = cleanupLogTitle(ScanCategory::systemLogsExtended, true);
    EXPECT_EQ(title, pickLocalized(u"Journal système (systemd)"_s, u"System journal (systemd)"_s));
    EXPECT_TRUE(f.lines.contains(u"▶︎ [ÉTAPE] "_s + title + u" • maintenance"_s)) << f.lines.join(u'\n').toStdString();
    // Checks both directions: the failure line must appear after a refusal and must be absent
    // otherwise.
    EXPECT_EQ(f.lines.contains(pickLocalized(u"Purge du journal système en échec."_s, u"System journal purge failed."_s)),
              GetParam().refused);
    for (const QString& line : f.lines)
        EXPECT_FALSE(line.contains(u"unified"_s, Qt::CaseInsensitive) || line.contains(u"unifiés"_s)) << line.toStdString();
}

// In the first case 50000 - 12000 gives 38000 freed. Unreadable usage gives 0 freed but is no
// failure, since the purge itself succeeded; only the refused command counts as not cleaned.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalVacuumTest,
    ::testing::Values(VacuumCase{"Shrank", 50000, 12000, false, 38000, 0},
                      VacuumCase{"NothingOldEnough", 50000, 50000, false, 0, 0},
                      VacuumCase{"UsageUnreadable", std::nullopt, std::nullopt, false, 0, 0},
                      VacuumCase{"Refused", 50000, 50000, true, 0, 1}),
    [](const ::testing::TestParamInfo<VacuumCase>& info) { return std::string(info.param.name); });
