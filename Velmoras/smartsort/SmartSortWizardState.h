#pragma once

#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/SmartSortScreenRules.h"
#include "Velmoras/smartsort/SubfolderAuditModel.h"
#include "Velmoras/smartsort/review/SmartSortReviewState.h"
#include "Velmoras/smartsort/settings/SmartSortSettingsState.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <QVariantList>

#include <functional>

namespace velmoras {

class FolderPicker;

// The smart-sort tab's own state, alive as long as the main view: the wizard's transient choices
// (search text, category filter, the marks for bulk requalification, the group being renamed,
// the open subfolder editor, the expanded custom prediction, the settings sheet and its tab, the
// folder step's mode, the summary's pulse) and every text, list and enabled state the wizard's
// frame and its steps show. The smart-sort model decides and moves files; this object only reads
// it and calls its operations. Main thread only.
class SmartSortWizardState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(SmartSortModel* smartSort READ smartSort NOTIFY modelsChanged)
    Q_PROPERTY(SubfolderAuditModel* audit READ audit NOTIFY modelsChanged)
    Q_PROPERTY(bool french READ french NOTIFY stateChanged)
    // The results review (rows, menus and edits) and the settings sheet's tabs.
    Q_PROPERTY(SmartSortReviewState* review READ review CONSTANT)
    Q_PROPERTY(SmartSortSettingsState* settings READ settings CONSTANT)

    // The main view's transient smart-sort choices. Identifiers are UUID texts, empty when absent.
    VELMORAS_PROPERTY(QString, smartSortSearchText, setSmartSortSearchText)
    // A category's position in declaration order; -1 for all categories.
    VELMORAS_PROPERTY(int, smartSortCategoryFilter, setSmartSortCategoryFilter)
    VELMORAS_PROPERTY(QString, smartSortEditingGroupId, setSmartSortEditingGroupId)
    VELMORAS_PROPERTY(QString, smartSortEditingGroupName, setSmartSortEditingGroupName)
    VELMORAS_PROPERTY(QString, smartSortSubfolderEditorGroupId, setSmartSortSubfolderEditorGroupId)
    VELMORAS_PROPERTY(QString, smartSortSubfolderEditorItemId, setSmartSortSubfolderEditorItemId)
    VELMORAS_PROPERTY(QString, smartSortSubfolderEditorText, setSmartSortSubfolderEditorText)
    VELMORAS_PROPERTY(QString, smartSortExpandedPredictionId, setSmartSortExpandedPredictionId)
    VELMORAS_PROPERTY(QString, smartSortNewKeywordText, setSmartSortNewKeywordText)
    VELMORAS_PROPERTY(bool, smartSortShowSettings, setSmartSortShowSettings)
    // "general", "predictions" or "destinations".
    VELMORAS_PROPERTY(QString, smartSortSettingsTab, setSmartSortSettingsTab)
    VELMORAS_PROPERTY(bool, smartSortUseDefaultFolders, setSmartSortUseDefaultFolders)
    VELMORAS_PROPERTY(bool, smartSortCompletionPulse, setSmartSortCompletionPulse)
    Q_PROPERTY(int smartSortRequalifySelectionCount READ requalifySelectionCount NOTIFY requalifySelectionChanged)
    // Which fallback folder dialog the screen should open: "", "source" or "excluded".
    VELMORAS_PROPERTY(QString, folderDialogRequest, setFolderDialogRequest)
    // Where that dialog opens.
    Q_PROPERTY(QUrl homeFolderUrl READ homeFolderUrl NOTIFY modelsChanged)

