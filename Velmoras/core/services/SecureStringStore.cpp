/*
 * Reads and writes small strings through the keychain, with the settings store as fallback. A read
 * tries the primary service, then the legacy ones, then the Base64 setting, and copies what it
 * finds further down to the primary service. A write puts the value in one place, depending on
 * whether the keychain takes it.
 */
#include "Velmoras/core/services/SecureStringStore.h"

#include "Velmoras/platform/SettingsStore.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

std::optional<QString> strictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Converting to QString is what runs the decoder, so hasError() has a meaning only after this
    // line. Being stateless, it counts a sequence cut off at the end as an error too.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

SecureStringStore::SecureStringStore(std::shared_ptr<Keychain> keychain, QString bundleIdentifier)
    : keychain_(std::move(keychain)), bundleIdentifier_(std::move(bundleIdentifier)) {}

SecureStringStore::Services SecureStringStore::secureStoreServices() const {
    const QString trimmed = bundleIdentifier_.trimmed();
    Services services;
    services.primary = (trimmed.isEmpty() ? u"com.velmoras"_s : trimmed) + serviceSuffix;
    const QStringList candidates{QString(u"com.ervik.velmoras"_s + serviceSuffix), QString(u"com.velmoras"_s + serviceSuffix)};
    for (const QString& legacy : candidates) {
        // An identifier that is blank or "com.velmoras" gives the primary name
        // "com.velmoras.webservice", which is then left out of the legacy list so that it isn't
        // tried twice.
        if (legacy != services.primary) services.legacy.append(legacy);
    }
    return services;
}

std::optional<QString> SecureStringStore::keychainRead(const QString& service, const QString& account) const {
    if (!keychain_) return std::nullopt;
    const std::optional<QByteArray> data = keychain_->read(service, account);
    if (!data || data->isEmpty()) return std::nullopt;
    std::optional<QString> text = strictUtf8(*data);
    if (!text || text->isEmpty()) return std::nullopt;
    return text;
}

bool SecureStringStore::keychainWrite(const QString& value, const QString& account) {
    if (!keychain_) return false;
    return keychain_->write(secureStoreServices().primary, account, value.toUtf8()) == KeychainStatus::success;
}

std::optional<QString> SecureStringStore::read(const QString& key) {
    const Services services = secureStoreServices();
    if (auto value = keychainRead(services.primary, key)) return value;
    for (const QString& legacy : services.legacy) {
        if (auto value = keychainRead(legacy, key)) {
            // The result is ignored: if the copy is refused, the value is still returned and the
            // next read tries to copy it again.
            keychainWrite(*value, key);  // the legacy item stays where it is
            return value;
        }
    }
    SettingsStore& defaults = SettingsStore::standard();
    const std::optional<QString> stored = defaults.stringValue(key);
    if (!stored) return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(stored->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    std::optional<QString> text = strictUtf8(decoded.decoded);
    if (!text || text->isEmpty()) return std::nullopt;
    // The setting goes only once the keychain has accepted the text; removing it earlier could
    // lose the one remaining copy.
    if (keychainWrite(*text, key)) defaults.remove(key);
    return text;
}

void SecureStringStore::write(const QString& value, const QString& key) {
    SettingsStore& defaults = SettingsStore::standard();
    if (keychainWrite(value, key)) {
        defaults.remove(key);
    } else {
        defaults.setString(key, QString::fromLatin1(value.toUtf8().toBase64()));
    }
}

}  // namespace velmoras
