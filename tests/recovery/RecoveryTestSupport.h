/*
 * Lets tests drive a real RecoveryModel without real disks, administrator rights or a changing
 * clock. RecoveryHarness builds the model and hands it a settable volume inventory, a command
 * runner chosen by the test, and callbacks that write to shared records the test can read. Model
 * calls for volumes are answered from the fake's lists, while commands either run as the current
 * user or, for the recovery tool, take prepared results. Work finishes asynchronously, so a test
 * starts an action and then calls waitFor, which keeps events flowing until the model reaches the
 * expected state.
 */
#pragma once

#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/recovery/RecoveryModel.h"
#include "Velmoras/recovery/engine/RecoveryCommandRunner.h"
#include "Velmoras/recovery/engine/RecoveryVolumeInventory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace velmoras::test {

// Settable lists; the same-disk answer by path prefix.
class FakeRecoveryInventory final : public recovery::RecoveryVolumeInventory {
public:
    QList<RecoverySource> sources;
    QList<RecoveryDestinationVolume> destinations;
    // When left empty, the source's own device path is the only candidate.
    QStringList candidates;
    QStringList sameDiskPrefixes;  // paths under these lie on the source's disk
    // Makes the same-disk question unanswerable. It wins over sameDiskPrefixes, so a test can
    // cover the case where the disk of a path cannot be told.
    bool undecided = false;

    QList<RecoverySource> listRecoverySources() override {
        const QMutexLocker lock(&mutex);
        return sources;
    }
    QList<RecoveryDestinationVolume> listRecoveryDestinationVolumes() override {
        const QMutexLocker lock(&mutex);
        return destinations;
    }
    QStringList recoveryDeviceCandidates(const RecoverySource& source) override {
        const QMutexLocker lock(&mutex);
        return candidates.isEmpty() ? QStringList{source.devicePath} : candidates;
    }
    std::optional<bool> isPathOnSourceDisk(const RecoverySource&, const QString& path) override {
        if (undecided) return std::nullopt;
        // The comparison is plain text: the prefix "/a/stick" also covers "/a/stick2".
        for (const QString& prefix : std::as_const(sameDiskPrefixes))
            if (path.startsWith(prefix)) return true;
        return false;
    }
    QMutex mutex;
};

// Runs administrator commands as the current user through the login shell (no sudo): the tool
// really runs, on files the test made. Programs run directly.
class DirectRecoveryRunner : public recovery::RecoveryCommandRunner {
public:
    explicit DirectRecoveryRunner(QString toolPath = QStringLiteral("/usr/bin/photorec")) : toolPath_(std::move(toolPath)) {}
    CommandResult runAdmin(const QString& command, const LineHandler& onLine, const CancellationTokenPtr& token) override {
        {
            // The lock covers only the recording and is released before the command runs, so
            // commands() can be read from another thread during a long run.
            const QMutexLocker lock(&mutex_);
            commands_.append(command);
        }
        const ShellRun run = executor_.runCommand(command, onLine);
        if (!token) return run.waitForResult();
        // Ties the token to this run for as long as the wait lasts: a cancel from elsewhere stops
        // the process, and the wait then returns. The object must live until the return, or a
        // cancel would no longer reach the process.
        ScopedCancelAction stop(*token, [run] { run.cancel(); });
        return run.waitForResult();
    }
    CommandResult runProgram(const QString& executable, const QStringList& arguments, double limit) override {
        {
            const QMutexLocker lock(&mutex_);
            commands_.append(executable + u' ' + arguments.join(u' '));
        }
        return ShellExecutor::runProcessSync(executable, arguments, limit);
    }
    std::optional<QString> recoveryToolPath() override {
        // An empty path given to the constructor plays the part of a tool that is not installed.
        if (toolPath_.isEmpty()) return std::nullopt;
        return toolPath_;
    }
    QStringList commands() const {
        const QMutexLocker lock(&mutex_);
        return commands_;
    }

private:
    QString toolPath_;
    ShellExecutor executor_;
    // Mutable because the const method commands() has to lock it.
    mutable QMutex mutex_;
    QStringList commands_;
};

// Answers each run of the tool from a queue of results; other scripts run for real.
class ScriptedRecoveryRunner final : public DirectRecoveryRunner {
public:
    std::vector<CommandResult> toolResults;  // consumed in order; empty: exit 0
    std::function<void(const QString& command)> onToolRun;
    CommandResult runAdmin(const QString& command, const LineHandler& onLine, const CancellationTokenPtr& token) override {
        // A run of the tool is recognised by these arguments in the command text. Such a run goes
        // into toolCommands only; other commands go to the base class, which records them in its
        // own list and executes them.
        if (command.contains(QStringLiteral(" /log /d "))) {
            {
                const QMutexLocker lock(&toolMutex);
                toolCommands.append(command);
            }
            // Called with the mutex free, because it does not lock recursively: a callback that
            // calls tools() would otherwise block forever.
            if (onToolRun) onToolRun(command);
            const QMutexLocker lock(&toolMutex);
            if (toolResults.empty()) return {};
            CommandResult result = toolResults.front();
            toolResults.erase(toolResults.begin());
            return result;
        }
        return DirectRecoveryRunner::runAdmin(command, onLine, token);
    }
    QStringList tools() {
        const QMutexLocker lock(&toolMutex);
        return toolCommands;
    }
    QMutex toolMutex;
    QStringList toolCommands;
};

struct RecordedLine {
    QString text;
    bool isError = false;
};

// Polls until the condition holds, returning true, or the time is up, returning false. The
// condition is tested first, so one that already holds returns without handling any event. Callers
// must check the result, as a timeout is reported in no other way.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        // Results queued for this thread are delivered only while events are processed; a plain
        // sleep would wait in vain. The short pause after it keeps the loop from using a full
        // core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// A recovery model with a recorded journal, an execution flag and a fixed clock.
class RecoveryHarness {
public:
    explicit RecoveryHarness(std::shared_ptr<recovery::RecoveryCommandRunner> runner, bool french = false)
        : inventory(std::make_shared<FakeRecoveryInventory>()), frenchShown(std::make_shared<bool>(french)) {
        FeatureContext context;
        // The callbacks take copies of the shared pointers instead of the harness itself, so they
        // stay valid however long the model keeps them. log, running and reveals are ready here
        // because their initializers run before the constructor's body.
        auto lines = log;
        context.appendLog = [lines](const QString& line, bool isError) { lines->push_back({line, isError}); };
        context.languageCode = [shown = frenchShown] { return *shown ? QStringLiteral("fr") : QStringLiteral("en"); };
        model = std::make_unique<RecoveryModel>(context);
        RecoveryModel::Services services;
        services.inventory = inventory;
        services.runner = std::move(runner);
        auto flag = running;
        services.isRunning = [flag] { return *flag; };
        services.setIsRunning = [flag](bool value) { *flag = value; };
        auto revealed = reveals;
        services.revealInFinder = [revealed](const QString& path) { revealed->append(path); };
        // Names built from the time, such as the recovery folder, can thus be written out in full
        // in a test.
        services.now = [] { return QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)); };
        services.system = CommandPolicy::System::other;
        services.allowImageSources = true;
        // Short intervals let timed messages appear within a brief test.
        services.progressIntervalMs = 50;
        services.keepAliveIntervalMs = 100;
        model->setServices(services);
    }

    // One source (an image file or a device path) and one ExFAT destination volume at `mount`.
    void choose(const RecoverySource& source, const QString& mount) {
        inventory->sources = {source};
        inventory->destinations = {{QStringLiteral("sdz1"), QStringLiteral("sdz1"), QStringLiteral("Stick"), mount,
                                    QStringLiteral("ExFAT"), 1000, 2000, true}};
        model->startRecoverySourcesRefresh();
        model->startRecoveryDestinationsRefresh();
        // Returns once both lists are filled, or silently after the timeout, so a test that
        // depends on them should check the model.
        waitFor([&] { return !model->recoverySources().isEmpty() && !model->recoveryDestinationVolumes().isEmpty(); });
    }

    // One line must match both the start of the text and the error flag.
    bool logHas(const QString& start, bool isError) const {
        for (const RecordedLine& line : *log)
            if (line.text.startsWith(start) && line.isError == isError) return true;
        return false;
    }
    QStringList logTexts() const {
        QStringList out;
        for (const RecordedLine& line : *log) out.append(line.text);
        return out;
    }

    std::shared_ptr<FakeRecoveryInventory> inventory;
    // The language the screens show; a test may switch it.
    std::shared_ptr<bool> frenchShown;
    std::shared_ptr<std::vector<RecordedLine>> log = std::make_shared<std::vector<RecordedLine>>();
    std::shared_ptr<bool> running = std::make_shared<bool>(false);
    std::shared_ptr<QStringList> reveals = std::make_shared<QStringList>();
    // Declared last so that it is destroyed first, while the inventory and the records it uses
    // still exist.
    std::unique_ptr<RecoveryModel> model;
};

}  // namespace velmoras::test
