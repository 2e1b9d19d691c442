/*
 * Drives the vault model through registering and resynchronising web recovery, then checks what is
 * uploaded, what the local record holds and what the user and the log are told. Uploads end in a
 * fake client that lists each call and can be made to fail or to hold a sync until the test
 * answers it. The model works asynchronously, so a test that starts real work settles it, once per
 * stage, before reading results. Each test begins with a vault already set up in a temporary
 * folder, with its keychain in memory.
 */
#include "Velmoras/vault/DocumentProtectionModel.h"

#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionRecoveryQuestions.h"
#include "Velmoras/vault/engine/DocumentProtectionWebRecovery.h"
#include "tests/vault/FakeWebRecoveryClient.h"
#include "tests/vault/VaultTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// The constructor picks the questions, then SetUp builds the vault. The model is left without a
// web client, so a test that needs one must call setWebRecoveryClient itself.
class WebRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable belongs to the whole process, which is why TearDown removes it again.
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.web.test");
        model.setVault(std::make_shared<DocumentProtectionVault>(support, home.filePath(u"legacy"_s), keychain));
        model.setupDocumentProtection(password, password);
        settle();
        backupKey = model.takeDocumentProtectionPendingRecoveryKey();
    }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }

    // A failed ASSERT leaves only this helper: the test is marked as failed, but its caller goes
    // on.
    void settle() { ASSERT_TRUE(waitUntilIdle(model)); }
    // Registration and its follow-up record, to the end.
    void registerThree() {
        model.registerDocumentProtectionWebRecovery(questions, {u"  Rex "_s, u"Lyon"_s, u"blue"_s});
        settle();
        settle();
    }
    QString recordPath() const { return support + u"/.web-recovery.json"_s; }

    const QString password = u"pass word 1"_s;
    QTemporaryDir home;
    // Members are initialised in the order they are declared, so home has to stand above support.
    QString support = home.filePath(u"support"_s);
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    std::shared_ptr<FakeWebRecoveryClient> client = std::make_shared<FakeWebRecoveryClient>();
    QString backupKey;
    QStringList questions;
    // The application log: each line, with "!" in front of the error lines.
    QStringList log;
    // Declared after log because its callback appends there: the list exists before the model can
    // write a line and is destroyed after it.
    DocumentProtectionModel model{FeatureContext{[this](const QString& line, bool error) { log.append((error ? u"!"_s : QString()) + line); },
                                                 {}, nullptr}};

public:
    WebRecoveryTest() {
        // Takes the ids of the first three questions offered, so the list must hold at least
        // three.
        for (int i = 0; i < 3; ++i) questions.append(documentProtectionRecoveryQuestions().at(i).id);
    }
};

}  // namespace

// No client is set here. The refusal is readable as soon as the call returns, without settling,
// and no record file appears.
TEST_F(WebRecoveryTest, WithoutAWebServiceItIsOffAndNothingIsSent) {
    model.registerDocumentProtectionWebRecovery(questions, {u"a"_s, u"b"_s, u"c"_s});
    EXPECT_TRUE(model.documentProtectionLastError().startsWith(u"Web recovery is off"_s));
    EXPECT_FALSE(model.documentProtectionWebRecoveryConfigured());
    EXPECT_FALSE(QFileInfo::exists(recordPath()));
}

TEST_F(WebRecoveryTest, RegistrationSendsHashedAnswersAndTheRecoveryEnvelopeOnly) {
    model.setWebRecoveryClient(client);
    registerThree();
    ASSERT_EQ(client->calls.size(), 1);
    const auto& call = client->calls.front();
    ASSERT_EQ(call.answers.size(), 3);
    for (const auto& answer : call.answers) {
        EXPECT_EQ(answer.salt.size(), 16);
        // 600000 is a floor, so a higher iteration count still passes, while the salt and hash
        // sizes are exact.
        EXPECT_GE(answer.iterations, 600000);
        EXPECT_EQ(answer.hash.size(), 32);
    }
    // The same answer typed again (other blanks, other case) gives the same hash under its salt.
    const auto again = protectDocumentProtectionAnswer(call.answers[0].questionID, u"rex"_s, call.answers[0].iterations);
    ASSERT_TRUE(again);
    EXPECT_NE(again->salt, call.answers[0].salt);  // a fresh salt every time
    // With two different salts the hashes cannot be compared directly. What makes them agree under
    // one salt is the normalised text, so "  Rex " and "rex" must come out equal.
    EXPECT_EQ(normalizedDocumentProtectionAnswer(u"  Rex "_s), normalizedDocumentProtectionAnswer(u"rex"_s));

    // The first answer is the one typed as Rex, so its JSON is joined to the package and both are
    // searched together.
    const QByteArray sent = call.package + QJsonDocument(call.answers[0].toJson()).toJson();
    EXPECT_FALSE(sent.contains("Rex")) << "an answer left in the clear";
    EXPECT_FALSE(sent.contains(backupKey.toUtf8())) << "the backup key left the machine";
    const auto package = decodeDocumentProtectionRecord<DocumentProtectionVaultBackup>(call.package);
    ASSERT_TRUE(package);
    // The package has the form of a vault backup with two parts left out: the password envelope is
    // empty and the library store is absent.
    EXPECT_TRUE(package->passwordEnvelopeData.isEmpty());
    EXPECT_FALSE(package->recoveryEnvelopeData.isEmpty());
    EXPECT_FALSE(package->store.has_value());

    EXPECT_TRUE(model.documentProtectionWebRecoveryConfigured());
    EXPECT_EQ(model.documentProtectionWebRecoveryQuestionIDs, questions);
    EXPECT_TRUE(QFileInfo::exists(recordPath()));
}

