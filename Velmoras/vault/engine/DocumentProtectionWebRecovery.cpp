/*
 * Turns security answers into salted hashes and wraps the recovery envelope for the web service.
 * An answer is normalised, then derived with a new 16-byte salt into 32 bytes; toJson writes both
 * as Base64 because JSON cannot carry raw bytes. The package is a dated backup record in which
 * only the service name and the recovery envelope are filled in.
 */
#include "Velmoras/vault/engine/DocumentProtectionWebRecovery.h"

#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/VaultCrypto.h"

#include <QDateTime>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras {

QJsonObject DocumentProtectionProtectedAnswer::toJson() const {
    // The count travels with the hash, so an answer can still be checked if the default count
    // changes.
    return {{u"questionID"_s, questionID},
            {u"salt"_s, QString::fromLatin1(salt.toBase64())},
            {u"iterations"_s, iterations},
            {u"hash"_s, QString::fromLatin1(hash.toBase64())},
            {u"algorithm"_s, u"PBKDF2-HMAC-SHA256"_s}};
}

QString normalizedDocumentProtectionAnswer(const QString& answer) {
    static const QRegularExpression spaces(u"\\s+"_s);
    // "  Rue   du Port " becomes "rue du port". Changing any step would stop answers already
    // registered from matching.
    return answer.trimmed().toCaseFolded().replace(spaces, u" "_s);
}

std::optional<DocumentProtectionProtectedAnswer> protectDocumentProtectionAnswer(const QString& questionID,
                                                                                 const QString& answer, qint64 iterations) {
    const auto salt = vaultcrypto::randomBytes(16);
    if (!salt) return std::nullopt;
    const auto derived = deriveDocumentProtectionKey(normalizedDocumentProtectionAnswer(answer), *salt, iterations, 32);
    if (!derived) return std::nullopt;
    return DocumentProtectionProtectedAnswer{
        questionID.trimmed(), *salt, iterations,
        QByteArray(reinterpret_cast<const char*>(derived->data()), qsizetype(derived->size()))};
}

QByteArray documentProtectionWebRecoveryPackage(const QByteArray& recoveryEnvelope, const QString& keychainService) {
    if (recoveryEnvelope.isEmpty()) return {};
    DocumentProtectionVaultBackup backup;
    backup.exportedAt = QDateTime::currentDateTimeUtc();
    backup.keychainService = keychainService;
    backup.recoveryEnvelopeData = recoveryEnvelope;
    return encodeDocumentProtectionRecord(backup);
}

}  // namespace velmoras
