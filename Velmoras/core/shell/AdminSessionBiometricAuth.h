#pragma once

#include <QString>

#include <optional>

// The administrator password kept for biometric unlock: one keychain item, read only after the
// user passed a biometric check. Everything runs on the caller's thread (the checks block).
// The password lives in memory only for one session acquisition and goes nowhere else than this
// item and sudo's standard input: never to a log, a file, the settings or a message.
namespace velmoras::AdminSessionBiometricAuth {

inline const QString service = QStringLiteral("com.velmoras.admin-session");
inline const QString account = QStringLiteral("sudo-password");
inline const QString label = QStringLiteral("Velmoras \u2013 Admin Session");
// Set when the item is kept without the keychain's own biometric protection; reading it is then
// gated by our own biometric check.
inline const QString fallbackStorageKey = QStringLiteral("velmora.admin-session.fallback-storage");

struct StoreError {
    QString domain;
    int code = 0;
    QString description;
};

// Whether an item exists; never asks the user anything.
bool hasStoredPassword();
// Replaces the item. Fails (and nothing is stored) when the password cannot be protected by a
// biometric check on this system, cannot be encoded, or the keychain refuses it.
std::optional<StoreError> storePassword(const QString& password);
// Removes the item and clears the fallback flag.
void deleteStoredPassword();
// The item read without a biometric check of the keychain's own.
std::optional<QString> readFallbackPassword();
// The item read under the keychain's biometric protection. This keychain has none: an item that
// claims it is switched to the fallback form (flag set) and nothing is returned this time.
std::optional<QString> readProtectedPassword(bool interactionNotAllowed);
// One biometric check, then the protected read.
std::optional<QString> retrievePassword(const QString& reason);
// One biometric check on its own.
bool evaluateBiometricGate(const QString& reason);
// The stored password, after one biometric check, by whichever road its form needs.
std::optional<QString> loadStoredPassword(const QString& reason);

}  // namespace velmoras::AdminSessionBiometricAuth
