/*
 * Exercises running administrator commands through sudo, with a shell script in place of sudo and
 * in-memory alerts, biometrics and keychain in place of the system's. A run goes through up to
 * three sudo calls: "-n -v" to check the session, "-S -v" to prime it with a password, then "-n
 * /bin/zsh -lc" for the command. The tests read the script's record of calls, the lines passed to
 * the handler and the counters on the fakes. Prompts need the main thread, so waiting is done by
 * processing events.
 */
#include "Velmoras/core/shell/AdminSessionBiometricAuth.h"
#include "Velmoras/core/shell/AdminShellEnvironment.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/platform/AdminAlerts.h"
#include "Velmoras/platform/BiometricAuthenticator.h"
#include "Velmoras/platform/Keychain.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

using namespace Qt::StringLiterals;
using velmoras::AdminAlerts;
using velmoras::AdminBiometricOptInChoice;
using velmoras::BiometricAuthenticator;
using velmoras::CommandResult;
using velmoras::adminShellEnvironmentPrelude;
using velmoras::sudoSecurePath;
using velmoras::FakeAdminAlerts;
using velmoras::FakeBiometricAuthenticator;
using velmoras::Keychain;
using velmoras::MemoryKeychain;
using velmoras::SettingsStore;
using velmoras::ShellExecutor;
using velmoras::ShellRun;
namespace auth = velmoras::AdminSessionBiometricAuth;

namespace {

// A stand-in for sudo: keeps its timestamp as a file, knows one password, records its calls
// (never the password) and runs the command itself. While held, every call waits after being
// recorded; with "vanish", it deletes itself once the timestamp check has passed.
class FakeSudo {
public:
    explicit FakeSudo(const QString& password = u"s3cret pass"_s) {
        tree_.writeFile(u"password"_s, password.toUtf8());
        const QString state = tree_.root();
        // State is kept as files beside the script, so a test can change it between or during
        // calls. The call is recorded before the hold loop, which lets a test see that a held call
        // has begun. The typed password must end in a newline: read fails at end of input without
        // one, and typed is then emptied. The prompt is printed without a newline, so the refusal
        // follows it on the same line. An unknown first argument exits with 64.
        const QString script = uR"SH(#!/bin/sh
state='%1'
echo "$*" >> "$state/calls"
while [ -f "$state/hold" ]; do sleep 0.02; done
case "$1" in
  -K) rm -f "$state/timestamp"; exit 0 ;;
  -S) IFS= read -r typed || typed=""
      printf '[sudo] password for tester: ' >&2
      if [ "$typed" = "$(cat "$state/password")" ]; then touch "$state/timestamp"; exit 0; fi
      printf 'Sorry, try again.\nsudo: 1 incorrect password attempt\n' >&2
      exit 1 ;;
  -n) shift
      if [ ! -f "$state/timestamp" ]; then echo "sudo: a password is required" >&2; exit 1; fi
      if [ "$1" = "-v" ]; then
        if [ -f "$state/vanish" ]; then rm -f "$0"; fi
        exit 0
      fi
      exec "$@" ;;
esac
exit 64
)SH"_s.arg(state);
        tree_.writeFile(u"sudo"_s, script.toUtf8());
        // The executor starts this file by its path, so it needs the execute bit.
        tree_.setPermissions(u"sudo"_s, 0755);
    }
    QString path() const { return tree_.path(u"sudo"_s); }
    // Only the existence of the file counts, so empty content is enough and the session does not
    // expire by itself.
    void grantTimestamp() { tree_.writeFile(u"timestamp"_s); }
    void hold() { tree_.writeFile(u"hold"_s); }
    void release() { QFile::remove(tree_.path(u"hold"_s)); }
    // The script removes its own file during "-n -v" and still exits with 0, so the check succeeds
    // and the next launch finds no file.
    void vanishAfterCheck() { tree_.writeFile(u"vanish"_s); }
    bool hasTimestamp() const { return tree_.exists(u"timestamp"_s); }
    // One entry per call, with the arguments joined by single spaces, so the record cannot show
    // where one argument ends. A command containing a newline would appear as several entries.
    QStringList calls() const { return QString::fromUtf8(tree_.read(u"calls"_s)).split(u'\n', Qt::SkipEmptyParts); }

private:
    velmoras::test::FixtureTree tree_;
};

