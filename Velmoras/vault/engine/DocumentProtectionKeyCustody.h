#pragma once

#include "Velmoras/vault/engine/DocumentProtectionKeychainStore.h"
#include "Velmoras/vault/engine/SecretBytes.h"

#include <QString>

#include <optional>

namespace velmoras {

// Opens and seals the master key through the two envelopes of the keychain. Every call derives
// a key (hundreds of milliseconds): run it on a worker, never on the GUI thread.
class DocumentProtectionKeyCustody final {
public:
    explicit DocumentProtectionKeyCustody(const DocumentProtectionKeychainStore& store) : store_(store) {}

    // The master key from the password envelope and a trimmed password, or nothing (no
    // envelope, unreadable, wrong password). An envelope sealed with fewer iterations than new
    // ones get is sealed again at once under the same password.
    std::optional<SecretBytes> unwrapWithPassword(const QString& password) const;
    // The same with the recovery envelope and the backup key, exactly as generated.
    std::optional<SecretBytes> unwrapWithBackupKey(const QString& backupKey) const;

    // Seals the master key under `secret` and stores the envelope under `account` in the current
    // service. The envelope's JSON, or nothing when sealing or the keychain failed.
    std::optional<QByteArray> sealAndStore(const QString& account, const SecretBytes& masterKey,
                                           const QString& secret) const;

private:
    std::optional<SecretBytes> unwrap(const QString& account, const QString& secret) const;
    const DocumentProtectionKeychainStore& store_;
};

}  // namespace velmoras
