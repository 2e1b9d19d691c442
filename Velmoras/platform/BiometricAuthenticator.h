#pragma once

#include <QString>

#include <memory>

namespace velmoras {

// The biometric check (a fingerprint reader standing in for Touch ID) that lets a stored secret
// be used without typing it.
class BiometricAuthenticator {
public:
    virtual ~BiometricAuthenticator() = default;
    // Whether biometrics can be evaluated now (hardware present, enrolled, not locked out).
    virtual bool canEvaluateBiometrics() = 0;
    // Asks the user; blocks until answered. True only when the user passed.
    virtual bool evaluate(const QString& reason) = 0;

    // The process-wide authenticator (UnavailableBiometricAuthenticator unless replaced).
    static std::shared_ptr<BiometricAuthenticator> standard();
    static void setStandard(std::shared_ptr<BiometricAuthenticator> authenticator);
};

// This system offers no biometric check to applications: nothing can be evaluated, and so no
// secret is ever kept for it.
class UnavailableBiometricAuthenticator final : public BiometricAuthenticator {
public:
    bool canEvaluateBiometrics() override { return false; }
    bool evaluate(const QString&) override { return false; }
};

// Answers as told and counts the evaluations (tests).
class FakeBiometricAuthenticator final : public BiometricAuthenticator {
public:
    bool canEvaluateBiometrics() override { return available; }
    bool evaluate(const QString& reason) override {
        ++evaluations;
        lastReason = reason;
        return available && passes;
    }

    bool available = true;
    bool passes = true;
    int evaluations = 0;
    QString lastReason;
};

}  // namespace velmoras