    // The frame.
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY stateChanged)
    Q_PROPERTY(QVariantList stepItems READ stepItems NOTIFY stateChanged)
    Q_PROPERTY(bool busyIndicatorVisible READ busyIndicatorVisible NOTIFY stateChanged)
    Q_PROPERTY(bool startOverVisible READ startOverVisible NOTIFY stateChanged)
    Q_PROPERTY(bool noSortingNeeded READ noSortingNeeded NOTIFY stateChanged)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY stateChanged)
    Q_PROPERTY(QString scanStatusText READ scanStatusText NOTIFY stateChanged)

    // The folder step.
    Q_PROPERTY(QString personalFoldersSubtitle READ personalFoldersSubtitle NOTIFY stateChanged)
    Q_PROPERTY(QVariantList sourceRows READ sourceRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList excludedRows READ excludedRows NOTIFY stateChanged)
    Q_PROPERTY(bool estimateVisible READ estimateVisible NOTIFY stateChanged)
    Q_PROPERTY(QString estimateText READ estimateText NOTIFY stateChanged)
    Q_PROPERTY(bool analyseEnabled READ analyseEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool rootFilesOnly READ rootFilesOnly WRITE setRootFilesOnly NOTIFY stateChanged)

    // The results step (these follow the groups, the search and the filter only, so the scan's
    // and the organise's progress never recompute them).
    Q_PROPERTY(QString resultsHeaderText READ resultsHeaderText NOTIFY groupsChanged)
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY groupsChanged)
    Q_PROPERTY(QVariantList visibleGroups READ visibleGroups NOTIFY groupsChanged)
    Q_PROPERTY(QString selectionSummaryText READ selectionSummaryText NOTIFY groupsChanged)
    Q_PROPERTY(bool organiseEnabled READ organiseEnabled NOTIFY groupsChanged)

    // The confirmation step.
    Q_PROPERTY(QString confirmFileCount READ confirmFileCount NOTIFY groupsChanged)
    Q_PROPERTY(QString confirmCategoryCount READ confirmCategoryCount NOTIFY groupsChanged)
    Q_PROPERTY(QString confirmSizeText READ confirmSizeText NOTIFY groupsChanged)
    Q_PROPERTY(bool applyFinderTags READ applyFinderTags NOTIFY stateChanged)
    Q_PROPERTY(bool organizeBusy READ organizeBusy NOTIFY stateChanged)
    Q_PROPERTY(double organizeProgress READ organizeProgress NOTIFY stateChanged)
    Q_PROPERTY(QString organizeStatusText READ organizeStatusText NOTIFY stateChanged)

    // The summary and its subfolder audit.
    Q_PROPERTY(bool organizeCompleted READ organizeCompleted NOTIFY stateChanged)
    Q_PROPERTY(QString summaryTitle READ summaryTitle NOTIFY stateChanged)
    // The organisation moved nothing because every file met a fault: the summary says so (its
    // title, and a warning badge in place of the check).
    Q_PROPERTY(bool summaryFault READ summaryFault NOTIFY stateChanged)
    Q_PROPERTY(QString organizeResultLine READ organizeResultLine NOTIFY stateChanged)
    // What the undo reported ("n file(s) restored.", or what it could not put back), under the
    // result once it has run; before it, the files the organisation could not move.
    Q_PROPERTY(QString summaryStatusLine READ summaryStatusLine NOTIFY stateChanged)
    Q_PROPERTY(QStringList summaryButtons READ summaryButtons NOTIFY stateChanged)
    Q_PROPERTY(bool summaryButtonsEnabled READ summaryButtonsEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool auditBusy READ auditBusy NOTIFY stateChanged)
    Q_PROPERTY(int auditFlaggedCount READ auditFlaggedCount NOTIFY stateChanged)
    Q_PROPERTY(QString auditCountText READ auditCountText NOTIFY stateChanged)
    Q_PROPERTY(QVariantList auditRows READ auditRows NOTIFY stateChanged)
    Q_PROPERTY(QString auditMoreText READ auditMoreText NOTIFY stateChanged)

