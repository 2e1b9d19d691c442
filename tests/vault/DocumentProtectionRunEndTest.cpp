// How a finished encryption says what happened, on a real vault and screen state: the
// notification of a run in which nothing was encrypted, some was, or all was; the reason an item
// was refused (its encrypted file already there) on the finished card and the error line; and the
// status and error lines following a change of language after the run.
#include "tests/vault/DocumentProtectionScreenTestSupport.h"
#include "tests/vault/VaultTabView.h"
#include "tests/vault/VaultTestSupport.h"
#include "Velmoras/core/services/NotificationCenter.h"
#include "Velmoras/core/services/NotificationManager.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/DesktopNotifications.h"
#include "Velmoras/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::vaulttest;

namespace {

const QString password = u"correct horse 1"_s;

void useLanguage(bool french) {
    SettingsStore::standard().setString(appLanguageDefaultsKey, french ? u"french"_s : u"english"_s);
}

struct Announced {
    DocumentProtectionOperationKind kind;
    QString body;
    bool succeeded;
    bool failedWhole;
};

// A configured, unlocked vault whose finished runs are recorded instead of posted.
class RunEnd {
public:
    explicit RunEnd(bool french) : h(french) {
        useLanguage(french);
        h.model.setOperationNotifier([this](DocumentProtectionOperationKind kind, const QString& body, bool ok, bool whole) {
            announced.append({kind, body, ok, whole});
        });
        h.setUpThroughWizard(password);
        h.screen.closeDocumentProtectionRecoveryKeySheet();
    }
    ~RunEnd() { useLanguage(false); }
    // `good` plain files, and `refused` ones whose encrypted file is already there.
    void encrypt(int good, int refused) {
        QStringList paths;
        for (int i = 0; i < good; ++i) paths.append(h.writeFile(u"good%1.txt"_s.arg(i), "plain"));
        for (int i = 0; i < refused; ++i) {
            paths.append(h.writeFile(u"taken%1.txt"_s.arg(i), "plain"));
            h.writeFile(u"taken%1.txt.vlmrcrypt"_s.arg(i), "someone else's");
        }
        h.model.enqueueDocumentProtectionPendingPaths(paths);
        h.screen.encrypt();
        h.answer(0, password);
        h.settle();
    }
    // The interface now in the other language, as the application tells its screens.
    void switchLanguage(bool french) {
        useLanguage(french);
        h.french = french;
        h.screen.languageDidChange();
    }

    ScreenHarness h;
    QList<Announced> announced;
};

struct RunEndCase {
    const char* name;
    bool french;
    int good;
    int refused;
    bool succeeded;
    bool failedWhole;
    const char* summary;
    const char* failures;  // the card's list of refused items
};

class DocumentProtectionRunEndTest : public ::testing::TestWithParam<RunEndCase> {};

}  // namespace

