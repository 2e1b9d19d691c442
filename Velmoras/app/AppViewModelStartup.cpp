// The start-up of the view model: settings, catalogue, start-up log lines, probes and the
// preparation of the features, in this order.
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/model/media/MediaAdvancedPresetStore.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/shell/CommandPolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// R1: a switch that is written as on when its key has no stored object.
bool switchOnAtFirstStart(const QString& key) {
    SettingsStore& store = SettingsStore::standard();
    if (!store.contains(key)) store.setBool(key, true);
    return store.boolValue(key);
}

// R2: a Boolean with a default for an absent key.
bool boolWithDefault(const QString& key, bool fallback) {
    const SettingsStore& store = SettingsStore::standard();
    return store.contains(key) ? store.boolValue(key) : fallback;
}

// R5: a text; absent gives the empty text.
QString textOrEmpty(const QString& key) { return SettingsStore::standard().stringValue(key).value_or(QString()); }

// R6: an enumeration by its text.
template <typename E>
std::optional<E> storedCase(const QString& key) {
    const std::optional<QString> text = SettingsStore::standard().stringValue(key);
    if (!text) return std::nullopt;
    return fromRaw<E>(*text);
}

// R4: an integer with a default for an absent key.
qint64 integerWithDefault(const QString& key, qint64 fallback) {
    const SettingsStore& store = SettingsStore::standard();
    return store.contains(key) ? store.integerValue(key) : fallback;
}

// "<system> <major.minor.patch> — <processor>".
QString systemLine() {
    QString name = QSysInfo::kernelType();
    if (!name.isEmpty()) name[0] = name.at(0).toUpper();
    const QRegularExpressionMatch match =
        QRegularExpression(u"^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"_s).match(QSysInfo::kernelVersion());
    QStringList parts;
    for (int i = 1; i <= 3; ++i) parts.append(match.hasMatch() && !match.captured(i).isEmpty() ? match.captured(i) : u"0"_s);
    return name + u' ' + parts.join(u'.') + u" — "_s + QSysInfo::currentCpuArchitecture();
}

}  // namespace

void AppViewModel::loadPersistedSettings() {
    SettingsStore& store = SettingsStore::standard();

    // Rows 1 and 2.
    uninstaller_->setUninstallExtendedScan(switchOnAtFirstStart(uninstallExtendedScanDefaultsKey));
    general_->setAutoUpdateEnabled(switchOnAtFirstStart(autoUpdateChecksDefaultsKey));
    general_->setUpdateStatus(u"ready"_s);

    // Rows 3 to 8.
    if (const auto language = storedCase<AppLanguage>(appLanguageDefaultsKey)) language_->setAppLanguage(*language);
    troubleshoot_->setDiagnosticSelectedDiskId(textOrEmpty(diagnosticSelectedDiskDefaultsKey));
    if (const auto mode = storedCase<DuplicateScanMode>(duplicateScanModeDefaultsKey)) duplicates_->setDuplicateScanMode(*mode);
    recovery_->setSelectedRecoverySourceID(textOrEmpty(selectedRecoverySourceDefaultsKey));
    recovery_->setSelectedRecoveryDestinationVolumeID(textOrEmpty(selectedRecoveryDestinationDefaultsKey));
    recovery_->setRecoveryDestinationPath(textOrEmpty(recoveryDestinationPathDefaultsKey));

    // A settings file that could not be read was kept aside when the store opened it.
    if (const QString keptAside = QSettingsBackend::takeStandardKeptAsidePath(); !keptAside.isEmpty()) {
        appendLog(localized(u"Réglages illisibles: fichier mis de côté ("_s + keptAside + u"), valeurs par défaut utilisées."_s,
                            u"Unreadable settings: file kept aside ("_s + keptAside + u"), defaults in use."_s),
                  true);
        general_->setKeptAsideSettingsPath(keptAside);
    }
    // A settings file that cannot be written (a full disk, a read-only folder) is said in the
    // log; the values stay in memory and are written with the next change.
    const QPointer<AppViewModel> weak(this);
    SettingsStore::setWriteReporter([weak](const QString& path, int code) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak, path, code] {
                if (!weak) return;
                if (code == 0) {
                    weak->appendLog(weak->localized(u"Réglages enregistrés de nouveau dans "_s + path + u'.',
                                                    u"Settings saved again to "_s + path + u'.'));
                    return;
                }
                weak->appendLog(weak->localized(u"Réglages non enregistrés dans "_s + path + u" ("_s + fileErrorText(code) +
                                                    u"); ils le seront dès que possible."_s,
                                                u"Settings not saved to "_s + path + u" ("_s + fileErrorText(code) +
                                                    u"); they will be saved as soon as possible."_s),
                                true);
            },
            Qt::QueuedConnection);
    });

    // Row 9.
    duplicates_->loadDuplicateFolderBookmarks();
    duplicates_->refreshDuplicateAuthorizedFolders();

    // Rows 10 to 14: the smart-sort switches, with the older on-device classification key.
    smartSort_->setSmartSortExcludedFolders(store.stringListValue(smartSortExcludedFoldersDefaultsKey).value_or(QStringList()));
    smartSort_->setSmartSortApplyFinderTags(store.convertibleBool(smartSortApplyTagsDefaultsKey).value_or(true));
    bool localAI = true;
    if (store.contains(smartSortLocalAIEnabledDefaultsKey))
        localAI = store.boolValue(smartSortLocalAIEnabledDefaultsKey);
    else if (store.contains(smartSortMLEnabledDefaultsKey))
        localAI = store.boolValue(smartSortMLEnabledDefaultsKey);
    smartSort_->setSmartSortLocalAIEnabled(localAI);
    smartSort_->assignSmartSortMLEnabled(localAI);
    smartSort_->setSmartSortEnhancedOCRPackEnabled(boolWithDefault(smartSortEnhancedOCRPackDefaultsKey, true));

    // Rows 15 to 20: the media tools.
    media_->setMediaOperationMode(storedCase<MediaOperationMode>(mediaOperationModeDefaultsKey).value_or(MediaOperationMode::compress));
    MediaAssetType assetType = storedCase<MediaAssetType>(mediaConversionAssetTypeDefaultsKey).value_or(MediaAssetType::image);
    if (assetType == MediaAssetType::pdf || assetType == MediaAssetType::other) assetType = MediaAssetType::image;
    media_->setMediaConversionAssetType(assetType);
    MediaScanFolderPresetSet folders;
    if (const std::optional<QStringList> texts = store.stringListValue(mediaScanFoldersDefaultsKey))
        for (const QString& text : *texts)
            if (const auto preset = fromRaw<MediaScanFolderPreset>(text)) folders.insert(*preset);
    if (folders.isEmpty())
        for (MediaScanFolderPreset preset : allCases<MediaScanFolderPreset>()) folders.insert(preset);
    media_->setMediaSelectedScanFolders(folders);
    media_->setMediaCompressMergedPDFOutput(boolWithDefault(mediaCompressMergedPDFOutputDefaultsKey, false));
    videoDownload_->setMediaVideoURLOutputKind(
        storedCase<MediaVideoURLOutputKind>(mediaVideoURLOutputKindDefaultsKey).value_or(MediaVideoURLOutputKind::video));
    videoDownload_->setMediaVideoURLTargetFormat(
        storedCase<MediaOptimizationTargetFormat>(mediaVideoURLTargetFormatDefaultsKey).value_or(MediaOptimizationTargetFormat::mp4));
    videoDownload_->normalizeVideoURLTargetFormat();

    // Row 21: the subtitle style, whose font must be one of the installed ones.
    mediaStudio_->setMediaSubtitleSystemFonts(mediaStudio_->availableSubtitleFontNames());
    std::optional<MediaSubtitleStyle> style;
    if (const std::optional<QByteArray> data = store.dataValue(mediaSubtitleStyleDefaultsKey)) style = MediaSubtitleStyle::fromJsonData(*data);
    mediaStudio_->setMediaSubtitleStyle(style ? style->sanitized() : MediaSubtitleStyle::defaultStyle());
    if (!mediaStudio_->mediaSubtitleSystemFonts().contains(mediaStudio_->mediaSubtitleStyle().fontName)) {
        MediaSubtitleStyle replaced = mediaStudio_->mediaSubtitleStyle();
        replaced.fontName = mediaStudio_->mediaSubtitleSystemFonts().constFirst();
        mediaStudio_->setMediaSubtitleStyle(replaced);
    }
    mediaStudio_->setMediaSubtitlePreviewStatusText(
        localized(u"Choisissez une vidéo pour générer l'aperçu des sous-titres."_s, u"Choose a video to generate subtitle preview."_s));

    // Rows 22 to 27: the antimalware screen and scan location. The scan mode and root are reset
    // to the home folder rather than read.
    antimalware_->setAntimalwareCurrentScreen(storedCase<AntimalwareScreen>(antimalwareScreenDefaultsKey).value_or(AntimalwareScreen::scan));
    antimalware_->setAntimalwareScanMode(AntimalwareScanMode::home);
    antimalware_->setAntimalwareScanProfile(
        storedCase<AntimalwareScanProfile>(antimalwareScanProfileDefaultsKey).value_or(AntimalwareScanProfile::quick));
    antimalware_->setAntimalwareScanDMGEnabled(store.boolValue(antimalwareScanDMGDefaultsKey));
    antimalware_->setAntimalwareScanRootPath(normalizedUserPath(QDir::homePath()));
    antimalware_->setAntimalwareSingleFilePath(normalizedUserPath(textOrEmpty(antimalwareSingleFileDefaultsKey)));
    store.setString(antimalwareScanModeDefaultsKey, rawValue(antimalware_->antimalwareScanMode()));
    store.setString(antimalwareScanRootDefaultsKey, antimalware_->antimalwareScanRootPath());
    antimalware_->setAntimalwareStepProgress(AntimalwareModel::zeroStepProgress());

    // Row 28 and the administrator biometrics kept by the command service.
    menuBar_->setMenuBarEnabled(switchOnAtFirstStart(menuBarEnabledDefaultsKey));
    menuBar_->setAdminBiometricAvailable(services_.isBiometryAvailable ? services_.isBiometryAvailable() : false);
    menuBar_->setAdminBiometricEnabled(services_.isAdminBiometricEnabled ? services_.isAdminBiometricEnabled() : true);

    // Rows 29 to 44: the advanced media settings and their presets.
    MediaOptimizationAdvancedSettings advanced;
    advanced.stripMetadata = boolWithDefault(mediaAdvancedStripMetadataDefaultsKey, advanced.stripMetadata);
    advanced.imageMaxLongEdge = integerWithDefault(mediaAdvancedImageMaxLongEdgeDefaultsKey, advanced.imageMaxLongEdge);
    advanced.videoEncodingPreset =
        storedCase<MediaVideoEncodingPreset>(mediaAdvancedVideoPresetDefaultsKey).value_or(advanced.videoEncodingPreset);
    advanced.audioBitrateKbps = integerWithDefault(mediaAdvancedAudioBitrateDefaultsKey, advanced.audioBitrateKbps);
    advanced.compressionBoost =
        storedCase<MediaCompressionBoostLevel>(mediaAdvancedCompressionBoostDefaultsKey).value_or(advanced.compressionBoost);
    advanced.imageQualityOverridePercent = integerWithDefault(mediaAdvancedImageQualityOverrideDefaultsKey, advanced.imageQualityOverridePercent);
    advanced.videoCRFOverride = integerWithDefault(mediaAdvancedVideoCRFOverrideDefaultsKey, advanced.videoCRFOverride);
    advanced.videoMaxLongEdge = integerWithDefault(mediaAdvancedVideoMaxLongEdgeDefaultsKey, advanced.videoMaxLongEdge);
    advanced.videoMaxFPS = integerWithDefault(mediaAdvancedVideoMaxFPSDefaultsKey, advanced.videoMaxFPS);
    advanced.audioSampleRateHz = integerWithDefault(mediaAdvancedAudioSampleRateDefaultsKey, advanced.audioSampleRateHz);
    advanced.audioForceMono = boolWithDefault(mediaAdvancedAudioForceMonoDefaultsKey, advanced.audioForceMono);
    advanced.pdfImageExportDPI = integerWithDefault(mediaAdvancedPDFImageDpiDefaultsKey, advanced.pdfImageExportDPI);
    advanced.preserveFileDates = boolWithDefault(mediaAdvancedPreserveDatesDefaultsKey, advanced.preserveFileDates);
    advanced.removeAudioTrackForVideo = boolWithDefault(mediaAdvancedRemoveAudioTrackDefaultsKey, advanced.removeAudioTrackForVideo);
    advanced.replaceOriginalFile = boolWithDefault(mediaAdvancedReplaceOriginalDefaultsKey, advanced.replaceOriginalFile);
    media_->setMediaAdvancedSettings(advanced);
    media_->setMediaAdvancedPresets(MediaAdvancedPresetStore::load(store));
    media_->normalizeMediaTargetFormat();

    // The three smart-sort stores, then the undo of a sort that a crash or a quit interrupted.
    smartSort_->loadSmartSortStores();
    smartSort_->offerUnfinishedSmartSortSession();
    // A cleaning run that a crash, a kill or a quit stopped before its end.
    cleanup_->offerInterruptedCleaning();
}

