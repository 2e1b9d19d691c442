/*
 * Checks what the web service client sends and how it turns each answer into a value or a typed
 * failure, with a loopback HTTP server as the other side. The fixture stores the server's address
 * in the settings, where the client looks it up, and its helpers make the callback interface
 * blocking by waiting for a result slot to fill. Reviews and document recovery are two request
 * families: they share common fields but differ in address, in default codes and in how they read
 * a failed answer. The tests at the end leave the server out and follow the install id through a
 * memory keychain, its older service names and the settings used as a stopgap.
 */
#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::LoopbackHttpServer;
using velmoras::test::waitUntil;

namespace {

class WebServiceClientTest : public testing::Test {
protected:
    // The two addresses serve different families: review requests add their full path to the host,
    // recovery requests add theirs to the API base, which already ends in /api. They are looked up
    // for each request, so a test can change them after the client was built.
    void SetUp() override {
        keychain = std::make_shared<MemoryKeychain>();
        client = std::make_unique<WebServiceClient>(&session, keychain);
        client->setAllowsLoopbackHttpForTesting(true);
        SettingsStore::standard().setString(webServiceHostDefaultsKey, server.baseUrl().toString());
        SettingsStore::standard().setString(webServiceAPIBaseDefaultsKey, server.baseUrl().toString() + u"/api"_s);
    }

    // Needs at least one recorded request. A body that is not a JSON object comes back as an empty
    // object, so the field checks fail instead of crashing.
    QJsonObject lastBody() const {
        return QJsonDocument::fromJson(server.requests().constLast().body).object();
    }

    // Takes the slot by reference because the callback fills it while events are processed. After
    // a timeout it records a failure and returns an empty optional, so callers assert on the
    // result before they look inside.
    template <class T>
    std::optional<WebServiceResult<T>> wait(std::optional<WebServiceResult<T>>& slot) {
        EXPECT_TRUE(waitUntil([&] { return slot.has_value(); }));
        return slot;
    }

    // Without an argument no email is passed on, which gives the smallest status request.
    std::optional<WebServiceResult<AppReviewStatus>> status(std::optional<QString> email = std::nullopt) {
        std::optional<WebServiceResult<AppReviewStatus>> slot;
        client->fetchAppReviewStatus(email, [&](const auto& r) { slot = r; });
        return wait(slot);
    }
    // Input refused locally arrives through the same callback as an answer from the server, so the
    // wait works whether or not a request was sent.
    std::optional<WebServiceResult<AppReviewSubmission>> submit(const QString& name, std::optional<QString> email,
                                                                int rating, const QString& comment) {
        std::optional<WebServiceResult<AppReviewSubmission>> slot;
        client->submitAppReview(name, email, rating, comment, [&](const auto& r) { slot = r; });
        return wait(slot);
    }
    using RecoveryResult = std::optional<WebServiceResult<DocumentProtectionRecoveryResult>>;
    RecoveryResult registerRecovery(const QList<DocumentProtectionRecoveryQuestionAnswer>& answers,
                                    const QByteArray& backup, const QString& key) {
        RecoveryResult slot;
        client->registerDocumentProtectionRecovery(answers, backup, key, [&](const auto& r) { slot = r; });
        return wait(slot);
    }
    // The key is optional here, while registration requires one.
    RecoveryResult syncRecovery(const QByteArray& backup, std::optional<QString> key) {
        RecoveryResult slot;
        client->syncDocumentProtectionRecovery(backup, key, [&](const auto& r) { slot = r; });
        return wait(slot);
    }
    RecoveryResult deleteRecovery() {
        RecoveryResult slot;
        client->deleteDocumentProtectionRecovery([&](const auto& r) { slot = r; });
        return wait(slot);
    }

    // Three is the only number of pairs that registration accepts in these tests. The blanks
    // around the first pair show that untrimmed input passes the checks.
    static QList<DocumentProtectionRecoveryQuestionAnswer> threeAnswers() {
        return {{u" pet "_s, u" Rex "_s}, {u"city"_s, u"Lyon"_s}, {u"school"_s, u"Jean Moulin"_s}};
    }

