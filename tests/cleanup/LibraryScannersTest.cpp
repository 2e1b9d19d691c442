/*
 * Runs the scanners for browser caches, developer data, leftovers of removed apps, unused
 * localisations, snapshots and other junk, mostly of macOS, over fixture homes. A test lays out
 * files under f.home or f.sys, the fixture's system root, passes f.context to a scanner and checks
 * the paths it returns, often with sizes and selection. Tool runs requested through the context
 * are answered from the table in FakeTools, so the exact command line is part of what is checked.
 * infoPlist and fixtureText supply bundle metadata and stored tool output.
 */
#include "CleanupTestSupport.h"

#include "Velmoras/cleanup/engine/AppScanners.h"
#include "Velmoras/cleanup/engine/Scanners.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

// 64-bit, because 2048 * MiB below is one more than a 32-bit int can hold.
constexpr qint64 MiB = 1024 * 1024;

// Gives an empty string when the file cannot be opened, so a missing fixture shows up later as a
// failed expectation and not here. VELMORAS_TEST_SOURCE_DIR has to be a string literal, as it is
// joined to the path at compile time.
QString fixtureText(const QString& name) {
    QFile file(QStringLiteral(VELMORAS_TEST_SOURCE_DIR "/fixtures/cleanup/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// An empty identifier leaves the key out altogether, which the signature test relies on. Neither
// argument is escaped, and extra goes into the dictionary as it stands, so it must be complete key
// and value elements.
QString infoPlist(const QString& identifier, const QString& extra = {}) {
    QString body = u"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"_s;
    if (!identifier.isEmpty()) body += u"<key>CFBundleIdentifier</key><string>"_s + identifier + u"</string>"_s;
    return body + extra + u"</dict></plist>"_s;
}

TEST(BrowserCacheScanTest, MacProfilesAndFixedFolders) {
    ScanFixture f(CleanupPlatform::macOS);
    const QString chrome = f.home(u"Library/Application Support/Google/Chrome/"_s);
    f.file(chrome + u"Profile 3/Cache/a"_s, 30);
    // Without the space this is not taken for a profile folder; DEFAULT below is, as case is
    // ignored.
    f.file(chrome + u"Profile3/Cache/a"_s, 30);
    f.file(chrome + u"DEFAULT/Code Cache/a"_s, 20);
    f.dir(chrome + u"Default/GPUCache"_s);  // empty: not listed
    f.file(f.home(u"Library/Application Support/Firefox/Profiles/abcd1234.default-release/cache2/x"_s), 40);
    f.file(f.home(u"Library/Caches/com.google.Chrome/x"_s), 50);
    const QList<ScanItem> items = scanBrowserCacheItems(f.context);
    EXPECT_EQ(pathsOf(items), (QStringList{f.home(u"Library/Caches/com.google.Chrome"_s),
                                           f.home(u"Library/Application Support/Firefox/Profiles/abcd1234.default-release/cache2"_s),
                                           chrome + u"Profile 3/Cache"_s, chrome + u"DEFAULT/Code Cache"_s}));
    for (const ScanItem& item : items) EXPECT_TRUE(item.isSelected);
}

TEST(BrowserCacheScanTest, LinuxRoots) {
    ScanFixture f;
    f.file(f.home(u".cache/google-chrome/Default/Cache/x"_s), 10);
    f.file(f.home(u".config/chromium/Default/Code Cache/x"_s), 20);
    // Under .config just the cache folders are offered, so the cookies beside them must stay out,
    // while .cache/google-chrome goes as a whole.
    f.file(f.home(u".config/chromium/Default/Cookies"_s), 99);
    f.file(f.home(u".config/opera/GPUCache/x"_s), 30);
    f.file(f.home(u".cache/mozilla/firefox/p.default/cache2/x"_s), 40);
    EXPECT_EQ(pathSetOf(scanBrowserCacheItems(f.context)),
              (QSet<QString>{f.home(u".cache/google-chrome"_s), f.home(u".config/chromium/Default/Code Cache"_s),
                             f.home(u".config/opera/GPUCache"_s), f.home(u".cache/mozilla/firefox/p.default/cache2"_s)}));
    ScanFixture empty;
    EXPECT_TRUE(scanBrowserCacheItems(empty.context).isEmpty());
}

TEST(DeveloperScanTest, DeviceSupportKeepsTheTwoNewest) {
    ScanFixture f(CleanupPlatform::macOS);
    const QString support = f.home(u"Library/Developer/Xcode/iOS DeviceSupport/"_s);
    // As text 9.3 would sort above 17.2; compared by number it is the oldest, and 17.0 and 17.2
    // are the two that stay.
    f.file(support + u"9.3 (13E233)/blob"_s, 70 * MiB);
    f.file(support + u"16.4 (20E247)/blob"_s, 70 * MiB);
    f.file(support + u"17.0 (21A329)/blob"_s, 70 * MiB);
    f.file(support + u"17.2 (21C62)/blob"_s, 70 * MiB);
    f.file(f.home(u"Library/Developer/Xcode/SourcePackages/checkouts/blob"_s), 9 * MiB);
    f.file(f.home(u"Library/Caches/org.swift.swiftpm/blob"_s), 7 * MiB);
    f.file(f.home(u"Library/Caches/org.llvm.clang.ModuleCache/blob"_s), 5 * MiB);
    // As big as the ModuleCache folder, so its name is what keeps it out.
    f.file(f.home(u"Library/Caches/org.llvm.Clang/blob"_s), 5 * MiB);
    f.file(f.home(u"Library/Developer/Xcode/DerivedData/App-abc/one"_s), 1);
    f.file(f.home(u"Library/Developer/Xcode/DerivedData/Future-x/one"_s), 1);
    // A negative age dates the project two days after the clock; the scan must not offer it.
    f.age(f.home(u"Library/Developer/Xcode/DerivedData/Future-x"_s), -2);
    // Creating blob renewed each folder's own time, so the folders are dated last. They all get
    // the same age, which leaves the version to decide which two are kept.
    for (const QString& name : {u"9.3 (13E233)"_s, u"16.4 (20E247)"_s, u"17.0 (21A329)"_s, u"17.2 (21C62)"_s}) f.age(support + name, 90);
    const QList<ScanItem> items = scanDeveloperItems(f.context);
    EXPECT_EQ(pathSetOf(items), (QSet<QString>{support + u"9.3 (13E233)"_s, support + u"16.4 (20E247)"_s,
                                                f.home(u"Library/Developer/Xcode/SourcePackages/checkouts"_s),
                                                f.home(u"Library/Caches/org.llvm.clang.ModuleCache"_s),
                                                f.home(u"Library/Developer/Xcode/DerivedData/App-abc"_s)}));
    EXPECT_FALSE(findItem(items, f.home(u"Library/Developer/Xcode/SourcePackages/checkouts"_s))->isSelected);
}

TEST(WindowsJunkScanTest, SevenUserFoldersCappedAndLargestFirst) {
    ScanFixture f;
    f.file(f.home(u"Pictures/Thumbs.db"_s), 10);
    f.file(f.home(u"Public/desktop.ini"_s), 30);
    // The hidden folder .x is not walked, so this file is missing although it is as large as the
    // one in Public.
    f.file(f.home(u"Videos/.x/desktop.ini"_s), 30);
    EXPECT_EQ(pathsOf(scanWindowsJunkItems(f.context)), (QStringList{f.home(u"Public/desktop.ini"_s), f.home(u"Pictures/Thumbs.db"_s)}));
    ScanFixture many;
    for (int i = 0; i < 310; ++i) many.file(many.home(u"Documents/d%1/thumbs.db"_s.arg(i)), 1 + i);
    EXPECT_EQ(scanWindowsJunkItems(many.context).size(), 300);
}

TEST(WindowsJunkScanTest, DeadlinePassedLeavesLaterFoldersUnwalked) {
    ScanFixture f;
    f.file(f.home(u"Desktop/thumbs.db"_s), 10);
    f.file(f.home(u"Public/thumbs.db"_s), 10);
    f.clock.stepMSecs = 9000;  // each look at the clock: 9 s
    const QList<ScanItem> items = scanWindowsJunkItems(f.context);
    // Time moves with the number of clock reads, so the result does not depend on the machine's
    // speed. Just the later folder is checked, as how much of Desktop gets walked hangs on how
    // often the scan looks at the clock.
    EXPECT_FALSE(pathsOf(items).contains(f.home(u"Public/thumbs.db"_s)));
}

TEST(MailAndXpcScanTest, EnvelopeIndexFilesSortedByPath) {
    ScanFixture f(CleanupPlatform::macOS);
    f.file(f.home(u"Library/Mail/V10/MailData/Envelope Index-wal"_s), 4 * MiB);
    f.file(f.home(u"Library/Mail/V10/MailData/Envelope Index"_s), 30 * MiB);
    f.file(f.home(u"Library/Mail/V10/MailData/Envelope Index-shm"_s), 0);
    f.file(f.home(u"Library/Mail/v9/MailData/Envelope Index"_s), 30 * MiB);
    const QList<ScanItem> items = scanMailEnvelopeItems(f.context);
    EXPECT_EQ(pathsOf(items), (QStringList{f.home(u"Library/Mail/V10/MailData/Envelope Index"_s),
                                           f.home(u"Library/Mail/V10/MailData/Envelope Index-wal"_s)}));
    EXPECT_FALSE(items.first().isSelected);

    f.file(f.home(u"Library/Caches/CloudKit/a"_s), 40 * 1024);
    f.file(f.home(u"Library/Caches/a/b/c/d/e/XPCServices/x"_s), 100 * 1024);       // depth 6
    f.file(f.home(u"Library/Caches/a/b/c/d/e/f/g/XPCServices/x"_s), 100 * 1024);   // depth 8
    f.file(f.home(u"Library/Preferences/com.apple.xpc.activity2.plist"_s), 10);
    EXPECT_EQ(pathSetOf(scanXpcCacheItems(f.context)),
              (QSet<QString>{f.home(u"Library/Caches/a/b/c/d/e/XPCServices"_s),
                             f.home(u"Library/Preferences/com.apple.xpc.activity2.plist"_s)}));
}

TEST(AppSupportResidueTest, UnclaimedOldBigReverseDomainFolders) {
    ScanFixture f(CleanupPlatform::macOS);
    f.file(f.sys(u"Applications/Editor.app/Contents/Info.plist"_s), 0);
    // ScanFixture::file above made the parent folders; QFile would fail to open a file in a folder
    // that does not exist.
    QFile info(f.sys(u"Applications/Editor.app/Contents/Info.plist"_s));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(infoPlist(u"com.example.editor.app"_s).toUtf8());
    info.close();
    f.file(f.sys(u"Applications/Utilities/Tool.app/Contents/Info.plist"_s), 0);
    const QString base = f.home(u"Library/Application Support/"_s);
    // com.example.editor is claimed because the installed identifier com.example.editor.app
    // extends it; the capitalised twin is not, so case counts. com.small.one misses on size, and
    // Adobe is no reverse domain name.
    for (const QString& name : {u"com.example.editor"_s, u"Com.Example.Editor"_s, u"com.oldvendor.tool"_s, u"com.apple.Something"_s,
                                u"com.google.Keystone"_s, u"com.velmoras"_s, u"Adobe"_s, u"com.young.one"_s, u"com.small.one"_s}) {
        f.file(base + name + u"/blob"_s, name == u"com.small.one"_s ? 1000 : 2 * MiB);
        // Dated after blob is written, since adding a file renews the folder's time. 30 days is
        // old enough, 29 is not.
        f.age(base + name, name == u"com.young.one"_s ? 29 : 30);
    }
    const QList<ScanItem> items = scanAppSupportResidueItems(f.context);
    EXPECT_EQ(pathSetOf(items), (QSet<QString>{base + u"Com.Example.Editor"_s, base + u"com.oldvendor.tool"_s}));
    for (const ScanItem& item : items) EXPECT_FALSE(item.isSelected);
}

TEST(AppSupportResidueTest, LinuxSandboxesClaimedByFlatpakIds) {
    ScanFixture f;
    // Just this entry separates the two sandboxes, which have the same size and age.
    f.apps->setEntries({{u"org.gnome.Calculator"_s, u"Calculator"_s, QString()}});
    f.file(f.home(u".var/app/org.gnome.Calculator/data/blob"_s), 2 * MiB);
    f.file(f.home(u".var/app/org.gone.App/data/blob"_s), 2 * MiB);
    f.age(f.home(u".var/app/org.gnome.Calculator"_s), 40);
    f.age(f.home(u".var/app/org.gone.App"_s), 40);
    EXPECT_EQ(pathsOf(scanAppSupportResidueItems(f.context)), QStringList{f.home(u".var/app/org.gone.App"_s)});
}

TEST(UnusedLanguagesTest, CanadianFrenchKeepsFrenchEnglishAndBase) {
    ScanFixture f(CleanupPlatform::macOS);
    f.context.preferredLanguage = u"fr-CA"_s;
    const QString app = f.sys(u"Applications/Maker.app"_s);
    f.file(app + u"/Contents/Info.plist"_s, 0);
    QFile info(app + u"/Contents/Info.plist"_s);
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(infoPlist(u"com.maker.app"_s, u"<key>CFBundleDevelopmentRegion</key><string>en</string>"_s).toUtf8());
    info.close();
    // The French names match fr-CA, en is the development region and Base is kept, which leaves de
    // to offer. The name of two spaces matches no language and is offered too.
    for (const QString& lang : {u"fr"_s, u"fr_CA"_s, u"French"_s, u"en"_s, u"English"_s, u"Base"_s, u"de"_s, u"ja"_s, u"  "_s})
        f.file(app + u"/Contents/Resources/"_s + lang + u".lproj/Localizable.strings"_s, 100);
    f.dir(app + u"/Contents/Resources/it.lproj"_s);  // holds nothing: not offered
    f.context.ignoredLanguagePaths = {app + u"/Contents/Resources/ja.lproj"_s};
    // The com.apple identifier rules the whole app out, although it holds a de.lproj like the one
    // offered above.
    const QString apple = f.sys(u"Applications/Pages.app"_s);
    f.file(apple + u"/Contents/Resources/de.lproj/x"_s, 100);
    QFile appleInfo(apple + u"/Contents/Info.plist"_s);
    ASSERT_TRUE(appleInfo.open(QIODevice::WriteOnly));
    appleInfo.write(infoPlist(u"com.apple.Pages"_s).toUtf8());
    appleInfo.close();
    const QList<ScanItem> items = scanUnusedLanguageItems(f.context);
    EXPECT_EQ(pathSetOf(items), (QSet<QString>{app + u"/Contents/Resources/de.lproj"_s, app + u"/Contents/Resources/  .lproj"_s}));
    for (const ScanItem& item : items) EXPECT_FALSE(item.isSelected);
    EXPECT_TRUE(f.tools.calls.isEmpty());  // identifiers decide without any signature check
    // A code yields itself in lower case and its base language; an English language name yields
    // its code, which is how French.lproj is kept for fr-CA.
    EXPECT_EQ(languageCodeVariants(u"zh-Hans"_s), (QSet<QString>{u"zh-hans"_s, u"zh"_s}));
    EXPECT_EQ(languageCodeVariants(u"French"_s), (QSet<QString>{u"french"_s, u"fr"_s}));
}

TEST(SnapshotScanTest, FakeToolListings) {
    ScanFixture f(CleanupPlatform::macOS);
    // Answers are found by the whole command line, so a changed argument or order gets exit code 1
    // instead.
    f.tools.answer(u"/usr/bin/tmutil"_s, {u"listlocalsnapshotdates"_s, u"/"_s}, {0, fixtureText(u"tmutil-listlocalsnapshotdates.txt"_s), {}});
    f.tools.answer(u"/usr/sbin/diskutil"_s, {u"apfs"_s, u"listSnapshots"_s, u"-plist"_s, u"/System/Volumes/Data"_s},
                   {0, fixtureText(u"diskutil-apfs-listSnapshots.plist"_s), {}});
    const QList<ScanItem> items = scanTimeMachineSnapshotItems(f.context);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].path, u"snapshot://2026-05-30-101500"_s);
    EXPECT_EQ(items[0].sizeBytes, 1048576);
    EXPECT_EQ(items[1].path, u"snapshot://2026-05-31-230000"_s);
    EXPECT_EQ(items[1].sizeBytes, 0);
    EXPECT_EQ(items[2].path, u"maintenance://timeMachineDeleteSnapshots"_s);
    for (const ScanItem& item : items) EXPECT_FALSE(item.isSelected);

    ScanFixture none(CleanupPlatform::macOS);
    // The dates command has no answer here and fails, so the scan has to fall back on
    // listlocalsnapshots. Its header without snapshots still counts as success and yields the
    // maintenance action; when no command succeeds, as in the next fixture, not even that is
    // offered.
    none.tools.answer(u"/usr/bin/tmutil"_s, {u"listlocalsnapshots"_s, u"/"_s}, {0, u"Snapshots for disk /:\n"_s, {}});
    EXPECT_EQ(pathsOf(scanTimeMachineSnapshotItems(none.context)), QStringList{u"maintenance://timeMachineDeleteSnapshots"_s});
    ScanFixture failing(CleanupPlatform::macOS);
    EXPECT_TRUE(scanTimeMachineSnapshotItems(failing.context).isEmpty());
}

TEST(MaintenanceItemTest, QuickLookAndUnifiedLogs) {
    ScanFixture f(CleanupPlatform::macOS);
    // No thumbnail folder exists yet, so a single maintenance action takes its place; once the
    // folder has content, its real path is returned instead.
    const QList<ScanItem> quickLook = scanQuickLookCacheItems(f.context);
    ASSERT_EQ(quickLook.size(), 1);
    EXPECT_EQ(quickLook.first().path, u"maintenance://QuickLookCache"_s);
    EXPECT_TRUE(quickLook.first().isSelected);
    f.file(f.sys(u"private/var/folders/xx/yy/C/com.apple.QuickLook.thumbnailcache/index"_s), 100);
    EXPECT_EQ(pathsOf(scanQuickLookCacheItems(f.context)),
              QStringList{f.sys(u"private/var/folders/xx/yy/C/com.apple.QuickLook.thumbnailcache"_s)});

    // Exactly 10 MiB does not count as large; one byte more in uuidtext does, and then that folder
    // replaces the general action.
    f.file(f.sys(u"private/var/db/diagnostics/Persist/a"_s), 10485760);
    EXPECT_EQ(pathsOf(scanSystemLogsExtendedItems(f.context)), QStringList{u"maintenance://systemLogsExtended"_s});
    f.file(f.sys(u"private/var/db/uuidtext/a"_s), 10485761);
    const QList<ScanItem> logs = scanSystemLogsExtendedItems(f.context);
    EXPECT_EQ(pathsOf(logs), QStringList{f.sys(u"private/var/db/uuidtext"_s)});
    EXPECT_FALSE(logs.first().isSelected);
}

TEST(DeviceScanTest, BackupsAndFirmware) {
    ScanFixture f(CleanupPlatform::macOS);
    const QString backups = f.home(u"Library/Application Support/MobileSync/Backup/"_s);
    // A backup folder is recognised by its name of 40 hexadecimal digits: tmp fails that, and the
    // b folder is left out because it is empty.
    f.file(backups + QString(40, u'a') + u"/Manifest.db"_s, 1000);
    f.file(backups + u"tmp/x"_s, 1000);
    f.dir(backups + QString(40, u'b'));
    EXPECT_EQ(pathsOf(scanIosBackupItems(f.context)), QStringList{backups + QString(40, u'a')});
    f.file(f.home(u"Downloads/iPhone15,2_17.0_Restore.ipsw"_s), 2048 * MiB);
    f.file(f.home(u"Downloads/X.IPSW"_s), 200 * MiB);
    f.file(f.home(u"Downloads/small.ipsw"_s), 99 * MiB);
    EXPECT_EQ(pathsOf(scanIpswItems(f.context)),
              (QStringList{f.home(u"Downloads/iPhone15,2_17.0_Restore.ipsw"_s), f.home(u"Downloads/X.IPSW"_s)}));
}

TEST(SimulatorRuntimeTest, ToolPathsKeptOnlyInsideTheSimulatorFolders) {
    ScanFixture f(CleanupPlatform::macOS);
    const QString simctl = f.sys(u"Library/Developer/CommandLineTools/usr/bin/simctl"_s);
    f.file(simctl, 10);
    QFile::setPermissions(simctl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString runtime = f.home(u"Library/Developer/CoreSimulator/Profiles/Runtimes/iOS 16.4.simruntime"_s);
    f.file(runtime + u"/Contents/blob"_s, 600 * MiB);
    // A document outside the simulator folders; the exact set below would show it if a path from
    // elsewhere were accepted.
    f.file(f.home(u"Documents/Important/thesis.odt"_s), 100);
    // HOME in the stored listing is replaced with this fixture's home, so that its paths point
    // into the fixture.
    f.tools.answer(simctl, {u"runtime"_s, u"list"_s, u"--json"_s},
                   {0, fixtureText(u"simctl-runtime-list.json"_s).replace(u"HOME"_s, f.context.home), {}});
    const QList<ScanItem> items = scanSimulatorRuntimeItems(f.context);
    EXPECT_EQ(pathSetOf(items), (QSet<QString>{runtime, u"runtime://com.apple.CoreSimulator.SimRuntime.iOS-15-0"_s,
                                                u"runtime://com.apple.CoreSimulator.SimRuntime.iOS-14-0"_s}));
    EXPECT_EQ(findItem(items, runtime)->sizeBytes, 600 * MiB);
    EXPECT_EQ(items.size(), 3);  // the folder pass does not list the runtime a second time
}

TEST(GhostAppScanTest, OrphanedLaunchAgentAndItsLeftovers) {
    ScanFixture f(CleanupPlatform::macOS);
    const QString agent = f.home(u"Library/LaunchAgents/com.example.updater.plist"_s);
    f.file(agent, 0);
    QFile file(agent);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fixtureText(u"launchagent-orphan.plist"_s).toUtf8());
    file.close();
    // At 100, 50 and 20 bytes, the leftovers that share the agent's name are offered in spite of
    // their size.
    f.file(f.home(u"Library/Application Support/com.example.updater/state"_s), 100);
    f.file(f.home(u"Library/Caches/com.example.updater/c"_s), 50);
    f.file(f.home(u"Library/Preferences/com.example.updater.plist"_s), 20);
    f.file(f.home(u"Library/Application Support/com.oldvendor.tool/blob"_s), 5 * MiB);
    // As large as com.oldvendor.tool but left out by name, as are the four folders that follow.
    f.file(f.home(u"Library/Application Support/OldVendor/blob"_s), 5 * MiB);
    f.file(f.home(u"Library/Application Support/uk.co.vendor/blob"_s), 5 * MiB);
    f.file(f.home(u"Library/Application Support/Preview/blob"_s), 5 * MiB);
    f.file(f.home(u"Library/Application Support/com.velmoras/blob"_s), 5 * MiB);
    f.file(f.home(u"Library/Application Support/com.getdropbox.dropbox/blob"_s), 5 * MiB);
    const QList<ScanItem> items = scanGhostAppItems(f.context);
    EXPECT_EQ(pathSetOf(items),
              (QSet<QString>{agent, f.home(u"Library/Application Support/com.example.updater"_s),
                             f.home(u"Library/Caches/com.example.updater"_s), f.home(u"Library/Preferences/com.example.updater.plist"_s),
                             f.home(u"Library/Application Support/com.oldvendor.tool"_s)}));
    EXPECT_EQ(items.first().path, f.home(u"Library/Application Support/com.oldvendor.tool"_s));
    for (const ScanItem& item : items) EXPECT_FALSE(item.isSelected);

    // Installed under a related identifier: nothing of it is a ghost.
    f.file(f.sys(u"Applications/Example.app/Contents/Info.plist"_s), 0);
    QFile info(f.sys(u"Applications/Example.app/Contents/Info.plist"_s));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    // com.example.updater.app extends com.example.updater, which is enough to claim the agent and
    // its three leftovers. The unrelated folder is still offered.
    info.write(infoPlist(u"com.example.updater.app"_s).toUtf8());
    info.close();
    EXPECT_EQ(pathSetOf(scanGhostAppItems(f.context)), QSet<QString>{f.home(u"Library/Application Support/com.oldvendor.tool"_s)});
}

TEST(GhostAppRulesTest, LabelsAndProgramLocations) {
    EXPECT_TRUE(isProtectedLaunchLabel(u"com.getdropbox.dropbox.login"_s));
    EXPECT_TRUE(isProtectedLaunchLabel(u"com.dropbox-agent"_s));
    EXPECT_FALSE(isProtectedLaunchLabel(u"com.example.agent"_s));
    EXPECT_FALSE(isProtectedLaunchLabel(QString()));
    EXPECT_TRUE(isSystemExecutablePath(u"/usr/libexec/foo"_s, u"/Users/ann"_s));
    // Under /usr, but /usr/local holds what users install themselves, so it is not a system
    // location.
    EXPECT_FALSE(isSystemExecutablePath(u"/usr/local/bin/foo"_s, u"/Users/ann"_s));
    EXPECT_FALSE(isSystemExecutablePath(u"/Users/ann/bin/foo"_s, u"/Users/ann"_s));
    // Without a Program key the first argument is the program; an empty job gives no value rather
    // than an empty string.
    EXPECT_EQ(launchdProgramPath({{u"ProgramArguments"_s, QVariantList{u"/a"_s, u"-x"_s}}}), u"/a"_s);
    EXPECT_EQ(launchdProgramPath({}), std::nullopt);
}

}  // namespace
}  // namespace velmoras::test

namespace velmoras::test {
namespace {

// One row of LanguageKeepTest: the preferred language, the .lproj folder an app holds and whether
// that folder is offered. name becomes the test's suffix, so it must be unique and made of letters
// and digits.
struct LanguageCase {
    const char* name;
    QString preferred;
    QString folder;
    bool offered;
};

class LanguageKeepTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageKeepTest, SharedBaseCodeKeepsTheFolder) {
    ScanFixture f(CleanupPlatform::macOS);
    f.context.preferredLanguage = GetParam().preferred;
    // Lies under the home, so the personal Applications folder has to be scanned as well as the
    // system one.
    const QString app = f.home(u"Applications/Tool.app"_s);
    QDir().mkpath(app + u"/Contents"_s);
    QFile info(app + u"/Contents/Info.plist"_s);
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(infoPlist(u"org.tool.app"_s).toUtf8());
    info.close();
    f.file(app + u"/Contents/Resources/"_s + GetParam().folder + u".lproj/x.strings"_s, 10);
    EXPECT_EQ(scanUnusedLanguageItems(f.context).size(), GetParam().offered ? 1 : 0);
}

// Codes are reduced to their base language before comparing: pt-PT and pt-BR share pt, and zh-Hant
// is kept for zh-Hans-CN although the script differs. An underscore separates like a hyphen, as in
// zh_CN. de shares nothing with fr-FR and is the one row offered.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageKeepTest,
                         ::testing::Values(LanguageCase{"PortuguesePortugalForBrazil", u"pt-BR"_s, u"pt-PT"_s, false},
                                           LanguageCase{"ChineseChinaForSimplified", u"zh-Hans-CN"_s, u"zh_CN"_s, false},
                                           LanguageCase{"TraditionalForSimplified", u"zh-Hans-CN"_s, u"zh-Hant"_s, false},
                                           LanguageCase{"GermanForFrench", u"fr-FR"_s, u"de"_s, true},
                                           LanguageCase{"BaseAlwaysKept", u"fr-FR"_s, u"Base"_s, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnusedLanguagesTest, AppWithoutIdentifierJudgedByItsSignature) {
    ScanFixture f(CleanupPlatform::macOS);
    const QString app = f.sys(u"Applications/Unnamed.app"_s);
    f.file(app + u"/Contents/MacOS/Unnamed"_s, 10);
    QFile info(app + u"/Contents/Info.plist"_s);
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(infoPlist(QString(), u"<key>CFBundleExecutable</key><string>Unnamed</string>"_s).toUtf8());
    info.close();
    f.file(app + u"/Contents/Resources/de.lproj/x"_s, 10);
    const QString binary = app + u"/Contents/MacOS/Unnamed"_s;
    // With no identifier the signature decides: the binary verifies, and the signer is then read
    // from its details. codesign prints those as error output, hence the third field in the next
    // answer.
    f.tools.answer(u"/usr/bin/codesign"_s, {u"--verify"_s, u"--deep"_s, u"--quiet"_s, binary}, {0, {}, {}});
    f.tools.answer(u"/usr/bin/codesign"_s, {u"-dvv"_s, binary}, {0, {}, u"Authority=Apple Root CA\n"_s});
    EXPECT_TRUE(scanUnusedLanguageItems(f.context).isEmpty());
    // Signed by someone else: its localisations are offered.
    f.tools.answer(u"/usr/bin/codesign"_s, {u"-dvv"_s, binary}, {0, {}, u"Authority=Developer ID Application: X\n"_s});
    // The second answer replaced the first under the same command line, so this scan sees the new
    // signer.
    EXPECT_EQ(scanUnusedLanguageItems(f.context).size(), 1);
}

}  // namespace
}  // namespace velmoras::test

