#include "Velmoras/core/shell/AdminSessionBiometricAuth.h"

#include "Velmoras/platform/BiometricAuthenticator.h"
#include "Velmoras/platform/Keychain.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QByteArray>

using namespace Qt::StringLiterals;

namespace velmoras::AdminSessionBiometricAuth {

namespace {

std::optional<QString> utf8Text(QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    const bool valid = text.toUtf8() == bytes;
    bytes.fill('\0');
    if (!valid) return std::nullopt;
    return text;
}

}  // namespace

bool hasStoredPassword() {
    std::optional<QByteArray> secret = Keychain::standard()->read(service, account);
    if (!secret) return false;
    secret->fill('\0');
    return true;
}

std::optional<StoreError> storePassword(const QString& password) {
    deleteStoredPassword();
    // The keychain here (the Secret Service) cannot tie an item to a biometric check, so the
    // item is kept in the fallback form and read only behind our own check. Without any
    // biometric check on this system the password is not kept at all.
    if (!BiometricAuthenticator::standard()->canEvaluateBiometrics())
        return StoreError{u"AdminSessionBiometricAuth"_s, -1, u"Biometric access control unavailable"_s};
    QByteArray bytes = password.toUtf8();
    if (QString::fromUtf8(bytes) != password) {
        bytes.fill('\0');
        return StoreError{u"AdminSessionBiometricAuth"_s, -2, u"Password encoding failed"_s};
    }
    const KeychainStatus status = Keychain::standard()->write(service, account, bytes, label);
    bytes.fill('\0');
    if (status != KeychainStatus::success)
        return StoreError{u"SecretService"_s, static_cast<int>(status), u"The keychain refused the item"_s};
    SettingsStore::standard().setBool(fallbackStorageKey, true);
    return std::nullopt;
}

void deleteStoredPassword() {
    Keychain::standard()->remove(service, account);
    SettingsStore::standard().setBool(fallbackStorageKey, false);
}

std::optional<QString> readFallbackPassword() {
    std::optional<QByteArray> secret = Keychain::standard()->read(service, account);
    if (!secret) return std::nullopt;
    return utf8Text(*secret);
}

std::optional<QString> readProtectedPassword(bool interactionNotAllowed) {
    Q_UNUSED(interactionNotAllowed);
    // No item here carries the keychain's own biometric protection: one that was recorded that
    // way is read through the fallback road from now on.
    if (hasStoredPassword()) SettingsStore::standard().setBool(fallbackStorageKey, true);
    return std::nullopt;
}

std::optional<QString> retrievePassword(const QString& reason) {
    auto authenticator = BiometricAuthenticator::standard();
    if (!authenticator->canEvaluateBiometrics()) return std::nullopt;
    if (!authenticator->evaluate(reason)) return std::nullopt;
    if (auto password = readProtectedPassword(true)) return password;
    if (SettingsStore::standard().boolValue(fallbackStorageKey)) return std::nullopt;
    return readProtectedPassword(false);
}

bool evaluateBiometricGate(const QString& reason) {
    auto authenticator = BiometricAuthenticator::standard();
    if (!authenticator->canEvaluateBiometrics()) return false;
    return authenticator->evaluate(reason);
}

std::optional<QString> loadStoredPassword(const QString& reason) {
    if (SettingsStore::standard().boolValue(fallbackStorageKey)) {
        if (!evaluateBiometricGate(reason)) return std::nullopt;
        return readFallbackPassword();
    }
    return retrievePassword(reason);
}

}  // namespace velmoras::AdminSessionBiometricAuth
