#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/troubleshoot/DiagnosticDiskTarget.h"
#include "Velmoras/troubleshoot/TroubleshootTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/platform/RunningApplications.h"
#include "Velmoras/platform/Volumes.h"
#include "Velmoras/troubleshoot/engine/MacDiskTargets.h"
#include "Velmoras/troubleshoot/engine/RunTask.h"
#include "Velmoras/troubleshoot/engine/TroubleshootCommandRunner.h"

#include <chrono>

#include <functional>
#include <optional>

namespace velmoras {

// State of guided troubleshooting.
class TroubleshootModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(DiagnosticDiskTargetList, diagnosticDiskTargets, setDiagnosticDiskTargets)
    VELMORAS_PROPERTY(QString, diagnosticSelectedDiskId, setDiagnosticSelectedDiskId)
    VELMORAS_PROPERTY(DiagnosticCategoryList, diagnosticCategories, setDiagnosticCategories)
    VELMORAS_PROPERTY(DiagnosticCategoryStateMap, diagnosticCategoryStates, setDiagnosticCategoryStates)
    VELMORAS_PROPERTY(DiagnosticStepResultMap, diagnosticStepResults, setDiagnosticStepResults)
    VELMORAS_PROPERTY(DiagnosticRepairResultMap, diagnosticRepairResults, setDiagnosticRepairResults)
    VELMORAS_PROPERTY(SmartTroubleshootStateMap, smartTroubleshootStates, setSmartTroubleshootStates)
    VELMORAS_PROPERTY(TroubleshootEventsMap, smartTroubleshootEvents, setSmartTroubleshootEvents)
    VELMORAS_PROPERTY(PendingRepairMap, smartTroubleshootPendingRepair, setSmartTroubleshootPendingRepair)
    VELMORAS_PROPERTY(PendingPromptMap, smartTroubleshootPendingPrompt, setSmartTroubleshootPendingPrompt)
    VELMORAS_PROPERTY(ActiveBranchMap, smartTroubleshootActiveBranch, setSmartTroubleshootActiveBranch)
    VELMORAS_PROPERTY(CommandHistoryMap, smartTroubleshootCommandHistory, setSmartTroubleshootCommandHistory)
    VELMORAS_PROPERTY(ShellTimelineMap, smartTroubleshootShellTimeline, setSmartTroubleshootShellTimeline)
    VELMORAS_PROPERTY(TextMap, smartTroubleshootSelectedFolderPaths, setSmartTroubleshootSelectedFolderPaths)
    VELMORAS_PROPERTY(FolderPermissionCheckMap, smartTroubleshootFolderPermissionChecks, setSmartTroubleshootFolderPermissionChecks)
    VELMORAS_PROPERTY(AttemptsByProblemKeyMap, smartTroubleshootAttemptsByProblemKeyByCategory, setSmartTroubleshootAttemptsByProblemKeyByCategory)
    VELMORAS_PROPERTY(TroubleshootModeMap, smartTroubleshootModeByCategory, setSmartTroubleshootModeByCategory)
    VELMORAS_PROPERTY(DiagnosticRunningAppList, diagnosticRunningApps, setDiagnosticRunningApps)
    // The troubleshooting screen's chosen problem (empty: the problem chooser) and its details.
    VELMORAS_PROPERTY(QString, selectedDiagnosticCategoryId, setSelectedDiagnosticCategoryId)
    VELMORAS_PROPERTY(bool, diagnosticDetailsExpanded, setDiagnosticDetailsExpanded)
    // The folder chooser of a permission check: the category it chooses for, empty while closed.
    VELMORAS_PROPERTY(QString, smartPermissionFolderChooserCategoryId, setSmartPermissionFolderChooserCategoryId)
    // The restart confirmation alert is shown.
    VELMORAS_PROPERTY(bool, macRestartAlertPresented, setMacRestartAlertPresented)

public:
    explicit TroubleshootModel(FeatureContext context, QObject* parent = nullptr);
    // Suspended approvals and prompts of a running troubleshooting session, per category.
    QMap<QString, std::function<void(SmartApprovalDecision)>> smartTroubleshootContinuations;
    QMap<QString, std::function<void(SmartPromptResponse)>> smartTroubleshootPromptContinuations;
    QMap<QString, QMap<QString, QSet<QUuid>>> smartTroubleshootTriedRepairsByProblemKeyByCategory;
    QMap<QString, CancellationTokenPtr> smartTroubleshootTasks;
    QMap<QString, QUuid> smartTroubleshootTaskTokens;