// Collects what the line handler receives, split by stream. The handler holds a pointer to this
// object, so it must outlive each run it was given to. The mutex covers lines arriving from
// another thread; a test that reads while a run is going must take it too.
struct Lines {
    std::mutex mutex;
    QStringList errors;
    QStringList output;
    velmoras::LineHandler handler() {
        return [this](const QString& line, bool fromError) {
            std::lock_guard lock(mutex);
            (fromError ? errors : output) << line;
        };
    }
};

// The fake sudo's record of the root shell started for a command.
QString adminCall(const QString& command) {
    // The script records "$*", so the shell, its -lc and the whole command text end up on one
    // line. The prelude is built from the current home folder, as the executor is expected to do.
    return u"-n /bin/zsh -lc setopt nonomatch; "_s + velmoras::adminShellEnvironmentPrelude(QDir::homePath()) + command;
}

// Waits (bounded) for a condition while the main thread keeps turning.
template <class Condition>
bool waitUntil(Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The condition is evaluated once more after the loop, so one that turns true right at the 30
    // second limit still counts. It must therefore bear being called repeatedly.
    return condition();
}

// The prompt runs on the main thread: keep it turning while waiting.
CommandResult waitPumping(const ShellRun& run) {
    QElapsedTimer clock;
    clock.start();
    while (!run.isFinished() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(run.isFinished());
    return run.waitForResult();
}

// GoogleTest builds a new fixture for each test, so counters and queued passwords start afresh.
// Members are destroyed in reverse order: lines goes before executor, so a test has to wait for
// its run to end before returning. sudo comes first and so outlives the executor that uses its
// script.
class AdminCommandTest : public testing::Test {
protected:
    void SetUp() override {
        executor.setSudoPath(sudo.path());
        AdminAlerts::setStandard(alerts);
        BiometricAuthenticator::setStandard(biometrics);
        Keychain::setStandard(keychain);
        biometrics->available = false;  // as on this system, unless a test says otherwise
    }
    CommandResult runAdmin(const QString& command) { return waitPumping(executor.runAdminCommand(command, lines.handler())); }
    bool commandRan() const {
        // Looks for the start of the root shell and not for output, so a command that ran silently
        // is found as well. The session check, recorded as "-n -v", does not match.
        for (const QString& call : sudo.calls())
            if (call.startsWith(u"-n /bin/zsh -lc"_s)) return true;
        return false;
    }

    FakeSudo sudo;
    ShellExecutor executor;
    Lines lines;
    std::shared_ptr<FakeAdminAlerts> alerts = std::make_shared<FakeAdminAlerts>();
    std::shared_ptr<FakeBiometricAuthenticator> biometrics = std::make_shared<FakeBiometricAuthenticator>();
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
};

}  // namespace

TEST_F(AdminCommandTest, ValidTimestampRunsTheCommandAndKeepsItsResult) {
    sudo.grantTimestamp();
    const CommandResult result = runAdmin(u"echo out; echo warn >&2; exit 3"_s);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.output, u"out\n"_s);
    EXPECT_EQ(result.error, u"warn\n"_s);
    EXPECT_EQ(alerts->promptCount, 0);
    EXPECT_EQ(biometrics->evaluations, 0);
    // A valid session takes two calls, check and command, with no "-S" between them. The result
    // keeps the newlines of the output, while the handler gets the lines without them.
    EXPECT_EQ(sudo.calls(), (QStringList{u"-n -v"_s, adminCall(u"echo out; echo warn >&2; exit 3"_s)}));
    EXPECT_EQ(lines.output, QStringList{u"out"_s});
    EXPECT_EQ(lines.errors, QStringList{u"warn"_s});
}

TEST_F(AdminCommandTest, RootShellGetsTheUsersHomeAndSudosSecurePath) {
    sudo.grantTimestamp();
    // A folder the user could write to, first in the caller's search path, is not kept.
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QByteArray("/tmp/velmoras-writable-bin:") + savedPath);
    // Three lines come back: HOME, PATH and the expansion of ~, which zsh takes from HOME. The
    // fake sudo passes its environment on unchanged, so the fixed PATH can only come from the
    // shell's side. The prelude is part of the -c text, which zsh runs after its startup files, so
    // its exports win over theirs.
    const CommandResult result = runAdmin(u"print -r -- \"$HOME\"; print -r -- \"$PATH\"; print -r -- ~"_s);
    // Put back before the expectation, so that later tests see the caller's search path again.
    qputenv("PATH", savedPath);
    EXPECT_EQ(result.output, QDir::homePath() + u"\n"_s + sudoSecurePath.toString() + u"\n"_s + QDir::homePath() + u"\n"_s);
}

