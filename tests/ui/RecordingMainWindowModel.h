/*
 * Lets tests see what the window asks of its model. Most overrides only note the request in public
 * lists and counters, which a test reads directly, and do none of the work; a labeled command is
 * noted and then passed on to the base class. The administrator calls also change the session
 * state, following the outcome set in the probe field beforehand.
 */
#pragma once

#include "Velmoras/ui/MainWindowModel.h"

#include <QStringList>

namespace velmoras::test {

// A main window model that records the operations it is asked for, with a scriptable
// administrator probe, and installs itself as the shared model while it lives.
class RecordingMainWindowModel final : public MainWindowModel {
public:
    enum class AdminProbe { succeeds, fails, pending };

    RecordingMainWindowModel() { MainWindowModel::setShared(this); }
    // Sets the shared model to null, not back to an earlier one, so keep only one instance alive
    // at a time.
    ~RecordingMainWindowModel() override { MainWindowModel::setShared(nullptr); }

    struct Run {
        QString title;
        ActionParameterValues values;
    };
    QList<Run> runs;
    QList<QPair<QStringList, bool>> scans;
    QList<QPair<QString, QStringList>> protections;
    QList<AppTab> immediateTabs;
    QList<AppTab> deferredTabs;
    QStringList labeledCommands;
    int adminActivations = 0;
    int adminDeactivations = 0;
    int quitRequests = 0;
    AdminProbe probe = AdminProbe::succeeds;

    void activateAdminSession() override {
        ++adminActivations;
        // The first two outcomes are settled before the call returns. A pending one only raises
        // the running flag and leaves the session as it was until finishProbe.
        switch (probe) {
            case AdminProbe::succeeds: setAdminSessionActive(true); break;
            case AdminProbe::fails: setAdminSessionActive(false); break;
            case AdminProbe::pending: setIsRunning(true); break;
        }
    }
    // Ends a pending probe.
    void finishProbe(bool success) {
        // The outcome is set before the running flag drops, so whoever reacts to the end of the
        // run already sees it.
        setAdminSessionActive(success);
        setIsRunning(false);
    }
    void deactivateAdminSession() override {
        ++adminDeactivations;
        setAdminSessionActive(false);
    }
    void runOptimizerAction(const OptimizerAction& action, const ActionParameterValues& values) override {
        // The base class is not called, so no step of the action is executed.
        runs.append({action.title, values});
    }
    void runLabeledCommand(const QString& command, const QString& label, bool admin, bool ignoreDryRun) override {
        labeledCommands.append(command);
        MainWindowModel::runLabeledCommand(command, label, admin, ignoreDryRun);
    }
    void handleExternalScanRequest(const QStringList& paths, bool silent) override { scans.append({paths, silent}); }
    void handleFinderDocumentProtectionRequest(const QString& action, const QStringList& paths) override {
        protections.append({action, paths});
    }
    void activeTabChanged(AppTab tab) override { immediateTabs.append(tab); }
    void resetFeaturesAfterTabChange(AppTab tab) override { deferredTabs.append(tab); }
    void quitApplication() override { ++quitRequests; }
    // Empty so that a test never opens a page.
    void openBugReportPage() override {}
};

}  // namespace velmoras::test