    // Lists the local writable volumes as disk targets, keeps the chosen disk while it is listed,
    // else picks the system volume (or the first) and stores the choice.
    void refreshDiagnosticDiskTargets();
    // The listed target whose id is the selected one, or none.
    std::optional<DiagnosticDiskTarget> selectedDiagnosticDiskTarget() const;
    // Selects a disk target and keeps the choice across launches.
    Q_INVOKABLE void selectDiagnosticDiskTarget(const QString& targetId);
    // The disk chooser's selection (the same as selectDiagnosticDiskTarget).
    Q_INVOKABLE void setDiagnosticSelectedDisk(const QString& targetId) { selectDiagnosticDiskTarget(targetId); }
    // The DISK_TARGET_* placeholder values of the "disk" category's commands; empty for others.
    QMap<QString, QString> diagnosticDiskTargetParameters(const QString& categoryId) const;

    // Rebuilds the running applications of the "applications" category from this session's
    // desktop applications, protected ones left out, sorted by name.
    Q_INVOKABLE void refreshDiagnosticRunningApps();
    // Names and ids the running-application actions never touch.
    static bool isProtectedDiagnosticApp(const QString& name, const std::optional<QString>& bundleIdentifier);

    // Warning lines of the troubleshooting catalogue's consistency check.
    QStringList validateDiagnosticCatalog() const;

    // Recording operations shared by the runs.
    void appendSmartTroubleshootEvent(const QString& categoryId, const TroubleshootEvent& event);
    void finishSmartDiagnosis(const QString& categoryId, const DiagnosticCategory& category, bool allResolved);
    void updateSmartShellTimelineStatus(const QString& categoryId, const QUuid& stepId, bool success);
    // Stores a run's suspended question. A continuation still stored for the category (which a
    // single run per category should never leave) is resumed as cancelled first, so no run waits
    // forever.
    void storeSmartPromptContinuation(std::function<void(SmartPromptResponse)> continuation, const QString& categoryId);
    // Counts one more action for a problem key; answers the new count.
    int incrementSmartAttemptCount(const QString& categoryId, const QString& problemKey);
    // Clears the category's task registration when it still belongs to the run with this token.
    void releaseSmartTaskSlot(const QString& categoryId, const QUuid& runToken);

    struct Operations {
        // Replaces the whole disk-target refresh and the catalogue check (start-up order tests).
        std::function<void()> refreshDiagnosticDiskTargets;
        std::function<QStringList()> validateDiagnosticCatalog;
        // Asks the system to restart; `done` receives whether the request was accepted and an
        // optional error text. Unset: restart is unavailable (logged).
        std::function<void(std::function<void(bool accepted, QString error)> done)> restartComputer;
    };
    void setOperations(Operations operations) { operations_ = std::move(operations); }

    // Where the platform facts come from; unset entries ask the system.
    struct Sources {
        // The mounted volumes (default: this system's, see troubleshoot::diagnosticVolumes).
        std::function<QList<Volume>()> mountedVolumes;
        // The running processes (default: RunningApplications::current()).
        std::function<QList<RunningApplication>()> runningApplications;
        // This process's id (default: the application's).
        std::function<qint64()> ownProcessId;
        // The runner of every troubleshooting command (default: the shell executor's).
        std::shared_ptr<troubleshoot::ShellCommandRunner> commandRunner;
        // Schedules `resume` after a delay (default: a main-loop timer); tests answer at once.
        std::function<void(std::chrono::milliseconds, std::function<void()> resume)> schedule;
        // Whether commands only go to the log (the application's dry-run switch).
        std::function<bool()> isDryRun;
        // The command policy (default: the shared one); tests force macOS.
        const CommandPolicy* policy = nullptr;
        // Whether a program a catalogue line calls is installed (default: the search path).
        std::function<bool(const QString&)> programExists;
        // Starts a category's diagnosis again (the restart of a cancel); default: startSmartDiagnosis.
        std::function<void(const QString& categoryId)> startSmartDiagnosis;
        // Finds a tool of the tools folder (default: the shell executor's, looked up off the
        // main thread); `done` is called on the main thread.
        std::function<void(const QString& name, std::function<void(std::optional<QString>)> done)> resolveToolPath;
        // The home folder the cache actions work under (default: QDir::homePath()).
        std::function<QString()> homePath;
        // The running-applications service the force quit checks identities with (default: the
        // process-wide one).
        std::shared_ptr<RunningApplications> applications;
        // macOS: the file manager's mounted volumes with their resource values (no value: no
        // list), each completed by the disk utility (default: troubleshoot::diskutilInfo). Read
        // off the main thread; unset: the mounted volumes above.
        std::function<std::optional<QList<troubleshoot::MacVolumeResources>>()> macMountedVolumes;
        std::function<std::optional<QVariantMap>(const QString& mountPoint)> diskutilInfo;
    };
    void setSources(Sources sources);

    // Repair candidates: the category's repairs addressing the key and not yet tried for it,
    // safest first, then by title in the interface language (plain code-point order, stable).
    QList<DiagnosticRepair> smartCandidateRepairs(const DiagnosticCategory& category, const QString& categoryId,
                                                  const QString& problemKey) const;
    void smartMarkRepairTried(const QUuid& repairId, const QString& categoryId, const QString& problemKey);

    // Publishes the repair as pending, waits for the user's decision and answers it; a cancelled
    // run answers `cancelled` whatever arrived.
    troubleshoot::Task<SmartApprovalDecision> smartRequestUserApproval(DiagnosticRepair repair, QString categoryId);
    // Takes the category's waiting approval and resumes it with approved or declined.
    Q_INVOKABLE void resolvePendingRepairApproval(const QString& categoryId, bool approved);
    // Answers the pending yes/no question with its yes or no outcome.
    Q_INVOKABLE void answerPendingPrompt(const QString& categoryId, bool yes);
    // Answers the pending multiple-choice question with the first choice of that id
    // (continueFlow when none has it).
    Q_INVOKABLE void choosePendingPromptOption(const QString& categoryId, const QString& choiceId);
    // While the category waits for the user: cancels and starts it again.
    Q_INVOKABLE void changeSmartProblem(const QString& categoryId);
    // Cancels the category's run, resumes what waits as cancelled and resets the category; then
    // starts it again when asked, else logs the reset.
    Q_INVOKABLE void cancelSmartDiagnosis(const QString& categoryId, bool restart);

    // The categories whose repairs and fixes count as successful only on an explicit success
    // marker, and are verified by their probes rather than by asking the user.
    static const QStringList& machineVerifiedCategoryIds();
    // Runs an approved repair step by step (folder and disk placeholders filled, each step
    // judged by its markers, stopping at the first failure), then re-checks the step that found
    // the problem unless that step asks the user. Answers whether the repair worked.
    troubleshoot::Task<bool> smartExecuteApprovedRepair(DiagnosticRepair repair, DiagnosticStep step, QString categoryId);

