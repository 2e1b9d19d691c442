/*
 * Keeps one process-wide authenticator behind a mutex and creates the unavailable kind on first
 * request. Callers receive a shared pointer, so their instance outlives a swap by setStandard();
 * setting null brings the default back at the next request.
 */
#include "Velmoras/platform/BiometricAuthenticator.h"

#include <QMutex>

namespace velmoras {

namespace {
QMutex standardLock;
std::shared_ptr<BiometricAuthenticator>& standardAuthenticator() {
    static std::shared_ptr<BiometricAuthenticator> authenticator;
    return authenticator;
}
}  // namespace

std::shared_ptr<BiometricAuthenticator> BiometricAuthenticator::standard() {
    QMutexLocker lock(&standardLock);
    auto& authenticator = standardAuthenticator();
    if (!authenticator) authenticator = std::make_shared<UnavailableBiometricAuthenticator>();
    return authenticator;
}

void BiometricAuthenticator::setStandard(std::shared_ptr<BiometricAuthenticator> authenticator) {
    QMutexLocker lock(&standardLock);
    standardAuthenticator() = std::move(authenticator);
}

}  // namespace velmoras