TEST_P(DocumentProtectionRunEndTest, TheNoticeTheCardAndTheErrorLineSayWhatHappened) {
    const RunEndCase& c = GetParam();
    RunEnd run(c.french);
    run.encrypt(c.good, c.refused);
    ASSERT_EQ(run.announced.size(), 1);
    const Announced& notice = run.announced.front();
    EXPECT_EQ(notice.kind, DocumentProtectionOperationKind::encrypt);
    EXPECT_EQ(notice.body, QString::fromUtf8(c.summary));
    EXPECT_EQ(notice.succeeded, c.succeeded);
    EXPECT_EQ(notice.failedWhole, c.failedWhole);

    ASSERT_TRUE(run.h.screen.operationCompleted());
    EXPECT_EQ(run.h.screen.operationFailureText(), QString::fromUtf8(c.failures));
    if (c.succeeded) {
        EXPECT_TRUE(run.h.screen.lastError().isEmpty());
        return;
    }
    EXPECT_EQ(run.h.screen.operationStatusText(), QString::fromUtf8(c.summary));
    // The error line under the card says the same once it is dismissed.
    run.h.screen.dismissOperation();
    EXPECT_EQ(run.h.screen.lastError(), QString::fromUtf8(c.summary) + u'\n' + QString::fromUtf8(c.failures));
    // The refused item is untouched, the other file's encrypted file is its own.
    EXPECT_EQ(readAll(run.h.docs + u"/taken0.txt"_s), QByteArray("plain"));
    EXPECT_EQ(readAll(run.h.docs + u"/taken0.txt.vlmrcrypt"_s), QByteArray("someone else's"));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DocumentProtectionRunEndTest,
    ::testing::Values(
        RunEndCase{"noneOfOne", false, 0, 1, false, true, "Partial encryption: 1 failure(s).",
                   "\"taken0.txt\": Conflict: target encrypted file already exists."},
        RunEndCase{"noneOfOneFrench", true, 0, 1, false, true, "Chiffrement partiel: 1 échec(s).",
                   "« taken0.txt » : Conflit: un fichier chiffré cible existe déjà."},
        RunEndCase{"oneOfTwo", false, 1, 1, false, false, "Partial encryption: 1 failure(s).",
                   "\"taken0.txt\": Conflict: target encrypted file already exists."},
        RunEndCase{"oneOfTwoFrench", true, 1, 1, false, false, "Chiffrement partiel: 1 échec(s).",
                   "« taken0.txt » : Conflit: un fichier chiffré cible existe déjà."},
        RunEndCase{"allOfTwo", false, 2, 0, true, false, "Encryption completed.", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Four items refused: the card names three and says how many more the log has.
TEST(DocumentProtectionRunEndMany, TheCardNamesThreeRefusedItemsAndCountsTheRest) {
    RunEnd run(false);
    run.encrypt(0, 4);
    const QStringList lines = run.h.screen.operationFailureText().split(u'\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"\"taken0.txt\": Conflict: target encrypted file already exists."_s);
    EXPECT_EQ(lines[3], u"+ 1 more failure(s): see the log."_s);
    EXPECT_EQ(run.h.log.filter(u"Document protection: encryption failed "_s).size(), 4);
}

// A French run, then the interface in English: the status line, the error line and the finished
// card read in English, and back in French after a second switch.
TEST(DocumentProtectionRunEndLanguage, TheLinesFollowTheLanguageAfterTheRun) {
    RunEnd run(true);
    run.encrypt(1, 0);
    EXPECT_EQ(run.h.screen.operationStatusText(), u"Opération terminée."_s);
    run.h.screen.dismissOperation();
    EXPECT_EQ(run.h.screen.statusText(), u"Chiffrement terminé."_s);
    run.switchLanguage(false);
    EXPECT_EQ(run.h.screen.statusText(), u"Encryption completed."_s);
    run.switchLanguage(true);
    EXPECT_EQ(run.h.screen.statusText(), u"Chiffrement terminé."_s);

    // A failed run: its card and then its error line, with the refused item's reason as the run
    // wrote it.
    run.encrypt(0, 1);
    EXPECT_EQ(run.h.screen.operationStatusText(), u"Chiffrement partiel: 1 échec(s)."_s);
    run.switchLanguage(false);
    EXPECT_EQ(run.h.screen.operationStatusText(), u"Partial encryption: 1 failure(s)."_s);
    run.h.screen.dismissOperation();
    EXPECT_TRUE(run.h.screen.lastError().startsWith(u"Partial encryption: 1 failure(s).\n"_s));
    EXPECT_TRUE(run.h.screen.statusText().isEmpty());
    // Another command's own message is left as it was written.
    run.h.model.setDocumentProtectionLastError(u"Module verrouillé."_s);
    EXPECT_EQ(run.h.screen.lastError(), u"Module verrouillé."_s);
}

// The desktop notification of each ending, in both languages: a run in which nothing was
// encrypted is "Encryption failed"; one with some failures keeps "completed with warning"; a
// decryption keeps its own titles.
struct AnnounceCase {
    const char* name;
    bool french;
    DocumentProtectionOperationKind kind;
    bool succeeded;
    bool failedWhole;
    const char* title;
};

class DocumentProtectionRunAnnouncementTest : public ::testing::TestWithParam<AnnounceCase> {};

TEST_P(DocumentProtectionRunAnnouncementTest, TitlesOfEachEnding) {
    const AnnounceCase& c = GetParam();
    auto desktop = std::make_shared<FakeDesktopNotifications>();
    NotificationCenter center{desktop};
    NotificationManager manager{center};
    useLanguage(c.french);
    announceDocumentProtectionRunEnd(manager, c.kind, u"body"_s, c.succeeded, c.failedWhole);
    useLanguage(false);
    ASSERT_EQ(desktop->shown().size(), 1);
    EXPECT_EQ(desktop->shown().front().notification.title, QString::fromUtf8(c.title));
    EXPECT_EQ(desktop->shown().front().notification.body, u"body"_s);
    const QString identifier = c.kind == DocumentProtectionOperationKind::encrypt ? NotificationManager::documentEncryptCompletedIdentifier
                                                                                  : NotificationManager::documentDecryptCompletedIdentifier;
    EXPECT_EQ(center.deliveredIdentifiers(), QStringList{identifier});
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DocumentProtectionRunAnnouncementTest,
    ::testing::Values(
        AnnounceCase{"encryptionNoneWentThrough", false, DocumentProtectionOperationKind::encrypt, false, true, "Encryption failed"},
        AnnounceCase{"encryptionNoneWentThroughFrench", true, DocumentProtectionOperationKind::encrypt, false, true,
                     "Échec du chiffrement"},
        AnnounceCase{"encryptionSomeFailed", false, DocumentProtectionOperationKind::encrypt, false, false,
                     "Encryption completed with warning"},
        AnnounceCase{"encryptionSomeFailedFrench", true, DocumentProtectionOperationKind::encrypt, false, false,
                     "Chiffrement terminé avec avertissement"},
        AnnounceCase{"encryptionCompleted", false, DocumentProtectionOperationKind::encrypt, true, false, "Encryption completed ✓"},
        AnnounceCase{"decryptionNoneWentThrough", false, DocumentProtectionOperationKind::decrypt, false, true,
                     "Decryption completed with warning"},
        AnnounceCase{"decryptionCompletedFrench", true, DocumentProtectionOperationKind::decrypt, true, false,
                     "Déchiffrement terminé ✓"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same endings as the tab draws them, in both languages: the finished card of a run in which
// nothing was encrypted names the refused item and why, the error line keeps it once the card is
// dismissed; a French run's status line reads in English once the interface is.
namespace {

class DocumentProtectionRunEndQmlTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(view.load(run.h.screen));
        test::QmlTestHelper::processEvents(80);
    }
    bool fr() const { return GetParam(); }
    QString pick(const QString& french, const QString& english) const { return fr() ? french : english; }
    QString textOf(const QString& name) const { return view.textOf(name); }
    // The text of one of the tab's two banners.
    QString bannerText(const QString& banner) const {
        QObject* line = test::findByObjectName(root.get(), banner);
        return line && line->property("visible").toBool() ? test::textOfObject(line, u"errorText"_s) : QString();
    }
    void shot(const QString& state) const { view.shot(state, fr()); }

    RunEnd run{GetParam()};
    VaultTabView view;
    std::unique_ptr<QObject>& root = view.root;
};

}  // namespace

TEST_P(DocumentProtectionRunEndQmlTest, TheRefusedReasonIsOnScreen) {
    run.encrypt(0, 1);
    test::QmlTestHelper::processEvents(80);
    EXPECT_EQ(textOf(u"operationTitle"_s), pick(u"Échec du chiffrement"_s, u"Encryption failed"_s));
    EXPECT_EQ(textOf(u"operationStatus"_s), pick(u"Chiffrement partiel: 1 échec(s)."_s, u"Partial encryption: 1 failure(s)."_s));
    const QString reason = pick(u"« taken0.txt » : Conflit: un fichier chiffré cible existe déjà."_s,
                                u"\"taken0.txt\": Conflict: target encrypted file already exists."_s);
    EXPECT_EQ(textOf(u"operationFailures"_s), reason);
    EXPECT_TRUE(test::isObjectShown(root.get(), u"operationFailures"_s));
    shot(u"encryption-refused-card"_s);
    QMetaObject::invokeMethod(test::findByObjectName(root.get(), u"operationDoneButton"_s), "clicked");
    test::QmlTestHelper::processEvents(80);
    EXPECT_EQ(bannerText(u"documentProtectionErrorBanner"_s),
              pick(u"Chiffrement partiel: 1 échec(s)."_s, u"Partial encryption: 1 failure(s)."_s) + u'\n' + reason);
    shot(u"encryption-refused-banner"_s);
}

TEST_P(DocumentProtectionRunEndQmlTest, TheStatusLineFollowsTheLanguage) {
    run.encrypt(1, 0);
    QMetaObject::invokeMethod(test::findByObjectName(root.get(), u"operationDoneButton"_s), "clicked");
    test::QmlTestHelper::processEvents(80);
    EXPECT_EQ(bannerText(u"documentProtectionStatusBanner"_s), pick(u"Chiffrement terminé."_s, u"Encryption completed."_s));
    run.switchLanguage(!fr());
    test::QmlTestHelper::processEvents(80);
    EXPECT_EQ(bannerText(u"documentProtectionStatusBanner"_s), pick(u"Encryption completed."_s, u"Chiffrement terminé."_s));
    shot(u"status-after-language-switch"_s);
}

INSTANTIATE_TEST_SUITE_P(Languages, DocumentProtectionRunEndQmlTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("French") : std::string("English"); });