namespace velmoras::test {
namespace {

TEST(DeveloperScanTest, DerivedDataCapAndResultBundles) {
    ScanFixture f(CleanupPlatform::macOS);
    const QString derived = f.home(u"Library/Developer/Xcode/DerivedData/"_s);
    // 225 projects against a cap of 220; the padded numbers give P000 to P224.
    for (int i = 0; i < 225; ++i) f.file(derived + u"P%1/x"_s.arg(i, 3, 10, QChar(u'0')), 1);
    f.file(derived + u"P000/Logs.xcresult/data"_s, 2 * 1048576);
    f.file(derived + u"P001/small.xcresult/data"_s, 1048575);
    const QList<ScanItem> items = scanDeveloperItems(f.context);
    // Counts project folders apart from result bundles, which do not use up the cap.
    int projects = 0;
    for (const ScanItem& item : items)
        if (!item.path.endsWith(u".xcresult"_s)) ++projects;
    EXPECT_EQ(projects, 220);
    // The bundle is listed on its own although its project folder, which holds it, is listed too.
    EXPECT_TRUE(findItem(items, derived + u"P000/Logs.xcresult"_s));
    EXPECT_FALSE(findItem(items, derived + u"P001/small.xcresult"_s));
    // P000 holds 1 + 2097152 bytes, one more than its bundle, so it leads the list.
    EXPECT_EQ(items.first().path, derived + u"P000"_s);
}

}  // namespace
}  // namespace velmoras::test