    LoopbackHttpServer server;
    QNetworkAccessManager session;
    // Shared with the client, so a test can look at or change what is stored while the client is
    // using it.
    std::shared_ptr<MemoryKeychain> keychain;
    std::unique_ptr<WebServiceClient> client;
};

// Comparing the complete key list also catches a field too many, which checks on single fields
// would miss.
QStringList sortedKeys(const QJsonObject& o) {
    QStringList keys = o.keys();
    keys.sort();
    return keys;
}

WebServiceError serviceError(const auto& result) {
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failure().kind(), WebServiceFailure::Kind::service);
    return result.failure().serviceError().value_or(WebServiceError::server(u"<none>"_s));
}

}  // namespace

TEST_F(WebServiceClientTest, StatusRequestCarriesExactlyTheCommonFieldsAndInstallId) {
    // Taken in whole seconds before the request and compared again after it, so the timestamp is
    // bounded on both sides without a fixed tolerance.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const auto result = status();
    ASSERT_TRUE(result && result->ok());
    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests().constFirst();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/reviews-app.php");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    EXPECT_FALSE(request.headers.contains("authorization"));
    // A search for a blank is enough here because none of the values in this request contains one.
    EXPECT_FALSE(request.body.contains(' ')) << "compact JSON";

    const QJsonObject body = lastBody();
    EXPECT_EQ(sortedKeys(body), (QStringList{u"action"_s, u"app_install_id"_s, u"app_version"_s, u"nonce"_s,
                                             u"platform"_s, u"timestamp"_s}));
    EXPECT_EQ(body[u"action"_s].toString(), u"status"_s);
    EXPECT_EQ(body[u"platform"_s].toString(), u"macOS"_s);
    EXPECT_EQ(body[u"app_version"_s].toString(), WebServiceClient::appVersion());
    // Twenty-two characters are what 16 bytes take in Base64 without padding: 128 bits at 6 bits
    // each, rounded up. The character set is the URL variant, with - and _ in place of + and /.
    EXPECT_TRUE(QRegularExpression(u"^[A-Za-z0-9_-]{22}$"_s).match(body[u"nonce"_s].toString()).hasMatch());
    // The timestamp has to be a JSON number; a string of digits would fail here.
    EXPECT_TRUE(body[u"timestamp"_s].isDouble());
    EXPECT_GE(body[u"timestamp"_s].toInteger(), before);
    EXPECT_LE(body[u"timestamp"_s].toInteger(), QDateTime::currentSecsSinceEpoch());
    // The id has the usual 8-4-4-4-12 form and must be in lower case.
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"_s)
                    .match(body[u"app_install_id"_s].toString())
                    .hasMatch());
    // Defaults of an answer holding only "ok".
    EXPECT_FALSE(result->value().alreadySubmitted);
    EXPECT_EQ(result->value().matchedIdentity, u"none"_s);
    EXPECT_EQ(result->value().reviewStatus, u"none"_s);
}

TEST_F(WebServiceClientTest, EmailIsSentNormalisedOrLeftOut) {
    // Trimmed and put in lower case before sending, so the same person is not sent in two
    // spellings.
    status(u"  Alice@Example.COM \n"_s);
    EXPECT_EQ(lastBody()[u"email"_s].toString(), u"alice@example.com"_s);
    // In turn an inner blank, a missing @, too great a length and nothing but blanks. The long one
    // has 175 letters plus the 6 characters of "@b.com", 181 in all.
    for (const QString& bad : QStringList{u"ali ce@example.com"_s, u"alice.example.com"_s, QString(175, u'a') + u"@b.com"_s,
                               u"   "_s}) {
        status(bad);
        EXPECT_FALSE(lastBody().contains(u"email"_s)) << bad.toStdString();
    }
    // One good and four bad addresses make five requests: an unusable email is left out, but it
    // does not stop the request.
    EXPECT_EQ(server.requests().size(), 5);
}

