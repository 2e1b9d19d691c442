#pragma once

// The vault's key hierarchy: one random 256-bit master key, sealed into two envelopes (under a
// key derived from the password and under one derived from the backup key), and the rules for
// passwords and backup keys. Derivations are slow on purpose: call these from a worker thread.

#include "Velmoras/vault/engine/DocumentProtectionRecords.h"
#include "Velmoras/vault/engine/SecretBytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

namespace documentProtectionAccount {
inline const QString passwordEnvelope = QStringLiteral("dp.password.envelope");
inline const QString recoveryEnvelope = QStringLiteral("dp.recovery.envelope");
inline const QString masterPassword = QStringLiteral("master-password");
}  // namespace documentProtectionAccount

inline constexpr int documentProtectionMasterKeyLength = 32;
// New envelopes are sealed with this many PBKDF2 iterations. Readers always use the envelope's
// own count, so envelopes sealed with another count still open elsewhere.
inline constexpr qint64 documentProtectionSealIterations = 600000;
// An envelope outside these bounds is not opened: too weak to trust, or a count that would keep
// the machine busy for hours.
inline constexpr qint64 documentProtectionMinimumOpenIterations = 100000;
inline constexpr qint64 documentProtectionMaximumOpenIterations = 10000000;
inline constexpr int documentProtectionMinimumPasswordLength = 8;

// Surrounding white space and line breaks removed; inner spaces kept.
QString trimmedDocumentProtectionSecret(const QString& text);
// User-perceived characters (extended grapheme clusters).
int documentProtectionGraphemeCount(const QString& text);
// A new password (already trimmed) has at least 8 user-perceived characters.
bool isAcceptableNewDocumentProtectionPassword(const QString& trimmedPassword);

// One text per byte: "%02X", and "%02x" for digests.
QStringList uppercaseHexByteStrings(QByteArrayView bytes);
QStringList lowercaseHexByteStrings(QByteArrayView digest);

// 20 random bytes as 40 upper-case hex digits in eight groups of five joined by "-".
std::optional<QString> generateDocumentProtectionBackupKey();
// 32 random bytes.
std::optional<SecretBytes> generateDocumentProtectionMasterKey();

// PBKDF2-HMAC-SHA256 over the UTF-8 bytes of `secret` exactly as given. Counts below 1 are used
// as 1; a count above 4294967295 derives nothing.
std::optional<SecretBytes> deriveDocumentProtectionKey(const QString& secret, const QByteArray& salt, qint64 iterations,
                                                       int length);

// Seals the master key under `secret` (already trimmed): a new salt and nonce every time.
std::optional<DocumentProtectionWrappedMasterKey> wrapDocumentProtectionMasterKey(
    const SecretBytes& masterKey, const QString& secret, qint64 iterations = documentProtectionSealIterations);

// Opens an envelope's JSON with `secret` (already trimmed): the master key, or nothing for any
// failure (unreadable JSON, a count out of bounds, a malformed box, a wrong secret).
std::optional<SecretBytes> openDocumentProtectionEnvelope(const QByteArray& envelopeJson, const QString& secret);
// Whether a readable envelope was sealed with fewer iterations than new ones get.
bool documentProtectionEnvelopeNeedsReseal(const QByteArray& envelopeJson);

}  // namespace velmoras