public:
    explicit SmartSortWizardState(QObject* parent = nullptr);

    SmartSortModel* smartSort() const { return model_; }
    SubfolderAuditModel* audit() const { return audit_; }
    void setModels(SmartSortModel* model, SubfolderAuditModel* audit);
    // "fr" or "en" (default: English).
    void setLanguageSource(std::function<QString()> languageCode) { languageCode_ = std::move(languageCode); }
    // The folder picker to ask (default: the desktop's).
    void setFolderPicker(FolderPicker* picker) {
        picker_ = picker;
        settings_->setFolderPicker(picker);
    }
    // The home folder the paths are shown against (default: the user's).
    void setHomePath(const QString& home);
    SmartSortReviewState* review() const { return review_; }
    SmartSortSettingsState* settings() const { return settings_; }

    bool french() const;
    QUrl homeFolderUrl() const { return QUrl::fromLocalFile(home()); }
    int requalifySelectionCount() const { return static_cast<int>(requalifySelection_.size()); }
    const QSet<QUuid>& smartSortRequalifySelection() const { return requalifySelection_; }

    int stepIndex() const;
    QVariantList stepItems() const;
    bool busyIndicatorVisible() const;
    bool startOverVisible() const;
    bool noSortingNeeded() const;
    double scanProgress() const;
    QString scanStatusText() const;

    QString personalFoldersSubtitle() const;
    QVariantList sourceRows() const;
    QVariantList excludedRows() const;
    bool estimateVisible() const;
    QString estimateText() const;
    bool analyseEnabled() const;
    bool rootFilesOnly() const;
    void setRootFilesOnly(bool on);

    QString resultsHeaderText() const;
    QVariantList categoryChips() const;
    QVariantList visibleGroups() const;
    QString selectionSummaryText() const;
    bool organiseEnabled() const;

    QString confirmFileCount() const;
    QString confirmCategoryCount() const;
    QString confirmSizeText() const;
    bool applyFinderTags() const;
    bool organizeBusy() const;
    double organizeProgress() const;
    QString organizeStatusText() const;

    bool organizeCompleted() const;
    QString organizeResultLine() const;
    QString summaryTitle() const;
    bool summaryFault() const;
    QStringList summaryButtons() const;
    QString summaryStatusLine() const;
    bool summaryButtonsEnabled() const;
    bool auditBusy() const;
    int auditFlaggedCount() const;
    QString auditCountText() const;
    QVariantList auditRows() const;
    QString auditMoreText() const;

    // The frame.
    Q_INVOKABLE void startOver();
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void toggleSettings() { setSmartSortShowSettings(!smartSortShowSettings()); }

    // The folder step.
    Q_INVOKABLE void folderStepAppear();
    Q_INVOKABLE void usePersonalFolders();
    Q_INVOKABLE void useManualSelection();
    Q_INVOKABLE void chooseSourceFolders();
    Q_INVOKABLE void chooseExcludedFolders();
    // The fallback dialog's answer (folder URLs) or its closing without a choice.
    Q_INVOKABLE void folderDialogAccepted(const QList<QUrl>& folders);
    Q_INVOKABLE void folderDialogClosed();
    Q_INVOKABLE void removeSourceFolder(const QString& path);
    Q_INVOKABLE void removeExcludedFolder(const QString& path);
    Q_INVOKABLE void analyse();

    // The results step.
    Q_INVOKABLE void selectAll(bool selected);
    Q_INVOKABLE void toggleFileSelection(const QString& groupId, const QString& fileId);
    Q_INVOKABLE void setGroupSelection(const QString& groupId, bool selected);
    Q_INVOKABLE void chooseCategoryFilter(int category) { setSmartSortCategoryFilter(category); }
    // Back (folders) and Organise (confirmation): the marks are emptied, then the step changes.
    Q_INVOKABLE void resultsBack() { goToStep(SmartSortWizardStep::chooseFolders); }
    Q_INVOKABLE void resultsOrganise() { goToStep(SmartSortWizardStep::confirm); }
    // The marks for bulk requalification.
    Q_INVOKABLE bool isMarkedForRequalify(const QString& fileId) const;
    Q_INVOKABLE void toggleRequalifyMark(const QString& fileId);
    void removeRequalifyMarks(const QSet<QUuid>& fileIds);

    // The confirmation step.
    Q_INVOKABLE void confirmBack();
    Q_INVOKABLE void organise();

    // The summary.
    Q_INVOKABLE void summaryAppear();
    Q_INVOKABLE void summaryDisappear() { setSmartSortCompletionPulse(false); }
    Q_INVOKABLE void pressSummaryButton(const QString& button);
    Q_INVOKABLE void resortFlaggedFolders();

    // The interface language changed.
    void languageDidChange();

Q_SIGNALS:
    void modelsChanged();
    void stateChanged();
    void groupsChanged();
    void requalifySelectionChanged();

private Q_SLOTS:
    void modelChanged() { Q_EMIT stateChanged(); }
    void groupsDidChange() {
        totals_.reset();
        Q_EMIT groupsChanged();
    }

private:
    void goToStep(SmartSortWizardStep step);
    void pickFolders(const QString& which);
    void addChosenFolders(const QString& which, const QStringList& folders);
    QString text(const QString& fr, const QString& en) const { return french() ? fr : en; }
    QString home() const;
    std::optional<SmartSortFileCategory> filterCategory() const;
    QVariantList folderRows(const QStringList& paths) const;
    // The selection's totals, computed once per change of the groups.
    const smartsortui::SelectionTotals& selectionTotals() const;

    QPointer<SmartSortModel> model_;
    QPointer<SubfolderAuditModel> audit_;
    QList<QMetaObject::Connection> connections_;
    std::function<QString()> languageCode_;
    FolderPicker* picker_ = nullptr;
    QString home_;
    QSet<QUuid> requalifySelection_;
    bool pickerOpen_ = false;
    SmartSortReviewState* review_ = nullptr;
    SmartSortSettingsState* settings_ = nullptr;
    mutable std::optional<smartsortui::SelectionTotals> totals_;
};

}  // namespace velmoras
