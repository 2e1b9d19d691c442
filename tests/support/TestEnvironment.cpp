#include "tests/support/TestEnvironment.h"

#include "Velmoras/platform/Keychain.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QStringList>

#include <memory>

namespace velmoras::test {

QString temporaryHome() { return qEnvironmentVariable("HOME"); }

void resetGlobalState() {
    SettingsStore::setStandardBackend(std::make_shared<MemorySettingsBackend>());
    PreferredLanguages::setProvider([] { return QStringList{QStringLiteral("en-US")}; });
    Keychain::setStandard(std::make_shared<MemoryKeychain>());
}

}  // namespace velmoras::test
