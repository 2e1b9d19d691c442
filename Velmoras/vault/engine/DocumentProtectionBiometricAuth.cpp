/*
 * Offers a fingerprint check that yields only a yes or no, never a password, while storing and
 * deleting both come down to the same clean-up of the keychain item and the fallback flag.
 */
#include "Velmoras/vault/engine/DocumentProtectionBiometricAuth.h"

#include "Velmoras/model/DefaultsKeys.h"

namespace velmoras {

// The store and the settings are held by reference, so both must outlive this object; the
// authenticator is shared and may be null.
DocumentProtectionBiometricAuth::DocumentProtectionBiometricAuth(std::shared_ptr<BiometricAuthenticator> authenticator,
                                                                 const DocumentProtectionKeychainStore& store,
                                                                 SettingsStore& settings)
    : authenticator_(std::move(authenticator)), store_(store), settings_(settings) {}

bool DocumentProtectionBiometricAuth::isBiometryAvailable() const {
    return authenticator_ && authenticator_->canEvaluateBiometrics();
}

bool DocumentProtectionBiometricAuth::hasStoredPassword() const { return store_.hasStoredPassword(); }

// The password is left unread, and a returned value means failure, so callers must not take it for
// success.
std::optional<DocumentProtectionBiometricError> DocumentProtectionBiometricAuth::storePassword(const QString&) {
    store_.deleteStoredPassword();
    settings_.setBool(documentProtectionBiometricFallbackStorageDefaultsKey, false);
    return DocumentProtectionBiometricError{errorDomain, -1};
}

std::optional<QString> DocumentProtectionBiometricAuth::retrievePassword() { return std::nullopt; }

std::optional<QString> DocumentProtectionBiometricAuth::readFallbackPassword() const { return std::nullopt; }

bool DocumentProtectionBiometricAuth::evaluateBiometricGate() {
    // Availability comes first: it also rules out a null authenticator before the call through it.
    return isBiometryAvailable() && authenticator_->evaluate(reasonText);
}

void DocumentProtectionBiometricAuth::deleteStoredPassword() {
    store_.deleteStoredPassword();
    settings_.setBool(documentProtectionBiometricFallbackStorageDefaultsKey, false);
}

}  // namespace velmoras