TEST_F(WebServiceClientTest, SubmissionLocalChecksFailBeforeSending) {
    struct Case { QString name; QString comment; int rating; QString code; };
    // Lengths count after trimming: " a " is one character, " 1234567 " is seven and misses the
    // minimum by one. The second case breaks both the name and the comment rule and expects the
    // name code, which fixes the order of the checks. Ratings 0 and 6 are the nearest values
    // outside the range 1 to 5.
    const QList<Case> cases = {
        {u" a "_s, u"A good comment"_s, 5, u"invalid_first_name"_s},
        {u"a"_s, u"short"_s, 5, u"invalid_first_name"_s},
        {u"Al"_s, u" 1234567 "_s, 5, u"invalid_comment"_s},
        {u"Al"_s, u"12345678"_s, 0, u"invalid_rating"_s},
        {u"Al"_s, u"12345678"_s, 6, u"invalid_rating"_s},
        {u"Al"_s, u"12345678"_s, -3, u"invalid_rating"_s},
    };
    for (const Case& c : cases) {
        const auto result = submit(c.name, std::nullopt, c.rating, c.comment);
        ASSERT_TRUE(result);
        EXPECT_EQ(serviceError(*result), WebServiceError::server(c.code)) << c.name.toStdString();
        EXPECT_EQ(serviceError(*result).errorDescription(), u"Server error: "_s + c.code);
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(client->cachedReviewAppInstallID().isEmpty()) << "no install id made for a refused request";
}

TEST_F(WebServiceClientTest, SubmissionSendsTrimmedFieldsAndKeepsTheInstallId) {
    // "é" written as e + combining acute counts as one character: 8 graphemes.
    const QString comment = u"  Tr\u0065\u0301s bien\nmerci \n"_s;
    auto result = submit(u"\n Zoé "_s, u"Z@X.FR"_s, 1, comment);
    ASSERT_TRUE(result && result->ok());
    // The answer brings no status or review id, so both take their defaults.
    EXPECT_EQ(result->value().status, u"created_pending"_s);
    EXPECT_EQ(result->value().reviewID, 0);
    const QJsonObject first = lastBody();
    EXPECT_EQ(first[u"first_name"_s].toString(), u"Zoé"_s);
    // Only the outer blanks go. The line break inside stays, and the accent remains a separate
    // combining character instead of being merged into one.
    EXPECT_EQ(first[u"comment"_s].toString(), u"Tr\u0065\u0301s bien\nmerci"_s);
    EXPECT_EQ(first[u"rating"_s].toInt(), 1);
    EXPECT_EQ(first[u"action"_s].toString(), u"submit"_s);
    EXPECT_EQ(first[u"email"_s].toString(), u"z@x.fr"_s);

    server.enqueue(200, R"({"ok":true,"status":"updated_pending","review_id":42})");
    // Exactly eight characters and the top rating, so this passes at both limits, just as the
    // rating 1 above is the lower one.
    result = submit(u"Zoé"_s, std::nullopt, 5, u"12345678"_s);
    ASSERT_TRUE(result && result->ok());
    EXPECT_EQ(result->value().status, u"updated_pending"_s);
    EXPECT_EQ(result->value().reviewID, 42);
    const QJsonObject second = lastBody();
    // The install id ties the requests of one installation together and must stay the same, while
    // each request needs a fresh nonce.
    EXPECT_EQ(second[u"app_install_id"_s], first[u"app_install_id"_s]);
    EXPECT_NE(second[u"nonce"_s], first[u"nonce"_s]);
}

// One failed answer and what each family should make of it. An empty recovery code stands for the
// plain HTTP error.
struct StatusCase {
    const char* name;
    int status;
    QByteArray body;
    bool reviewIsHttpError;  // the review family never reads the body of a failure
    QString recoveryCode;    // empty: the recovery family also gives httpError
};

class WebServiceStatusTest : public WebServiceClientTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(WebServiceStatusTest, MapsNonSuccessStatuses) {
    const StatusCase& c = GetParam();
    // A queued answer is used up by one request, so the same one is queued again for the recovery
    // call below.
    server.enqueue(c.status, c.body);
    const auto review = status();
    ASSERT_TRUE(review);
    // The review family reports the status number even when the body names a code, as with
    // "rate_limited" on 500.
    EXPECT_EQ(serviceError(*review), WebServiceError::httpError(c.status));

    server.enqueue(c.status, c.body);
    const auto recovery = deleteRecovery();
    ASSERT_TRUE(recovery);
    // The recovery family looks for a code in the body first and falls back to the status number
    // when there is none.
    if (c.recoveryCode.isEmpty()) {
        EXPECT_EQ(serviceError(*recovery), WebServiceError::httpError(c.status));
    } else {
        EXPECT_EQ(serviceError(*recovery), WebServiceError::server(c.recoveryCode));
    }
}

// A code made of blanks counts as no code, while " invalid_answers " is trimmed and used. A body
// without an "ok" member can still supply its code. Status 300 is a failure although its body says
// "ok": true, so the status decides before the content does.
INSTANTIATE_TEST_SUITE_P(
    Statuses, WebServiceStatusTest,
    testing::Values(StatusCase{"RateLimited500", 500, R"({"ok":false,"error":"rate_limited"})", true, u"rate_limited"_s},
                    StatusCase{"Html502", 502, "<html>Bad gateway</html>", true, {}},
                    StatusCase{"BlankError502", 502, R"({"error":"   "})", true, {}},
                    StatusCase{"EmptyBody400", 400, "", true, {}},
                    StatusCase{"InvalidAnswers400", 400, R"({"ok":false,"error":" invalid_answers "})", true,
                               u"invalid_answers"_s},
                    StatusCase{"NoOkMember400", 400, R"({"error":"nonce_reused"})", true, u"nonce_reused"_s},
                    StatusCase{"Status300", 300, R"({"ok":true})", true, {}}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The last status that counts as success, the counterpart of the 300 case above: its body is
// decoded like that of a 200.
TEST_F(WebServiceClientTest, Status299IsDecoded) {
    server.enqueue(299, R"({"ok":true,"already_submitted":true,"matched_identity":"email"})");
    const auto result = status();
    ASSERT_TRUE(result && result->ok());
    EXPECT_TRUE(result->value().alreadySubmitted);
    EXPECT_EQ(result->value().matchedIdentity, u"email"_s);
}

TEST_F(WebServiceClientTest, ResponseBodiesAreDecodedStrictly) {
    server.enqueue(200, R"({"status":"ok"})");
    auto result = status();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->failure().kind(), WebServiceFailure::Kind::decoding) << "no \"ok\" member";

    server.enqueue(200, R"({"ok":true,"already_submitted":"yes"})");
    // A missing optional member gets its default, but one of the wrong type makes the whole answer
    // a decoding failure. It is not quietly read as false.
    result = status();
    EXPECT_EQ(result->failure().kind(), WebServiceFailure::Kind::decoding) << "mistyped member";

    server.enqueue(200, "not json");
    result = status();
    EXPECT_EQ(result->failure().kind(), WebServiceFailure::Kind::decoding);

    server.enqueue(200, R"({"ok":false})");
    result = status();
    // A refusal without a code gets a default code of its own request type, so the caller still
    // learns what failed.
    EXPECT_EQ(serviceError(*result), WebServiceError::server(u"review_status_failed"_s));

    server.enqueue(200, R"({"ok":false,"error":""})");
    result = status();
    // An empty code that is present is kept as it is. The default replaces only a missing one,
    // which leaves nothing after the colon in the text below.
    EXPECT_EQ(serviceError(*result), WebServiceError::server(QString()));
    EXPECT_EQ(serviceError(*result).errorDescription(), u"Server error: "_s);

    server.enqueue(200, R"({"ok":false})");
    const auto submitted = submit(u"Al"_s, std::nullopt, 4, u"12345678"_s);
    // The same answer as for the status request gives another code here, because submission has
    // its own default.
    EXPECT_EQ(serviceError(*submitted), WebServiceError::server(u"review_submit_failed"_s));
}

TEST_F(WebServiceClientTest, RecoveryDefaultsAndDefaultFailureCodes) {
    auto reg = registerRecovery(threeAnswers(), "backup", u"KEY"_s);
    ASSERT_TRUE(reg && reg->ok());
    // Defaults differ by operation: "ok" for registration and sync, "deleted" for deletion.
    EXPECT_EQ(reg->value().status, u"ok"_s);
    // A flag the server did not send stays empty, which is different from a received false.
    EXPECT_FALSE(reg->value().webRecoveryConfigured.has_value());
    auto sync = syncRecovery("backup", std::nullopt);
    ASSERT_TRUE(sync && sync->ok());
    EXPECT_EQ(sync->value().status, u"ok"_s);
    auto del = deleteRecovery();
    ASSERT_TRUE(del && del->ok());
    EXPECT_EQ(del->value().status, u"deleted"_s);

    server.enqueue(200, R"({"ok":true,"status":"registered","web_recovery_configured":true})");
    reg = registerRecovery(threeAnswers(), "backup", u"KEY"_s);
    EXPECT_EQ(reg->value().status, u"registered"_s);
    EXPECT_EQ(reg->value().webRecoveryConfigured, std::optional<bool>(true));

    // One refusal for each of the three calls below, used in order.
    for (int i = 0; i < 3; ++i) server.enqueue(200, R"({"ok":false})");
    EXPECT_EQ(serviceError(*registerRecovery(threeAnswers(), "b", u"k"_s)),
              WebServiceError::server(u"document_protection_register_failed"_s));
    EXPECT_EQ(serviceError(*syncRecovery("b", std::nullopt)),
              WebServiceError::server(u"document_protection_sync_failed"_s));
    EXPECT_EQ(serviceError(*deleteRecovery()), WebServiceError::server(u"document_protection_delete_failed"_s));
}

TEST_F(WebServiceClientTest, RecoveryBodies) {
    // Three questions that differ only in blanks, to see what trimming does when they become
    // equal.
    QList<DocumentProtectionRecoveryQuestionAnswer> repeated = {
        {u"pet"_s, u"a"_s}, {u" pet"_s, u"b"_s}, {u"pet "_s, u"  c\n"_s}};
    // The length is given explicitly because the data begins with a zero byte, where a plain C
    // string would end. The eight bytes are 00, ff, 10 and the five letters.
    ASSERT_TRUE(registerRecovery(repeated, QByteArray("\x00\xff\x10vault", 8), u"  RK-1  "_s)->ok());
    EXPECT_EQ(server.requests().constLast().path, "/api/document-protection/register-recovery.php");
    QJsonObject body = lastBody();
    EXPECT_EQ(sortedKeys(body), (QStringList{u"answers"_s, u"app_version"_s, u"nonce"_s, u"platform"_s,
                                             u"questions"_s, u"recovery_key"_s, u"sync_only"_s, u"timestamp"_s,
                                             u"vault_backup"_s}));
    // The list keeps all three entries after trimming, so the count the user entered is preserved.
    EXPECT_EQ(body[u"questions"_s].toArray(), (QJsonArray{u"pet"_s, u"pet"_s, u"pet"_s}));
    // The answers are an object keyed by question, so equal questions share one entry and the last
    // answer wins: "  c\n" is trimmed to "c" and replaces a and b.
    EXPECT_EQ(body[u"answers"_s].toObject(), (QJsonObject{{u"pet"_s, u"c"_s}}));
    // JSON cannot carry raw bytes, so the backup travels as Base64.
    EXPECT_EQ(body[u"vault_backup"_s].toString(), QString::fromLatin1(QByteArray("\x00\xff\x10vault", 8).toBase64()));
    EXPECT_EQ(body[u"recovery_key"_s].toString(), u"RK-1"_s);
    // Registration and sync go to the same address; this member tells the server which of the two
    // is meant.
    EXPECT_EQ(body[u"sync_only"_s], QJsonValue(false));

    // A blank key counts as no key and is left out of a sync, where registration would refuse it.
    ASSERT_TRUE(syncRecovery("v", u"   "_s)->ok());
    body = lastBody();
    EXPECT_FALSE(body.contains(u"recovery_key"_s));
    EXPECT_EQ(body[u"sync_only"_s], QJsonValue(true));
    EXPECT_EQ(server.requests().constLast().path, "/api/document-protection/register-recovery.php");
    ASSERT_TRUE(syncRecovery("v", u" K "_s)->ok());
    EXPECT_EQ(lastBody()[u"recovery_key"_s].toString(), u"K"_s);
    EXPECT_FALSE(lastBody().contains(u"questions"_s));

    ASSERT_TRUE(deleteRecovery()->ok());
    EXPECT_EQ(server.requests().constLast().path, "/api/document-protection/delete-recovery.php");
    // Deletion sends the common fields and nothing else. The install id belongs to the review
    // family.
    EXPECT_EQ(sortedKeys(lastBody()), (QStringList{u"app_version"_s, u"nonce"_s, u"platform"_s, u"timestamp"_s}));
    EXPECT_FALSE(lastBody().contains(u"app_install_id"_s));
}

TEST_F(WebServiceClientTest, RecoveryLocalChecks) {
    auto answers = threeAnswers();
    // Two, four and zero pairs are all refused, which leaves three as the required number.
    EXPECT_EQ(serviceError(*registerRecovery(answers.mid(0, 2), "b", u"k"_s)),
              WebServiceError::server(u"invalid_questions_count"_s));
    EXPECT_EQ(serviceError(*registerRecovery(answers + answers.mid(0, 1), "b", u"k"_s)),
              WebServiceError::server(u"invalid_questions_count"_s));
    EXPECT_EQ(serviceError(*registerRecovery({}, "b", u"k"_s)), WebServiceError::server(u"invalid_questions_count"_s));
    // Both the backup and the key are missing here, and the backup is reported: it is checked
    // before the key.
    EXPECT_EQ(serviceError(*registerRecovery(answers, {}, u"  "_s)), WebServiceError::server(u"invalid_vault_backup"_s));
    const auto blankKey = registerRecovery(answers, "b", u" \n "_s);
    EXPECT_EQ(serviceError(*blankKey), WebServiceError::server(u"invalid_recovery_key"_s));
    EXPECT_EQ(serviceError(*blankKey).errorDescription(), u"Invalid backup key."_s);
    EXPECT_EQ(serviceError(*syncRecovery({}, u"k"_s)), WebServiceError::server(u"invalid_vault_backup"_s));
    // Every refusal above was made locally, so the server has seen nothing.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(WebServiceClientTest, RefusesAddressesThatAreNotHttps) {
    // One address for each family, neither of them HTTPS. The loopback permission from the setup
    // does not help, because these hosts are not loopback.
    SettingsStore::standard().setString(webServiceHostDefaultsKey, u"http://example.com"_s);
    SettingsStore::standard().setString(webServiceAPIBaseDefaultsKey, u"ftp://example.com/api"_s);
    EXPECT_EQ(serviceError(*status()), WebServiceError::server(u"insecure_endpoint"_s));
    EXPECT_EQ(serviceError(*deleteRecovery()), WebServiceError::server(u"insecure_endpoint"_s));

    // Plain HTTP to loopback only when the test switch is on.
    client->setAllowsLoopbackHttpForTesting(false);
    SettingsStore::standard().setString(webServiceHostDefaultsKey, server.baseUrl().toString());
    EXPECT_EQ(serviceError(*status()), WebServiceError::server(u"insecure_endpoint"_s));
    // The check comes before sending: even the running loopback server received no request.
    EXPECT_TRUE(server.requests().isEmpty());

    SettingsStore::standard().setString(webServiceHostDefaultsKey, u"https://user:pw@api.example.com"_s);
    // An address with a user name and password in it is refused although it uses HTTPS.
    EXPECT_FALSE(client->reviewEndpoint().has_value());
    SettingsStore::standard().setString(webServiceHostDefaultsKey, u"HTTPS://api.example.com:8443/x?y#z"_s);
    // Scheme, host and port survive, and the scheme is put in lower case. The path, query and
    // fragment of the stored address are dropped, so /x?y#z leaves no trace in the endpoint.
    EXPECT_EQ(client->reviewEndpoint(), QUrl(u"https://api.example.com:8443/api/reviews-app.php"_s));
}

// Nothing configured: no address is assumed, nothing is sent, and both families say why.
TEST_F(WebServiceClientTest, NoConfiguredAddressSendsNothing) {
    // The two ways of being unset: one key is missing, the other holds only blanks. Both must
    // count as not configured.
    SettingsStore::standard().remove(webServiceHostDefaultsKey);
    SettingsStore::standard().setString(webServiceAPIBaseDefaultsKey, u"  "_s);
    EXPECT_FALSE(client->reviewEndpoint().has_value());
    EXPECT_FALSE(client->recoveryEndpoint(u"document-protection/delete-recovery.php"_s).has_value());
    const WebServiceError notConfigured = WebServiceError::server(WebServiceClient::notConfiguredErrorCode);
    EXPECT_EQ(serviceError(*status()), notConfigured);
    EXPECT_EQ(serviceError(*submit(u"Ana"_s, std::nullopt, 5, u"Great tool!"_s)), notConfigured);
    EXPECT_EQ(serviceError(*deleteRecovery()), notConfigured);
    EXPECT_TRUE(server.requests().isEmpty());
    // A local refusal of the form still comes first.
    EXPECT_EQ(serviceError(*submit(u"A"_s, std::nullopt, 5, u"Great tool!"_s)),
              WebServiceError::server(u"invalid_first_name"_s));
    // This code has a sentence of its own; the general "Server error" text would have repeated the
    // raw code.
    EXPECT_FALSE(notConfigured.errorDescription().contains(u"service_not_configured"_s));
}

TEST_F(WebServiceClientTest, TransportFailuresPassThrough) {
    // A short limit, so that a request left without a complete answer fails well within the wait
    // of the helper.
    client->setTimeoutOverrideForTesting(300);
    server.enqueue(LoopbackHttpServer::Response{200, {}, "application/json", true, 0, {}});
    auto result = status();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->failure().kind(), WebServiceFailure::Kind::transport);
    EXPECT_NE(result->failure().networkError(), QNetworkReply::NoError);

    // Plain HTTP to loopback passes the address check here, so the failure comes from the
    // connection itself and not from the refusal of insecure addresses.
    SettingsStore::standard().setString(webServiceHostDefaultsKey, u"http://127.0.0.1:1"_s);
    result = status();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->failure().kind(), WebServiceFailure::Kind::transport);
    EXPECT_FALSE(result->failure().localizedDescription().isEmpty());
}

