#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>
#include <optional>

namespace velmoras {

// The result of a keychain call.
enum class KeychainStatus {
    success,
    itemNotFound,  // no item matches the service and account
    unavailable,   // no keychain service answers (no Secret Service on the session bus, locked)
    failure,       // any other error
};

// Generic-password items of the user's keychain, one item per (service, account) pair. Reads and
// writes may show the keychain's own prompt (a locked keyring asks for its password); a prompt
// refused or cancelled reads as nothing. Only exists() never prompts. Implementations are
// thread-safe.
class Keychain {
public:
    virtual ~Keychain() = default;

    // The item's secret, or no value when it is absent or cannot be read.
    virtual std::optional<QByteArray> read(const QString& service, const QString& account) = 0;
    // Creates the item or replaces its secret. The label is what a keychain manager shows.
    virtual KeychainStatus write(const QString& service, const QString& account, const QByteArray& secret,
                                 const QString& label = {}) = 0;
    // Removes the item; itemNotFound when there was none.
    virtual KeychainStatus remove(const QString& service, const QString& account) = 0;
    // Whether the item is there, without reading its secret and without any prompt: a locked
    // item counts as present. A keychain that cannot be asked answers false.
    virtual bool exists(const QString& service, const QString& account) { return read(service, account).has_value(); }

    // The process-wide keychain (the Secret Service unless replaced).
    static std::shared_ptr<Keychain> standard();
    // Replaces it (tests: a MemoryKeychain); an empty pointer restores the Secret Service.
    static void setStandard(std::shared_ptr<Keychain> keychain);
};

// The freedesktop Secret Service through libsecret (GNOME Keyring, KWallet's bridge, ...).
// Items carry the attributes "service" and "account" of the schema "com.velmoras.GenericPassword".
class SecretServiceKeychain final : public Keychain {
public:
    std::optional<QByteArray> read(const QString& service, const QString& account) override;
    KeychainStatus write(const QString& service, const QString& account, const QByteArray& secret,
                         const QString& label = {}) override;
    KeychainStatus remove(const QString& service, const QString& account) override;
    bool exists(const QString& service, const QString& account) override;
};

// Items kept in memory: tests and runs without a keychain. It can be told to refuse every call,
// like a keychain that is locked or missing.
class MemoryKeychain final : public Keychain {
public:
    std::optional<QByteArray> read(const QString& service, const QString& account) override;
    KeychainStatus write(const QString& service, const QString& account, const QByteArray& secret,
                         const QString& label = {}) override;
    KeychainStatus remove(const QString& service, const QString& account) override;
    bool exists(const QString& service, const QString& account) override;

    void setRefusesAccess(bool refuses);
    bool contains(const QString& service, const QString& account) const;
    int itemCount() const;
    int writeCount() const;

private:
    static QString keyOf(const QString& service, const QString& account);
    mutable QMutex mutex_;
    QHash<QString, QByteArray> items_;
    bool refuses_ = false;
    int writes_ = 0;
};

}  // namespace velmoras
