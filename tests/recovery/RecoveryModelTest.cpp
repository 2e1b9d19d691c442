/*
 * Drives the recovery model through whole runs and checks what it shows, logs, stores and leaves
 * on disk. A test usually sets up a Fixture and a RecoveryHarness, picks source and destination
 * with choose(), starts the work and polls with waitFor() until a busy flag falls, because the
 * work ends asynchronously. The tool is either a small shell script launched for real by
 * DirectRecoveryRunner or a list of prepared results served by ScriptedRecoveryRunner. The scan
 * time is fixed, which is why dated folder names can be written out in the expectations.
 */
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/recovery/RecoveryTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// A stand-in for the recovery tool: a script that takes the tool's arguments
// (/log /d <scan folder> /cmd <device> <commands>) and does what `body` says.
QString fakeTool(const QTemporaryDir& dir, const QByteArray& body) {
    const QString path = dir.filePath(u"fake-photorec"_s);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // With the arguments /log /d <scan folder>, $3 is the scan folder. Bodies write to "$out.1"
    // because the carved files belong in numbered folders beside it.
    file.write(QByteArray("#!/bin/sh\nout=\"$3\"\n") + body + "\n");
    // Closed before it is run: Linux refuses to execute a file that is still open for writing.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Holds the disk image and the destination folder in one temporary folder. The tests declare it
// before the harness, so the model is destroyed first and the folder it works in is removed after
// that.
struct Fixture {
    QTemporaryDir work;
    QString image;
    QString mount;
    Fixture() {
        image = work.filePath(u"disk.img"_s);
        QFile file(image);
        (void)file.open(QIODevice::WriteOnly);
        file.write(QByteArray(4096, '\0'));
        file.close();
        mount = work.filePath(u"stick"_s);
        QDir().mkpath(mount);
    }
    // The image file takes the place of the device, and the mount point differs from the
    // destination, so the two do not count as the same volume.
    RecoverySource source() const { return {u"img"_s, image, u"Image"_s, u"/media/img"_s, u"vfat"_s}; }
};

}  // namespace

TEST(RecoveryModelVolumes, RefreshKeepsListedChoicesMovesTheFolderOntoTheVolumeAndPersists) {
    Fixture f;
    RecoveryHarness h(std::make_shared<DirectRecoveryRunner>());
    // Both stored choices point at things the inventory will not list, which forces the refresh to
    // replace them.
    h.model->setSelectedRecoverySourceID(u"gone"_s);
    h.model->setRecoveryDestinationPath(u"/elsewhere/x"_s);
    // The "/" volume is listed second on purpose: picking it shows that the fallback looks for the
    // system volume and does not take the first entry.
    h.inventory->sources = {{u"sdb1"_s, u"/dev/sdb1"_s, u"USB"_s, u"/media/usb"_s, u"exfat"_s},
                            {u"root"_s, u"/dev/sda2"_s, u"System"_s, u"/"_s, u"ext4"_s}};
    h.inventory->destinations = {{u"sdz1"_s, u"sdz1"_s, u"Stick"_s, f.mount, u"ExFAT"_s, 1, 2, true}};
    h.model->startRecoverySourcesRefresh();
    h.model->startRecoveryDestinationsRefresh();
    // The two refreshes finish independently, so both lists must have arrived before the choices
    // are checked.
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryDestinationVolumes().isEmpty() && !h.model->recoverySources().isEmpty(); }));
    EXPECT_EQ(h.model->selectedRecoverySourceID(), u"root"_s);  // the stored id is gone: the "/" volume
    EXPECT_EQ(h.model->selectedRecoveryDestinationVolumeID(), u"sdz1"_s);
    // /elsewhere/x is not on the one listed volume, so the path moves to that volume's mount
    // folder.
    EXPECT_EQ(h.model->recoveryDestinationPath(), f.mount);
    EXPECT_EQ(SettingsStore::standard().stringValue(recoveryDestinationPathDefaultsKey), f.mount);
    EXPECT_EQ(SettingsStore::standard().stringValue(selectedRecoverySourceDefaultsKey), u"root"_s);
    // An empty text means the destination is valid; the tests use it as the success value
    // throughout.
    EXPECT_EQ(h.model->recoveryDestinationValidationError(), QString());

    // A folder on the volume stays; the chooser refuses one elsewhere and says so.
    h.model->applyChosenRecoveryDestinationFolder(f.mount + u"/Restored"_s);
    // The folder does not exist yet and is accepted all the same, since what counts is that its
    // path lies below the volume's mount folder.
    EXPECT_EQ(h.model->recoveryDestinationPath(), f.mount + u"/Restored"_s);
    h.model->applyChosenRecoveryDestinationFolder(u"/other/place"_s);
    // A refused choice leaves the earlier path in place and sets the error and the log line.
    EXPECT_EQ(h.model->recoveryDestinationPath(), f.mount + u"/Restored"_s);
    EXPECT_EQ(h.model->recoveryDestinationValidationError(), u"Selected folder must be located on the selected external drive."_s);
    EXPECT_TRUE(h.logHas(u"Selected folder must be located"_s, true));

    // The destination on the source's disk is refused.
    h.inventory->sameDiskPrefixes = {f.mount};
    // The inventory changed behind the model's back, so the check has to be asked for again before
    // its error text is read.
    h.model->validateRecoveryDestination();
    EXPECT_TRUE(h.model->recoveryDestinationValidationError().startsWith(u"Destination is on the same physical disk"_s));

    // No volume at all clears and persists both choices.
    h.inventory->destinations.clear();
    h.model->startRecoveryDestinationsRefresh();
    ASSERT_TRUE(waitFor([&] { return h.model->recoveryDestinationVolumes().isEmpty(); }));
    // The path is cleared along with the volume, and the empty choice is stored as well, so a
    // later start does not bring back a drive that is gone.
    EXPECT_EQ(h.model->recoveryDestinationPath(), QString());
    EXPECT_EQ(SettingsStore::standard().stringValue(selectedRecoveryDestinationDefaultsKey), QString());
    EXPECT_TRUE(h.model->recoveryDestinationValidationError().startsWith(u"No external drive detected."_s));
}