TEST(WebServiceErrorTest, TextsFollowTheSystemLanguageOnly) {
    EXPECT_EQ(WebServiceError::server(u"rate_limited"_s).errorDescription(), u"Too many attempts. Retry in a few minutes."_s);
    // Codes are matched with their exact letter case. An unknown spelling falls through to the
    // general text, which shows the code as received.
    EXPECT_EQ(WebServiceError::server(u"RATE_LIMITED"_s).errorDescription(), u"Server error: RATE_LIMITED"_s);
    EXPECT_EQ(WebServiceError::server(u"delete_recovery_failed"_s).errorDescription(), u"Unable to delete web backup."_s);
    EXPECT_EQ(WebServiceError::server(u"nonce_reused"_s).errorDescription(), u"Request expired. Please retry."_s);
    EXPECT_EQ(WebServiceError::server(u"invalid_response"_s).errorDescription(), u"Server error: invalid_response"_s);
    EXPECT_EQ(WebServiceError::httpError(500).errorDescription(), u"Server HTTP error (500)"_s);

    // The interface language is set to English on purpose: the French texts below prove that this
    // setting is not consulted.
    SettingsStore::standard().setString(u"velmora.ui.language"_s, u"english"_s);
    {
        // The region does not matter, fr-CA gives the same French texts. The inner block ends the
        // override before the next one begins.
        ScopedPreferredLanguages french({u"fr-CA"_s});
        EXPECT_EQ(WebServiceError::httpError(500).errorDescription(), u"Erreur HTTP serveur (500)"_s);
        EXPECT_EQ(WebServiceError::server(u"invalid_platform"_s).errorDescription(),
                  u"Version/plateforme non acceptée par l’API."_s);
        EXPECT_EQ(WebServiceError::server(u"x"_s).errorDescription(), u"Erreur serveur: x"_s);
    }
    // With no preferred language at all the texts are English.
    ScopedPreferredLanguages none(QStringList{});
    EXPECT_EQ(WebServiceError::server(u"invalid_answers"_s).errorDescription(), u"Invalid recovery answers."_s);
}

