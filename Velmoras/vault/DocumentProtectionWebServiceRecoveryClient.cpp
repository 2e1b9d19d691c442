/*
 * Adapts the web service client to the recovery interface the vault model uses. The client is
 * looked up afresh for every call, so it may appear or disappear between calls. Each request ends
 * in the caller's callback with either no value for success or an error text.
 */
#include "Velmoras/vault/DocumentProtectionWebServiceRecoveryClient.h"

#include "Velmoras/core/services/WebServiceClient.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
// Success becomes an empty optional; the result's own payload is dropped, as callers only need to
// know whether it failed.
template <class T>
std::optional<QString> errorOf(const WebServiceResult<T>& result) {
    if (result.ok()) return std::nullopt;
    return result.failure().localizedDescription();
}
}  // namespace

DocumentProtectionWebServiceRecoveryClient::DocumentProtectionWebServiceRecoveryClient(
    std::function<WebServiceClient*()> client)
    : client_(std::move(client)) {}

bool DocumentProtectionWebServiceRecoveryClient::isAvailable() const {
    // Both the lookup function and the client it returns may be null, and either counts as
    // unavailable.
    WebServiceClient* client = client_ ? client_() : nullptr;
    return client && client->isRecoveryServiceConfigured();
}

void DocumentProtectionWebServiceRecoveryClient::registerRecovery(const QList<DocumentProtectionProtectedAnswer>& answers,
                                                                  const QByteArray& package, Done done) {
    WebServiceClient* client = client_ ? client_() : nullptr;
    // With no client the callback runs at once, before this call returns, so callers must be ready
    // for an immediate answer.
    if (!client) return done(u"web service unavailable"_s);
    QJsonArray hashes;
    // The answers keep their order in the array.
    for (const auto& answer : answers) hashes.append(answer.toJson());
    client->registerDocumentProtectionRecoveryWithAnswerHashes(
        hashes, package, [done](const WebServiceResult<DocumentProtectionRecoveryResult>& result) { done(errorOf(result)); });
}

void DocumentProtectionWebServiceRecoveryClient::syncRecovery(const QByteArray& package, Done done) {
    WebServiceClient* client = client_ ? client_() : nullptr;
    if (!client) return done(u"web service unavailable"_s);
    client->syncDocumentProtectionRecovery(
        package, std::nullopt,
        [done](const WebServiceResult<DocumentProtectionRecoveryResult>& result) { done(errorOf(result)); });
}

void DocumentProtectionWebServiceRecoveryClient::deleteRecovery(Done done) {
    WebServiceClient* client = client_ ? client_() : nullptr;
    if (!client) return done(u"web service unavailable"_s);
    client->deleteDocumentProtectionRecovery(
        [done](const WebServiceResult<DocumentProtectionRecoveryResult>& result) { done(errorOf(result)); });
}

}  // namespace velmoras
