#pragma once

#include "tests/app/ViewModelTestSupport.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/ui/ContentView.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/settings/SettingsModel.h"
#include "tests/support/QmlTestHelper.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace velmoras::test {

// Delayed work of a ContentView that runs when the test says so, never by the clock.
class ManualScheduler {
public:
    struct Entry {
        int delayMs;
        std::function<void()> work;
    };

    ContentView::Scheduler scheduler() {
        return [this](int delayMs, std::function<void()> work) { pending_.append({delayMs, std::move(work)}); };
    }
    int pendingCount(int delayMs) const {
        int n = 0;
        for (const Entry& entry : pending_) n += entry.delayMs == delayMs ? 1 : 0;
        return n;
    }
    bool isEmpty() const { return pending_.isEmpty(); }
    // Runs the oldest entry of this delay; false when there is none.
    bool runNext(int delayMs) {
        for (qsizetype i = 0; i < pending_.size(); ++i) {
            if (pending_.at(i).delayMs != delayMs) continue;
            const Entry entry = pending_.takeAt(i);
            entry.work();
            return true;
        }
        return false;
    }
    // Runs every entry of this delay, oldest first (also ones the work schedules); how many ran.
    int runAll(int delayMs) {
        int n = 0;
        while (runNext(delayMs)) ++n;
        return n;
    }

private:
    QList<Entry> pending_;
};

// While it lives, every ContentView created (by QML too) starts with the manual scheduler.
class ScopedSchedulerForNewViews {
public:
    explicit ScopedSchedulerForNewViews(ManualScheduler& scheduler) { ContentView::setSchedulerForNewViews(scheduler.scheduler()); }
    ~ScopedSchedulerForNewViews() { ContentView::setSchedulerForNewViews({}); }
    ScopedSchedulerForNewViews(const ScopedSchedulerForNewViews&) = delete;
    ScopedSchedulerForNewViews& operator=(const ScopedSchedulerForNewViews&) = delete;
};

// A real view model whose services record what the window asks of the system: commands (user
// and administrator), the administrator probe's outcome (scriptable, also left pending), the
// manual update checks and the quit. No command reaches the system.
class RecordingViewModel {
public:
    enum class AdminProbe { succeeds, fails, pending };

    RecordingViewModel() {
        AppViewModel::Services services;
        services.runCommand = [this](const QString& command, bool admin, std::function<void(const QString&, bool)>,
                                     std::function<void(const CommandOutcome&)> done) {
            commands.append((admin ? QStringLiteral("admin: ") : QStringLiteral("user: ")) + command);
            if (!admin) {
                done(CommandOutcome{});
                return;
            }
            switch (probe) {
                case AdminProbe::succeeds: done(CommandOutcome{}); break;
                case AdminProbe::fails: done(CommandOutcome{1, {}, {}}); break;
                case AdminProbe::pending: pendingProbe_ = std::move(done); break;
            }
        };
        services.runCommandAndWait = [this](const QString& command, int) { commands.append(QStringLiteral("wait: ") + command); };
        services.checkForUpdatesManually = [this] { ++updateChecks; };
        services.quitApplication = [this] { ++quitRequests; };
        vm = std::make_unique<AppViewModel>(services);
        settle(*vm);
        startupLineCount = allLogLines().size();
    }

    AppViewModel* operator->() const { return vm.get(); }
    AppViewModel* get() const { return vm.get(); }

    // Ends a pending administrator probe.
    void finishProbe(bool success) {
        if (!pendingProbe_) return;
        auto done = std::exchange(pendingProbe_, {});
        done(CommandOutcome{success ? 0 : 1, {}, {}});
    }
    bool probePending() const { return static_cast<bool>(pendingProbe_); }
    int adminActivations() const {
        int n = 0;
        for (const QString& c : commands) n += c == QStringLiteral("admin: ") + AdminSessionState::probeCommand ? 1 : 0;
        return n;
    }

    // The log as published plus the lines waiting for the next publication.
    QStringList allLogLines() const {
        QStringList lines = logLines(*vm);
        for (const LogEntry& e : vm->general()->pendingLogEntries) lines.append(e.line);
        return lines;
    }
    QStringList newLogLines() const { return allLogLines().mid(startupLineCount); }
    // The titles of the catalogue actions that ran (their "=== Action: title [risk] ===" lines).
    QStringList runs() const {
        static const QRegularExpression section(QStringLiteral("^=== Action: (.*) \\[[^\\]]*\\] ===$"));
        QStringList titles;
        for (const QString& line : newLogLines()) {
            const QRegularExpressionMatch match = section.match(line);
            if (match.hasMatch() && match.captured(1) != QStringLiteral("Admin session activation")) titles.append(match.captured(1));
        }
        return titles;
    }

    std::unique_ptr<AppViewModel> vm;
    QStringList commands;
    AdminProbe probe = AdminProbe::succeeds;
    int updateChecks = 0;
    int quitRequests = 0;
    qsizetype startupLineCount = 0;

private:
    std::function<void(const CommandOutcome&)> pendingProbe_;
};

// The main window on a recording view model with the licence accepted: items found by object
// name, sidebar tabs clicked as a user would.
class MainWindowFixture : public ::testing::Test {
protected:
    RecordingViewModel vm;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;

    void SetUp() override {
        // The view model is built before this runs: accept the terms through its settings so the
        // window never schedules their offer (a slow run would otherwise see it open mid-test).
        vm->settings()->acceptTermsFromSettings();
        qml.setContextObject(QStringLiteral("vm"), vm.get());
        root = qml.create(QUrl(QStringLiteral("qrc:/qt/qml/Velmoras/Ui/Main.qml")));
        ASSERT_NE(root, nullptr);
        QmlTestHelper::processEvents(50);
    }
    ContentView* view() const {
        QObject* content = findByObjectName(root.get(), QStringLiteral("contentView"));
        return content ? content->property("view").value<ContentView*>() : nullptr;
    }
    QObject* find(const QString& name) const { return findByObjectName(root.get(), name); }
    void select(const QString& tab) {
        QMetaObject::invokeMethod(find(QStringLiteral("sidebarTab_") + tab), "clicked");
        QmlTestHelper::processEvents(50);
    }
};

}  // namespace velmoras::test
