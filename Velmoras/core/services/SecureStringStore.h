#pragma once

#include "Velmoras/platform/Keychain.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velmoras {

// Small strings kept as keychain items (service = the store's primary service name, account =
// the key), with a copy in the user defaults (Base64 of the UTF-8 bytes) only while the keychain
// refuses the item. Values found under an earlier service name are copied to the primary one.
class SecureStringStore final {
public:
    struct Services {
        QString primary;
        QStringList legacy;  // in the order they are tried
    };

    // The fixed word after the identifier in every service name.
    static inline const QString serviceSuffix = QStringLiteral(".webservice");

    explicit SecureStringStore(std::shared_ptr<Keychain> keychain, QString bundleIdentifier);

    Services secureStoreServices() const;

    // The item's text, absent when missing, unreadable, not UTF-8 or empty.
    std::optional<QString> keychainRead(const QString& service, const QString& account) const;
    // Writes under the primary service; true when the keychain accepted it.
    bool keychainWrite(const QString& value, const QString& account);

    std::optional<QString> read(const QString& key);
    void write(const QString& value, const QString& key);

private:
    std::shared_ptr<Keychain> keychain_;
    QString bundleIdentifier_;
};

}  // namespace velmoras
