/*
 * Checks the web recovery client over real HTTP, against a server on the loopback interface. A
 * call goes from the recovery client through WebServiceClient to that server, and its outcome
 * returns through the Done callback. The tests then read the last request the server received to
 * see which fields were sent. The service address is a shared setting, so it is filled in before
 * each test and emptied afterwards.
 */
#include "Velmoras/vault/DocumentProtectionWebServiceRecoveryClient.h"

#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;
using velmoras::test::LoopbackHttpServer;
using velmoras::test::waitUntil;

namespace {

class WebServiceRecoveryClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        web.setAllowsLoopbackHttpForTesting(true);
        SettingsStore::standard().setString(webServiceAPIBaseDefaultsKey, server.baseUrl().toString() + u"/api"_s);
    }
    void TearDown() override { SettingsStore::standard().setString(webServiceAPIBaseDefaultsKey, QString()); }

    // Starts a request and waits for its answer. The outer optional is empty if none came; the
    // inner one is empty on success and otherwise holds the reason for the failure.
    std::optional<std::optional<QString>> call(const std::function<void(DocumentProtectionWebRecoveryClient::Done)>& start) {
        std::optional<std::optional<QString>> slot;
        start([&](const std::optional<QString>& error) { slot = error; });
        EXPECT_TRUE(waitUntil([&] { return slot.has_value(); }));
        return slot;
    }
    // Needs at least one request received by the server. A body that is not a JSON object gives an
    // empty object.
    QJsonObject lastBody() const { return QJsonDocument::fromJson(server.requests().constLast().body).object(); }

    LoopbackHttpServer server;
    QNetworkAccessManager session;
    // Takes the address of session, so it must be declared after it.
    WebServiceClient web{&session, std::make_shared<MemoryKeychain>()};
    DocumentProtectionWebServiceRecoveryClient client{[this] { return &web; }};
};

}  // namespace

TEST_F(WebServiceRecoveryClientTest, RegistrationCarriesHashesAndNoBackupKeyNorAnswers) {
    ASSERT_TRUE(client.isAvailable());
    QList<DocumentProtectionProtectedAnswer> answers;
    for (const char* id : {"pet", "city", "school"})
        answers.append(*protectDocumentProtectionAnswer(QString::fromLatin1(id), u"Secret answer"_s, 1000));
    const QByteArray package = documentProtectionWebRecoveryPackage("{\"salt\":\"AA==\"}", u"svc"_s);
    // No reply is queued, so the server's default one has to count as success.
    const auto result = call([&](auto done) { client.registerRecovery(answers, package, done); });
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->has_value()) << result->value_or(QString()).toStdString();
    const QJsonObject body = lastBody();
    EXPECT_FALSE(body.contains(u"recovery_key"_s));
    EXPECT_FALSE(body.contains(u"answers"_s));
    // Array equality includes the order, so the questions must arrive as they were given.
    EXPECT_EQ(body.value(u"questions"_s).toArray(), (QJsonArray{u"pet"_s, u"city"_s, u"school"_s}));
    ASSERT_EQ(body.value(u"answer_hashes"_s).toArray().size(), 3);
    // Searches the raw body, so the answer would be found under whatever field name it was sent.
    EXPECT_FALSE(server.requests().constLast().body.contains("Secret answer"));
    EXPECT_EQ(QByteArray::fromBase64(body.value(u"vault_backup"_s).toString().toLatin1()), package);
}

TEST_F(WebServiceRecoveryClientTest, AResyncFailureComesBackAsItsReason) {
    server.enqueue(500, QByteArray(R"({"ok":false,"error":"storage_full"})"));
    const auto result = call([&](auto done) { client.syncRecovery("package", done); });
    // Both levels matter: an answer came, and it carries a reason. The wording is left open.
    ASSERT_TRUE(result && result->has_value());
    EXPECT_FALSE(lastBody().contains(u"recovery_key"_s));
}

TEST_F(WebServiceRecoveryClientTest, WithoutAServiceAddressWebRecoveryIsOff) {
    // The client was built before the address was emptied, so the change must reach an existing
    // client.
    SettingsStore::standard().setString(webServiceAPIBaseDefaultsKey, QString());
    EXPECT_FALSE(client.isAvailable());
    // A provider may return null, which has to read as unavailable.
    DocumentProtectionWebServiceRecoveryClient none{[] { return static_cast<WebServiceClient*>(nullptr); }};
    EXPECT_FALSE(none.isAvailable());
}