TEST(RecoveryModelScan, RefusalsChangeOnlyTheStatusAndTheLog) {
    Fixture f;
    // An empty tool path makes the runner behave as if PhotoRec were not installed.
    auto runner = std::make_shared<DirectRecoveryRunner>(QString());
    RecoveryHarness h(runner);
    h.choose(f.source(), f.mount);

    *h.running = true;
    // The marker text shows that a refusal during another execution goes to the log and leaves the
    // status alone.
    h.model->setRecoveryStatusText(u"before"_s);
    h.model->startRecoveryScan();
    EXPECT_EQ(h.model->recoveryStatusText(), u"before"_s);
    EXPECT_TRUE(h.logHas(u"An execution is already running."_s, true));
    *h.running = false;

    // With the running flag down again, the scan gets as far as looking for the tool and stops
    // there, this time with a status text.
    h.model->startRecoveryScan();
    EXPECT_EQ(h.model->recoveryStatusText(), u"PhotoRec not found. Install the testdisk package (sudo apt install testdisk), then retry."_s);
    EXPECT_FALSE(h.model->recoveryScanBusy());

    // The tool now exists, so the scan gets past that check and reaches the checks on source and
    // device.
    RecoveryHarness withTool(std::make_shared<DirectRecoveryRunner>(u"/bin/true"_s));
    withTool.choose(f.source(), f.mount);
    // An id that is not in the list leaves no source selected.
    withTool.model->selectRecoverySource(u"nothing"_s);
    withTool.model->startRecoveryScan();
    EXPECT_EQ(withTool.model->recoveryStatusText(), u"Select a source volume."_s);
    withTool.model->selectRecoverySource(u"img"_s);
    // Neither candidate may be handed to the tool: one is not absolute and the other climbs
    // through "..". With both rejected no device is left.
    withTool.inventory->candidates = {u"relative/device"_s, u"/etc/../dev/x"_s};
    withTool.model->startRecoveryScan();
    EXPECT_EQ(withTool.model->recoveryStatusText(), u"No valid device found for recovery."_s);
    EXPECT_TRUE(withTool.logHas(u"No valid device found for recovery."_s, true));
    // A refused scan must not leave the shared flag up, or later executions would be turned away
    // as already running.
    EXPECT_FALSE(*withTool.running);
}

