// The review request in the main window from the fifth launch, against a loopback service:
// the form, its texts in both languages, the send button while busy, Esc, the thank-you screen.
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ManualDelayScheduler.h"
#include "tests/support/QmlTestHelper.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/platform/Keychain.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/settings/SettingsDefaultsKeys.h"
#include "Velmoras/ui/ContentView.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

class ReviewSheetWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore& defaults = SettingsStore::standard();
        defaults.setBool(eulaAcceptedDefaultsKey, true);
        defaults.setInteger(reviewPromptLaunchCountDefaultsKey, 4);
        defaults.setInteger(reviewPromptNextPromptAtDefaultsKey, 5);
        defaults.setString(webServiceHostDefaultsKey, server.baseUrl().toString());
        client = std::make_unique<WebServiceClient>(&session, std::make_shared<MemoryKeychain>());
        client->setAllowsLoopbackHttpForTesting(true);

        AppViewModel::Services services;
        services.runCommand = [](const QString&, bool, std::function<void(const QString&, bool)>,
                                 std::function<void(const CommandOutcome&)> done) { done(CommandOutcome{}); };
        services.runCommandAndWait = [](const QString&, int) {};
        services.quitApplication = [] {};
        vm = std::make_unique<AppViewModel>(services);
        vm->general()->webServiceClient = client.get();
        vm->settings()->setDelayScheduler(delays);

        qml.setContextObject(u"vm"_s, vm.get());
        root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
        ASSERT_NE(root, nullptr);
        window = qobject_cast<QQuickWindow*>(root.get());
        window->show();
        window->requestActivate();
        QmlTestHelper::processEvents(50);
    }
    ReviewRequestModel* review() const { return vm->settings()->review(); }
    QObject* find(const QString& name) const { return findByObjectName(root.get(), name); }
    QString text(const QString& name) const { return textOfObject(root.get(), name); }
    bool sheetOpen() const { return find(u"reviewSheet"_s)->property("opened").toBool(); }
    void press(Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &down);
        QCoreApplication::sendEvent(window, &up);
        QmlTestHelper::processEvents(30);
    }
    void shot(const QString& name) {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        QmlTestHelper::processEvents(200);
        window->grabWindow().save(dir + u'/' + name + u".png"_s);
    }
    // The first appearance's 1.35 s, then the status check.
    void showForm() {
        delays->advance(std::chrono::milliseconds{1350});
        ASSERT_TRUE(waitUntil([&] { return review()->showReviewRequestPopup(); }));
        QmlTestHelper::processEvents(60);
        ASSERT_TRUE(sheetOpen());
    }

    LoopbackHttpServer server;
    QNetworkAccessManager session;
    std::unique_ptr<WebServiceClient> client;
    std::unique_ptr<AppViewModel> vm;
    std::shared_ptr<ManualDelayScheduler> delays = std::make_shared<ManualDelayScheduler>();
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
};

