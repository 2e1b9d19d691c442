#pragma once

#include "Velmoras/vault/engine/DocumentProtectionWebRecovery.h"

#include <QList>

#include <optional>

namespace velmoras::vaulttest {

// The web service as a recorder: what each call sent, and the answer it gives.
class FakeWebRecoveryClient final : public DocumentProtectionWebRecoveryClient {
public:
    struct Call {
        QString kind;
        QList<DocumentProtectionProtectedAnswer> answers;
        QByteArray package;
    };
    QList<Call> calls;
    std::optional<QString> failure;
    // Registrations answered later, by the test (the service still thinking).
    bool holdRegistrations = false;
    QList<Done> heldRegistrations;
    // Resynchronisations answered later, by the test (the upload still in flight).
    bool holdSyncs = false;
    QList<Done> heldSyncs;

    void registerRecovery(const QList<DocumentProtectionProtectedAnswer>& answers, const QByteArray& package, Done done) override {
        calls.append({QStringLiteral("register"), answers, package});
        if (holdRegistrations) heldRegistrations.append(std::move(done));
        else done(failure);
    }
    void syncRecovery(const QByteArray& package, Done done) override {
        calls.append({QStringLiteral("sync"), {}, package});
        if (holdSyncs) heldSyncs.append(std::move(done));
        else done(failure);
    }
    void deleteRecovery(Done done) override {
        calls.append({QStringLiteral("delete"), {}, {}});
        done(failure);
    }
};

}  // namespace velmoras::vaulttest
