/*
 * Holds the process-wide administrator alerts behind a mutex, with a fallback that declines every
 * question, and implements the scripted alerts used by tests.
 */
#include "Velmoras/platform/AdminAlerts.h"

#include <QMutex>

namespace velmoras {

namespace {

// Without a window system nothing can be asked.
class UnattendedAdminAlerts final : public AdminAlerts {
public:
    std::optional<QString> promptForAdminPassword() override { return std::nullopt; }
    AdminBiometricOptInChoice askBiometricOptIn() override { return AdminBiometricOptInChoice::later; }
};

QMutex standardLock;
std::shared_ptr<AdminAlerts>& standardAlerts() {
    static std::shared_ptr<AdminAlerts> alerts;
    return alerts;
}

}  // namespace

// Creates the fallback on first use. The caller gets its own shared pointer, so its alerts outlive
// a later setStandard.
std::shared_ptr<AdminAlerts> AdminAlerts::standard() {
    QMutexLocker lock(&standardLock);
    auto& alerts = standardAlerts();
    if (!alerts) alerts = std::make_shared<UnattendedAdminAlerts>();
    return alerts;
}

std::optional<QString> FakeAdminAlerts::promptForAdminPassword() {
    // Counted before the queue is examined, so cancelled prompts count too.
    ++promptCount;
    if (passwords.empty()) return std::nullopt;
    const QString answer = passwords.front();
    passwords.pop_front();
    if (answer.isEmpty()) return std::nullopt;
    return answer;
}

AdminBiometricOptInChoice FakeAdminAlerts::askBiometricOptIn() {
    ++offerCount;
    return offerChoice;
}

// Passing null clears the registration, and the next standard() call installs the fallback again.
void AdminAlerts::setStandard(std::shared_ptr<AdminAlerts> alerts) {
    QMutexLocker lock(&standardLock);
    standardAlerts() = std::move(alerts);
}

}  // namespace velmoras
