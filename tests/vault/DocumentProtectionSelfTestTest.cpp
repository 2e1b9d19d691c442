/*
 * Checks the vault's self-test from its switch to its written report. The refusal cases show that
 * a run stops before touching a folder or keychain service that is not a scratch one, and the
 * scenario runs every check on a vault in a temporary folder. An envelope placed beforehand under
 * the default service serves as a witness in both: it must still be there afterwards. The last
 * test covers where the report goes and how it is written.
 */
#include "Velmoras/vault/engine/DocumentProtectionSelfTest.h"

#include "Velmoras/vault/engine/DocumentProtectionKeys.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

struct SwitchCase {
    const char* name;
    const char* value;
    bool on;
};

class SelfTestSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// Blanks are trimmed and case is ignored, so " Yes\n" counts as yes. "2" and "enabled" stay off:
// being non-empty or non-zero is not enough.
TEST_P(SelfTestSwitchTest, OnlyTheFourWordsSwitchItOn) {
    EXPECT_EQ(isDocumentProtectionSelfTestSwitchOn(QString::fromUtf8(GetParam().value)), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Values, SelfTestSwitchTest,
                         ::testing::Values(SwitchCase{"yesWithBlanks", " Yes\n", true}, SwitchCase{"one", "1", true},
                                           SwitchCase{"trueUpper", "TRUE", true}, SwitchCase{"on", "on", true},
                                           SwitchCase{"two", "2", false}, SwitchCase{"enabled", "enabled", false},
                                           SwitchCase{"empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class SelfTestIsolationTest : public ::testing::Test {
protected:
    QTemporaryDir scratch;
    // Only a path: the folder does not exist until a test writes into it.
    QString support = scratch.filePath(u"isolated"_s);

    // The defaults describe a run that is accepted; a refusal case swaps in one bad folder or
    // service. The scratch path is where the run puts its throwaway files.
    DocumentProtectionSelfTestSettings settings(const QString& folder, const QString& service = u"selftest.isolated"_s) {
        return {folder, service, scratch.path(), {}};
    }
};

struct RefusalCase {
    const char* name;
    // A function, because the cases are built before any fixture exists and the scratch path is
    // known only inside the test.
    std::function<QString(const QString& scratch)> folder;
    QString service;
};

// The base fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class SelfTestRefusalTest : public SelfTestIsolationTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SelfTestRefusalTest, RefusesAnythingButAScratchVaultOfItsOwn) {
    const QString folder = GetParam().folder(scratch.path());
    // Taken after folder() has run, so files a case creates there are part of the listing compared
    // at the end.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(documentProtectionSelfTestRefusal(settings(folder, GetParam().service)).has_value());

    // The whole run refuses with one failure and touches nothing.
    auto keychain = std::make_shared<MemoryKeychain>();
    // A witness under the default service: a run that cleared or rewrote the vault's own keys
    // would lose it.
    keychain->write(DocumentProtectionKeychainStore::defaultService(), u"dp.password.envelope"_s, "the user's envelope");
    DocumentProtectionVault vault(folder, scratch.filePath(u"legacy"_s), keychain);
    const QString report = runDocumentProtectionSelfTest(vault, settings(folder, GetParam().service));
    // The refusal itself counts as the one failed check, and no other check has run.
    EXPECT_TRUE(report.contains(u"Passed: 0\nFailed: 1\nResult: FAIL"_s)) << report.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(keychain->read(DocumentProtectionKeychainStore::defaultService(), u"dp.password.envelope"_s).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Isolation, SelfTestRefusalTest,
    ::testing::Values(
        RefusalCase{"noFolder", [](const QString&) { return QString(); }, u"selftest.isolated"_s},
        RefusalCase{"blankService", [](const QString& s) -> QString { return s + u"/isolated"_s; }, QString()},
        RefusalCase{"theUsersFolder", [](const QString&) { return defaultDocumentProtectionSupportDirectory(); },
                    u"selftest.isolated"_s},
        RefusalCase{"theOlderFolder", [](const QString&) { return legacyDocumentProtectionSupportDirectory(); },
                    u"selftest.isolated"_s},
        RefusalCase{"home", [](const QString&) { return QDir::homePath(); }, u"selftest.isolated"_s},
        RefusalCase{"aFolderWithOtherFiles",
                    [](const QString& s) -> QString {
                        // This lambda creates the foreign file while the test is running, which
                        // makes the folder one that holds more than a vault.
                        QDir().mkpath(s + u"/docs"_s);
                        writeAll(s + u"/docs/thesis.odt"_s, "years of work");
                        return s + u"/docs"_s;
                    },
                    u"selftest.isolated"_s},
        RefusalCase{"theVaultsOwnService", [](const QString& s) -> QString { return s + u"/isolated"_s; },
                    u"com.velmoras.document-protection"_s},
        RefusalCase{"anOlderService", [](const QString& s) -> QString { return s + u"/isolated"_s; },
                    u"com.velmora.document-protection"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelfTestIsolationTest, AVaultLayoutOrAnAbsentFolderIsAccepted) {
    // Asked twice: first while the folder is absent, then once it holds only names a vault uses,
    // hidden and dated ones included.
    EXPECT_FALSE(documentProtectionSelfTestRefusal(settings(support)).has_value());
    QDir().mkpath(support + u"/transactions"_s);
    QDir().mkpath(support + u"/locks"_s);
    writeAll(support + u"/.library.json"_s, "{}");
    writeAll(support + u"/replaced-2026-01-01.vlmrvault.json"_s, "{}");
    EXPECT_FALSE(documentProtectionSelfTestRefusal(settings(support)).has_value());
}

// Sets the service variable to the same name that settings() gives by default, so the vault and
// the run's settings agree on one isolated service.
class SelfTestScenarioTest : public SelfTestIsolationTest {
protected:
    void SetUp() override { qputenv("VLMR_DP_KEYCHAIN_SERVICE", "selftest.isolated"); }
    void TearDown() override { qunsetenv("VLMR_DP_KEYCHAIN_SERVICE"); }
};

TEST_F(SelfTestScenarioTest, AWorkingVaultPassesEveryCheckInItsOwnServiceOnly) {
    auto keychain = std::make_shared<MemoryKeychain>();
    keychain->write(DocumentProtectionKeychainStore::defaultService(), u"dp.password.envelope"_s, "the user's envelope");
    writeAll(support + u"/.library.json"_s, "{\"version\":1,\"items\":[],\"history\":[]}");  // an earlier run's
    DocumentProtectionVault vault(support, scratch.filePath(u"legacy"_s), keychain);
    const QString report = runDocumentProtectionSelfTest(vault, settings(support));
    EXPECT_TRUE(report.startsWith(u"DocumentProtection Self-Test\nDate: "_s));
    // The count is exact: adding or removing a check in the self-test means changing 32 here.
    EXPECT_TRUE(report.contains(u"Passed: 32\nFailed: 0\nResult: PASS\n\n"_s)) << report.toStdString();
    // Looks at the lines themselves, so a failure missing from the counts would still be caught.
    EXPECT_FALSE(report.contains(u"[FAIL]"_s));
    EXPECT_TRUE(report.contains(u"[PASS] Rollback removes encrypted file B"_s));
    EXPECT_TRUE(report.contains(u"[DEBUG] Post-decrypt library items: "_s));
    // The user's envelope is untouched; the run's own vault now opens with its last password only.
    EXPECT_EQ(*keychain->read(DocumentProtectionKeychainStore::defaultService(), u"dp.password.envelope"_s),
              QByteArray("the user's envelope"));
    // Shows that the run did write its keys, so the untouched envelope above is not merely the
    // result of a run that did nothing.
    EXPECT_TRUE(keychain->read(u"selftest.isolated"_s, u"dp.password.envelope"_s).has_value());
    // The throwaway files are gone.
    EXPECT_TRUE(QDir(scratch.path()).entryList({u"vlmr-dp-selftest-*"_s}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST(SelfTestReportTest, ReportPathAndAtomicWrite) {
    const QDateTime at = QDateTime::fromSecsSinceEpoch(1766000000, Qt::UTC);
    // A path of blanks counts as none and gives the default name, which ends in the time as
    // seconds since 1970.
    EXPECT_EQ(documentProtectionSelfTestReportPath(u"   "_s, at), u"/tmp/vlmr-document-protection-selftest-1766000000.log"_s);
    EXPECT_EQ(documentProtectionSelfTestReportPath(QString(), at), u"/tmp/vlmr-document-protection-selftest-1766000000.log"_s);
    // Trimming only decides whether a path was given; a path with text in it comes back with its
    // blanks kept.
    EXPECT_EQ(documentProtectionSelfTestReportPath(u" /x/r.log "_s, at), u" /x/r.log "_s);

    QTemporaryDir dir;
    // Neither a nor a/b exists yet, so the write has to create both.
    const QString nested = dir.filePath(u"a/b/report.log"_s);
    ASSERT_TRUE(writeDocumentProtectionSelfTestReport(nested, u"Result: PASS"_s));
    EXPECT_EQ(readAll(nested), QByteArray("Result: PASS"));

    // A link planted at the report's name is replaced, never followed.
    const QString victim = dir.filePath(u"victim.txt"_s), planted = dir.filePath(u"planted.log"_s);
    writeAll(victim, "keep me");
    ASSERT_TRUE(QFile::link(victim, planted));
    ASSERT_TRUE(writeDocumentProtectionSelfTestReport(planted, u"report"_s));
    EXPECT_EQ(readAll(victim), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(planted).isSymLink());
}

}  // namespace