TEST(AdminShellEnvironmentTest, HomeIsOneQuotedWord) {
    // A single quote cannot stand inside single quotes. The word is closed after /home/o, the
    // quote is added as "'" in double quotes, and a new single-quoted part holds neil; the shell
    // joins the three into one word.
    EXPECT_EQ(adminShellEnvironmentPrelude(u"/home/o'neil"_s),
              u"export HOME='/home/o'\"'\"'neil'; export PATH='/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin'; "_s);
}

TEST_F(AdminCommandTest, NoMatchGlobRunsInsteadOfFailing) {
    sudo.grantTimestamp();
    // By default zsh reports an unmatched pattern as an error and gives up before echo. With
    // nonomatch the pattern reaches ls as it stands, ls fails quietly, and echo still runs.
    const CommandResult result = runAdmin(u"ls /nonexistent-velmoras/*.zz 2>/dev/null; echo ran"_s);
    EXPECT_EQ(result.output, u"ran\n"_s);
}

TEST_F(AdminCommandTest, CancelledPromptRunsNothing) {
    // A null string is the prompt's answer for a cancel.
    alerts->passwords = {QString()};
    const CommandResult result = runAdmin(u"echo never"_s);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.output.isEmpty());
    EXPECT_EQ(result.error, u"Authentication canceled by user."_s);
    EXPECT_EQ(lines.errors, QStringList{u"Authentication canceled by user."_s});
    EXPECT_EQ(alerts->promptCount, 1);
    EXPECT_FALSE(commandRan());
}

TEST_F(AdminCommandTest, CancelTextFollowsTheLanguage) {
    SettingsStore::standard().setString(u"velmora.ui.language"_s, u"french"_s);
    const CommandResult result = runAdmin(u"echo never"_s);
    EXPECT_EQ(result.error, u"Authentification annulée par l'utilisateur."_s);
}

TEST_F(AdminCommandTest, WrongPasswordFailsAtOnceWithSudosText) {
    // The right password is queued second on purpose: if the executor asked again, the command
    // would run and the test would fail.
    alerts->passwords = {u"wrong"_s, u"s3cret pass"_s};
    const CommandResult result = runAdmin(u"echo never"_s);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.error, u"[sudo] password for tester: Sorry, try again.\nsudo: 1 incorrect password attempt\n"_s);
    // The whole refusal, two lines of text, reaches the handler as one entry.
    EXPECT_EQ(lines.errors, QStringList{result.error});
    EXPECT_EQ(alerts->promptCount, 1);  // no second prompt
    EXPECT_FALSE(commandRan());
}

TEST_F(AdminCommandTest, TypedPasswordPrimesThenRunsAndIsNeverKeptHere) {
    alerts->passwords = {u"s3cret pass"_s};
    const CommandResult result = runAdmin(u"echo done"_s);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, u"done\n"_s);
    // The failed check leads to the prompt, and a successful priming leads to the command. The
    // password goes to sudo on standard input, so it does not show among the arguments.
    EXPECT_EQ(sudo.calls(), (QStringList{u"-n -v"_s, u"-S -v"_s, adminCall(u"echo done"_s)}));
    EXPECT_TRUE(sudo.hasTimestamp());
    // No biometrics on this system: no offer, nothing stored anywhere.
    EXPECT_EQ(alerts->offerCount, 0);
    EXPECT_EQ(keychain->itemCount(), 0);
    for (const QString& key : SettingsStore::standard().keys()) {
        const auto value = SettingsStore::standard().stringValue(key);
        EXPECT_FALSE(value && value->contains(u"s3cret"_s)) << key.toStdString();
    }
    // The refused check and the password prompt both wrote to the error stream of sudo. Neither is
    // passed on when the priming succeeds.
    EXPECT_TRUE(lines.errors.isEmpty());
}

TEST_F(AdminCommandTest, StoredPasswordStillRightMeansOneBiometricCheckAndNoPrompt) {
    biometrics->available = true;
    // storePassword returns an error or nothing, so no value means success. Biometrics must be
    // made available first, since storing is refused without them.
    ASSERT_FALSE(auth::storePassword(u"s3cret pass"_s).has_value());
    const CommandResult result = runAdmin(u"echo ok"_s);
    EXPECT_EQ(result.output, u"ok\n"_s);
    EXPECT_EQ(biometrics->evaluations, 1);
    EXPECT_EQ(biometrics->lastReason, u"to validate Velmoras administrator privileges"_s);
    EXPECT_EQ(alerts->promptCount, 0);
    EXPECT_EQ(alerts->offerCount, 0);
}

