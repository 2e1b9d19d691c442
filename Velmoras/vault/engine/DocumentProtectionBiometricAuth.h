#pragma once

#include "Velmoras/platform/BiometricAuthenticator.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/vault/engine/DocumentProtectionKeychainStore.h"

#include <QString>

#include <memory>
#include <optional>

namespace velmoras {

// Why a copy of the password was not stored.
struct DocumentProtectionBiometricError {
    QString domain;
    int code = 0;
};

// The optional copy of the master password that a fingerprint would unlock. This system has no
// keychain item that only a fingerprint can open, and the password is never kept in a plain item
// instead: storing always fails, nothing is ever read back, and any old copy is deleted.
class DocumentProtectionBiometricAuth final {
public:
    DocumentProtectionBiometricAuth(std::shared_ptr<BiometricAuthenticator> authenticator,
                                    const DocumentProtectionKeychainStore& store, SettingsStore& settings);

    bool isBiometryAvailable() const;
    // Whether an item "master-password" exists (so that it can be cleaned up).
    bool hasStoredPassword() const;
    // Deletes any old copy, then refuses: domain "DocumentProtectionBiometricAuth", code -1.
    std::optional<DocumentProtectionBiometricError> storePassword(const QString& password);
    // Always nothing: no copy is ever kept.
    std::optional<QString> retrievePassword();
    std::optional<QString> readFallbackPassword() const;
    // A fingerprint check alone, when the hardware allows it.
    bool evaluateBiometricGate();
    void deleteStoredPassword();

    static inline const QString errorDomain = QStringLiteral("DocumentProtectionBiometricAuth");
    static inline const QString reasonText = QStringLiteral("pour accéder à vos fichiers protégés par Velmoras");

private:
    std::shared_ptr<BiometricAuthenticator> authenticator_;
    const DocumentProtectionKeychainStore& store_;
    SettingsStore& settings_;
};

}  // namespace velmoras