TEST(WebServiceClientStatics, NonceAndInstallIdRules) {
    // A set drops duplicates, so its final size of 200 proves that no nonce came twice.
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString nonce = WebServiceClient::makeNonce();
        ASSERT_EQ(nonce.size(), 22);
        ASSERT_FALSE(nonce.contains(u'+') || nonce.contains(u'/') || nonce.contains(u'='));
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 200);
    // Outer blanks are ignored and capitals are allowed, so this counts as 16 letters. Three
    // characters are too few, 129 are too many, and a blank inside makes an id invalid.
    EXPECT_TRUE(WebServiceClient::isValidInstallID(u"  ABCDEFGHIJKLMNOP \n"_s));
    EXPECT_FALSE(WebServiceClient::isValidInstallID(u"abc"_s));
    EXPECT_FALSE(WebServiceClient::isValidInstallID(u"abcdefgh ijklmnop"_s));
    EXPECT_FALSE(WebServiceClient::isValidInstallID(QString(129, u'a')));
    // The "ok" member plays no part when the code is looked up, and the code is trimmed. A number
    // is not converted to text, and a root that is not an object gives no code.
    EXPECT_EQ(WebServiceClient::parseServerError(R"({"ok":true,"error":" x "})"), std::optional<QString>(u"x"_s));
    EXPECT_EQ(WebServiceClient::parseServerError(R"({"error":7})"), std::nullopt);
    EXPECT_EQ(WebServiceClient::parseServerError(R"(["error"])"), std::nullopt);
}

