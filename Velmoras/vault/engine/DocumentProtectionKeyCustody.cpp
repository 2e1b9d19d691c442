/*
 * Turns a password or backup key into the master key by reading the matching envelope from the
 * keychain store and opening it. Both public ways in share unwrap() and differ in the account they
 * read. Sealing goes the other way and also serves to renew an outdated envelope.
 */
#include "Velmoras/vault/engine/DocumentProtectionKeyCustody.h"

#include "Velmoras/vault/engine/DocumentProtectionKeys.h"

namespace velmoras {

std::optional<SecretBytes> DocumentProtectionKeyCustody::unwrap(const QString& account, const QString& secret) const {
    if (secret.isEmpty()) return std::nullopt;
    std::optional<QByteArray> envelope = store_.read(account);
    if (!envelope) return std::nullopt;
    std::optional<SecretBytes> masterKey = openDocumentProtectionEnvelope(*envelope, secret);
    // Renewal waits until the secret has proved right, since it seals the opened key under that
    // same secret. Its result is dropped: if it fails, the caller still gets the key.
    if (masterKey && documentProtectionEnvelopeNeedsReseal(*envelope)) (void)sealAndStore(account, *masterKey, secret);
    return masterKey;
}

std::optional<SecretBytes> DocumentProtectionKeyCustody::unwrapWithPassword(const QString& password) const {
    return unwrap(documentProtectionAccount::passwordEnvelope, password);
}

std::optional<SecretBytes> DocumentProtectionKeyCustody::unwrapWithBackupKey(const QString& backupKey) const {
    return unwrap(documentProtectionAccount::recoveryEnvelope, backupKey);
}

std::optional<QByteArray> DocumentProtectionKeyCustody::sealAndStore(const QString& account,
                                                                     const SecretBytes& masterKey,
                                                                     const QString& secret) const {
    const auto envelope = wrapDocumentProtectionMasterKey(masterKey, secret);
    if (!envelope) return std::nullopt;
    const QByteArray json = encodeDocumentProtectionRecord(*envelope);
    // The JSON is returned only once stored, so a value means the keychain accepted it.
    if (!store_.write(account, json)) return std::nullopt;
    return json;
}

}  // namespace velmoras
