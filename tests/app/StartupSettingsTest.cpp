/*
 * Starts the view model on prepared settings and checks what it loads, corrects, writes back and
 * logs. Each test fills the shared SettingsStore first, because the values are read while
 * AppViewModel is being built, and then compares the model with the store. Part of the start-up is
 * put off to a later main turn, so tests either run one or look at the state before it on purpose.
 * Services replaces real work: its prepareFeatures hook receives the model during construction and
 * sets the operations of single features. The last two tests use a settings file on disk to check
 * how damage and a full disk are reported.
 */
#include "tests/app/ViewModelTestSupport.h"
#include "tests/support/FaultFixtures.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/duplicates/engine/DuplicateFolderBookmark.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/FullDiskAccess.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Velmoras/core/shell/CommandPolicy.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::logLines;
using velmoras::test::runOneMainTurn;

namespace {

SettingsStore& store() { return SettingsStore::standard(); }

class StartupSettingsTest : public ::testing::Test {
protected:
    // The probe is process-wide, so the denied answer that one test installs would otherwise reach
    // the tests after it.
    void TearDown() override { FullDiskAccess::setProbe({}); }

    // The extra main turn delivers the start-up log lines and the other queued work. A test that
    // needs the state before that turn has to build the AppViewModel itself.
    std::unique_ptr<AppViewModel> start(AppViewModel::Services services = {}) {
        auto vm = std::make_unique<AppViewModel>(std::move(services));
        runOneMainTurn();
        return vm;
    }
};

TEST_F(StartupSettingsTest, FirstStartFromEmptySettings) {
    AppViewModel::Services services;
    int catalogueBuilds = 0;
    // Stands in for the real catalogue with a single action. The counter shows below that one
    // start builds the catalogue once.
    services.buildActionCatalog = [&catalogueBuilds] {
        ++catalogueBuilds;
        OptimizerAction action;
        action.title = u"Flush DNS"_s;
        return QList<OptimizerAction>{action};
    };
    auto vm = start(services);

    // These three switches are stored as true when they were missing. The two Smart Sort switches
    // checked below also default to true, but their keys stay absent, so the store does not claim
    // a choice the user has not made.
    for (const QString* key : {&uninstallExtendedScanDefaultsKey, &autoUpdateChecksDefaultsKey, &menuBarEnabledDefaultsKey})
        EXPECT_EQ(store().object(*key), QVariant(true)) << key->toStdString();
    EXPECT_TRUE(vm->uninstaller()->uninstallExtendedScan());
    EXPECT_TRUE(vm->general()->autoUpdateEnabled());
    EXPECT_TRUE(vm->menuBar()->menuBarEnabled());
    EXPECT_TRUE(vm->smartSort()->smartSortApplyFinderTags());
    EXPECT_TRUE(vm->smartSort()->smartSortEnhancedOCRPackEnabled());
    EXPECT_FALSE(store().contains(smartSortApplyTagsDefaultsKey));
    EXPECT_FALSE(store().contains(smartSortEnhancedOCRPackDefaultsKey));
    EXPECT_FALSE(store().contains(appLanguageDefaultsKey)) << "an absent language is not written";
    EXPECT_EQ(vm->language()->appLanguage(), AppLanguage::system);
    EXPECT_EQ(vm->general()->updateStatusText(), u"Ready to check for updates"_s);
    EXPECT_EQ(vm->general()->actions().size(), 1);
    EXPECT_EQ(catalogueBuilds, 1);

    // Values written back by their observers.
    EXPECT_EQ(store().stringValue(mediaOperationModeDefaultsKey), u"compress"_s);
    EXPECT_EQ(store().stringValue(mediaConversionAssetTypeDefaultsKey), u"image"_s);
    // Reading through the optional requires the key to exist, so this line also proves that the
    // default selection of six folders was written.
    EXPECT_EQ(store().stringListValue(mediaScanFoldersDefaultsKey)->size(), 6);
    EXPECT_EQ(store().stringValue(mediaVideoURLTargetFormatDefaultsKey), u"mp4"_s);
    EXPECT_TRUE(store().dataValue(mediaSubtitleStyleDefaultsKey).has_value());
    EXPECT_FALSE(store().contains(mediaAdvancedAudioBitrateDefaultsKey)) << "a default record is not written";

    const QStringList lines = logLines(*vm);
    ASSERT_GE(lines.size(), 3);
    // The order of the first lines is part of the check: the greeting, then a line with a dash,
    // then the note on file access. The size check above keeps these positions valid.
    EXPECT_EQ(lines.at(0), u"App ready. Live mode active."_s);
    EXPECT_TRUE(lines.at(1).contains(u" — "_s));
    // macOS probes its disk-access permission; this system has none and says what the scans read.
    if (CommandPolicy::shared().system() == CommandPolicy::System::macOS) {
        EXPECT_EQ(lines.at(2), u"FDA probe: granted, prompt: false"_s);
    } else {
        EXPECT_EQ(lines.at(2), u"File access: your account's own rights (this system has no full disk access permission)."_s);
    }
    // Reads as a rule for one case: away from macOS, no line may mention the probe. On macOS the
    // first half is false and the check passes whatever the log holds.
    EXPECT_FALSE(CommandPolicy::shared().system() != CommandPolicy::System::macOS && lines.join(u'\n').contains(u"FDA probe"_s));
    EXPECT_FALSE(lines.join(u'\n').contains(u"Important:"_s));
    EXPECT_FALSE(vm->admin()->showStartupPrivilegesPrompt());
    // Compares the first 29 characters: the sentence takes 27, then come a space and the P that
    // begins the next one. The rest of the message is left open.
    EXPECT_EQ(vm->recovery()->recoveryDestinationValidationError().left(29), u"No external drive detected. P"_s);
}

TEST_F(StartupSettingsTest, WithoutDiskAccessThePromptIsRaised) {
    // Must be set before the start, which asks the probe. The answer is denied on either system,
    // but the probe line itself is logged on macOS alone.
    FullDiskAccess::setProbe([] { return FullDiskAccessProbeResult::denied; });
    auto vm = start();
    const QStringList lines = logLines(*vm);
    if (CommandPolicy::shared().system() == CommandPolicy::System::macOS) {
        EXPECT_TRUE(lines.contains(u"FDA probe: not granted, prompt: true"_s));
    } else {
        EXPECT_FALSE(lines.join(u'\n').contains(u"FDA probe"_s));
    }
    // Outside the branch on purpose: the advice and the prompt follow from the denied answer on
    // both systems.
    EXPECT_TRUE(lines.contains(u"Important: grant 'Full Disk Access' in Settings > Privacy & Security."_s));
    EXPECT_TRUE(vm->admin()->showStartupPrivilegesPrompt());
    EXPECT_FALSE(vm->admin()->hasFullDiskAccess());
}

TEST_F(StartupSettingsTest, StoredLanguageChoosesTheStartupTexts) {
    // Makes French the system's language for the whole test. The stored choice of English has to
    // win over it, and the unknown choice further down has to fall back to it.
    ScopedPreferredLanguages french({u"fr-FR"_s});
    store().setString(appLanguageDefaultsKey, u"english"_s);
    auto vm = start();
    EXPECT_EQ(vm->language()->appLanguage(), AppLanguage::english);
    EXPECT_EQ(logLines(*vm).first(), u"App ready. Live mode active."_s);
    EXPECT_EQ(vm->mediaStudio()->mediaSubtitlePreviewStatusText(), u"Choose a video to generate subtitle preview."_s);

    // Not one of the known choices, so the model follows the system and the greeting comes out in
    // French.
    store().setString(appLanguageDefaultsKey, u"German"_s);
    auto other = start();
    EXPECT_EQ(other->language()->appLanguage(), AppLanguage::system);
    EXPECT_EQ(store().stringValue(appLanguageDefaultsKey), u"German"_s) << "an unknown text stays stored";
    EXPECT_EQ(logLines(*other).first(), u"Application prête. Mode Live actif."_s);
    if (CommandPolicy::shared().system() != CommandPolicy::System::macOS) {
        EXPECT_TRUE(logLines(*other).contains(
            u"Accès aux fichiers : les droits de votre compte (pas d'autorisation d'accès complet au disque sur ce système)."_s));
    }
}

TEST_F(StartupSettingsTest, StoredSwitchesAreKeptAndWrittenBack) {
    store().setBool(uninstallExtendedScanDefaultsKey, false);
    // Sets the older key while the newer one is absent. The model takes the value from it, but the
    // start does not copy it to the newer key, which the contains check below confirms.
    store().setBool(smartSortMLEnabledDefaultsKey, false);
    store().setString(smartSortApplyTagsDefaultsKey, u"maybe"_s);
    auto vm = start();
    EXPECT_FALSE(vm->uninstaller()->uninstallExtendedScan());
    EXPECT_EQ(store().object(uninstallExtendedScanDefaultsKey), QVariant(false));
    EXPECT_FALSE(vm->smartSort()->smartSortLocalAIEnabled()) << "the older key is honoured";
    EXPECT_FALSE(vm->smartSort()->smartSortMLEnabled());
    EXPECT_FALSE(store().contains(smartSortLocalAIEnabledDefaultsKey));
    EXPECT_TRUE(vm->smartSort()->smartSortApplyFinderTags()) << "a text that is no Boolean gives the default";
}

TEST_F(StartupSettingsTest, MediaValuesAreCorrected) {
    // Each stored value is wrong in its own way: an unknown type, one unknown folder among good
    // ones, a video format for audio output, an unknown preset, and a bit rate far above the usual
    // ones.
    store().setString(mediaConversionAssetTypeDefaultsKey, u"pdf"_s);
    store().setStringList(mediaScanFoldersDefaultsKey, {u"music"_s, u"bogus"_s, u"images"_s});
    store().setString(mediaVideoURLOutputKindDefaultsKey, u"audio"_s);
    store().setString(mediaVideoURLTargetFormatDefaultsKey, u"mkv"_s);
    store().setString(mediaAdvancedVideoPresetDefaultsKey, u"turbo"_s);
    store().setInteger(mediaAdvancedAudioBitrateDefaultsKey, 5000);
    MediaSubtitleStyle style;
    // A font that the injected list below does not offer, and a size of 40 that has to come back
    // as 12.
    style.fontName = u"NotInstalled-Font"_s;
    style.fontSizePercent = 40;
    store().setData(mediaSubtitleStyleDefaultsKey, *style.toJsonData());

    AppViewModel::Services services;
    services.prepareFeatures = [](AppViewModel& vm) {
        // This system's side of the preferred faces: Liberation Sans Bold stands in for Arial's.
        vm.mediaStudio()->setOperations({[] { return QStringList{u"Zeta Sans"_s, u"  alpha serif "_s, u"LiberationSans-Bold"_s, u""_s}; }, {}});
    };
    auto vm = start(services);
    EXPECT_EQ(vm->media()->mediaConversionAssetType(), MediaAssetType::image);
    EXPECT_EQ(store().stringValue(mediaConversionAssetTypeDefaultsKey), u"image"_s);
    EXPECT_EQ(vm->media()->mediaSelectedScanFolders(), (MediaScanFolderPresetSet{MediaScanFolderPreset::images, MediaScanFolderPreset::music}));
    // The unknown folder is gone and the rest is stored in a fixed order: music came first in the
    // stored list and now follows images.
    EXPECT_EQ(store().stringListValue(mediaScanFoldersDefaultsKey), (QStringList{u"images"_s, u"music"_s}));
    // The format that does not suit the output kind is replaced on a later main turn.
    EXPECT_TRUE(test::waitUntil([&vm] { return vm->videoDownload()->mediaVideoURLTargetFormat() == MediaOptimizationTargetFormat::mp3; }));
    EXPECT_EQ(store().stringValue(mediaVideoURLTargetFormatDefaultsKey), u"mp3"_s);

    // Four names become three. The preferred face leads although L comes after a, and the others
    // sort without regard to case; by character code, Zeta Sans would come before alpha serif.
    EXPECT_EQ(vm->mediaStudio()->mediaSubtitleSystemFonts(), (QStringList{u"LiberationSans-Bold"_s, u"alpha serif"_s, u"Zeta Sans"_s}));
    // The missing font is replaced by the first entry of the sorted list.
    EXPECT_EQ(vm->mediaStudio()->mediaSubtitleStyle().fontName, u"LiberationSans-Bold"_s);
    EXPECT_DOUBLE_EQ(vm->mediaStudio()->mediaSubtitleStyle().fontSizePercent, 12);

    const MediaOptimizationAdvancedSettings& advanced = vm->media()->mediaAdvancedSettings();
    EXPECT_EQ(advanced.videoEncodingPreset, MediaVideoEncodingPreset::balanced);
    EXPECT_EQ(advanced.audioBitrateKbps, 5000) << "integers are taken without clamping";
    EXPECT_FALSE(store().contains(mediaAdvancedStripMetadataDefaultsKey));
    // Keeps a reference to the waiting write, so that the test can ask whether it has run. Before
    // it runs, the strip-metadata key is absent; afterwards that key is stored too, so the whole
    // record is written and not just the corrected preset.
    const WorkItemRef write = vm->media()->mediaAdvancedSettingsPersistWork;
    ASSERT_TRUE(write) << "a record that differs from the default is written after a quiet time";
    ASSERT_TRUE(test::waitUntil([&write] { return write->hasRun(); }));
    EXPECT_EQ(store().object(mediaAdvancedStripMetadataDefaultsKey), QVariant(true));
    EXPECT_EQ(store().stringValue(mediaAdvancedVideoPresetDefaultsKey), u"balanced"_s);
}

// Data that does not decode is treated as an empty list but is not overwritten, so a start cannot
// destroy it.
TEST_F(StartupSettingsTest, UndecodablePresetsStayStoredAndLoadEmpty) {
    store().setData(mediaAdvancedPresetsDefaultsKey, "not json");
    auto vm = start();
    EXPECT_TRUE(vm->media()->mediaAdvancedPresets().isEmpty());
    EXPECT_EQ(store().dataValue(mediaAdvancedPresetsDefaultsKey), QByteArray("not json"));
}

TEST_F(StartupSettingsTest, SmartSortStoresLoadTheirLists) {
    // The files have to be in place before the start, which reads them. One is proper JSON with
    // version 99, the other is cut short, and both must load as empty lists.
    const QString folder = *SmartSortModel::smartSortStoreDirectory();
    QFile overrides(folder + u"/prediction_overrides.json"_s);
    ASSERT_TRUE(overrides.open(QIODevice::WriteOnly));
    overrides.write("{\"version\": 99, \"overrides\": []}");
    overrides.close();
    QFile broken(folder + u"/custom_predictions.json"_s);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{broken");
    broken.close();
    auto vm = start();
    EXPECT_TRUE(vm->smartSort()->smartSortCustomPredictions().isEmpty());
    EXPECT_TRUE(vm->smartSort()->smartSortPredictionOverrides().isEmpty());
    // The text {broken is 7 bytes long, so an unchanged size shows that the start did not replace
    // the file with an empty list.
    EXPECT_EQ(QFile(folder + u"/custom_predictions.json"_s).size(), 7) << "the load never writes the stores";
    // The folder is not the test's own, so files left there would be read by later starts.
    QFile::remove(folder + u"/prediction_overrides.json"_s);
    QFile::remove(folder + u"/custom_predictions.json"_s);
}

TEST_F(StartupSettingsTest, BookmarksWithAForeignValueAreDroppedAsAWhole) {
    const QString kept = QDir::homePath() + u"/Documents"_s;
    const QString gone = QDir::homePath() + u"/Gone"_s;
    QDir().mkpath(kept);
    QDir().mkpath(gone);
    // The grant is made while the folder exists, because it is needed for a grant that reads well
    // but leads nowhere once the folder has been removed.
    const QByteArray goneGrant = DuplicateFolderBookmark::create(gone).value();
    QDir(gone).removeRecursively();
    // Three entries with three fates: the first is kept, the second has lost its folder, and the
    // third holds a byte that is no grant. The store must end up with the first alone.
    store().setDictionary(duplicateFolderBookmarksDefaultsKey,
                          {{kept, DuplicateFolderBookmark::create(kept).value()}, {gone, goneGrant}, {u"/junk"_s, QByteArray("c")}});
    auto vm = start();
    EXPECT_EQ(vm->duplicates()->duplicateAuthorizedUserFolders(), QStringList{u"Documents"_s});
    EXPECT_EQ(store().dictionaryValue(duplicateFolderBookmarksDefaultsKey)->keys(), QStringList{kept});
    // A grant that does not read is logged; a folder that went is dropped without a line.
    const QStringList lines = logLines(*vm);
    EXPECT_EQ(std::count_if(lines.cbegin(), lines.cend(),
                            [](const QString& l) { return l.startsWith(u"Ignored invalid bookmark (/junk): "_s); }),
              1);
    EXPECT_FALSE(std::any_of(lines.cbegin(), lines.cend(), [&gone](const QString& l) { return l.contains(gone); }));

    // Neither entry gives a usable grant: one holds unreadable bytes and the other a number. The
    // key stays in the store with an empty dictionary, which is why it can be read through the
    // optional.
    store().setDictionary(duplicateFolderBookmarksDefaultsKey, {{kept, QByteArray("b")}, {u"/x"_s, 5}});
    auto second = start();
    EXPECT_TRUE(second->duplicates()->duplicateFolderBookmarks.isEmpty());
    EXPECT_TRUE(store().dictionaryValue(duplicateFolderBookmarksDefaultsKey)->isEmpty());
}

TEST_F(StartupSettingsTest, StartupOperationsRunInOrderAndTheRecoveryRefreshesLater) {
    QStringList calls;
    AppViewModel::Services services;
    services.prepareFeatures = [&calls](AppViewModel& vm) {
        // The operations are given by position, and each one notes its name, so the list shows the
        // order in which the start calls them.
        vm.recovery()->setOperations({[&calls] { calls.append(u"sources"_s); }, [&calls] { calls.append(u"destinations"_s); },
                                      [&calls] { calls.append(u"validate"_s); }});
        vm.troubleshoot()->setOperations({[&calls] { calls.append(u"disks"_s); },
                                          [&calls] {
                                              calls.append(u"catalogue"_s);
                                              return QStringList{u"first"_s, u"second"_s};
                                          },
                                          {}});
    };
    // Built directly, not through start(), to see the state before the first main turn.
    // Validation, the disks and the catalogue run during construction; the sources and
    // destinations have to wait for the turn below.
    AppViewModel vm(services);
    EXPECT_EQ(calls, (QStringList{u"validate"_s, u"disks"_s, u"catalogue"_s}));
    runOneMainTurn();
    EXPECT_EQ(calls.mid(3), (QStringList{u"sources"_s, u"destinations"_s}));
    const QStringList lines = logLines(vm);
    // The texts that the catalogue operation returns are problems it found, and each becomes a
    // warning at the end of the log.
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{u"⚠ Diagnostics catalog: first"_s, u"⚠ Diagnostics catalog: second"_s}));
}

}  // namespace

