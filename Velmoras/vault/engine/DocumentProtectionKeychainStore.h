#pragma once

#include "Velmoras/platform/Keychain.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velmoras {

// The vault's items in the user's keychain: the two key envelopes under the vault's service
// (older service names are searched too, and an envelope found there is carried into the current
// service), and the fixed "master-password" item. Calls block on the keychain: keep them off the
// GUI thread.
//
// VLMR_DP_KEYCHAIN_SERVICE names another service; such a vault is isolated: only that service is
// searched, written and cleared, never the built-in or older names.
class DocumentProtectionKeychainStore final {
public:
    explicit DocumentProtectionKeychainStore(std::shared_ptr<Keychain> keychain, QString bundleIdentifier = {});

    static QString defaultService();  // "com.velmoras.document-protection"

    // The service from the environment override (trimmed) or the default; read on every call.
    QString currentService() const;
    bool isServiceOverridden() const;
    // The older names, each once, in search order.
    QStringList legacyServices() const;
    // Where envelopes are looked for: the current service, then (without an override) the older
    // names, each once.
    QStringList serviceCandidates() const;

    bool secretExists(const QString& account, const QString& service) const;
    // Both envelopes exist (possibly under different services); nothing is read or decoded.
    bool isConfigured() const;
    std::optional<QByteArray> readFromService(const QString& account, const QString& service) const;
    // Empty data is refused without calling the keychain.
    bool write(const QString& account, const QByteArray& data, const QString& service) const;
    bool write(const QString& account, const QByteArray& data) const { return write(account, data, currentService()); }
    // The first candidate holding the item; found under an older name, it is also written under
    // the current one (the older copy stays).
    std::optional<QByteArray> read(const QString& account) const;
    // Deletes the item under every candidate; true when each deletion succeeded or found nothing.
    bool remove(const QString& account) const;

    // The "master-password" item of the fixed service.
    bool hasStoredPassword() const;
    void deleteStoredPassword() const;

    Keychain& keychain() const { return *keychain_; }

private:
    std::shared_ptr<Keychain> keychain_;
    QString bundleIdentifier_;
};

}  // namespace velmoras