TEST_F(AdminCommandTest, RejectedStoredPasswordIsDeletedThenPromptAndOffer) {
    biometrics->available = true;
    ASSERT_FALSE(auth::storePassword(u"old password"_s).has_value());
    alerts->passwords = {u"s3cret pass"_s};
    alerts->offerChoice = AdminBiometricOptInChoice::later;
    const CommandResult result = runAdmin(u"echo ok"_s);
    EXPECT_EQ(result.output, u"ok\n"_s);
    // Covers two things: the rejected password was removed, and answering "later" did not store
    // the new one.
    EXPECT_FALSE(auth::hasStoredPassword());
    // The one entry is sudo's refusal of the stored password; the typed one was accepted without a
    // line.
    EXPECT_EQ(lines.errors.size(), 1);
    EXPECT_TRUE(lines.errors.value(0).contains(u"Sorry, try again."_s));
    EXPECT_EQ(alerts->promptCount, 1);
    EXPECT_EQ(alerts->offerCount, 1);
}

TEST_F(AdminCommandTest, OfferAnswersAreHonoured) {
    biometrics->available = true;
    alerts->passwords = {u"s3cret pass"_s};
    alerts->offerChoice = AdminBiometricOptInChoice::enable;
    runAdmin(u"true"_s);
    EXPECT_TRUE(auth::hasStoredPassword());
    EXPECT_TRUE(SettingsStore::standard().boolValue(auth::fallbackStorageKey));
    EXPECT_EQ(auth::loadStoredPassword(u"r"_s), u"s3cret pass"_s);

    // Never ask again: the flag is written and the next successful prompt shows no offer.
    auth::deleteStoredPassword();
    sudo.calls();
    // Dropping the last part of the script's path gives the state folder. Without removing the
    // timestamp, the next run would pass the check and show neither prompt nor offer.
    QFile::remove(sudo.path().section(u'/', 0, -2) + u"/timestamp"_s);
    alerts->passwords = {u"s3cret pass"_s};
    alerts->offerChoice = AdminBiometricOptInChoice::neverAsk;
    runAdmin(u"true"_s);
    EXPECT_TRUE(SettingsStore::standard().boolValue(executor.adminBiometricNeverAskKey));
    QFile::remove(sudo.path().section(u'/', 0, -2) + u"/timestamp"_s);
    alerts->passwords = {u"s3cret pass"_s};
    runAdmin(u"true"_s);
    // Three runs prompted, but only the first two made an offer: the one answered with enable and
    // the one answered with neverAsk.
    EXPECT_EQ(alerts->offerCount, 2);
}

TEST_F(AdminCommandTest, StorageFailureIsReportedButTheCommandRuns) {
    biometrics->available = true;
    keychain->setRefusesAccess(true);
    alerts->passwords = {u"s3cret pass"_s};
    alerts->offerChoice = AdminBiometricOptInChoice::enable;
    const CommandResult result = runAdmin(u"echo ran"_s);
    // Storing is an extra after the priming has succeeded, so its failure costs one error line and
    // not the command.
    EXPECT_EQ(result.output, u"ran\n"_s);
    ASSERT_EQ(lines.errors.size(), 1);
    EXPECT_TRUE(lines.errors[0].startsWith(u"Touch ID not enabled: unable to securely store admin password ("_s));
    EXPECT_TRUE(lines.errors[0].endsWith(u")."_s));
    EXPECT_FALSE(lines.errors[0].contains(u"s3cret"_s));
}

struct MissingSudoCase {
    const char* name;
    const char* language;
    QString checkText;
    QString primeText;
};

// The parameter interface is added to the existing fixture. TestWithParam would bring in a second
// testing::Test base.
class AdminMissingSudoTest : public AdminCommandTest, public testing::WithParamInterface<MissingSudoCase> {};