namespace {

// The stored custom mode and its folder are not taken over: both return to home and are written
// back that way. The single file and the last screen are kept, with the file's path tidied.
TEST(AntimalwareStartupTest, ScanLocationIsResetAndTheRuntimeStartsOneTurnLater) {
    SettingsStore& s = SettingsStore::standard();
    s.setString(antimalwareScanModeDefaultsKey, u"custom"_s);
    s.setString(antimalwareScanRootDefaultsKey, u"/srv/custom"_s);
    s.setString(antimalwareSingleFileDefaultsKey, u"~//Downloads/app.dmg "_s);
    s.setString(antimalwareScreenDefaultsKey, u"history"_s);
    int preparations = 0;
    AppViewModel::Services services;
    // Counts how often the runtime is prepared. The test expects none to have finished right after
    // construction and exactly one after the wait.
    services.prepareFeatures = [&preparations](AppViewModel& vm) { vm.antimalware()->setOperations({[&preparations] { ++preparations; }, {}}); };
    AppViewModel vm(services);
    const QString home = QDir::homePath();
    EXPECT_EQ(vm.antimalware()->antimalwareScanMode(), AntimalwareScanMode::home);
    EXPECT_EQ(vm.antimalware()->antimalwareScanRootPath(), home);
    EXPECT_EQ(s.stringValue(antimalwareScanModeDefaultsKey), u"home"_s);
    EXPECT_EQ(s.stringValue(antimalwareScanRootDefaultsKey), home);
    EXPECT_EQ(vm.antimalware()->antimalwareSingleFilePath(), home + u"/Downloads/app.dmg"_s);
    EXPECT_EQ(vm.antimalware()->antimalwareCurrentScreen(), AntimalwareScreen::history);
    EXPECT_EQ(vm.antimalware()->antimalwareStepProgress().size(), 6);
    EXPECT_FALSE(vm.antimalware()->antimalwareRuntimePrepared);
    // The result of the wait is not needed here: if the time runs out, the next check fails.
    test::waitUntil([&vm] { return vm.antimalware()->antimalwareRuntimePrepared; }, 1000);
    EXPECT_TRUE(vm.antimalware()->antimalwareRuntimePrepared);
    EXPECT_EQ(preparations, 1);

    // A preset mode moves the root to its own folder. Going on to custom then starts from that
    // folder, not from the home folder set at the start.
    vm.antimalware()->setAntimalwareScanMode(AntimalwareScanMode::downloads);
    EXPECT_EQ(vm.antimalware()->antimalwareScanRootPath(), home + u"/Downloads"_s);
    vm.antimalware()->setAntimalwareScanMode(AntimalwareScanMode::custom);
    EXPECT_EQ(vm.antimalware()->antimalwareScanRootPath(), home + u"/Downloads"_s) << "custom keeps the root";
}

TEST(AntimalwareStartupTest, LeavingTheTabKeepsFindingsButUnticksThem) {
    AppViewModel vm;
    AntimalwareFinding finding;
    finding.selected = true;
    vm.antimalware()->setAntimalwareFindings({finding, finding});
    vm.antimalware()->setAntimalwareStatusText(u"done"_s);
    // No main turn follows, so the findings and the status must be changed by the time this call
    // returns.
    vm.antimalware()->resetAntimalwareOnTabLeave();
    ASSERT_EQ(vm.antimalware()->antimalwareFindings().size(), 2);
    EXPECT_FALSE(vm.antimalware()->antimalwareFindings().first().selected);
    EXPECT_TRUE(vm.antimalware()->antimalwareStatusText().isEmpty());
}

}  // namespace