TEST(RecoveryModelScan, EveryCandidateFailingEndsWithTheLastMessageAfterTheFallbacks) {
    Fixture f;
    auto runner = std::make_shared<ScriptedRecoveryRunner>();
    // Results are used up in order, two for each device: first attempt, then fallback. The last
    // two carry no text, so the final status ends in "unknown error" although the first device
    // gave reasons.
    runner->toolResults = {{1, {}, u"Unable to open file or device /dev/first"_s}, {1, {}, u"first failed again"_s},
                           {1, {}, {}}, {1, {}, {}}};
    RecoveryHarness h(runner);
    h.choose(f.source(), f.mount);
    const QString second = f.work.filePath(u"second.img"_s);
    QFile::copy(f.image, second);
    h.inventory->candidates = {f.image, second};
    h.model->startRecoveryScan();
    EXPECT_TRUE(h.model->recoveryScanBusy());
    EXPECT_TRUE(*h.running);
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryScanBusy(); }));
    EXPECT_EQ(h.model->recoveryStatusText(), u"PhotoRec analysis failed: unknown error"_s);
    EXPECT_FALSE(*h.running);
    QStringList order;
    for (const QString& line : h.logTexts())
        if (line.startsWith(u"PhotoRec "_s)) order.append(line.section(u' ', 0, 2));
    // Cutting each line to three words drops the device paths and leaves the sequence: attempt,
    // primary failure and final failure for each of the two devices, then the overall result.
    EXPECT_EQ(order, (QStringList{u"PhotoRec attempt on"_s, u"PhotoRec primary failed"_s, u"PhotoRec failed on"_s,
                                  u"PhotoRec attempt on"_s, u"PhotoRec primary failed"_s, u"PhotoRec failed on"_s,
                                  u"PhotoRec analysis failed:"_s}));
    // The device's failure quotes the fallback's error text, not the one from the first attempt.
    EXPECT_TRUE(h.logHas(u"PhotoRec failed on "_s + f.image + u": first failed again"_s, true));
    // Smart scope: the free space first, then the whole space on each device.
    const QStringList tools = runner->tools();
    // Two devices with two runs each make four calls; the calls at 0 and 1 belong to the first
    // device.
    ASSERT_EQ(tools.size(), 4);
    EXPECT_TRUE(tools.at(0).endsWith(u"freespace,search"_s));
    EXPECT_TRUE(tools.at(1).endsWith(u"wholespace,search"_s));
    // The scan's working folder lies on the destination, never beside the source.
    EXPECT_TRUE(tools.at(0).contains(u" /d '"_s + f.mount + u"/.velmora-recovery/2025-03-07T14-05-09'"_s)) << tools.at(0).toStdString();
}

TEST(RecoveryModelScan, FullScopeRepeatsTheSameCommandAsItsFallback) {
    Fixture f;
    auto runner = std::make_shared<ScriptedRecoveryRunner>();
    // The first run fails and the second exits with 0 while claiming a file. Nothing was written
    // to disk, so the scan reports no files: the result comes from the folders, not from what the
    // tool prints.
    runner->toolResults = {{1, {}, {}}, {0, u"1 file found"_s, {}}};
    RecoveryHarness h(runner);
    h.choose(f.source(), f.mount);
    h.model->setRecoveryScanScope(RecoveryScanScope::full);
    h.model->startRecoveryScan();
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryScanBusy(); }));
    const QStringList tools = runner->tools();
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(tools.at(0), tools.at(1));
    EXPECT_EQ(h.model->recoveryStatusText(), u"Analysis complete, no recoverable files found."_s);
    // An empty result puts the progress back to 0, yet the scan date is set and a reset is
    // offered, because the scan did complete.
    EXPECT_EQ(h.model->recoveryScanProgress(), 0.0);
    EXPECT_TRUE(h.model->recoveryLastScanDate().has_value());
    EXPECT_TRUE(h.model->canResetRecovery());
}

