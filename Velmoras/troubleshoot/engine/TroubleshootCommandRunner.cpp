/*
 * Carries the troubleshooting commands from the gate to the shell executor and brings their
 * answers back to the main loop. A catalogue line passes the table and program checks, then dry
 * run, then the policy, and only then the runner; the engine's own scripts pass dry run alone.
 * Output holding the not-checked marker is turned into a reason, with the service it names if
 * there is one. Completions share a flag that the gate's destructor clears, so late answers are
 * dropped.
 */
#include "Velmoras/troubleshoot/engine/TroubleshootCommandRunner.h"

#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/troubleshoot/engine/OutcomeTexts.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

// Calls f on a later turn of the main loop.
void later(std::function<void()> f) {
    // A queued call is posted even when the caller is already on the main thread, so the caller
    // returns before f runs. The application object must exist by then.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

// Adapts the executor to the runner interface. It keeps a plain reference, so the executor must
// outlive each runner made from it.
class ExecutorRunner final : public ShellCommandRunner {
public:
    explicit ExecutorRunner(ShellExecutor& executor) : executor_(executor) {}

    void run(const QString& command, bool admin, OutputLineHandler onLine, CommandCompletion done) override {
        // Lines arrive on the executor's reading thread: hand each to the main thread.
        auto forward = [onLine](const QString& line, bool fromStandardError) {
            if (!onLine) return;
            // The line is captured by value, since the reading thread has moved on by the time the
            // main loop runs this.
            later([onLine, line, fromStandardError] { onLine(line, fromStandardError); });
        };
        const ShellRun run = admin ? executor_.runAdminCommand(command, forward) : executor_.runCommand(command, forward);
        run.onFinished(QCoreApplication::instance(), [done](const CommandResult& result) { done(result); });
    }

private:
    ShellExecutor& executor_;
};

}  // namespace

QString notCheckedText() {
    const Texts text = notCheckedHere();
    return pickLocalized(text.fr, text.en);
}

namespace {

// The marker and the service it may name.
const QRegularExpression& markerPattern() {
    // The service part is optional: "NOT_CHECKED_HERE:NetworkManager" captures "NetworkManager",
    // while a colon followed by a space stays outside the match and captures nothing.
    static const QRegularExpression pattern(QString::fromUtf16(notCheckedMarker) + u"(?::([A-Za-z0-9._+-]+))?"_s);
    return pattern;
}

}  // namespace

// Looks past markers that name no service, so a bare marker followed by a named one still yields
// the name.
std::optional<QString> notCheckedService(const QString& output) {
    QRegularExpressionMatchIterator it = markerPattern().globalMatch(output);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.hasCaptured(1)) return match.captured(1);
    }
    return std::nullopt;
}

// Copies the text between matches unchanged and puts words in place of each marker; from holds the
// end of the last match. Text without a marker comes back as it was.
QString notCheckedMarkersAsWords(const QString& text, bool french) {
    QString words;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = markerPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        words += text.mid(from, match.capturedStart() - from);
        const Texts said = match.hasCaptured(1) ? notCheckedRequiring(match.captured(1)) : notCheckedHere();
        words += french ? said.fr : said.en;
        from = match.capturedEnd();
    }
    return words + text.mid(from);
}

// Accepts bare names only: an empty name or one with a slash is reported absent. The sbin folders
// are searched only after the normal search path has failed.
bool programIsInstalled(const QString& name) {
    if (name.isEmpty() || name.contains(u'/')) return false;
    if (!QStandardPaths::findExecutable(name).isEmpty()) return true;
    return !QStandardPaths::findExecutable(name, {u"/usr/sbin"_s, u"/sbin"_s}).isEmpty();
}

std::shared_ptr<ShellCommandRunner> shellExecutorRunner(ShellExecutor& executor) {
    return std::make_shared<ExecutorRunner>(executor);
}

// A null policy means the shared one and an empty programExists means programIsInstalled. The
// policy is held by plain pointer, so one passed in must outlive the gate.
CatalogCommandGate::CatalogCommandGate(std::shared_ptr<ShellCommandRunner> runner, std::function<bool()> isDryRun,
                                       std::function<void(const QString& line, bool isError)> appendLog,
                                       const CommandPolicy* policy,
                                       std::function<bool(const QString& program)> programExists)
    : runner_(std::move(runner)), isDryRun_(std::move(isDryRun)), appendLog_(std::move(appendLog)),
      policy_(policy ? policy : &CommandPolicy::shared()),
      programExists_(programExists ? std::move(programExists) : std::function<bool(const QString&)>(programIsInstalled)) {}