    // An approved repair or fix that could not run here: its line found the service it drives
    // absent before anything was done.
    struct ActionNotRunHere {
        QString titleFR;
        QString titleEN;
        std::optional<QString> service;  // what it needs, when its line named it
        bool operator==(const ActionNotRunHere&) const = default;
    };

    // Plays the test sound and asks whether it was heard; true for a yes.
    troubleshoot::Task<bool> smartRunAudioEntrySoundCheck(QString categoryId, DiagnosticStep step);
    // After an action that did not help: asks whether to try another one. After one that could
    // not run here, the question says so (nothing was done) instead of calling it a failed try.
    troubleshoot::Task<bool> askTryNextAction(QString categoryId, DiagnosticStep step,
                                              std::optional<ActionNotRunHere> notRun = std::nullopt);
    // The test sound's command on this system: afplay on macOS, paplay with the freedesktop bell
    // elsewhere; prints PLAYED when the player succeeded.
    static QString entrySoundCommand(CommandPolicy::System system);
    // Whether a test sound was played: the command ended with 0 and printed its PLAYED line (a
    // dry run, a refused line or a player that failed did not play it). "Did you hear the
    // sound?" is asked only after one that played.
    static bool soundTestPlayed(const CommandResult& result);
    // The evaluator key of the steps that play the test sound and ask whether it was heard.
    static inline const QString soundTestKey = QStringLiteral("audio.sound_test");
    // "The test sound could not be played", logged where the question is not asked.
    QString soundNotPlayedText() const;
    // Why a test sound that did not play leaves its step not checked (the line cannot run here,
    // or a dry run plays nothing); none when the player ran and failed.
    std::optional<QString> soundNotCheckedReason(const troubleshoot::CatalogCommandResult& ran) const;

    // Applies a step's auto-fix, records it and answers whether it worked; a worked fix of a step
    // without a question is verified by the step's re-check.
    troubleshoot::Task<bool> smartApplyAutoFix(AutoFix autoFix, DiagnosticStep step, QString categoryId);

    // Runs a step's probe again after an action and answers whether its new result is ok.
    troubleshoot::Task<bool> smartRecheckStep(DiagnosticStep step, QString categoryId);

    // The answer of the check made before a branch's repairs.
    struct SmartBranchPrecheckResult {
        enum class Kind { redirected, problemConfirmed, notProblem, noCheckAvailable, cancelled };
        Kind kind = Kind::noCheckAvailable;
        QString problemKey;  // redirected only
        std::optional<QString> labelFR;
        std::optional<QString> labelEN;
    };
    // One entry of the branch walk's queue.
    struct SmartBranchEntry {
        QString problemKey;
        std::optional<QString> labelFR;
        std::optional<QString> labelEN;
    };

