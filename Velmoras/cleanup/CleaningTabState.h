#pragma once

#include "Velmoras/cleanup/CleaningScreenTexts.h"
#include "Velmoras/cleanup/CleanupModel.h"
#include "Velmoras/cleanup/ScanCardListModel.h"
#include "Velmoras/cleanup/ScanDetailItemModel.h"
#include "Velmoras/core/timing/DelayScheduler.h"
#include "Velmoras/platform/SystemRestart.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace velmoras {

// The smart-cleaning tab's presentation state and decisions: it follows the cleanup model's
// published scan state and turns it into the inline progress row, the staggered removal of the
// category cards, the single restart offer of a run, and every text and figure the screen
// draws. The sheets' flags and the run bookkeeping shared with the main window (confirmation,
// restart sheet, detail sheet, hasStartedScanOnce) stay on the cleanup model, which the main
// window's tab-change handler resets; this object lives as long as the tab's page.
// Delayed steps go through an injectable delay scheduler. Main thread.
class CleaningTabState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CleanupModel* cleanup READ cleanup WRITE setCleanup NOTIFY cleanupChanged)
    Q_PROPERTY(bool french READ french WRITE setFrench NOTIFY frenchChanged)
    // The administrator session state (its adminSessionActive and adminSessionLastRefresh).
    Q_PROPERTY(QObject* admin READ admin WRITE setAdmin NOTIFY overviewChanged)
    Q_PROPERTY(bool dryRun READ dryRun WRITE setDryRun NOTIFY overviewChanged)
    // Paths of the installed applications (the cleanup model's copy of the uninstaller's inventory).
    Q_PROPERTY(QStringList installedAppPaths READ installedAppPaths WRITE setInstalledAppPaths NOTIFY overviewChanged)

    Q_PROPERTY(QString scanInlineCategoryLabel READ scanInlineCategoryLabel NOTIFY inlineChanged)
    Q_PROPERTY(double scanInlineCategoryProgress READ scanInlineCategoryProgress NOTIFY inlineChanged)
    Q_PROPERTY(bool scanInlineCategoryDone READ scanInlineCategoryDone NOTIFY inlineChanged)
    Q_PROPERTY(QString scanInlinePercentText READ scanInlinePercentText NOTIFY inlineChanged)
    Q_PROPERTY(QString scanActiveCleaningCategoryId READ scanActiveCleaningCategoryId NOTIFY cardsChanged)
    Q_PROPERTY(QStringList scanZeroedCategoryIDs READ scanZeroedCategoryIDs NOTIFY cardsChanged)
    Q_PROPERTY(QStringList scanHiddenCategoryIDs READ scanHiddenCategoryIDs NOTIFY cardsChanged)
    Q_PROPERTY(QStringList scanRemovedCategoryIDs READ scanRemovedCategoryIDs NOTIFY cardsChanged)
    Q_PROPERTY(int scanCardAnimationGeneration READ scanCardAnimationGeneration NOTIFY cardsChanged)
    Q_PROPERTY(QStringList cleanupRunCategoryIDs READ cleanupRunCategoryIDs NOTIFY cardsChanged)
    Q_PROPERTY(bool showReminderPopover READ showReminderPopover WRITE setShowReminderPopover NOTIFY showReminderPopoverChanged)

    // What the screen draws.
    Q_PROPERTY(QString stateName READ stateName NOTIFY screenChanged)
    Q_PROPERTY(QString title READ title NOTIFY screenChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY screenChanged)
    Q_PROPERTY(bool showsOverviewGrid READ showsOverviewGrid NOTIFY screenChanged)
    Q_PROPERTY(bool showsCategoryCards READ showsCategoryCards NOTIFY screenChanged)
    Q_PROPERTY(bool showsSelectionTotals READ showsSelectionTotals NOTIFY screenChanged)
    Q_PROPERTY(QString actionControl READ actionControl NOTIFY screenChanged)
    Q_PROPERTY(double gaugeFraction READ gaugeFraction NOTIFY screenChanged)
    Q_PROPERTY(QString gaugeColor READ gaugeColor NOTIFY screenChanged)
    Q_PROPERTY(QString gaugeValueText READ gaugeValueText NOTIFY screenChanged)
    Q_PROPERTY(QString gaugeValueColor READ gaugeValueColor NOTIFY screenChanged)
    Q_PROPERTY(QString gaugeCaption READ gaugeCaption NOTIFY screenChanged)
    // The line under the freed figure of a finished run, and whether it cleaned everything.
    Q_PROPERTY(QString gaugeDoneText READ gaugeDoneText NOTIFY screenChanged)
    Q_PROPERTY(bool gaugeDoneComplete READ gaugeDoneComplete NOTIFY screenChanged)
    // In place of that line after finishing an interrupted run: what the finish emptied.
    Q_PROPERTY(QString interruptedCleaningFinishedText READ interruptedCleaningFinishedText NOTIFY screenChanged)
    Q_PROPERTY(bool gaugeAnimates READ gaugeAnimates NOTIFY screenChanged)
    Q_PROPERTY(QString cleanButtonText READ cleanButtonText NOTIFY screenChanged)
    Q_PROPERTY(bool cleanButtonEnabled READ cleanButtonEnabled NOTIFY screenChanged)
    Q_PROPERTY(QString selectedTotalText READ selectedTotalText NOTIFY screenChanged)
    Q_PROPERTY(int selectedItemCount READ selectedItemCount NOTIFY screenChanged)
    Q_PROPERTY(QString diskTotalText READ diskTotalText NOTIFY screenChanged)
    Q_PROPERTY(QString diskUsedText READ diskUsedText NOTIFY screenChanged)
    Q_PROPERTY(QString diskFreeText READ diskFreeText NOTIFY screenChanged)
    Q_PROPERTY(QVariantList overviewCards READ overviewCards NOTIFY overviewChanged)
    Q_PROPERTY(QString reminderStatusText READ reminderStatusText NOTIFY screenChanged)
    Q_PROPERTY(ScanCardListModel* standardCards READ standardCards CONSTANT)
    Q_PROPERTY(ScanCardListModel* advancedCards READ advancedCards CONSTANT)
    // The offer to finish a cleaning run that stopped before its end (shown while no scan or
    // run is under way), its text and whether its emptying runs.
    Q_PROPERTY(bool interruptedCleaningShown READ interruptedCleaningShown NOTIFY screenChanged)
    Q_PROPERTY(QString interruptedCleaningText READ interruptedCleaningText NOTIFY screenChanged)
    Q_PROPERTY(bool interruptedCleaningBusy READ interruptedCleaningBusy NOTIFY screenChanged)
    // Confirmation sheet.
    Q_PROPERTY(QString cleanConfirmationSummary READ cleanConfirmationSummary NOTIFY screenChanged)
    Q_PROPERTY(QVariantList cleanConfirmationRows READ cleanConfirmationRows NOTIFY screenChanged)
    Q_PROPERTY(bool showsTimeMachineWarning READ showsTimeMachineWarning NOTIFY screenChanged)
    // Selected categories that need the administrator session while it is not open: what the
    // confirmation says of them (empty when none), and whether it offers to open the session.
    Q_PROPERTY(QString cleanConfirmationAdminNote READ cleanConfirmationAdminNote NOTIFY screenChanged)
    Q_PROPERTY(bool cleanConfirmationNeedsAdmin READ cleanConfirmationNeedsAdmin NOTIFY screenChanged)
    // Detail sheet (the category of the cleanup model's selectedScanCategoryDetail).
    Q_PROPERTY(bool detailFound READ detailFound NOTIFY detailChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    Q_PROPERTY(QString detailIcon READ detailIcon NOTIFY detailChanged)
    Q_PROPERTY(QString detailColor READ detailColor NOTIFY detailChanged)
    Q_PROPERTY(QString detailHeaderText READ detailHeaderText NOTIFY detailChanged)
    Q_PROPERTY(QString detailSelectionText READ detailSelectionText NOTIFY detailChanged)
    Q_PROPERTY(QString detailSelectedSizeText READ detailSelectedSizeText NOTIFY detailChanged)
    Q_PROPERTY(QString detailFooterCount READ detailFooterCount NOTIFY detailChanged)
    Q_PROPERTY(QString detailNote READ detailNote NOTIFY detailChanged)
    Q_PROPERTY(bool detailNoteIsWarning READ detailNoteIsWarning NOTIFY detailChanged)
    Q_PROPERTY(ScanDetailItemModel* detailItems READ detailItems CONSTANT)

public:
    // Timings of the screen's delayed steps, in seconds.
    static constexpr double analysisStartDelay = 0.45;
    static constexpr double staggerFirstDelay = 0.08;
    static constexpr double staggerStep = 0.06;
    static constexpr double removalHideDelay = 0.42;
    static constexpr double removalRemoveDelay = 0.76;
    static constexpr double doneTransitionDelay = 0.9;
    static constexpr double restartOfferDelay = 0.35;

    explicit CleaningTabState(QObject* parent = nullptr);
    ~CleaningTabState() override;

    // Tests: the scheduler, restart and clock every new state starts with (null: the system's).
    // `refreshDisk` replaces the disk-usage refresh asked on appear.
    static void setDefaultsForNewStates(std::shared_ptr<DelayScheduler> scheduler, std::shared_ptr<SystemRestart> restart,
                                        std::function<QDateTime()> clock = {},
                                        std::function<void(CleanupModel&)> refreshDisk = {});
    void setScheduler(std::shared_ptr<DelayScheduler> scheduler);
    void setSystemRestart(std::shared_ptr<SystemRestart> restart) { restart_ = std::move(restart); }
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    void setHomePath(const QString& home);

    CleanupModel* cleanup() const { return cleanup_; }
    void setCleanup(CleanupModel* cleanup);
    bool french() const { return french_; }
    void setFrench(bool french);
    QObject* admin() const { return admin_; }
    void setAdmin(QObject* admin);
    bool dryRun() const { return dryRun_; }
    void setDryRun(bool dryRun);
    QStringList installedAppPaths() const { return installedAppPaths_; }
    void setInstalledAppPaths(const QStringList& paths);

    QString scanInlineCategoryLabel() const { return scanInlineCategoryLabel_; }
    double scanInlineCategoryProgress() const { return scanInlineCategoryProgress_; }
    bool scanInlineCategoryDone() const { return scanInlineCategoryDone_; }
    QString scanInlinePercentText() const;
    bool hasInlineTransition() const { return inlineTransitionTask_ != 0; }
    QString scanActiveCleaningCategoryId() const { return scanActiveCleaningCategoryId_; }
    QStringList scanZeroedCategoryIDs() const { return sorted(scanZeroedCategoryIDs_); }
    QStringList scanHiddenCategoryIDs() const { return sorted(scanHiddenCategoryIDs_); }
    QStringList scanRemovedCategoryIDs() const { return sorted(scanRemovedCategoryIDs_); }
    int scanCardAnimationGeneration() const { return int(scanCardAnimationGeneration_); }
    QStringList cleanupRunCategoryIDs() const { return sorted(cleanupRunCategoryIDs_); }
    bool isZeroed(const QString& id) const { return scanZeroedCategoryIDs_.contains(id); }
    bool isHidden(const QString& id) const { return scanHiddenCategoryIDs_.contains(id); }
    bool isRemoved(const QString& id) const { return scanRemovedCategoryIDs_.contains(id); }
    bool showReminderPopover() const { return showReminderPopover_; }
    void setShowReminderPopover(bool show);

    // --- Handlers of the tab -------------------------------------------------------------------
    Q_INVOKABLE void handleSmartCleaningAppear();
    Q_INVOKABLE void handleSmartCleaningDisappear();
    void handleScanStateChange(const ScanState& state);
    void handleCleaningProgressChange(double value);
    void syncScanInlineProgress(const ScanState& state);
    void syncScanCardAnimation(const ScanState& state);
    Q_INVOKABLE void resetScanInlineProgress();
    Q_INVOKABLE void resetScanCardAnimationState();
    // The tab was left: the model's screen flags and this state, as the main window does it.
    Q_INVOKABLE void resetForTabLeave();
    Q_INVOKABLE bool isScanCategoryCardShown(const QString& categoryId, bool isSelected) const;
    void animateScanCardRemoval(const QString& categoryId);
    void startScanCardRemovalIfCurrent(quint64 generation, const QString& categoryId);
    void finishScanInlineCategory();

    // --- Actions -------------------------------------------------------------------------------
    Q_INVOKABLE void startAnalysis();
    Q_INVOKABLE void stopScan();
    // Forgets the results and starts a new analysis (as startAnalysis).
    Q_INVOKABLE void rescan();
    Q_INVOKABLE void requestCleanConfirmation();
    Q_INVOKABLE void cancelCleanConfirmation();
    // Cleans the selection; categories that need the administrator session while it is not open
    // are left out (the log says so).
    Q_INVOKABLE void confirmClean();
    // Opens the administrator session, as the admin switch does.
    Q_INVOKABLE void openAdministratorSession();
    Q_INVOKABLE void restartLater();
    Q_INVOKABLE void restartNow();
    Q_INVOKABLE void finishInterruptedCleaning();
    Q_INVOKABLE void leaveInterruptedCleaning();
    // Card buttons: nothing while a cleaning runs.
    Q_INVOKABLE void toggleCategory(const QString& categoryId);
    Q_INVOKABLE void openCategoryDetail(const QString& categoryId);
    Q_INVOKABLE void closeCategoryDetail();
    // Detail sheet.
    Q_INVOKABLE void toggleDetailItem(int row);
    Q_INVOKABLE void selectAllDetailItems(bool selected);
    Q_INVOKABLE void previewDetailItem(int row);
    // Where previews go (the application's openResultFile); none: nothing opens.
    void setPreviewHandler(std::function<void(const QString& path)> handler) { preview_ = std::move(handler); }

    // --- What the screen draws -----------------------------------------------------------------
    QString stateName() const;
    QString title() const;
    QString subtitle() const;
    bool showsOverviewGrid() const;
    bool showsCategoryCards() const;
    bool showsSelectionTotals() const;
    bool interruptedCleaningShown() const;
    QString interruptedCleaningText() const;
    bool interruptedCleaningBusy() const;
    // "stopScan", "clean", "stopCleaning" or "analyze".
    QString actionControl() const;
    double gaugeFraction() const;
    QString gaugeColor() const;
    QString gaugeValueText() const;
    QString gaugeValueColor() const;
    QString gaugeCaption() const;
    QString gaugeDoneText() const;
    bool gaugeDoneComplete() const;
    QString interruptedCleaningFinishedText() const;
    bool gaugeAnimates() const;
    QString cleanButtonText() const;
    bool cleanButtonEnabled() const;
    QString selectedTotalText() const;
    int selectedItemCount() const;
    QString diskTotalText() const;
    QString diskUsedText() const;
    QString diskFreeText() const;
    QVariantList overviewCards() const;
    QString reminderStatusText() const { return {}; }
    ScanCardListModel* standardCards() const { return standardCards_; }
    ScanCardListModel* advancedCards() const { return advancedCards_; }
    QString cleanConfirmationSummary() const;
    QVariantList cleanConfirmationRows() const;
    bool showsTimeMachineWarning() const;
    QString cleanConfirmationAdminNote() const;
    bool cleanConfirmationNeedsAdmin() const { return !categoriesWaitingForAdministrator().isEmpty(); }
    QList<ScanCategory> categoriesWaitingForAdministrator() const;
    // The scan results a confirmed clean takes now: without the categories waiting for the
    // administrator session, which it leaves out. The clean button and the confirmation's
    // heading count their selection.
    ScanCategoryResultList resultsToClean() const;

    bool detailFound() const;
    QString detailTitle() const;
    QString detailIcon() const;
    QString detailColor() const;
    QString detailHeaderText() const;
    QString detailSelectionText() const;
    QString detailSelectedSizeText() const;
    QString detailFooterCount() const;
    QString detailNote() const;
    bool detailNoteIsWarning() const;
    ScanDetailItemModel* detailItems() const { return detailItems_; }

    const CleaningFigures& figures() const { return figures_; }
    // The card data of one result position (for the card models).
    QVariantMap cardData(int resultIndex) const;

private Q_SLOTS:
    void refreshCardsForSession();

Q_SIGNALS:
    void cleanupChanged();
    void frenchChanged();
    void overviewChanged();
    void inlineChanged();
    void cardsChanged();
    void screenChanged();
    void detailChanged();
    void showReminderPopoverChanged();
    // Asked on appear when the inventory is empty.

private:
    static QStringList sorted(const QSet<QString>& set);
    ScanState scanState() const;
    CleaningScreenTexts::GaugeInputs gaugeInputs() const;
    void scanResultsChanged();
    void refreshCards();
    void refreshDetail();
    const ScanCategoryResult* detailResult() const;
    int detailResultIndex() const;
    void schedule(double seconds, std::function<void()> work);
    // The disk figures, and the application inventory when none is known yet.
    void refreshShownFigures();
    void cancelInlineTransition();
    void offerRestartIfNeeded();
    void appendLog(const QString& line, bool error);

    QPointer<CleanupModel> cleanup_;
    QList<QMetaObject::Connection> connections_;
    QPointer<QObject> admin_;
    QMetaObject::Connection adminConnection_;
    bool french_ = false;
    bool dryRun_ = false;
    bool shown_ = false;  // between the screen's appearance and its disappearance
    QStringList installedAppPaths_;
    QString home_;

    std::shared_ptr<DelayScheduler> scheduler_;
    std::shared_ptr<SystemRestart> restart_;
    std::function<QDateTime()> clock_;
    std::function<void(const QString&)> preview_;
    std::function<void(CleanupModel&)> refreshDisk_;
    QList<DelayScheduler::TaskId> pendingTasks_;

    QString scanInlineCategoryLabel_;
    double scanInlineCategoryProgress_ = 0;
    bool scanInlineCategoryDone_ = false;
    DelayScheduler::TaskId inlineTransitionTask_ = 0;
    QString scanActiveCleaningCategoryId_;
    QSet<QString> scanZeroedCategoryIDs_;
    QSet<QString> scanHiddenCategoryIDs_;
    QSet<QString> scanRemovedCategoryIDs_;
    quint64 scanCardAnimationGeneration_ = 0;
    QSet<QString> cleanupRunCategoryIDs_;
    bool showReminderPopover_ = false;

    CleaningFigures figures_;
    ScanCardListModel* standardCards_ = nullptr;
    ScanCardListModel* advancedCards_ = nullptr;
    ScanDetailItemModel* detailItems_ = nullptr;
    // Keeps the restart callback from outliving this state.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmoras
