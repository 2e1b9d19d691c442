/*
 * Lets troubleshooting routines run in a test without a shell, real delays or the settings of the
 * host. The scripted runner notes each command and posts its answer to the event loop; the fixture
 * wires it into a model along with a log, a language, a dry-run flag and a policy that tests may
 * change at any time. Because answers arrive as events, a test has to turn the loop, which
 * waitUntil and finish do. A QCoreApplication must exist before a command is run.
 */
#pragma once

#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>

#include <memory>

namespace velmoras::test {

// Answers troubleshooting commands from a script: the first entry whose key the command
// contains gives the result (exit 0 and empty output otherwise). Records every command.
class ScriptedCommandRunner final : public troubleshoot::ShellCommandRunner {
public:
    // The command is recorded and its answer looked up at once; just the delivery is deferred.
    // Changing the answers after this call therefore doesn't affect a command already on its way.
    void run(const QString& command, bool admin, troubleshoot::OutputLineHandler onLine,
             troubleshoot::CommandCompletion done) override {
        commands.append(command);
        adminFlags.append(admin);
        CommandResult result;
        // A QMap is walked in key order, not in order of insertion, so when several keys match,
        // the one that sorts first wins.
        for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
            if (command.contains(it.key())) {
                result = it.value();
                break;
            }
        }
        // Queued so that neither callback runs inside run(): the caller gets to suspend first, as
        // it would with a real process. The lambda holds copies, since the arguments are gone by
        // then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [onLine, done, result] {
                // The output is passed on in one piece, even with several lines in it, and before
                // the completion. Empty output gives no call.
                if (onLine && !result.output.isEmpty()) onLine(result.output, false);
                done(result);
            },
            Qt::QueuedConnection);
    }

    QMap<QString, CommandResult> answers;
    QStringList commands;
    QList<bool> adminFlags;
};

// A troubleshooting model on a scripted runner, with immediate delays and a policy of its own.
struct TroubleshootRunFixture {
    // The callbacks and sources refer to members of this object, so tests can change them later
    // and the model follows.
    TroubleshootRunFixture() {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool isError) { log.append({line, isError}); };
        context.languageCode = [this] { return language; };
        model = std::make_unique<TroubleshootModel>(context);
        // Fixed to macOS so that the commands of that system are accepted on whatever machine the
        // tests run.
        policy.setSystem(CommandPolicy::System::macOS);
        TroubleshootModel::Sources sources;
        sources.commandRunner = runner;
        // Resumes at once, inside the call, so waits in a routine cost no time.
        sources.schedule = [](std::chrono::milliseconds, std::function<void()> resume) { resume(); };
        sources.isDryRun = [this] { return dryRun; };
        sources.policy = &policy;
        model->setSources(std::move(sources));
    }

    template <typename Condition>
    bool waitUntil(const Condition& condition) {
        // Turns the event loop without sleeping and gives up after 100000 turns, so a routine that
        // never ends makes the test fail instead of hang. The condition is checked before the
        // first turn, and its final value is returned.
        for (int turn = 0; turn < 100000 && !condition(); ++turn) QCoreApplication::processEvents();
        return condition();
    }

    // Runs an awaited routine to its end and answers its value.
    template <typename T>
    std::optional<T> finish(troubleshoot::Task<T> task) {
        // Shared with the coroutine, which may still write to it after the turn limit was reached.
        // In that case the value returned here is empty.
        auto result = std::make_shared<std::optional<T>>();
        troubleshoot::startDetached(collect(std::move(task), result));
        waitUntil([&] { return result->has_value(); });
        return *result;
    }

    // Both parameters are taken by value and so live in the coroutine's own frame; references
    // would dangle once the starting call has returned.
    template <typename T>
    static troubleshoot::Task<void> collect(troubleshoot::Task<T> task, std::shared_ptr<std::optional<T>> out) {
        *out = co_await std::move(task);
    }

    std::shared_ptr<ScriptedCommandRunner> runner = std::make_shared<ScriptedCommandRunner>();
    CommandPolicy policy;
    bool dryRun = false;
    QString language = QStringLiteral("en");
    QList<std::pair<QString, bool>> log;
    // Declared last and so destroyed first, while the runner, the policy and the log it uses still
    // exist.
    std::unique_ptr<TroubleshootModel> model;
};

}  // namespace velmoras::test