TEST(RecoveryModelScan, FoundFilesAreListedSelectedCopiedAndTheWorkingFilesGo) {
    Fixture f;
    QTemporaryDir tools;
    // The script leaves one carved file and a carving report, then prints a line on each output
    // stream. The report is the tool's own file, so one file is expected. The steps are joined
    // with &&, so a failing one makes the tool exit with an error.
    const QString tool = fakeTool(tools, "mkdir -p \"$out.1\" && printf 'JPEGDATA' > \"$out.1/f0000060.jpg\" && "
                                         "printf '<dfxml/>' > \"$out.1/report.xml\" && echo 'Pass 1' && echo 'oops' >&2");
    auto runner = std::make_shared<DirectRecoveryRunner>(tool);
    // The second argument switches the harness to French, hence the French status and log texts
    // below.
    RecoveryHarness h(runner, true);
    h.choose(f.source(), f.mount);
    h.model->startRecoveryScan();
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryScanBusy(); }));
    ASSERT_EQ(h.model->recoveryFoundFiles().size(), 1) << h.logTexts().join(u'\n').toStdString();
    // Taken by value: the model empties its list after the copy, and the path is still needed at
    // the end of the test.
    const RecoveryFoundFile found = h.model->recoveryFoundFiles().first();
    EXPECT_TRUE(found.path.endsWith(u".velmora-recovery/2025-03-07T14-05-09.1/f0000060.jpg"_s));
    // Found files start out selected, so a copy can follow at once.
    EXPECT_EQ(h.model->selectedRecoveryPaths(), StringSet{found.path});
    EXPECT_EQ(h.model->recoveryStatusText(), u"Analyse terminée: 1 fichier(s) trouvé(s)."_s);
    EXPECT_EQ(h.model->recoveryScanProgress(), 1.0);
    EXPECT_TRUE(h.logHas(u"oops"_s, true));  // the tool's error lines reach the log as errors
    EXPECT_FALSE(*h.running);

    // Toggling the single selected file empties the selection, and the copy is then refused
    // without going busy.
    h.model->toggleRecoveryFileSelection(found.path);
    h.model->recoverSelectedFiles();
    EXPECT_TRUE(h.logHas(u"Aucun fichier sélectionné pour récupération."_s, true));
    EXPECT_FALSE(h.model->recoveryRecoverBusy());
    h.model->selectAllRecoveryFiles();
    h.model->recoverSelectedFiles();
    EXPECT_TRUE(h.model->recoveryRecoverBusy());
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryRecoverBusy(); }));
    EXPECT_EQ(h.model->recoveryStatusText(), u"Récupération terminée: 1 copié(s), 0 échec(s)."_s);
    EXPECT_EQ(h.model->recoveryRecoverProgress(), 1.0);
    const QString copied = f.mount + u"/Velmora-Recovery-20250307-140509/f0000060.jpg"_s;
    QFile file(copied);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "JPEGDATA");
    EXPECT_EQ(*h.reveals, QStringList{f.mount + u"/Velmora-Recovery-20250307-140509"_s});
    // Everything was copied: the carved files go, and the list that named them.
    EXPECT_TRUE(h.model->recoveryFoundFiles().isEmpty());
    // The working files are removed in the background, possibly after the busy flag has fallen, so
    // their absence is waited for.
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(found.path); }));
}

TEST(RecoveryModelScan, ACopyWithFailuresKeepsTheWorkingFiles) {
    Fixture f;
    QTemporaryDir tools;
    const QString tool = fakeTool(tools, "mkdir -p \"$out.1\" && printf 'A' > \"$out.1/a.jpg\" && printf 'B' > \"$out.1/b.png\"");
    RecoveryHarness h(std::make_shared<DirectRecoveryRunner>(tool));
    h.choose(f.source(), f.mount);
    h.model->startRecoveryScan();
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryScanBusy(); }));
    ASSERT_EQ(h.model->recoveryFoundFiles().size(), 2);
    // Removing the file behind the model's back makes exactly one of the two copies fail.
    QFile::remove(h.model->recoveryFoundFiles().first().path);  // one source vanished
    h.model->recoverSelectedFiles();
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryRecoverBusy(); }));
    EXPECT_EQ(h.model->recoveryStatusText(), u"Recovery completed: 1 copied, 1 failed."_s);
    EXPECT_TRUE(h.logHas(u"Recovery completed: 1 copied, 1 failed."_s, true));
    // After a partial failure the list and the remaining carved file stay, so what was not copied
    // can still be tried again.
    EXPECT_EQ(h.model->recoveryFoundFiles().size(), 2);
    EXPECT_TRUE(QFile::exists(h.model->recoveryFoundFiles().last().path));
}

TEST(RecoveryModelScan, UserCancelStopsTheToolAndItsFolderGoesOnceItExited) {
    Fixture f;
    QTemporaryDir tools;
    // exec replaces the shell with sleep, so stopping the started process stops the sleep itself
    // and leaves no child running for 30 seconds.
    const QString tool = fakeTool(tools, "mkdir -p \"$out.1\" && printf 'x' > \"$out.1/f1.jpg\" && exec sleep 30");
    RecoveryHarness h(std::make_shared<DirectRecoveryRunner>(tool));
    h.choose(f.source(), f.mount);
    h.model->startRecoveryScan();
    const QString scanFolder = f.mount + u"/.velmora-recovery/2025-03-07T14-05-09"_s;
    // The progress tick counts what the tool carved so far.
    ASSERT_TRUE(waitFor([&] { return h.model->recoveryStatusText() == u"Files recovered: 1"_s; }));
    EXPECT_GE(h.model->recoveryScanProgress(), 0.06);
    h.model->cancelRecoveryScan();
    // The model is free as soon as cancel returns, even if the tool has not exited yet.
    EXPECT_FALSE(h.model->recoveryScanBusy());
    EXPECT_FALSE(*h.running);
    EXPECT_EQ(h.model->recoveryStatusText(), u"Recovery analysis cancelled."_s);
    EXPECT_TRUE(h.logHas(u"Recovery analysis cancelled."_s, false));
    // scanTaskRunning() covers the time until the tool has really ended. Its folder is removed
    // after that, since a live tool could still write into it.
    ASSERT_TRUE(waitFor([&] { return !h.model->scanTaskRunning(); }, 10000));
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(scanFolder + u".1"_s); }));
    // The stopped run's end changes nothing any more; a new scan can start.
    h.model->cancelRecoveryScan();
    // A second cancel with no scan under way is harmless and leaves the status as it was.
    EXPECT_EQ(h.model->recoveryStatusText(), u"Recovery analysis cancelled."_s);
}

TEST(RecoveryModelScan, AScanThatThrowsSaysItFailedAndLogsWhy) {
    Fixture f;
    auto runner = std::make_shared<ScriptedRecoveryRunner>();
    // The exception is thrown inside the scan's task; it has to become an ordinary failure there,
    // with its text carried into the status and the log.
    runner->onToolRun = [](const QString&) { throw std::runtime_error("device node vanished"); };
    RecoveryHarness h(runner);
    h.choose(f.source(), f.mount);
    h.model->startRecoveryScan();
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryScanBusy(); }));
    EXPECT_EQ(h.model->recoveryStatusText(), u"PhotoRec analysis failed: Unexpected error: device node vanished"_s);
    EXPECT_TRUE(h.logHas(u"PhotoRec analysis failed: Unexpected error: device node vanished"_s, true));
    // The exception must not be mistaken for a stop asked for by the user, which has its own
    // message.
    EXPECT_FALSE(h.logHas(u"Recovery analysis cancelled."_s, false));
    EXPECT_FALSE(*h.running);
    EXPECT_EQ(h.model->recoveryScanProgress(), 0);
    // Its working folder goes, and a new scan can start.
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(f.mount + u"/.velmora-recovery/2025-03-07T14-05-09"_s); }));
    // The hook is taken out once the first run has ended, so the second scan runs without the
    // exception and shows that the busy state was released.
    runner->onToolRun = nullptr;
    h.model->startRecoveryScan();
    EXPECT_TRUE(h.model->recoveryScanBusy());
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryScanBusy(); }));
}

TEST(RecoveryModelScan, ResetClearsTheResultsAndTheWorkingFolders) {
    Fixture f;
    QTemporaryDir tools;
    const QString tool = fakeTool(tools, "mkdir -p \"$out.1\" && printf 'x' > \"$out.1/f1.jpg\"");
    RecoveryHarness h(std::make_shared<DirectRecoveryRunner>(tool));
    h.choose(f.source(), f.mount);
    h.model->startRecoveryScan();
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryScanBusy(); }));
    ASSERT_TRUE(h.model->canResetRecovery());
    // Reset clears the results at once, which the checks right below rely on; the files on disk
    // are polled for separately.
    h.model->resetRecovery();
    EXPECT_TRUE(h.model->recoveryFoundFiles().isEmpty());
    EXPECT_EQ(h.model->recoveryLastScanDate(), std::nullopt);
    EXPECT_EQ(h.model->recoveryStatusText(), u"Recovery cancelled. Temporary files removed."_s);
    EXPECT_FALSE(h.model->canResetRecovery());
    EXPECT_TRUE(waitFor([&] {
        // The whole scans folder is checked, hidden entries included, so a leftover log or
        // numbered folder would fail the test too.
        return QDir(f.mount + u"/.velmora-recovery"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
    }));
}