TEST_F(WebRecoveryTest, APasswordChangeResendsOnlyTheRecoveryEnvelope) {
    model.setWebRecoveryClient(client);
    registerThree();
    model.changeDocumentProtectionPassword(password, u"pass word 2"_s);
    settle();
    settle();
    settle();
    // Call 0 is the registration and call 1 the sync that the password change started by itself,
    // as the test never asks for one.
    ASSERT_EQ(client->calls.size(), 2);
    EXPECT_EQ(client->calls[1].kind, u"sync"_s);
    const auto package = decodeDocumentProtectionRecord<DocumentProtectionVaultBackup>(client->calls[1].package);
    ASSERT_TRUE(package);
    EXPECT_TRUE(package->passwordEnvelopeData.isEmpty());
    EXPECT_FALSE(package->store.has_value());
    EXPECT_TRUE(model.documentProtectionLastError().isEmpty()) << model.documentProtectionLastError().toStdString();
}

TEST_F(WebRecoveryTest, AFailedResyncLeavesTheRecordAsItWas) {
    model.setWebRecoveryClient(client);
    registerThree();
    // Comparing the raw bytes catches any changed field in the record, not just a changed question
    // list.
    const QByteArray before = readAll(recordPath());
    client->failure = u"timed out"_s;
    model.resyncDocumentProtectionWebRecovery();
    settle();
    EXPECT_EQ(model.documentProtectionLastError(), u"Web sync failed: timed out"_s);
    EXPECT_EQ(readAll(recordPath()), before);
}

// One refused input: questionCount says how many of the fixture's three questions are passed, and
// name becomes the test's suffix, so it must be unique and made of characters valid in a test
// name.
struct RegistrationRefusal {
    const char* name;
    QStringList answers;
    int questionCount;
    const char* error;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the fixture's own.
class WebRecoveryRefusalTest : public WebRecoveryTest, public ::testing::WithParamInterface<RegistrationRefusal> {};

TEST_P(WebRecoveryRefusalTest, NothingIsSentForAnIncompleteRegistration) {
    model.setWebRecoveryClient(client);
    model.registerDocumentProtectionWebRecovery(questions.mid(0, GetParam().questionCount), GetParam().answers);
    // Settling first gives a wrongly started upload the time to show up in calls.
    settle();
    EXPECT_TRUE(client->calls.isEmpty());
    EXPECT_EQ(model.documentProtectionLastError(), QString::fromUtf8(GetParam().error));
}

// The first case fails on the count, with 2 questions and 2 answers. The second has 3 of each, but
// its middle answer is only blanks and counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Inputs, WebRecoveryRefusalTest,
    ::testing::Values(RegistrationRefusal{"twoQuestions", {u"a"_s, u"b"_s}, 2, "Choose 3 different questions."},
                      RegistrationRefusal{"blankAnswer", {u"a"_s, u"  "_s, u"c"_s}, 3, "Answer the 3 recovery questions."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRecoveryTest, ResyncRefusals) {
    model.setWebRecoveryClient(client);
    model.resyncDocumentProtectionWebRecovery();  // configured, not registered
    EXPECT_EQ(model.documentProtectionLastError(), u"Web recovery is not configured yet."_s);
    EXPECT_TRUE(client->calls.isEmpty());
}

TEST_F(WebRecoveryTest, ARefusedResyncIsLogged) {
    model.setWebRecoveryClient(client);
    model.resyncDocumentProtectionWebRecovery();  // configured, not registered
    // The match is on the whole line, so the leading "!" also proves that it was logged as an
    // error.
    EXPECT_TRUE(log.contains(u"!Document protection: web recovery resync refused: Web recovery is not configured yet."_s)) << log.join(u'\n').toStdString();
}

// A resynchronisation asked for while another vault command runs, and an upload answered while
// one runs: both wait for it, then the record is rewritten and the success logged.
TEST_F(WebRecoveryTest, AResyncWaitsForTheRunningCommandAndItsRecordIsWritten) {
    model.setWebRecoveryClient(client);
    registerThree();
    ASSERT_TRUE(QFileInfo::exists(recordPath()));

    model.refreshDocumentProtectionLibrary();
    // Without this check the test could pass with no command running, and the wait would go
    // untested.
    ASSERT_TRUE(model.documentProtectionBusy());
    // Set only after registration, so the sync is the one upload whose answer is held back.
    client->holdSyncs = true;
    model.resyncDocumentProtectionWebRecovery();
    settle();
    ASSERT_EQ(client->heldSyncs.size(), 1) << "the resynchronisation was skipped while the refresh ran";
    EXPECT_EQ(client->calls.back().kind, u"sync"_s);

    // The upload is answered while another command holds the vault.
    ASSERT_TRUE(QFile::remove(recordPath()));
    model.refreshDocumentProtectionLibrary();
    ASSERT_TRUE(model.documentProtectionBusy());
    // An empty optional means no error, so this reports the upload as successful while the refresh
    // is still running.
    client->heldSyncs.takeFirst()(std::nullopt);
    settle();
    settle();
    EXPECT_TRUE(QFileInfo::exists(recordPath())) << "the local record was not rewritten";
    const auto record = decodeDocumentProtectionRecord<DocumentProtectionWebRecoveryState>(readAll(recordPath()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->questionIDs, questions);
    EXPECT_TRUE(model.documentProtectionLastError().isEmpty()) << model.documentProtectionLastError().toStdString();
    EXPECT_TRUE(log.contains(u"Document protection: web recovery resynchronized."_s)) << log.join(u'\n').toStdString();
}
