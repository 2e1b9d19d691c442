/*
 * Builds the lists of troubleshooting categories for macOS and Linux and picks one by command
 * table. The macOS list comes from the category builders; the Linux list is derived from it by
 * swapping in other command lines, so order and categories follow the macOS one. Each list is
 * created on first request and then kept, including the resolver settings read at that moment.
 */
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/troubleshoot/engine/LinuxCatalog.h"
#include "Velmoras/troubleshoot/TroubleshootDefaultsKeys.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

const QList<DiagnosticCategory>& macCatalog() {
    static const QList<DiagnosticCategory> catalog = [] {
        QList<DiagnosticCategory> categories;
        categories.reserve(16);
        // Catalogue order.
        categories.append(troubleshoot::makeAudioCategory());
        // The resolver is read while the list is built, so a setting changed later does not reach
        // these commands until the program starts again.
        categories.append(troubleshoot::makeNetworkCategory(troubleshoot::storedNetworkResolverSettings()));
        categories.append(troubleshoot::makeBluetoothCategory());
        categories.append(troubleshoot::makeDiskCategory());
        categories.append(troubleshoot::makeFinderCategory());
        categories.append(troubleshoot::makeSpotlightCategory());
        categories.append(troubleshoot::makePrintingCategory());
        categories.append(troubleshoot::makeDisplayCategory());
        categories.append(troubleshoot::makeAppCrashesCategory());
        categories.append(troubleshoot::makeMailCategory());
        categories.append(troubleshoot::makePerformanceCategory());
        categories.append(troubleshoot::makeTimeMachineCategory());
        categories.append(troubleshoot::makeICloudCategory());
        categories.append(troubleshoot::makeUsbCategory());
        categories.append(troubleshoot::makeStartupCategory());
        categories.append(troubleshoot::makeApplicationsCategory());
        return categories;
    }();
    return catalog;
}

const QList<DiagnosticCategory>& linuxCatalog() {
    static const QList<DiagnosticCategory> catalog = [] {
        // Read once before the loop so that every category gets the same resolver values.
        const troubleshoot::NetworkResolverSettings resolver = troubleshoot::storedNetworkResolverSettings();
        QList<DiagnosticCategory> categories;
        // Asking for macCatalog() here builds that list first if need be. It is const, so the
        // Linux lines go into new values and the macOS entries stay as they were.
        for (const DiagnosticCategory& category : macCatalog()) {
            categories.append(troubleshoot::withLinuxLines(category, troubleshoot::linuxLinesFor(category.id, resolver)));
        }
        return categories;
    }();
    return catalog;
}

}  // namespace

const QList<DiagnosticCategory>& diagnosticCatalog(CommandTable table) {
    // Any table other than macOS gets the Linux list.
    return table == CommandTable::macOS ? macCatalog() : linuxCatalog();
}

const QList<DiagnosticCategory>& diagnosticCatalog() { return diagnosticCatalog(CommandPolicy::tableOf(CommandPolicy::currentSystem())); }

namespace troubleshoot {

NetworkResolverSettings storedNetworkResolverSettings() {
    SettingsStore& settings = SettingsStore::standard();
    const NetworkResolverSettings defaults;
    // value_or only covers a setting that is absent. A value that is present but malformed is
    // replaced by the check, which matters because these strings end up unquoted in shell
    // commands.
    return checkedNetworkResolverSettings(settings.stringValue(diagnosticsDnsPrimaryDefaultsKey).value_or(defaults.primary),
                                          settings.stringValue(diagnosticsDnsSecondaryDefaultsKey).value_or(defaults.secondary),
                                          settings.stringValue(diagnosticsDnsProbeHostDefaultsKey).value_or(defaults.probeHost));
}

}  // namespace troubleshoot

// The check of the catalogue as written (a Linux category may leave a key without a repair that runs here).
QStringList validateDiagnosticCatalog() { return troubleshoot::validate(diagnosticCatalog(CommandTable::macOS)); }

}  // namespace velmoras