// The completions hold their own share of the flag, so they can still read it after the gate is
// gone. It is a plain bool without a lock, which relies on the gate being destroyed on the thread
// that delivers the answers.
CatalogCommandGate::~CatalogCommandGate() { *alive_ = false; }

// Tests the cheap reasons first: a blank command, then another system's table. After that it
// collects all the missing programs, so one message names them together, as in "a, b".
std::optional<QString> CatalogCommandGate::whyNotRunnable(const CatalogLine& line) const {
    if (line.command.trimmed().isEmpty()) return notCheckedText();
    if (line.table != policy_->table()) return notCheckedText();
    QStringList missing;
    for (const QString& program : line.requiredPrograms) {
        if (!programExists_(program)) missing.append(program);
    }
    if (missing.isEmpty()) return std::nullopt;
    const Texts reason = notCheckedMissingPrograms(missing.join(u", "_s));
    return pickLocalized(reason.fr, reason.en);
}

void CatalogCommandGate::run(const CatalogLine& line, OutputLineHandler onLine,
                             std::function<void(const CatalogCommandResult&)> answer) const {
    // Captures the flag and the answer, never the gate itself, because the gate may be destroyed
    // before the result arrives.
    const auto done = [alive = alive_, answer](const CatalogCommandResult& result) {
        if (*alive) answer(result);
    };
    // Posts the refusal instead of calling done directly, which keeps the promise that an answer
    // never comes from inside run.
    const auto refuse = [done](const QString& reason) {
        later([done, reason] {
            done(CatalogCommandResult{CommandResult{unavailableExitCode, {}, reason}, reason, std::nullopt});
        });
    };
    // Lines of another system's table keep their dry run (it only shows them); a line with
    // nothing to run here, or whose program is absent, answers so in dry run too.
    const bool otherTable = line.table != policy_->table();
    if (!otherTable) {
        if (const std::optional<QString> reason = whyNotRunnable(line)) {
            refuse(*reason);
            return;
        }
    }
    // Asked anew for each command, so a change of the setting applies to the next line. It comes
    // before the policy, so a dry run logs lines the policy would refuse.
    if (isDryRun_ && isDryRun_()) {
        const QString logged = u"[DRY-RUN] "_s + line.command;
        if (appendLog_) appendLog_(logged, false);
        later([done, logged] { done(CatalogCommandResult{CommandResult{0, logged, {}}, std::nullopt, std::nullopt}); });
        return;
    }
    const CommandVerdict verdict = policy_->verdictForCatalogCommand(line.command, line.table);
    if (!verdict.mayExecute()) {
        refuse(verdict.reason);
        return;
    }
    runner_->run(line.command, line.admin, std::move(onLine), [done](const CommandResult& result) {
        // The marker counts whatever the exit code was. The result is passed on whole beside the
        // reason, so the raw output stays available.
        if (!result.output.contains(QStringView(notCheckedMarker))) {
            done(CatalogCommandResult{result, std::nullopt, std::nullopt});
            return;
        }
        const std::optional<QString> service = notCheckedService(result.output);
        const Texts reason = service ? notCheckedRequiring(*service) : notCheckedHere();
        done(CatalogCommandResult{result, pickLocalized(reason.fr, reason.en), service});
    });
}

// Skips the table, program and policy checks that run applies to catalogue lines; the dry run is
// the only thing that holds a script back.
void CatalogCommandGate::runOwnScript(const QString& command, OutputLineHandler onLine, CommandCompletion answer) const {
    const CommandCompletion done = [alive = alive_, answer](const CommandResult& result) {
        if (*alive) answer(result);
    };
    if (isDryRun_ && isDryRun_()) {
        const QString line = u"[DRY-RUN] "_s + command;
        if (appendLog_) appendLog_(line, false);
        later([done, line] { done(CommandResult{0, line, {}}); });
        return;
    }
    runner_->run(command, false, std::move(onLine), done);
}

// Differs from runOwnScript only in the administrator flag given to the runner. The dry run
// returns first, so it never reaches the administrator runner.
void CatalogCommandGate::runOwnAdminScript(const QString& command, OutputLineHandler onLine,
                                           CommandCompletion answer) const {
    const CommandCompletion done = [alive = alive_, answer](const CommandResult& result) {
        if (*alive) answer(result);
    };
    if (isDryRun_ && isDryRun_()) {
        const QString line = u"[DRY-RUN] "_s + command;
        if (appendLog_) appendLog_(line, false);
        later([done, line] { done(CommandResult{0, line, {}}); });
        return;
    }
    runner_->run(command, true, std::move(onLine), done);
}

}  // namespace velmoras::troubleshoot
