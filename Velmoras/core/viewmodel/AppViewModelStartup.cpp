// The start-up of the view model: settings, catalogue, start-up log lines, probes and the
// preparation of the features, in this order.
#include "Velmoras/core/viewmodel/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QRegularExpression>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// R1: a switch that is written as on when its key has no stored object.
bool switchOnAtFirstStart(const QString& key) {
    SettingsStore& store = SettingsStore::standard();
    // The default is written back, so later starts find the key: an absent key becomes a stored
    // true, while a stored false stays false.
    if (!store.contains(key)) store.setBool(key, true);
    return store.boolValue(key);
}

// R2: a Boolean with a default for an absent key.
bool boolWithDefault(const QString& key, bool fallback) {
    const SettingsStore& store = SettingsStore::standard();
    // Unlike the switch helper above, this writes nothing: an absent key stays absent and the
    // fallback applies again at the next start.
    return store.contains(key) ? store.boolValue(key) : fallback;
}

// R5: a text; absent gives the empty text.
QString textOrEmpty(const QString& key) { return SettingsStore::standard().stringValue(key).value_or(QString()); }

// R6: an enumeration by its text.
template <typename E>
std::optional<E> storedCase(const QString& key) {
    const std::optional<QString> text = SettingsStore::standard().stringValue(key);
    // An absent key gives no value rather than a default, which lets the caller leave the setting
    // as it is.
    if (!text) return std::nullopt;
    return fromRaw<E>(*text);
}

// "<system> <major.minor.patch> — <processor>".
QString systemLine() {
    QString name = QSysInfo::kernelType();
    if (!name.isEmpty()) name[0] = name.at(0).toUpper();
    // Only the leading numbers count, and missing parts become 0: 6.8.0-45-generic gives 6.8.0,
    // 6.8 also gives 6.8.0, and a text without a leading digit gives 0.0.0.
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
    general_->setUpdateStatusText(localized(u"Prêt à vérifier les mises à jour"_s, u"Ready to check for updates"_s));

    // Rows 3 to 8.
    if (const auto language = storedCase<AppLanguage>(appLanguageDefaultsKey)) language_->setAppLanguage(*language);
    troubleshoot_->setDiagnosticSelectedDiskId(textOrEmpty(diagnosticSelectedDiskDefaultsKey));
    recovery_->setSelectedRecoverySourceID(textOrEmpty(selectedRecoverySourceDefaultsKey));
    recovery_->setSelectedRecoveryDestinationVolumeID(textOrEmpty(selectedRecoveryDestinationDefaultsKey));
    recovery_->setRecoveryDestinationPath(textOrEmpty(recoveryDestinationPathDefaultsKey));

    // Row 9.
    duplicates_->loadDuplicateFolderBookmarks();
    duplicates_->refreshDuplicateAuthorizedFolders();

    // Rows 10 to 14: the smart-sort switches, with the older on-device classification key.
    smartSort_->setSmartSortExcludedFolders(store.stringListValue(smartSortExcludedFoldersDefaultsKey).value_or(QStringList()));
    smartSort_->setSmartSortApplyFinderTags(store.convertibleBool(smartSortApplyTagsDefaultsKey).value_or(true));
    // The newer key wins, then the older one, then true: with only the older key stored, as false,
    // the result is false.
    bool localAI = true;
    if (store.contains(smartSortLocalAIEnabledDefaultsKey))
        localAI = store.boolValue(smartSortLocalAIEnabledDefaultsKey);
    else if (store.contains(smartSortMLEnabledDefaultsKey))
        localAI = store.boolValue(smartSortMLEnabledDefaultsKey);
    // Both switches receive the same resolved value, whichever key it came from.
    smartSort_->setSmartSortLocalAIEnabled(localAI);
    smartSort_->assignSmartSortMLEnabled(localAI);
    smartSort_->setSmartSortEnhancedOCRPackEnabled(boolWithDefault(smartSortEnhancedOCRPackDefaultsKey, true));

    // Row 28 and the administrator biometrics kept by the command service.
    menuBar_->setMenuBarEnabled(switchOnAtFirstStart(menuBarEnabledDefaultsKey));
    // The two fallbacks differ: with neither service set, biometrics are reported as unavailable
    // but their switch as enabled.
    menuBar_->setAdminBiometricAvailable(services_.isBiometryAvailable ? services_.isBiometryAvailable() : false);
    menuBar_->setAdminBiometricEnabled(services_.isAdminBiometricEnabled ? services_.isAdminBiometricEnabled() : true);
}

// Runs as the last step of the constructor. Settings come first because the catalogue and the
// localized log texts use the language they restore. The log lines wait in the pending list until
// the event loop runs the queued flush.
void AppViewModel::runStartup() {
    loadPersistedSettings();
    rebuildActionCatalog();

    appendLog(localized(u"Application prête. Mode Live actif."_s, u"App ready. Live mode active."_s));
    appendLog(systemLine());

    admin_->refreshFullDiskAccessStatus();
    // Records the prompt state before the block below may change it, so without access the line
    // can say false although the prompt is switched on right after.
    appendLog(u"FDA probe: "_s + (admin_->hasFullDiskAccess() ? u"granted"_s : u"not granted"_s) + u", prompt: "_s +
              (admin_->showStartupPrivilegesPrompt() ? u"true"_s : u"false"_s));
    if (!admin_->hasFullDiskAccess()) {
        appendLog(localized(u"Important: accorde 'Accès complet au disque' dans Réglages > Confidentialité et sécurité."_s,
                            u"Important: grant 'Full Disk Access' in Settings > Privacy & Security."_s));
        admin_->setShowStartupPrivilegesPrompt(true);
    }

    // Queued rather than called, so the constructor does not wait for either refresh. The sources
    // go before the destinations, and neither runs if the model is destroyed first.
    spawnMainActorTask([](AppViewModel& vm) { vm.recovery_->refreshRecoverySources(); });
    spawnMainActorTask([](AppViewModel& vm) { vm.recovery_->refreshRecoveryDestinations(); });
    recovery_->validateRecoveryDestination();

    troubleshoot_->refreshDiagnosticDiskTargets();
    // The constructor hands over the catalogue before the start-up, so it is already there to be
    // checked. Its warnings are only logged and do not stop the start-up.
    for (const QString& warning : troubleshoot_->validateDiagnosticCatalog()) appendLog(u"⚠ Diagnostics catalog: "_s + warning);
}

}  // namespace velmoras
