// Set-up from the wizard with web recovery on (the registration is part of it) and off, and the
// offer to keep a typed password for fingerprint unlocking.
#include "Velmoras/vault/DocumentProtectionModel.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/BiometricAuthenticator.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/vault/engine/DocumentProtectionRecoveryQuestions.h"
#include "tests/vault/FakeWebRecoveryClient.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// Runs the model's set-up on a vault with an in-memory keychain. The fake web client is created
// for each test but has no effect until the test hands it to the model, which is what turns web
// recovery on.
class SetUpRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.setup.web.test");
        model.setVault(std::make_shared<DocumentProtectionVault>(support, home.filePath(u"legacy"_s), keychain));
        // Takes the ids from the product's own list, so the tests hold valid ones without spelling
        // them out.
        for (int i = 0; i < 3; ++i) questions.append(documentProtectionRecoveryQuestions().at(i).id);
    }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }

    // Runs the wizard's set-up to its end; whether it says the vault is configured.
    std::optional<bool> setUp(const QString& confirmation, QStringList ids, const QStringList& answers) {
        // Stays empty if the callback never comes, which keeps "no outcome" apart from a set-up
        // that reported false.
        std::optional<bool> result;
        model.setupDocumentProtection(password, confirmation, ids, answers, [&](bool configured) { result = configured; });
        // The model can go idle while it waits for the service's answer, so one wait may end
        // before the set-up does. The loop stops at the first outcome or after four waits.
        for (int i = 0; i < 4 && !result; ++i) waitUntilIdle(model);
        return result;
    }
    // The keychain is new for each test, so any entry in it was made by the set-up.
    bool envelopesLeft() const { return keychain->itemCount() > 0; }

    const QString password = u"pass word 1"_s;
    QTemporaryDir home;
    // Built from `home`, which therefore has to be declared first.
    QString support = home.filePath(u"support"_s);
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    std::shared_ptr<FakeWebRecoveryClient> client = std::make_shared<FakeWebRecoveryClient>();
    QStringList questions;
    const QStringList answers{u"Rex"_s, u"Lyon"_s, u"blue"_s};
    QStringList logLines;
    // The callback appends to `logLines`, declared above so that it outlives the model.
    DocumentProtectionModel model{FeatureContext{[this](const QString& line, bool) { logLines.append(line); }, {}, nullptr}};
};

}  // namespace

TEST_F(SetUpRegistrationTest, WithWebRecoveryTheRegistrationIsPartOfTheSetUp) {
    model.setWebRecoveryClient(client);
    // Each text is kept as it changes, because a key shown for a moment would already be replaced
    // by the time the final text is checked.
    QStringList statusTexts;  // every text the screen was given while it ran
    QObject::connect(&model, &DocumentProtectionModel::documentProtectionStatusTextChanged, &model,
                     [&] { statusTexts.append(model.documentProtectionStatusText()); });
    const auto configured = setUp(password, questions, answers);
    ASSERT_EQ(configured, std::optional<bool>(true)) << model.documentProtectionLastError().toStdString();
    ASSERT_EQ(client->calls.size(), 1);
    EXPECT_EQ(client->calls[0].kind, u"register"_s);
    // Fetched before the checks below, which search the package, the log and the status texts for
    // this very key.
    const QString backupKey = model.takeDocumentProtectionPendingRecoveryKey();
    ASSERT_FALSE(backupKey.isEmpty());
    // Neither the backup key nor an answer leaves in the clear.
    EXPECT_FALSE(client->calls[0].package.contains(backupKey.toUtf8()));
    for (const auto& answer : client->calls[0].answers) EXPECT_FALSE(answer.hash.contains("Rex"));
    EXPECT_TRUE(model.documentProtectionConfigured());
    EXPECT_TRUE(model.documentProtectionWebRecoveryConfigured());
    EXPECT_TRUE(model.documentProtectionUnlocked());
    EXPECT_TRUE(model.documentProtectionLastError().isEmpty());
    // The registration must also be on disk, not just in the model's flag.
    EXPECT_TRUE(QFile::exists(support + u"/.web-recovery.json"_s));
    ASSERT_FALSE(model.documentProtectionHistory().isEmpty());
    EXPECT_EQ(model.documentProtectionHistory().front().toMap().value(u"message"_s).toString(), u"Document protection initialized."_s);
    EXPECT_TRUE(logLines.contains(u"Document protection: web recovery configured."_s));
    EXPECT_FALSE(logLines.join(u'\n').contains(backupKey));
    EXPECT_FALSE(statusTexts.join(u'\n').contains(backupKey));
    EXPECT_FALSE(model.documentProtectionStatusText().contains(backupKey));
}

