#pragma once

#include "Velmoras/vault/engine/DocumentProtectionWebRecovery.h"

#include <functional>

namespace velmoras {

class WebServiceClient;

// Web recovery through the application's web-service client: available only while a recovery
// service address is configured (there is none by default).
class DocumentProtectionWebServiceRecoveryClient final : public DocumentProtectionWebRecoveryClient {
public:
    // `client` answers the application's client of the moment (none: unavailable).
    explicit DocumentProtectionWebServiceRecoveryClient(std::function<WebServiceClient*()> client);
    bool isAvailable() const override;
    void registerRecovery(const QList<DocumentProtectionProtectedAnswer>& answers, const QByteArray& package,
                          Done done) override;
    void syncRecovery(const QByteArray& package, Done done) override;
    void deleteRecovery(Done done) override;

private:
    std::function<WebServiceClient*()> client_;
};

}  // namespace velmoras