namespace {

TEST(DuplicateSettingsTest, AStoredScanModeIsWrittenBackOnlyWhenValid) {
    SettingsStore& s = SettingsStore::standard();
    s.setString(duplicateScanModeDefaultsKey, u"fast"_s);
    {
        // The inner block ends this model before the stored mode changes, so the two models do not
        // share the store at the same time.
        AppViewModel vm;
        EXPECT_EQ(vm.duplicates()->duplicateScanMode(), DuplicateScanMode::fast);
        EXPECT_EQ(vm.duplicates()->duplicateLocationFilter(), DuplicateLocationFilter::userDocuments);
    }
    s.setString(duplicateScanModeDefaultsKey, u"turbo"_s);
    AppViewModel vm;
    // The unknown mode gives full in the model, but the stored text is left as it was.
    EXPECT_EQ(vm.duplicates()->duplicateScanMode(), DuplicateScanMode::full);
    EXPECT_EQ(s.stringValue(duplicateScanModeDefaultsKey), u"turbo"_s);
    // The model already holds full, yet the call must still write it. A setter that returned early
    // on an equal value would leave turbo in the store.
    vm.duplicates()->setDuplicateScanMode(DuplicateScanMode::full);
    EXPECT_EQ(s.stringValue(duplicateScanModeDefaultsKey), u"full"_s);
}

}  // namespace

// A settings file that did not read is kept aside by the store; the start-up says so in the
// log, once, and runs on defaults.
TEST_F(StartupSettingsTest, UnreadableSettingsFileIsReportedOnceInTheLog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"settings.json"_s);
    {
        // The closing brace is missing, so the file does not parse, although the language in it
        // looks readable. The inner block closes the file, which puts the text on disk before the
        // store reads it.
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("{\"velmora.ui.language\": \"french\"");
    }
    // The store must point at this file before the start, because the model reads its settings
    // during construction.
    SettingsStore::setStandardBackend(std::make_shared<QSettingsBackend>(file));
    auto vm = start();
    runOneMainTurn();
    const QString line = u"Unreadable settings: file kept aside ("_s + file + u".corrupt), defaults in use."_s;
    EXPECT_EQ(logLines(*vm).count(line), 1);
    EXPECT_EQ(vm->language()->appLanguage(), AppLanguage::system) << "defaults";
    EXPECT_TRUE(QFile::exists(file + u".corrupt"_s));
    for (const LogEntry& entry : vm->general()->logs()) {
        if (entry.line == line) {
            EXPECT_TRUE(entry.isError);
        }
    }

    auto second = start();
    runOneMainTurn();
    EXPECT_EQ(logLines(*second).count(line), 0) << "reported once per run";
}