TEST_P(AdminMissingSudoTest, ReportsEachStageInTheLanguage) {
    const MissingSudoCase& c = GetParam();
    SettingsStore::standard().setString(u"velmora.ui.language"_s, QString::fromLatin1(c.language));
    executor.setSudoPath(u"/nonexistent/velmoras-sudo"_s);
    alerts->passwords = {u"s3cret pass"_s};
    const CommandResult result = runAdmin(u"echo never"_s);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.error, c.primeText);
    // A check that cannot start does not end the run: it is reported, the prompt still follows,
    // and the priming fails in turn. Only that second failure becomes the result.
    ASSERT_EQ(lines.errors.size(), 2);
    EXPECT_EQ(lines.errors[0], c.checkText);
    EXPECT_EQ(lines.errors[1], result.error);
}

// The last argument names each case after its name field, which may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Languages, AdminMissingSudoTest,
    testing::Values(MissingSudoCase{"English", "english",
                                    u"Could not check the administrator session: The file “velmoras-sudo” doesn’t exist."_s,
                                    u"Unable to activate admin session: The file “velmoras-sudo” doesn’t exist."_s},
                    MissingSudoCase{"French", "french",
                                    u"Impossible de vérifier la session administrateur : Le fichier « velmoras-sudo » n’existe pas."_s,
                                    u"Impossible d'activer la session admin : Le fichier « velmoras-sudo » n’existe pas."_s}),
    [](const testing::TestParamInfo<MissingSudoCase>& info) { return std::string(info.param.name); });

TEST_F(AdminCommandTest, SudoGoneBeforeTheCommandIsALaunchFailureOfTheCommand) {
    sudo.grantTimestamp();
    sudo.vanishAfterCheck();
    const CommandResult result = runAdmin(u"echo never"_s);
    EXPECT_EQ(result.exitCode, 1);
    // The third stage has its own wording, apart from those of check and priming, so the text
    // tells which launch failed.
    EXPECT_EQ(result.error, u"Could not start the administrator command: The file “sudo” doesn’t exist."_s);
    EXPECT_EQ(lines.errors, QStringList{result.error});
    EXPECT_FALSE(commandRan());
}

// The sequence keeps the executor's state, not the executor: destroying the executor while sudo
// still answers (or while the password prompt waits for the main thread) leaves the sequence to
// finish with the paths it started with. Run under valgrind or the asan preset, a sequence that
// reached back into the destroyed executor shows up as a use after free.
TEST_F(AdminCommandTest, ExecutorDestroyedWhileSudoAnswersLetsTheCommandFinish) {
    sudo.grantTimestamp();
    // Held before the run starts, so the check cannot finish before the executor is destroyed.
    sudo.hold();
    // A separate executor, because the fixture's own cannot be destroyed in the middle of a test.
    // The handler still points to the fixture's lines, which stay alive.
    auto own = std::make_unique<ShellExecutor>();
    own->setSudoPath(sudo.path());
    const ShellRun run = own->runAdminCommand(u"echo finished"_s, lines.handler());
    ASSERT_TRUE(waitUntil([this] { return sudo.calls().contains(u"-n -v"_s); }));
    own.reset();
    // Released only after the reset, so that the rest of the sequence has to happen without the
    // executor.
    sudo.release();
    const CommandResult result = waitPumping(run);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, u"finished\n"_s);
    EXPECT_EQ(sudo.calls(), (QStringList{u"-n -v"_s, adminCall(u"echo finished"_s)}));
}

TEST_F(AdminCommandTest, ExecutorDestroyedWhileThePromptWaitsLetsTheCommandFinish) {
    alerts->passwords = {u"s3cret pass"_s};
    auto own = std::make_unique<ShellExecutor>();
    own->setSudoPath(sudo.path());
    const ShellRun run = own->runAdminCommand(u"echo finished"_s, lines.handler());
    // The prompt needs the main thread, which does not turn before the executor is gone: the
    // priming and the command both start after it.
    own.reset();
    const CommandResult result = waitPumping(run);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, u"finished\n"_s);
    EXPECT_EQ(alerts->promptCount, 1);
    EXPECT_EQ(sudo.calls(), (QStringList{u"-n -v"_s, u"-S -v"_s, adminCall(u"echo finished"_s)}));
}