    // Starts the guided diagnosis of a category (nothing for an unknown id or a run under way).
    Q_INVOKABLE void startSmartDiagnosis(const QString& categoryId);
    // Offers the category's proactive actions (else its repairs) one by one, safest first.
    Q_INVOKABLE void forceSmartResolution(const QString& categoryId);
    // Walks the problem branches from `problemKey`; true when a repair resolved the problem.
    troubleshoot::Task<bool> smartFollowBranches(DiagnosticCategory category, DiagnosticStep step, QString categoryId,
                                                 QString problemKey, std::optional<QString> labelFR,
                                                 std::optional<QString> labelEN);
    // Confirms a branch with the step that tests its key (or its question).
    troubleshoot::Task<SmartBranchPrecheckResult> smartPrecheckActiveBranch(DiagnosticCategory category,
                                                                            QString categoryId, QString problemKey);
    // Appends the key's fallback keys that are neither visited nor queued, without labels.
    static void enqueueSmartFallbackProblemKeys(const QString& problemKey, const DiagnosticCategory& category,
                                                const QSet<QString>& visited, QList<SmartBranchEntry>& queue);
    // Offers the actions for a problem key (audio trial, the step's auto-fix, the catalogue
    // repairs), at most three approved per key; true when one resolved the problem.
    troubleshoot::Task<bool> smartAttemptRepairs(DiagnosticCategory category, DiagnosticStep step, QString categoryId,
                                                 QString problemKey);
    // Runs the category's probes that ask nothing; the key of the first one not ok, or none.
    troubleshoot::Task<std::optional<QString>> smartRecheckCategoryAfterAction(QString categoryId);
    // After an action: plays the test sound (audio) or tests the chosen folder (disk permission
    // actions), then asks whether the issue is gone; true for resolved.
    troubleshoot::Task<bool> smartConfirmIssueResolvedAfterAction(DiagnosticStep step, QString categoryId,
                                                                  QString actionFR, QString actionEN,
                                                                  std::optional<QString> problemKey);
    // Switches through the audio outputs with audiosel and asks after each working switch.
    troubleshoot::Task<bool> smartTryAudioOutputs(QString categoryId, DiagnosticStep step);
    // The name part of one audiosel listing line: before the first comma, trimmed, unquoted.
    static QString normalizedAudioOutputName(const QString& value);
    // The engine's audio scripts (the listing and one switch).
    static QString audioOutputListingScript(const QString& toolPath);
    static QString audioOutputSwitchScript(const QString& toolPath, const QString& outputName);
    // The folder read/write probe and the write check after a fix.
    static QString folderPermissionProbeScript(const QString& path);
    static QString postFixWriteCheckScript(const QString& path);
    // Whether the output holds a line that is exactly the marker (trimmed, any letter case).
    static bool hasMarkerLine(const QString& text, const QString& marker);

    // Opens the folder chooser of a permission check for the category.
    Q_INVOKABLE void chooseSmartPermissionFolder(const QString& categoryId);
    // The chooser's answer: a path, or empty when the user cancelled.
    Q_INVOKABLE void completeSmartPermissionFolderChoice(const QString& path);
    Q_INVOKABLE QString smartPermissionFolderChooserTitle() const;
    Q_INVOKABLE QString smartPermissionFolderChooserMessage() const;
    Q_INVOKABLE QString smartPermissionFolderChooserButton() const;
    // Probes read, write and file creation in the folder and publishes the verdict.
    troubleshoot::Task<void> smartCheckFolderPermissions(QString categoryId, QString path);

    // Shows the restart confirmation; answered by confirmMacRestart.
    Q_INVOKABLE void requestMacRestart();
    Q_INVOKABLE void confirmMacRestart(bool restart);
    Q_INVOKABLE QString macRestartAlertTitle() const;
    Q_INVOKABLE QString macRestartAlertMessage() const;
    Q_INVOKABLE QString macRestartAlertConfirmButton() const;
    Q_INVOKABLE QString macRestartAlertCancelButton() const;

    // Actions on a row of diagnosticRunningApps (by its id).
    Q_INVOKABLE void forceQuitDiagnosticApp(qint64 rowId);
    Q_INVOKABLE void clearDiagnosticAppCache(qint64 rowId);
    // The force-quit commands of a pid (TERM, AppleScript, KILL) and the macOS cache script.
    static QStringList forceQuitCommands(qint64 pid);
    static QString clearCacheScript(const QString& bundleIdentifier);
    // Whether a bundle or desktop id may name a cache folder.
    static bool isValidCacheIdentifier(const QString& identifier);

    // The command record of a troubleshooting command: the history entry's snippet.
    static QString commandOutputSnippet(const QString& output, const QString& error);
    // The gate all troubleshooting commands pass.
    const troubleshoot::CatalogCommandGate& commandGate();