// A settings file that cannot be written (its disk full) is said in the log with the file and the
// reason; once space is back the values kept in memory are written, and that is said too.
TEST_F(StartupSettingsTest, ASettingsFileThatCannotBeWrittenIsSaidInTheLog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A volume of 128 KiB is small enough to fill at once. Where none can be mounted, the test is
    // skipped instead of failing.
    test::MemoryVolume volume(dir.filePath(u"config"_s), 128 * 1024);
    if (!volume.mounted()) GTEST_SKIP() << volume.skipReason().toStdString();
    const QString file = volume.path() + u"/settings.json"_s;
    auto backend = std::make_shared<QSettingsBackend>(file);
    SettingsStore::setStandardBackend(backend);
    auto vm = start();
    // Writes the start-up values while there is still room, so that the failure below belongs to
    // the value set after the volume was filled.
    store().sync();
    runOneMainTurn();
    ASSERT_TRUE(volume.fill());

    // At 8192 characters the value makes the file clearly larger, so it cannot fit on a full
    // volume. The store keeps it in memory meanwhile.
    store().setString(u"velmora.media.lastFolder"_s, QString(8 * 1024, u'f'));
    store().sync();
    runOneMainTurn();
    const QString failed = u"Settings not saved to "_s + file + u" (the disk is full); they will be saved as soon as possible."_s;
    // The report may need several main turns to reach the log, so the test polls for it. The count
    // after it shows that one failure gives one line.
    EXPECT_TRUE(test::waitUntil([&] { return logLines(*vm).contains(failed); })) << logLines(*vm).join(u'\n').toStdString();
    EXPECT_EQ(logLines(*vm).count(failed), 1);

    volume.freeSpace();
    // Changing another key starts a new save, and that save has to carry the long value from
    // before as well.
    store().setBool(u"velmora.cleanup.dryRun"_s, true);
    store().sync();
    runOneMainTurn();
    const QString again = u"Settings saved again to "_s + file + u'.';
    EXPECT_TRUE(test::waitUntil([&] { return logLines(*vm).contains(again); })) << logLines(*vm).join(u'\n').toStdString();
    EXPECT_EQ(logLines(*vm).count(again), 1);
    // The reporter and the backend are process-wide. Both are replaced while the volume still
    // exists, since it goes away at the end of the test.
    SettingsStore::setWriteReporter({});
    SettingsStore::setStandardBackend(std::make_shared<MemorySettingsBackend>());
    // A fresh backend reads the file itself, so the 8192 characters must come from the disk and
    // not from the values held in memory.
    QSettingsBackend reread(file);
    EXPECT_EQ(reread.value(u"velmora.media.lastFolder"_s).value_or(QVariant()).toString().size(), 8 * 1024);
}
