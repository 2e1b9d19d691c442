#include "tests/support/TestEnvironment.h"

#include "tests/support/FakeFileRevealer.h"
#include "tests/support/FakeRunningApplications.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/FakeVolumes.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/platform/AdminAlerts.h"
#include "Velmoras/platform/BiometricAuthenticator.h"
#include "Velmoras/platform/FileRevealer.h"
#include "Velmoras/platform/Keychain.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/platform/Trash.h"

#include <QStringList>

#include <memory>

namespace velmoras::test {

namespace {

std::shared_ptr<FakeFileRevealer>& fakeFileRevealerSlot() {
    static std::shared_ptr<FakeFileRevealer> revealer;
    return revealer;
}

std::unique_ptr<FakeTrash>& fakeTrashSlot() {
    static std::unique_ptr<FakeTrash> trash;
    return trash;
}

}  // namespace

QString temporaryHome() { return qEnvironmentVariable("HOME"); }

FakeTrash& fakeTrash() {
    if (!fakeTrashSlot()) resetGlobalState();
    return *fakeTrashSlot();
}

FakeFileRevealer& fakeFileRevealer() {
    if (!fakeFileRevealerSlot()) resetGlobalState();
    return *fakeFileRevealerSlot();
}

void resetGlobalState() {
    SettingsStore::setStandardBackend(std::make_shared<MemorySettingsBackend>());
    PreferredLanguages::setProvider([] { return QStringList{QStringLiteral("en-US")}; });
    Keychain::setStandard(std::make_shared<MemoryKeychain>());
    BiometricAuthenticator::setStandard(std::make_shared<UnavailableBiometricAuthenticator>());
    AdminAlerts::setStandard(std::make_shared<FakeAdminAlerts>());
    // Nothing a test trashes reaches a real Trash; the previous test's fake (and what it holds)
    // goes away.
    auto trash = std::make_unique<FakeTrash>();
    Trash::setCurrent(trash.get());
    fakeTrashSlot() = std::move(trash);
    // Tests never reach the system's sudo: the ones that need one install a fake.
    ShellExecutor::shared().setSudoPath(QStringLiteral("/nonexistent/velmoras-tests-use-a-fake-sudo"));
    CommandPolicy::shared().setSystem(CommandPolicy::currentSystem());
    // No test signals a real process or runs lsblk unless it installs the real service itself.
    RunningApplications::setCurrent(std::make_shared<FakeRunningApplications>());
    Volumes::setCurrent(std::make_shared<FakeVolumes>());
    // No test opens a real file-manager window.
    fakeFileRevealerSlot() = std::make_shared<FakeFileRevealer>();
    FileRevealer::setShared(fakeFileRevealerSlot());
}

}  // namespace velmoras::test