TEST_F(AdminCommandTest, CancellingTheRunningProcessStopsTheAdminCommand) {
    sudo.grantTimestamp();
    const ShellRun run = executor.runAdminCommand(u"echo started; sleep 20"_s, lines.handler());
    QElapsedTimer clock;
    clock.start();
    // Waits for the first output, so that the cancel hits the command itself and not the session
    // check. The lock is given up before events are processed, so the handler can add its line
    // meanwhile.
    while (clock.elapsed() < 10000) {
        {
            std::lock_guard lock(lines.mutex);
            if (!lines.output.isEmpty()) break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    executor.cancelRunningProcess();
    const CommandResult result = waitPumping(run);
    EXPECT_NE(result.exitCode, 0);
    // The clock has been running since the start of the command. Staying under 8 seconds shows
    // that the 20 second sleep was cut short.
    EXPECT_LT(clock.elapsed(), 8000);
}

TEST_F(AdminCommandTest, BiometricChoiceDefaultsOnAndSwitchingOffForgetsEverything) {
    // Needs a settings store without this key. The order matters: asking for the choice writes the
    // default, which is what the two checks after this one show.
    EXPECT_FALSE(SettingsStore::standard().contains(executor.adminBiometricEnabledKey));
    EXPECT_TRUE(executor.isAdminBiometricEnabled());
    EXPECT_TRUE(SettingsStore::standard().boolValue(executor.adminBiometricEnabledKey));

    biometrics->available = true;
    ASSERT_FALSE(auth::storePassword(u"s3cret pass"_s).has_value());
    sudo.grantTimestamp();
    executor.setAdminBiometricEnabled(false);
    EXPECT_FALSE(auth::hasStoredPassword());
    EXPECT_FALSE(SettingsStore::standard().boolValue(auth::fallbackStorageKey));
    QElapsedTimer clock;
    clock.start();
    while (sudo.hasTimestamp() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(sudo.hasTimestamp());  // sudo -K ran
    EXPECT_TRUE(sudo.calls().contains(u"-K"_s));

    SettingsStore::standard().setBool(executor.adminBiometricNeverAskKey, true);
    executor.setAdminBiometricEnabled(true);
    // Switching on clears an earlier "never ask again", so the offer can appear again, but it does
    // not bring back the deleted password.
    EXPECT_FALSE(SettingsStore::standard().boolValue(executor.adminBiometricNeverAskKey));
    EXPECT_FALSE(auth::hasStoredPassword());
}

TEST(AdminSessionBiometricAuth, NothingIsKeptWithoutBiometrics) {
    BiometricAuthenticator::setStandard(std::make_shared<velmoras::UnavailableBiometricAuthenticator>());
    const auto error = auth::storePassword(u"pw"_s);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain, u"AdminSessionBiometricAuth"_s);
    EXPECT_EQ(error->code, -1);
    EXPECT_FALSE(auth::hasStoredPassword());
    EXPECT_FALSE(auth::loadStoredPassword(u"r"_s).has_value());
}

TEST(AdminSessionBiometricAuth, FailedOrCancelledCheckReadsNothing) {
    auto biometrics = std::make_shared<FakeBiometricAuthenticator>();
    BiometricAuthenticator::setStandard(biometrics);
    ASSERT_FALSE(auth::storePassword(u"pw"_s).has_value());
    biometrics->passes = false;
    // A failed check returns no password but leaves the item in place, so a later check can still
    // succeed.
    EXPECT_FALSE(auth::loadStoredPassword(u"r"_s).has_value());
    EXPECT_TRUE(auth::hasStoredPassword());
    // An item recorded as protected moves to the gated road on its first read.
    SettingsStore::standard().setBool(auth::fallbackStorageKey, false);
    biometrics->passes = true;
    // The check passes, yet this first read returns nothing: it only sets the flag. The second
    // read returns the password.
    EXPECT_FALSE(auth::loadStoredPassword(u"r"_s).has_value());
    EXPECT_TRUE(SettingsStore::standard().boolValue(auth::fallbackStorageKey));
    EXPECT_EQ(auth::loadStoredPassword(u"r"_s), u"pw"_s);
}

TEST(AdminPriming, RightAndWrongPasswords) {
    // Letters outside ASCII show that the password is sent as UTF-8: the script compares it with a
    // file written in that encoding.
    FakeSudo sudo(u"pässwörd"_s);
    ShellExecutor executor;
    executor.setSudoPath(sudo.path());
    Lines lines;
    const CommandResult good = executor.primeSudoSession(u"pässwörd"_s, lines.handler());
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_TRUE(good.error.isEmpty());
    EXPECT_TRUE(lines.errors.isEmpty());
    // The timestamp from the first call is still there, but "-S" compares the password regardless,
    // so the wrong one is refused.
    const CommandResult bad = executor.primeSudoSession(u"nope"_s, lines.handler());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.error.contains(u"Sorry, try again."_s));
    EXPECT_EQ(lines.errors, QStringList{bad.error});
}
