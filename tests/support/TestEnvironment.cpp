#include "tests/support/TestEnvironment.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/platform/AdminAlerts.h"
#include "Velmoras/platform/BiometricAuthenticator.h"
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
    BiometricAuthenticator::setStandard(std::make_shared<UnavailableBiometricAuthenticator>());
    AdminAlerts::setStandard(std::make_shared<FakeAdminAlerts>());
    // Tests never reach the system's sudo: the ones that need one install a fake.
    ShellExecutor::shared().setSudoPath(QStringLiteral("/nonexistent/velmoras-tests-use-a-fake-sudo"));
    CommandPolicy::shared().setSystem(CommandPolicy::currentSystem());
}

}  // namespace velmoras::test
