// The review request of one run: its triggers on virtual time, the status check and the
// submission against a loopback web service, the buttons and every way the sheet closes.
#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/platform/Keychain.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/settings/ReviewRequestModel.h"
#include "Velmoras/settings/SettingsDefaultsKeys.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ManualDelayScheduler.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::LoopbackHttpServer;
using velmoras::test::ManualDelayScheduler;
using velmoras::test::waitUntil;

namespace {

class ReviewRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        client = std::make_unique<WebServiceClient>(&session, std::make_shared<MemoryKeychain>());
        client->setAllowsLoopbackHttpForTesting(true);
        SettingsStore::standard().setString(webServiceHostDefaultsKey, server.baseUrl().toString());
        makeModel();
    }

    void makeModel() {
        FeatureContext context;
        context.languageCode = [this] { return language; };
        ReviewRequestModel::Dependencies dependencies;
        dependencies.scheduler = delays;
        dependencies.isEulaAccepted = [this] { return eulaAccepted; };
        dependencies.webServiceClient = [this] { return withClient ? client.get() : nullptr; };
        model = std::make_unique<ReviewRequestModel>(context, dependencies);
        model->setModalProbe([this] {
            ++modalProbes;
            return modal;
        });
    }

    // The n-th launch of a run: the counters as they would be, then the first appearance's
    // registration and its trigger.
    void launch(qint64 n, qint64 nextPromptAt = 5) {
        SettingsStore::standard().setInteger(reviewPromptLaunchCountDefaultsKey, n - 1);
        SettingsStore::standard().setInteger(reviewPromptNextPromptAtDefaultsKey, nextPromptAt);
        makeModel();
        model->registerReviewLaunch();
        model->scheduleReviewPrompt(1.35);
    }

    int statusRequests() const {
        int n = 0;
        for (const auto& r : server.requests())
            n += QJsonDocument::fromJson(r.body).object().value(u"action"_s).toString() == u"status" ? 1 : 0;
        return n;
    }
    QJsonObject lastBody() const { return QJsonDocument::fromJson(server.requests().constLast().body).object(); }
    void fillValidForm() {
        model->setReviewFirstName(u"  Ana "_s);
        model->setReviewEmail(u" Ana@Example.com "_s);
        model->setReviewRating(4);
        model->setReviewComment(u"  Very useful app  "_s);
    }
    void submitAndWait() {
        model->submitReviewForm();
        ASSERT_TRUE(waitUntil([&] { return !model->reviewSubmitBusy(); }));
    }
    static qint64 stored(const QString& key) { return SettingsStore::standard().integerValue(key); }
    static bool flag(const QString& key) { return SettingsStore::standard().boolValue(key); }

    LoopbackHttpServer server;
    QNetworkAccessManager session;
    std::unique_ptr<WebServiceClient> client;
    std::shared_ptr<ManualDelayScheduler> delays = std::make_shared<ManualDelayScheduler>();
    std::unique_ptr<ReviewRequestModel> model;
    QString language = u"en"_s;
    bool eulaAccepted = true;
    bool modal = false;
    bool withClient = true;
    int modalProbes = 0;
};

TEST_F(ReviewRequestTest, LaunchesOneToFourOfferNothing) {
    for (qint64 n = 1; n <= 4; ++n) {
        launch(n);
        delays->runAll();
        QCoreApplication::processEvents();
        EXPECT_FALSE(model->showReviewRequestPopup()) << n;
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(stored(reviewPromptLaunchCountDefaultsKey), 4);
}

TEST_F(ReviewRequestTest, FifthLaunchShowsTheFormAfterTheStatusCheck) {
    launch(5);
    delays->advance(std::chrono::milliseconds{1349});
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests().isEmpty());
    delays->advance(std::chrono::milliseconds{1});
    ASSERT_TRUE(waitUntil([&] { return model->showReviewRequestPopup(); }));
    EXPECT_TRUE(model->reviewPromptDisplayedThisLaunch());
    ASSERT_EQ(statusRequests(), 1);
    EXPECT_EQ(lastBody().value(u"action"_s).toString(), u"status"_s);
    EXPECT_FALSE(lastBody().contains(u"email"_s));
}

