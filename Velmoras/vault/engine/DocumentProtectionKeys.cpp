/*
 * Makes and opens the vault's key material. A secret is stretched with PBKDF2 into a wrapping key,
 * and that key seals the random master key into an envelope which also records the salt and
 * iteration count needed to derive it again. Opening reads those values back and repeats the
 * derivation. Failures come back as an empty optional without saying which step failed. The text
 * helpers measure passwords and format bytes as hex.
 */
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"

#include "Velmoras/vault/engine/VaultCrypto.h"

#include <QTextBoundaryFinder>

namespace velmoras {

QString trimmedDocumentProtectionSecret(const QString& text) { return text.trimmed(); }

int documentProtectionGraphemeCount(const QString& text) {
    if (text.isEmpty()) return 0;
    // Counts what a reader sees as characters rather than UTF-16 units: an "e" followed by a
    // combining accent is one. The finder starts at position 0, so each boundary it reaches closes
    // one character, the last at the end of the text.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

bool isAcceptableNewDocumentProtectionPassword(const QString& trimmedPassword) {
    return documentProtectionGraphemeCount(trimmedPassword) >= documentProtectionMinimumPasswordLength;
}

namespace {
QStringList hexByteStrings(QByteArrayView bytes, const char* digits) {
    QStringList out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed; without the cast a byte such as 0xAF could give a negative index.
        // Here it picks digits 10 and 15, "AF".
        const auto b = quint8(c);
        const char pair[2] = {digits[b >> 4], digits[b & 0xF]};
        out.append(QString::fromLatin1(pair, 2));
    }
    return out;
}
}  // namespace

QStringList uppercaseHexByteStrings(QByteArrayView bytes) { return hexByteStrings(bytes, "0123456789ABCDEF"); }
QStringList lowercaseHexByteStrings(QByteArrayView digest) { return hexByteStrings(digest, "0123456789abcdef"); }

std::optional<QString> generateDocumentProtectionBackupKey() {
    std::optional<QByteArray> bytes = vaultcrypto::randomBytes(20);
    if (!bytes) return std::nullopt;
    const QString digits = uppercaseHexByteStrings(*bytes).join(QString());
    wipe(*bytes);
    QStringList groups;
    // 20 bytes give 40 digits, so 8 groups of five joined by 7 hyphens: 47 characters. The hyphens
    // are part of the secret, which is used exactly as generated.
    for (int i = 0; i < digits.size(); i += 5) groups.append(digits.mid(i, 5));
    return groups.join(u'-');
}

std::optional<SecretBytes> generateDocumentProtectionMasterKey() {
    SecretBytes key(documentProtectionMasterKeyLength);
    if (!vaultcrypto::fillRandom(key.data(), key.size())) return std::nullopt;
    return key;
}

std::optional<SecretBytes> deriveDocumentProtectionKey(const QString& secret, const QByteArray& salt, qint64 iterations,
                                                       int length) {
    // Checked before the cast to size_t below, where a negative length would become an enormous
    // one.
    if (length <= 0) return std::nullopt;
    // Counts below 1 are raised to 1, and those beyond 32 bits are refused rather than shortened,
    // since a silently changed count would derive another key.
    const quint64 rounds = iterations < 1 ? 1 : quint64(iterations);
    if (rounds > 0xFFFFFFFFULL) return std::nullopt;
    const SecretBytes bytes = SecretBytes::fromUtf8(secret);
    SecretBytes out{std::size_t(length)};
    if (!vaultcrypto::pbkdf2HmacSha256(bytes.data(), bytes.size(), salt.constData(), std::size_t(salt.size()), rounds,
                                       out.data(), out.size()))
        return std::nullopt;
    return out;
}

std::optional<DocumentProtectionWrappedMasterKey> wrapDocumentProtectionMasterKey(const SecretBytes& masterKey,
                                                                                   const QString& secret,
                                                                                   qint64 iterations) {
    // A fresh salt for each envelope makes the same secret give a different wrapping key every
    // time.
    std::optional<QByteArray> salt = vaultcrypto::randomBytes(16);
    if (!salt) return std::nullopt;
    const std::optional<SecretBytes> key =
        deriveDocumentProtectionKey(secret, *salt, iterations, int(vaultcrypto::aes256KeyLength));
    if (!key) return std::nullopt;
    std::optional<QByteArray> sealed = vaultcrypto::sealCombined(*key, masterKey);
    if (!sealed) return std::nullopt;
    // Salt and count are stored beside the sealed key because opening must derive with exactly
    // these values; they are not secret.
    return DocumentProtectionWrappedMasterKey{*salt, iterations, *sealed};
}

std::optional<SecretBytes> openDocumentProtectionEnvelope(const QByteArray& envelopeJson, const QString& secret) {
    const auto envelope = decodeDocumentProtectionRecord<DocumentProtectionWrappedMasterKey>(envelopeJson);
    if (!envelope) return std::nullopt;
    // The count comes from the stored envelope, so it is bounded before the derivation: a huge
    // number would otherwise keep the worker busy for as long as it asked.
    if (envelope->iterations < documentProtectionMinimumOpenIterations ||
        envelope->iterations > documentProtectionMaximumOpenIterations)
        return std::nullopt;
    // Data shorter than the fixed overhead of the sealed form cannot hold a sealed key, so the
    // slow derivation is spared.
    if (std::size_t(envelope->sealedCombined.size()) < vaultcrypto::gcmCombinedOverhead) return std::nullopt;
    const std::optional<SecretBytes> key =
        deriveDocumentProtectionKey(secret, envelope->salt, envelope->iterations, int(vaultcrypto::aes256KeyLength));
    if (!key) return std::nullopt;
    return vaultcrypto::openCombined(*key, envelope->sealedCombined);
}

bool documentProtectionEnvelopeNeedsReseal(const QByteArray& envelopeJson) {
    const auto envelope = decodeDocumentProtectionRecord<DocumentProtectionWrappedMasterKey>(envelopeJson);
    // An unreadable envelope answers false, and so does one sealed with more iterations than new
    // ones get: renewal only raises the count.
    return envelope && envelope->iterations < documentProtectionSealIterations;
}

}  // namespace velmoras