TEST_F(ReviewSheetWindowTest, FifthLaunchOffersTheFormAndEscPostpones) {
    EXPECT_EQ(SettingsStore::standard().integerValue(reviewPromptLaunchCountDefaultsKey), 5);
    showForm();
    EXPECT_EQ(text(u"reviewTitle"_s), u"Your feedback matters"_s);
    EXPECT_EQ(find(u"reviewFirstName"_s)->property("placeholderText").toString(), u"First name"_s);
    EXPECT_EQ(find(u"reviewEmail"_s)->property("placeholderText").toString(), u"Email (optional)"_s);
    EXPECT_EQ(text(u"reviewLater"_s), u"Later"_s);
    EXPECT_EQ(text(u"reviewNever"_s), u"No, don't remind me"_s);
    EXPECT_EQ(text(u"reviewSend"_s), u"Submit"_s);
    EXPECT_FALSE(find(u"reviewMessage"_s)->property("visible").toBool());
    for (int star = 1; star <= 5; ++star)
        EXPECT_FALSE(find(u"reviewStar_"_s + QString::number(star))->property("filled").toBool());
    QMetaObject::invokeMethod(find(u"reviewStar_3"_s), "clicked");
    QmlTestHelper::processEvents(20);
    EXPECT_EQ(review()->reviewRating(), 3);
    EXPECT_TRUE(find(u"reviewStar_3"_s)->property("filled").toBool());
    EXPECT_FALSE(find(u"reviewStar_4"_s)->property("filled").toBool());
    shot(u"review-form-en"_s);

    vm->language()->setAppLanguageSetting(u"french"_s);
    QmlTestHelper::processEvents(30);
    EXPECT_EQ(text(u"reviewTitle"_s), u"Votre avis compte"_s);
    EXPECT_EQ(text(u"reviewLater"_s), u"Plus tard"_s);
    EXPECT_EQ(text(u"reviewNever"_s), u"Non, ne plus me rappeler"_s);
    EXPECT_EQ(text(u"reviewSend"_s), u"Envoyer"_s);
    QMetaObject::invokeMethod(find(u"reviewSend"_s), "clicked");
    QmlTestHelper::processEvents(20);
    EXPECT_EQ(text(u"reviewMessage"_s), u"Le prénom est requis (2 caractères minimum)."_s);
    shot(u"review-form-error-fr"_s);

    press(Qt::Key_Escape);
    QmlTestHelper::processEvents(50);
    EXPECT_FALSE(review()->showReviewRequestPopup());
    EXPECT_FALSE(sheetOpen());
    EXPECT_EQ(SettingsStore::standard().integerValue(reviewPromptNextPromptAtDefaultsKey), 10);
}

TEST_F(ReviewSheetWindowTest, SendIsDisabledWhileBusyThenTheThankYouScreenCloses) {
    showForm();
    review()->setReviewFirstName(u"Ana"_s);
    review()->setReviewRating(5);
    review()->setReviewComment(u"Works really well"_s);
    server.enqueue(LoopbackHttpServer::Response{200, R"({"ok":true,"status":"updated_pending"})", "application/json", false, 100, {}});
    QMetaObject::invokeMethod(find(u"reviewSend"_s), "clicked");
    QmlTestHelper::processEvents(10);
    EXPECT_FALSE(find(u"reviewSend"_s)->property("enabled").toBool());
    EXPECT_TRUE(find(u"reviewLater"_s)->property("enabled").toBool());
    EXPECT_TRUE(find(u"reviewNever"_s)->property("enabled").toBool());
    ASSERT_TRUE(waitUntil([&] { return review()->reviewShowThankYouScreen(); }));
    QmlTestHelper::processEvents(30);
    EXPECT_TRUE(find(u"reviewThankYou"_s)->property("visible").toBool());
    EXPECT_FALSE(find(u"reviewForm"_s)->property("visible").toBool());
    EXPECT_EQ(text(u"reviewThankYouTitle"_s), u"Thank you for your feedback"_s);
    EXPECT_EQ(text(u"reviewThankYouClose"_s), u"Close"_s);
    shot(u"review-thanks-en"_s);
    QMetaObject::invokeMethod(find(u"reviewThankYouClose"_s), "clicked");
    QmlTestHelper::processEvents(50);
    EXPECT_FALSE(sheetOpen());
    EXPECT_EQ(review()->reviewFirstName(), QString());
    EXPECT_FALSE(review()->shouldShowReviewPrompt());
}

// A window made again (from the tray) in the same run counts nothing and offers nothing more.
TEST_F(ReviewSheetWindowTest, ASecondWindowOfTheRunOffersNothing) {
    showForm();
    QMetaObject::invokeMethod(find(u"reviewLater"_s), "clicked");
    QmlTestHelper::processEvents(30);
    EXPECT_FALSE(sheetOpen());
    root.reset();
    root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
    ASSERT_NE(root, nullptr);
    QmlTestHelper::processEvents(50);
    EXPECT_EQ(SettingsStore::standard().integerValue(reviewPromptLaunchCountDefaultsKey), 5);
    EXPECT_EQ(delays->pendingCount(), 0);
}

}  // namespace