    // The catalogue lines of a step's probe, of an auto-fix and of a repair's step.
    static troubleshoot::CatalogLine probeLine(const DiagnosticStep& step, const QString& command);
    static troubleshoot::CatalogLine fixLine(const AutoFix& fix);
    static troubleshoot::CatalogLine repairStepLine(const DiagnosticRepair& repair, const CommandStep& step,
                                                    const QString& command);
    // Whether the step's probe can run on this system (a question always can: it asks).
    bool stepRunnableHere(const DiagnosticStep& step);
    bool autoFixRunnableHere(const AutoFix& fix);
    bool repairRunnableHere(const DiagnosticRepair& repair);
    // Whether the category can be diagnosed here: one of its probes can run (a category of
    // questions only just asks them). One that cannot offers no diagnosis and says so before the
    // user starts one.
    Q_INVOKABLE bool categoryCheckableHere(const QString& categoryId);

private:
    enum class ActionVerdict { resolved, another, stop };

    troubleshoot::Task<void> runSmartDiagnosis(DiagnosticCategory category, QString categoryId, QUuid runToken,
                                               CancellationTokenPtr task);
    troubleshoot::Task<void> runForcedSmartResolution(QString categoryId, QUuid runToken, DiagnosticCategory category,
                                                      QList<DiagnosticRepair> actions, CancellationTokenPtr task);
    troubleshoot::Task<ActionVerdict> smartVerifyAction(DiagnosticStep step, QString categoryId, QString problemKey,
                                                        QString actionFR, QString actionEN, int attempt);
    troubleshoot::Task<ActionVerdict> smartAfterFailedAction(DiagnosticStep step, QString categoryId, int attempt,
                                                             std::optional<ActionNotRunHere> notRun);
    // After an approved action: verified when it worked, else the offer of another one (which
    // says so when the action could not run here).
    troubleshoot::Task<ActionVerdict> smartJudgeAction(bool worked, DiagnosticStep step, QString categoryId,
                                                       QString problemKey, QString actionFR, QString actionEN,
                                                       int attempt);
    troubleshoot::Task<troubleshoot::CatalogCommandResult> runCatalogCommand(troubleshoot::CatalogLine line);
    // A probe's result: not checked when its line could not run here, else the evaluator's grade.
    static DiagnosticStepResult gradeProbe(const DiagnosticStep& step, const troubleshoot::CatalogCommandResult& ran,
                                           const QString& output);
    // How the technical details read a probe's run: as its grade (a question's marker line by
    // its exit), not checked when the line could not run here.
    static CommandReading probeReading(const DiagnosticStep& step, const troubleshoot::CatalogCommandResult& ran,
                                       const QString& output);
    // How they read a fix or repair step: not checked when it could not run here, else by its success.
    static CommandReading actionReading(const troubleshoot::CatalogCommandResult& ran, bool success);
    // Records a probe that could not run here: its result, its event, an information line, and
    // its timeline entry removed (nothing ran that the timeline could show).
    void recordNotChecked(const QString& categoryId, const DiagnosticStep& step, const QString& detail,
                          const std::optional<QUuid>& timelineId);
    void removeSmartShellTimelineStep(const QString& categoryId, const QUuid& stepId);
    // A question's timeline entry and command record follow its answer: failed when the answer
    // confirms a problem, ok otherwise (the marker line it printed tells nothing).
    void settleQuestionAnswer(const QString& categoryId, const QUuid& timelineId, const QUuid& recordId, bool problem);
    // An approved repair, fix or output trial begins (recorded for the run's verdict).
    void noteActionStarted(const QString& categoryId);
    // Whether an approved action of the category's run ran here (it may have failed).
    bool anyActionRanHere(const QString& categoryId) const;
    // An approved action that could not run here: kept for the run's verdict (once per action)
    // and for the question that follows it.
    void recordActionNotRunHere(const QString& categoryId, const ActionNotRunHere& action);
    // The last approved action of the run, when it could not run here (taken once).
    std::optional<ActionNotRunHere> takeActionNotRunHere(const QString& categoryId);
    // The closing verdict of a run whose problems remain: the apology when a repair ran; when
    // none could run here, that no repair could be tried (with what they need); each time the
    // approved actions that could not run named. Nothing when no repair was tried at all.
    void appendClosingVerdict(const QString& categoryId);
    troubleshoot::Task<CommandResult> runEngineScript(QString script, bool admin = false);
    troubleshoot::Task<std::optional<QString>> resolveTool(QString name);
    troubleshoot::Task<void> runForceQuit(qint64 rowId, qint64 pid, std::optional<RunningApplication> listed);
    troubleshoot::Task<void> runClearCache(qint64 rowId, QString name, QString identifier);
    troubleshoot::Task<void> runMacRestart();
    // A recorded run of the "applications" category: timeline, history, strict judgement.
    troubleshoot::Task<bool> runRecordedApplicationCommand(QString titleFR, QString titleEN, QString command, bool admin);
    std::optional<DiagnosticCategory> categoryById(const QString& categoryId) const;
    SmartTroubleshootState stateOf(const QString& categoryId) const;
    void setState(const QString& categoryId, const SmartTroubleshootState& state);
    void setStepResult(const QUuid& stepId, const DiagnosticStepResult& result);
    // Resets the category for a new run and registers a fresh task; answers the run token.
    QUuid resetForRun(const QString& categoryId, SmartTroubleshootMode mode, int totalSteps, bool clearFolder);
    // A run ended by the user's cancelled answer (its task still registered): back to idle.
    void endAbandonedRun(const QString& categoryId, const QUuid& runToken, bool logged);
    void recordPersistingProblem(const QString& categoryId, const DiagnosticStep& step, const QString& detail);
    // Publishes a refreshed target list and settles the selection (none: the list was unreadable).
    void applyDiagnosticDiskTargets(const std::optional<DiagnosticDiskTargetList>& targets);
    void updateRunningApp(qint64 rowId, const std::function<void(DiagnosticRunningApp&)>& change);
    bool isCancelled(const QString& categoryId) const;
    // The run token of the category's registered task, if any (taken before a suspension). of the category's registered task, if any (taken before a suspension).
    CancellationTokenPtr runTokenOf(const QString& categoryId) const { return smartTroubleshootTasks.value(categoryId); }
    // A pause of a run; without a scheduler of the sources, a timer of this model (gone with it).
    troubleshoot::Delay delay(std::chrono::milliseconds duration);
    troubleshoot::OutputLineHandler logForwarder();
    // Publishes the question, waits for the answer and restores a running state; nothing when
    // the run was cancelled meanwhile.
    troubleshoot::Task<std::optional<SmartPromptResponse>> askSmartQuestion(QString categoryId, QUuid stepId,
                                                                              UserPrompt prompt);
    // Appends a running timeline entry; answers its id.
    QUuid appendTimelineStep(const QString& categoryId, const QString& titleFR, const QString& titleEN);
    // Without a reading, the record reads as `success` says. Answers the record's id.
    QUuid appendCommandRecord(const QString& categoryId, const QString& titleFR, const QString& titleEN,
                             const QString& command, bool success, const CommandResult& result, bool exitedCleanly,
                             std::optional<CommandReading> reading = std::nullopt);

    Operations operations_;
    Sources sources_;
    // Folder probes per category: a probe stores its verdict only while its number is current.
    QMap<QString, quint64> folderProbeGenerations_;
    // The listed processes behind the running-application rows, by row id.
    QMap<qint64, RunningApplication> runningAppProcesses_;
    // Per category: the approved actions of the run, and those that could not run here.
    struct RunActions {
        int started = 0;
        int notRun = 0;
        QList<ActionNotRunHere> namedNotRun;  // once per action, in order
        std::optional<ActionNotRunHere> last;
    };
    QMap<QString, RunActions> runActions_;
    // Disk refreshes that run off the main thread: only the latest one publishes.
    quint64 diskRefreshGeneration_ = 0;
    std::unique_ptr<troubleshoot::CatalogCommandGate> gate_;
};

}  // namespace velmoras
