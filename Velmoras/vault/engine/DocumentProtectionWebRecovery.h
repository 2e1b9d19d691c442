#pragma once

// Web recovery, when a web-service host is configured (it is off otherwise): what goes to the
// service. The service keeps the recovery envelope only (never the password envelope, the
// backup key or the library), and the security answers only as salted slow hashes, so what it
// holds opens nothing without the backup key.

#include "Velmoras/vault/engine/DocumentProtectionRecords.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmoras {

inline constexpr qint64 documentProtectionAnswerIterations = 600000;

// One security answer as it leaves the machine: the question, a fresh salt and PBKDF2-HMAC-SHA256
// of the answer (trimmed, case-folded) at the given count.
struct DocumentProtectionProtectedAnswer {
    QString questionID;
    QByteArray salt;
    qint64 iterations = 0;
    QByteArray hash;

    QJsonObject toJson() const;
};

// The answer's form before hashing: blanks around dropped, case folded, inner runs of white
// space made one space (the same answer typed again gives the same hash).
QString normalizedDocumentProtectionAnswer(const QString& answer);
// Slow: run on the vault worker. Nothing when random bytes or the derivation fail.
std::optional<DocumentProtectionProtectedAnswer> protectDocumentProtectionAnswer(
    const QString& questionID, const QString& answer, qint64 iterations = documentProtectionAnswerIterations);

// The package sent to the service: a vault backup record holding the recovery envelope only.
QByteArray documentProtectionWebRecoveryPackage(const QByteArray& recoveryEnvelope, const QString& keychainService);

// The web service as the vault uses it; answers come back on the main thread.
class DocumentProtectionWebRecoveryClient {
public:
    using Done = std::function<void(const std::optional<QString>& error)>;
    virtual ~DocumentProtectionWebRecoveryClient() = default;
    // False while no web-service host is configured: web recovery is then off.
    virtual bool isAvailable() const { return true; }
    // Registers this installation's recovery with the questions, the hashed answers and the package.
    virtual void registerRecovery(const QList<DocumentProtectionProtectedAnswer>& answers, const QByteArray& package,
                                  Done done) = 0;
    // Replaces the service's copy of the package.
    virtual void syncRecovery(const QByteArray& package, Done done) = 0;
    // Deletes this installation's registration (nothing when the service confirmed it).
    virtual void deleteRecovery(Done done) = 0;
};

}  // namespace velmoras