TEST_F(SetUpRegistrationTest, AFailedRegistrationLeavesNoVaultBehind) {
    model.setWebRecoveryClient(client);
    // Makes the fake service answer with this reason, which has to reach the user at the end of
    // the error text.
    client->failure = u"service down"_s;
    EXPECT_EQ(setUp(password, questions, answers), std::optional<bool>(false));
    EXPECT_EQ(model.documentProtectionLastError(), u"Web recovery registration failed: service down"_s);
    // The undoing has to cover the keychain, both flags, the pending key and the history. The
    // second set-up then shows that nothing left over blocks another try.
    EXPECT_FALSE(envelopesLeft());
    EXPECT_FALSE(model.documentProtectionConfigured());
    EXPECT_FALSE(model.documentProtectionUnlocked());
    EXPECT_TRUE(model.takeDocumentProtectionPendingRecoveryKey().isEmpty());
    EXPECT_TRUE(model.documentProtectionHistory().isEmpty());
    // A new set-up starts from scratch.
    client->failure.reset();
    EXPECT_EQ(setUp(password, questions, answers), std::optional<bool>(true));
}

TEST_F(SetUpRegistrationTest, AnAnswerArrivingWhileAnotherCommandRunsIsStillRecorded) {
    model.setWebRecoveryClient(client);
    client->holdRegistrations = true;
    // Calls the model directly instead of setUp(), which would keep waiting for an outcome while
    // the registration is held back.
    std::optional<bool> result;
    model.setupDocumentProtection(password, password, questions, answers, [&](bool configured) { result = configured; });
    ASSERT_TRUE(waitUntilIdle(model));
    // The model is idle although the set-up is not finished: waiting for the service does not
    // count as busy, so the user can start another command.
    ASSERT_EQ(client->heldRegistrations.size(), 1);
    // The user refreshes while the service thinks; its answer comes during the refresh.
    model.refreshDocumentProtectionLibrary();
    // No event has been processed since the refresh began, so the answer given next is certain to
    // arrive while it is running.
    ASSERT_TRUE(model.documentProtectionBusy());
    // An empty reason means the registration succeeded.
    client->heldRegistrations.takeFirst()(std::nullopt);
    // The refresh has to end and the set-up's last step has to be applied, which can take more
    // than one wait.
    for (int i = 0; i < 4 && !result; ++i) waitUntilIdle(model);
    ASSERT_EQ(result, std::optional<bool>(true));
    EXPECT_TRUE(model.documentProtectionWebRecoveryConfigured());
    EXPECT_FALSE(model.takeDocumentProtectionPendingRecoveryKey().isEmpty());
    EXPECT_TRUE(QFile::exists(support + u"/.web-recovery.json"_s));
}

struct AnswersCase {
    const char* name;
    QString confirmation;
    QStringList ids;  // "q1".."q3" stand for the first three known questions
    QStringList answers;
    QString expected;
};

// Adds parameters to the set-up fixture, so each case starts with an empty keychain and an unused
// client.
class SetUpAnswersTest : public SetUpRegistrationTest, public ::testing::WithParamInterface<AnswersCase> {};

// The checks run in a fixed order: matching passwords, three questions with three answers, no
// blank field, no repeated question. The first that fails gives the message.
TEST_P(SetUpAnswersTest, RefusesInTheSetUpsOrderBeforeAnyKeyIsMade) {
    const AnswersCase& c = GetParam();
    model.setWebRecoveryClient(client);
    QStringList ids;
    // "q2" becomes questions.at(1), the second known id. Text not starting with q, such as the
    // blank id, is passed on unchanged. The digit has to be 1 to 3.
    for (const QString& id : c.ids) ids.append(id.startsWith(u'q') ? questions.at(id.mid(1).toInt() - 1) : id);
    EXPECT_EQ(setUp(c.confirmation, ids, c.answers), std::optional<bool>(false));
    EXPECT_EQ(model.documentProtectionLastError(), c.expected);
    // A refusal must come before any effect: nothing is stored in the keychain and nothing is sent
    // to the service.
    EXPECT_FALSE(envelopesLeft());
    EXPECT_TRUE(client->calls.isEmpty());
}

// Some cases break two rules to prove the order. PasswordsFirst also has one question and no
// answers, yet the password message wins; RepeatWithEmptyAnswer repeats q1 but is reported as a
// missing field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetUpAnswersTest,
    ::testing::Values(
        AnswersCase{"PasswordsFirst", u"another one"_s, {u"q1"_s}, {}, u"Password and confirmation do not match."_s},
        AnswersCase{"TwoAnswers", u"pass word 1"_s, {u"q1"_s, u"q2"_s}, {u"a"_s, u"b"_s}, u"Select 3 questions and fill in answers."_s},
        AnswersCase{"BlankQuestion", u"pass word 1"_s, {u"q1"_s, u"   "_s, u"q3"_s}, {u"a"_s, u"b"_s, u"c"_s},
                    u"All question/answer fields are required."_s},
        // A repeat whose answer is empty reads as a missing field, not as a repeat.
        AnswersCase{"RepeatWithEmptyAnswer", u"pass word 1"_s, {u"q1"_s, u"q1"_s, u"q3"_s}, {u"a"_s, u""_s, u"c"_s},
                    u"All question/answer fields are required."_s},
        AnswersCase{"Repeat", u"pass word 1"_s, {u"q1"_s, u"q1"_s, u"q3"_s}, {u"a"_s, u"b"_s, u"c"_s},
                    u"Each question must be unique."_s}),
    [](const ::testing::TestParamInfo<AnswersCase>& info) { return std::string(info.param.name); });