void AppViewModel::runStartup() {
    loadPersistedSettings();
    rebuildActionCatalog();

    appendLog(localized(u"Application prête. Mode Live actif."_s, u"App ready. Live mode active."_s));
    appendLog(systemLine());

    admin_->refreshFullDiskAccessStatus();
    if (CommandPolicy::shared().system() == CommandPolicy::System::macOS)
        appendLog(u"FDA probe: "_s + (admin_->hasFullDiskAccess() ? u"granted"_s : u"not granted"_s) + u", prompt: "_s +
                  (admin_->showStartupPrivilegesPrompt() ? u"true"_s : u"false"_s));
    else if (admin_->hasFullDiskAccess())
        // No such permission here: the scans read what the user's own account may read.
        appendLog(localized(u"Accès aux fichiers : les droits de votre compte (pas d'autorisation d'accès complet au disque sur ce système)."_s,
                            u"File access: your account's own rights (this system has no full disk access permission)."_s));
    if (!admin_->hasFullDiskAccess()) {
        appendLog(localized(u"Important: accorde 'Accès complet au disque' dans Réglages > Confidentialité et sécurité."_s,
                            u"Important: grant 'Full Disk Access' in Settings > Privacy & Security."_s));
        admin_->setShowStartupPrivilegesPrompt(true);
    }

    spawnMainActorTask([](AppViewModel& vm) { vm.recovery_->refreshRecoverySources(); });
    spawnMainActorTask([](AppViewModel& vm) { vm.recovery_->refreshRecoveryDestinations(); });
    // The disk figures of the tray panel's Storage card and the cleaning screen.
    spawnMainActorTask([](AppViewModel& vm) { vm.refreshDiskUsage(); });
    recovery_->validateRecoveryDestination();

    troubleshoot_->refreshDiagnosticDiskTargets();
    for (const QString& warning : troubleshoot_->validateDiagnosticCatalog()) appendLog(u"⚠ Diagnostics catalog: "_s + warning);

    documentProtection_->refreshDocumentProtectionAtStartup();

    // The antimalware runtime starts at the earliest one main-loop turn later.
    const QPointer<AppViewModel> weak(this);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak] {
            if (weak) weak->antimalware_->startAntimalwareRuntimePreparation();
        },
        Qt::QueuedConnection);
}

}  // namespace velmoras
