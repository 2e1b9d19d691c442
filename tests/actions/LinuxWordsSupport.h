#pragma once

// What the tests of the words of the Linux catalogue share: a host where everything is installed,
// the actions that run on it, and the word check of tests/support/ForeignWords.h.
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/HostFacts.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/support/ForeignWords.h"

#include <QList>
#include <QString>

namespace velmoras::test {

// A `desktop` session with systemd, NetworkManager, a sound server, a battery, Wi-Fi, a btrfs root,
// and every program and settings schema the lines ask for.
inline HostFacts hostWithEverything(const QString& desktop = QStringLiteral("GNOME")) {
    HostFacts host;
    host.desktop = desktop;
    host.systemd = host.networkManager = host.soundServer = host.battery = host.wifi = true;
    host.rootFileSystemType = QStringLiteral("btrfs");
    host.hasProgram = [](const QString&) { return true; };
    host.hasSchema = [](const QString&) { return true; };
    return host;
}

// An action whose steps are this desktop's lines.
inline bool runsHere(const OptimizerAction& action) {
    return !action.steps.isEmpty() && action.steps.first().table == CommandTable::linuxDesktop;
}

// The catalogue's actions that run here, as a window in `setting` ("french", "english") builds them.
inline QList<OptimizerAction> linuxActions(const QString& setting) {
    SettingsStore::standard().setString(appLanguageDefaultsKey, setting);
    QList<OptimizerAction> out;
    for (const OptimizerAction& action : buildLinuxActionCatalog(hostWithEverything()))
        if (runsHere(action)) out.append(action);
    return out;
}

}  // namespace velmoras::test