// A run counts once however often the main view appears (a window made again from the tray).
TEST_F(ReviewRequestTest, OneLaunchPerRun) {
    model->registerReviewLaunch();
    model->registerReviewLaunch();
    EXPECT_EQ(stored(reviewPromptLaunchCountDefaultsKey), 1);
    EXPECT_EQ(stored(reviewPromptNextPromptAtDefaultsKey), 5);
}

TEST_F(ReviewRequestTest, SeveralTriggersMakeOneCheck) {
    launch(5);
    model->scheduleReviewPrompt(0.9);
    model->scheduleReviewPrompt(0.7);
    model->scheduleReviewPrompt(0.95);
    EXPECT_EQ(delays->pendingCount(), 4);
    delays->runAll();
    ASSERT_TRUE(waitUntil([&] { return model->showReviewRequestPopup(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(statusRequests(), 1);
    // Once offered, later triggers of the run schedule nothing.
    model->setShowReviewRequestPopup(false);
    model->scheduleReviewPrompt(0.7);
    EXPECT_EQ(delays->pendingCount(), 0);
}

TEST_F(ReviewRequestTest, NothingBeforeTheTermsOrWhileAModalShows) {
    eulaAccepted = false;
    launch(5);
    delays->runAll();
    EXPECT_FALSE(model->reviewPromptDisplayedThisLaunch());
    // A sheet showing when the check runs: nothing, and no retry by itself...
    eulaAccepted = true;
    modal = true;
    model->scheduleReviewPrompt(0.9);
    delays->runAll();
    EXPECT_FALSE(model->reviewPromptDisplayedThisLaunch());
    // ...until a later trigger finds the window free.
    modal = false;
    model->scheduleReviewPrompt(0.7);
    delays->runAll();
    ASSERT_TRUE(waitUntil([&] { return model->showReviewRequestPopup(); }));
    EXPECT_EQ(statusRequests(), 1);
}

TEST_F(ReviewRequestTest, AModalOpeningDuringTheCheckDropsTheRequestForTheRun) {
    server.enqueue(LoopbackHttpServer::Response{200, R"({"ok":true,"already_submitted":false})", "application/json", false, 200, {}});
    launch(5);
    delays->runAll();
    ASSERT_TRUE(waitUntil([&] { return statusRequests() == 1; }));
    EXPECT_EQ(modalProbes, 1);  // the delayed check
    modal = true;
    // The answer looks at the window again before showing anything.
    ASSERT_TRUE(waitUntil([&] { return modalProbes == 2; }));
    EXPECT_FALSE(model->showReviewRequestPopup());
    modal = false;
    model->scheduleReviewPrompt(0.7);
    EXPECT_EQ(delays->pendingCount(), 0);
    EXPECT_EQ(statusRequests(), 1);
}

TEST_F(ReviewRequestTest, AnEarlierReviewIsRecordedAndNothingShows) {
    server.enqueue(200, R"({"ok":true,"already_submitted":true,"matched_identity":"install"})");
    launch(5);
    delays->runAll();
    ASSERT_TRUE(waitUntil([&] { return flag(reviewPromptSubmittedStrongIdentityDefaultsKey); }));
    EXPECT_TRUE(flag(reviewPromptAlreadySubmittedDefaultsKey));
    EXPECT_FALSE(model->showReviewRequestPopup());
    EXPECT_FALSE(model->shouldShowReviewPrompt());
}

// A failed status check does not hold the form back.
struct FailedCheckCase {
    const char* name;
    int status;
    const char* body;
};

class FailedStatusCheckTest : public ReviewRequestTest, public ::testing::WithParamInterface<FailedCheckCase> {};

TEST_P(FailedStatusCheckTest, ShowsTheForm) {
    server.enqueue(GetParam().status, GetParam().body);
    launch(5);
    delays->runAll();
    ASSERT_TRUE(waitUntil([&] { return model->showReviewRequestPopup(); }));
    EXPECT_FALSE(flag(reviewPromptSubmittedStrongIdentityDefaultsKey));
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedStatusCheckTest,
                         ::testing::Values(FailedCheckCase{"HttpError", 500, "{}"},
                                           FailedCheckCase{"NotJson", 200, "<html>"},
                                           FailedCheckCase{"ServiceError", 200, R"({"ok":false,"error":"rate_limited"})"},
                                           FailedCheckCase{"OkMissing", 200, R"({"already_submitted":true})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewRequestTest, NoConfiguredServiceStillShowsTheFormAndSaysWhyNothingWasSent) {
    SettingsStore::standard().remove(webServiceHostDefaultsKey);
    launch(5);
    delays->runAll();
    ASSERT_TRUE(waitUntil([&] { return model->showReviewRequestPopup(); }));
    fillValidForm();
    submitAndWait();
    EXPECT_EQ(model->reviewSubmitError(), u"Web service not configured: no address is set, nothing was sent."_s);
    language = u"fr"_s;
    submitAndWait();
    EXPECT_EQ(model->reviewSubmitError(), u"Service web non configuré : aucune adresse n’est définie, rien n’a été envoyé."_s);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(model->reviewShowThankYouScreen());
}

struct SubmitCase {
    const char* name;
    int status;
    const char* body;
    bool thankYou;
    const char16_t* message;
};

class SubmissionTest : public ReviewRequestTest, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(SubmissionTest, AnswerDecidesTheScreen) {
    const SubmitCase& c = GetParam();
    fillValidForm();
    server.enqueue(c.status, c.body);
    submitAndWait();
    ASSERT_EQ(server.requests().size(), 1);
    const QJsonObject body = lastBody();
    EXPECT_EQ(body.value(u"first_name"_s).toString(), u"Ana"_s);
    EXPECT_EQ(body.value(u"email"_s).toString(), u"ana@example.com"_s);
    EXPECT_EQ(body.value(u"comment"_s).toString(), u"Very useful app"_s);
    EXPECT_EQ(body.value(u"rating"_s).toInt(), 4);
    EXPECT_EQ(model->reviewShowThankYouScreen(), c.thankYou);
    EXPECT_EQ(flag(reviewPromptSubmittedStrongIdentityDefaultsKey), c.thankYou);
    EXPECT_EQ(flag(reviewPromptAlreadySubmittedDefaultsKey), c.thankYou);
    EXPECT_EQ(c.thankYou ? model->reviewSubmitSuccess() : model->reviewSubmitError(), QString::fromUtf16(c.message));
    // The form keeps its own (untrimmed) texts.
    EXPECT_EQ(model->reviewFirstName(), u"  Ana "_s);
    EXPECT_EQ(model->reviewComment(), u"  Very useful app  "_s);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, SubmissionTest,
    ::testing::Values(
        SubmitCase{"Created", 200, R"({"ok":true,"status":"created_pending"})", true, u"Thanks! Your review is awaiting moderation."},
        SubmitCase{"Updated", 200, R"({"ok":true,"status":"updated_pending"})", true, u"Thanks! Your review is awaiting moderation."},
        SubmitCase{"AlreadyExists", 200, R"({"ok":true,"status":"already_exists"})", true, u"Thanks! Your review is awaiting moderation."},
        SubmitCase{"NoStatusMeansCreated", 200, R"({"ok":true})", true, u"Thanks! Your review is awaiting moderation."},
        SubmitCase{"OtherStatusIsARefusal", 200, R"({"ok":true,"status":"rejected"})", false, u"Unable to submit your review right now."},
        SubmitCase{"HttpError", 503, "{}", false, u"Network error, please try again shortly."},
        SubmitCase{"ServiceError", 200, R"({"ok":false,"error":"rate_limited"})", false, u"Network error, please try again shortly."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewRequestTest, ValidationStopsAtTheFirstFailureAndSendsNothing) {
    model->setReviewFirstName(u" A "_s);
    model->setReviewEmail(u"not an email"_s);
    model->submitReviewForm();
    EXPECT_EQ(model->reviewSubmitError(), u"First name is required (minimum 2 characters)."_s);
    model->setReviewFirstName(u"Ana"_s);
    model->submitReviewForm();
    EXPECT_EQ(model->reviewSubmitError(), u"Invalid email address."_s);
    model->setReviewEmail(QString());
    language = u"fr"_s;
    model->submitReviewForm();
    EXPECT_EQ(model->reviewSubmitError(), u"Sélectionnez une note entre 1 et 5 étoiles."_s);
    model->setReviewRating(5);
    model->setReviewComment(u" 1234567 "_s);
    model->submitReviewForm();
    EXPECT_EQ(model->reviewSubmitError(), u"Le commentaire est trop court (8 caractères minimum)."_s);
    EXPECT_FALSE(model->reviewSubmitBusy());
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ReviewRequestTest, OnlySendIsDisabledWhileInFlightAndClosingDoesNotCancel) {
    fillValidForm();
    server.enqueue(LoopbackHttpServer::Response{200, R"({"ok":true,"status":"created_pending"})", "application/json", false, 150, {}});
    model->setShowReviewRequestPopup(true);
    model->submitReviewForm();
    EXPECT_TRUE(model->reviewSubmitBusy());
    model->setShowReviewRequestPopup(false);  // the sheet closed meanwhile
    ASSERT_TRUE(waitUntil([&] { return !model->reviewSubmitBusy(); }));
    EXPECT_TRUE(flag(reviewPromptSubmittedStrongIdentityDefaultsKey));
}

// Every closing without a recorded submission, other than Never, postpones by five launches.
TEST_F(ReviewRequestTest, ClosingPostponesLikeLater) {
    launch(5);
    model->setShowReviewRequestPopup(true);
    model->setShowReviewRequestPopup(false);  // Esc or any other closing
    EXPECT_EQ(stored(reviewPromptNextPromptAtDefaultsKey), 10);

    launch(12, 10);
    model->setShowReviewRequestPopup(true);
    model->remindLater();
    EXPECT_FALSE(model->showReviewRequestPopup());
    EXPECT_EQ(stored(reviewPromptNextPromptAtDefaultsKey), 17);
}

TEST_F(ReviewRequestTest, NeverEndsTheRequestForGood) {
    launch(5);
    model->setShowReviewRequestPopup(true);
    model->neverRemind();
    EXPECT_FALSE(model->showReviewRequestPopup());
    EXPECT_TRUE(flag(reviewPromptNeverRemindDefaultsKey));
    EXPECT_EQ(stored(reviewPromptNextPromptAtDefaultsKey), 5);  // not postponed
    for (qint64 n = 6; n <= 40; n += 17) {
        launch(n);
        delays->runAll();
        EXPECT_FALSE(model->reviewPromptDisplayedThisLaunch()) << n;
    }
}

TEST_F(ReviewRequestTest, ThankYouCloseResetsTheFormButNotTheBusyFlag) {
    fillValidForm();
    server.enqueue(200, R"({"ok":true,"status":"created_pending"})");
    model->setShowReviewRequestPopup(true);
    submitAndWait();
    ASSERT_TRUE(model->reviewShowThankYouScreen());
    const qint64 next = stored(reviewPromptNextPromptAtDefaultsKey);
    model->closeThankYouScreen();
    EXPECT_FALSE(model->showReviewRequestPopup());
    EXPECT_EQ(model->reviewFirstName(), QString());
    EXPECT_EQ(model->reviewEmail(), QString());
    EXPECT_EQ(model->reviewComment(), QString());
    EXPECT_EQ(model->reviewRating(), 0);
    EXPECT_EQ(model->reviewSubmitSuccess(), QString());
    EXPECT_FALSE(model->reviewShowThankYouScreen());
    EXPECT_EQ(stored(reviewPromptNextPromptAtDefaultsKey), next);  // sent: nothing postponed
    EXPECT_FALSE(model->shouldShowReviewPrompt());
}

// The form's contents go to the service only: no setting and no journal line keeps them.
TEST_F(ReviewRequestTest, NothingOfTheFormIsStoredOrLogged) {
    QStringList journal;
    FeatureContext context;
    context.languageCode = [] { return u"en"_s; };
    context.appendLog = [&](const QString& line, bool) { journal.append(line); };
    ReviewRequestModel::Dependencies dependencies;
    dependencies.scheduler = delays;
    dependencies.isEulaAccepted = [] { return true; };
    dependencies.webServiceClient = [this] { return client.get(); };
    model = std::make_unique<ReviewRequestModel>(context, dependencies);
    fillValidForm();
    server.enqueue(503, "{}");
    submitAndWait();
    server.enqueue(200, R"({"ok":true,"status":"created_pending"})");
    submitAndWait();
    ASSERT_TRUE(model->reviewShowThankYouScreen());
    for (const QString& key : SettingsStore::standard().keys()) {
        const QString value = SettingsStore::standard().object(key)->toString();
        EXPECT_FALSE(value.contains(u"Ana"_s, Qt::CaseInsensitive) || value.contains(u"useful"_s)) << key.toStdString();
    }
    for (const QString& line : journal)
        EXPECT_FALSE(line.contains(u"Ana"_s, Qt::CaseInsensitive) || line.contains(u"useful"_s)) << line.toStdString();
}

}  // namespace