TEST_F(SetUpRegistrationTest, WithoutWebRecoveryTheSetUpCompletesLocallyAndSendsNothing) {
    // The client was never given to the model, so no questions are needed and empty lists are
    // accepted.
    const auto configured = setUp(password, {}, {});
    ASSERT_EQ(configured, std::optional<bool>(true)) << model.documentProtectionLastError().toStdString();
    EXPECT_TRUE(model.documentProtectionConfigured());
    EXPECT_FALSE(model.documentProtectionWebRecoveryConfigured());
    // The backup key is still made: it does not depend on the web service.
    EXPECT_FALSE(model.takeDocumentProtectionPendingRecoveryKey().isEmpty());
    EXPECT_TRUE(client->calls.isEmpty());
}

// --- The offer to keep a typed password for a fingerprint ------------------------------------

TEST_F(SetUpRegistrationTest, WithoutAFingerprintCheckNoOfferIsEverMade) {
    model.setBiometricAuthenticator(std::make_shared<UnavailableBiometricAuthenticator>());
    EXPECT_FALSE(model.documentProtectionBiometryAvailable());
    ASSERT_EQ(setUp(password, {}, {}), std::optional<bool>(true));
    // The offer is allowed by its argument, so the missing fingerprint check is the one thing that
    // holds it back.
    model.offerDocumentProtectionTouchIDIfAllowed(password, true);
    waitUntilIdle(model);
    EXPECT_FALSE(model.documentProtectionTouchIDOfferVisible());
    EXPECT_FALSE(model.documentProtectionBusy());  // nothing was even asked of the keychain
}

struct OfferCase {
    const char* name;
    bool touchIDEnabled;
    bool neverAsk;
    bool offered;
};

// Each case sets the two switches, Touch ID enabled and "never ask", on top of a fingerprint check
// that is present.
class TouchIDOfferTest : public SetUpRegistrationTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(TouchIDOfferTest, IsMadeOnlyWhenAllowedAndNeverStoresThePasswordHere) {
    const OfferCase& c = GetParam();
    auto fingerprint = std::make_shared<FakeBiometricAuthenticator>();
    model.setBiometricAuthenticator(fingerprint);
    ASSERT_EQ(setUp(password, {}, {}), std::optional<bool>(true));
    // The store is shared by the whole process, so the value is written in every case, false
    // included, rather than relying on what an earlier test left.
    SettingsStore::standard().setBool(documentProtectionBiometricNeverAskDefaultsKey, c.neverAsk);
    model.offerDocumentProtectionTouchIDIfAllowed(password, c.touchIDEnabled);
    waitUntilIdle(model);
    EXPECT_EQ(model.documentProtectionTouchIDOfferVisible(), c.offered);
    if (c.offered) {
        // "Enable": this system keeps no password for a fingerprint, and says why.
        model.answerDocumentProtectionTouchIDOffer(0);
        waitUntilIdle(model);
        EXPECT_EQ(model.documentProtectionLastError(),
                  u"Touch ID not enabled: unable to securely store password (DocumentProtectionBiometricAuth#-1)."_s);
        EXPECT_EQ(model.documentProtectionAlertTitle(), u"Touch ID unavailable"_s);
        EXPECT_EQ(model.documentProtectionAlertMessage(), model.documentProtectionLastError());
        // Looks in the vault's own service, not the test's, for a password that must not have been
        // stored.
        EXPECT_EQ(keychain->read(u"com.velmoras.document-protection"_s, u"master-password"_s), std::nullopt);
        // "Don't ask again" on the next offer stops the offers.
        model.offerDocumentProtectionTouchIDIfAllowed(password, true);
        waitUntilIdle(model);
        model.answerDocumentProtectionTouchIDOffer(2);
        EXPECT_TRUE(SettingsStore::standard().boolValue(documentProtectionBiometricNeverAskDefaultsKey));
        // Same arguments as the offer that was shown, so only the stored "never ask" can explain
        // why none appears now.
        model.offerDocumentProtectionTouchIDIfAllowed(password, true);
        waitUntilIdle(model);
        EXPECT_FALSE(model.documentProtectionTouchIDOfferVisible());
    }
    // Put back, since the setting would otherwise silence the offer in later tests of this
    // process.
    SettingsStore::standard().setBool(documentProtectionBiometricNeverAskDefaultsKey, false);
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchIDOfferTest,
                         ::testing::Values(OfferCase{"Allowed", true, false, true},
                                           OfferCase{"TouchIDSwitchedOff", false, false, false},
                                           OfferCase{"UserDeclinedForGood", true, true, false}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });
