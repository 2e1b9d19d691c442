#pragma once

#include "Velmoras/actions/CatalogModel.h"
#include "Velmoras/core/jobs/JobPool.h"
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace velmoras::test {

// Polls the event loop until the condition holds (false after `timeoutMs`).
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A catalogue model on fake runners: commands are recorded and answered from a table (exit 0
// and no output by default), the clock stands still, the interface is in English.
class CatalogRunnerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::standard().setString(appLanguageDefaultsKey, QStringLiteral("english"));
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool isError) {
            lines.append(line);
            if (isError) errors.append(line);
        };
        context.languageCode = [this] { return language; };
        // The model's background reads answer from this fixture: they run on a pool of its own,
        // waited for before the fixture goes.
        context.jobPool = &pool;
        model = std::make_unique<CatalogModel>(context);
        CatalogOperations operations;
        operations.isRunning = [this] { return running; };
        operations.setIsRunning = [this](bool value) { running = value; };
        operations.dryRun = [this] { return dryRun; };
        operations.runCommand = [this](const QString& command, bool admin, CatalogOperations::LineHandler onLine,
                                       CatalogOperations::Completion done) {
            executed.append(command);
            if (admin) adminCommands.append(command);
            if (onExecute) onExecute(command);
            const CommandResult result = answers.value(command);
            if (!result.output.isEmpty()) onLine(result.output, false);
            done(result);
        };
        operations.runLoggedCommand = [this](const QString& header, const QString& command, bool, bool,
                                             CatalogOperations::Completion done, std::optional<CommandTable> catalogTable) {
            loggedCommands.append(command);
            EXPECT_TRUE(catalogTable.has_value());
            // A refused line never reaches the runner, as in the application.
            if (!dryRun && catalogTable && !CommandPolicy::shared().verdictForCatalogCommand(command, *catalogTable).mayExecute()) {
                lines.append(QStringLiteral("Failure ") + header);
                running = false;
                done(CommandResult{CommandPolicy::refusedExitCode, {}, CommandPolicy::unavailableText()});
                return;
            }
            CommandResult result = answers.value(command);
            if (dryRun) {
                lines.append(QStringLiteral("[DRY-RUN] ") + command);
                result = CommandResult{};
            }
            lines.append(result.exitCode == 0 ? QStringLiteral("Completed: ") + header
                                               : QStringLiteral("Failure ") + header);
            running = false;
            done(result);
        };
        operations.readCommandOutput = [this](const QString& command) {
            ++checksRun;
            return checkOutputs.value(command);
        };
        operations.actions = [this] { return actions; };
        operations.homePath = [] { return QStringLiteral("/home/tester"); };
        operations.now = [] { return QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC); };
        model->setOperations(std::move(operations));
    }
    void TearDown() override {
        pool.waitForDone();
        CommandPolicy::shared().setSystem(CommandPolicy::currentSystem());
    }

    // Runs the action and waits until it has ended.
    void runAndWait(const OptimizerAction& action, const ActionParameterValues& values = {}) {
        model->setLastCompletedAction(std::nullopt);
        model->runOptimizerAction(action, values);
        ASSERT_TRUE(waitFor([this] { return model->lastCompletedAction().has_value() && !running; }));
    }

    JobPool pool;
    std::unique_ptr<CatalogModel> model;
    QString language = QStringLiteral("en");
    bool running = false;
    bool dryRun = false;
    QStringList lines;
    QStringList errors;
    QStringList executed;
    QStringList adminCommands;
    QStringList loggedCommands;
    QHash<QString, CommandResult> answers;
    // Called as each real step runs, before it ends.
    std::function<void(const QString& command)> onExecute;
    QHash<QString, QByteArray> checkOutputs;
    std::atomic<int> checksRun{0};
    QList<OptimizerAction> actions;
};

}  // namespace velmoras::test