// Needs no server, since the id is made and stored locally. The client is declared last because it
// is built from the two members above it.
class InstallIdTest : public testing::Test {
protected:
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    QNetworkAccessManager session;
    WebServiceClient client{&session, keychain};
    // Asks the client for the service name, so the tests write to the very place from which it
    // reads.
    QString primary() { return client.secureStore().secureStoreServices().primary; }
};

TEST_F(InstallIdTest, ValidStoredIdIsLowerCasedAndNotRewritten) {
    // The names are fixed here because stored items are found by them: after a change, ids saved
    // under the old name would no longer be found.
    EXPECT_EQ(primary(), u"com.velmoras.app.webservice"_s);
    EXPECT_EQ(client.secureStore().secureStoreServices().legacy,
              (QStringList{u"com.ervik.velmoras.webservice"_s, u"com.velmoras.webservice"_s}));
    keychain->write(primary(), reviewAppInstallIDKey, "ABCDEFGHIJKLMNOP");
    // Counted after the test's own write, so any increase would come from the client.
    const int writes = keychain->writeCount();
    // The lower-case form exists only in the returned value. The stored capitals stay as they are,
    // which spares a write at each start.
    EXPECT_EQ(client.reviewAppInstallID(), u"abcdefghijklmnop"_s);
    EXPECT_EQ(keychain->writeCount(), writes);
    EXPECT_EQ(keychain->read(primary(), reviewAppInstallIDKey), QByteArray("ABCDEFGHIJKLMNOP"));
}

TEST_F(InstallIdTest, InvalidStoredIdIsReplaced) {
    // Too short to be valid, so it must be treated like a missing id.
    keychain->write(primary(), reviewAppInstallIDKey, "abc");
    const QString made = client.reviewAppInstallID();
    // A new id has 32 hexadecimal digits and 4 hyphens, and it overwrites the unusable one in the
    // keychain.
    EXPECT_EQ(made.size(), 36);
    EXPECT_EQ(made, made.toLower());
    EXPECT_EQ(keychain->read(primary(), reviewAppInstallIDKey), made.toUtf8());
    EXPECT_EQ(client.reviewAppInstallID(), made) << "cached for the run";
}

TEST_F(InstallIdTest, LegacyItemIsCopiedToThePrimaryService) {
    keychain->write(u"com.velmoras.webservice"_s, reviewAppInstallIDKey, "legacy-install-id-0001");
    // Reading looks in the primary service first filled by nobody here, then finds the item under
    // an older name.
    EXPECT_EQ(client.secureStore().read(reviewAppInstallIDKey), std::optional<QString>(u"legacy-install-id-0001"_s));
    EXPECT_EQ(keychain->read(primary(), reviewAppInstallIDKey), QByteArray("legacy-install-id-0001"));
    // The old item is copied, not moved, so it remains readable under its former service name.
    EXPECT_TRUE(keychain->contains(u"com.velmoras.webservice"_s, reviewAppInstallIDKey));
}

TEST_F(InstallIdTest, UserDefaultsCopyOnlyWhileTheKeychainRefuses) {
    keychain->setRefusesAccess(true);
    const QString made = client.reviewAppInstallID();
    // When the keychain cannot be written, the id is kept in the settings as Base64 of its UTF-8
    // bytes, so that it survives the run.
    EXPECT_EQ(SettingsStore::standard().stringValue(reviewAppInstallIDKey),
              std::optional<QString>(QString::fromLatin1(made.toUtf8().toBase64())));

    // A later run: the keychain works again, the copy moves into it and leaves the defaults.
    keychain->setRefusesAccess(false);
    // A second client is needed because the first has the id cached and would not read the store
    // again. The keychain is the same and still has no id, so the value can only come from the
    // settings.
    WebServiceClient nextRun(&session, keychain);
    EXPECT_EQ(nextRun.reviewAppInstallID(), made);
    // The copy is removed once the keychain holds the id, which leaves a single place to read it
    // from.
    EXPECT_FALSE(SettingsStore::standard().contains(reviewAppInstallIDKey));
    EXPECT_EQ(keychain->read(primary(), reviewAppInstallIDKey), made.toUtf8());

    SettingsStore::standard().setString(u"velmora.other"_s, u"***not base64***"_s);
    // An entry that is not valid Base64 reads as no value instead of being passed on as text. A
    // different key is used, so the id checked above is not involved.
    EXPECT_EQ(client.secureStore().read(u"velmora.other"_s), std::nullopt);
}
