#pragma once

#include "Velmoras/smartsort/settings/SmartSortOverrideRowsModel.h"
#include "Velmoras/smartsort/settings/SmartSortPredictionRowsModel.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

namespace velmoras {

class SmartSortModel;
class SmartSortWizardState;

// The smart-sort settings sheet: the general tab's choices and their stored keys, the edits of
// the custom predictions (addressed by id) and of the destination overrides, each saved at once
// through the smart-sort model. Whether the sheet shows, its tab, the expanded card and the
// new-keyword text are the wizard's state. Main thread only.
class SmartSortSettingsState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool french READ french NOTIFY languageChanged)
    Q_PROPERTY(QStringList tabTitles READ tabTitles NOTIFY languageChanged)

    Q_PROPERTY(QStringList depthOptions READ depthOptions NOTIFY languageChanged)
    Q_PROPERTY(int depthIndex READ depthIndex WRITE setDepthIndex NOTIFY generalChanged)
    Q_PROPERTY(QStringList sortModeOptions READ sortModeOptions NOTIFY languageChanged)
    Q_PROPERTY(int sortModeIndex READ sortModeIndex WRITE setSortModeIndex NOTIFY generalChanged)
    Q_PROPERTY(QStringList dateRangeOptions READ dateRangeOptions NOTIFY languageChanged)
    Q_PROPERTY(int dateRangeIndex READ dateRangeIndex WRITE setDateRangeIndex NOTIFY generalChanged)
    Q_PROPERTY(bool finderTags READ finderTags WRITE setFinderTags NOTIFY generalChanged)
    Q_PROPERTY(bool includeUnknowns READ includeUnknowns WRITE setIncludeUnknowns NOTIFY generalChanged)
    Q_PROPERTY(bool aiSort READ aiSort NOTIFY generalChanged)
    Q_PROPERTY(bool aiPromptShown READ aiPromptShown WRITE setAiPromptShown NOTIFY generalChanged)
    // What this system offers of the on-device language model (shown under the AI switch).
    Q_PROPERTY(QString aiAvailabilityText READ aiAvailabilityText NOTIFY languageChanged)
    // Said once "Open Settings" found no settings page to open; empty otherwise.
    Q_PROPERTY(QString settingsLinkNotice READ settingsLinkNotice NOTIFY generalChanged)

    Q_PROPERTY(SmartSortPredictionRowsModel* predictions READ predictions CONSTANT)
    Q_PROPERTY(bool canAddKeyword READ canAddKeyword NOTIFY newKeywordTextChanged)
    Q_PROPERTY(QStringList baseFolderTitles READ baseFolderTitles NOTIFY languageChanged)

    Q_PROPERTY(SmartSortOverrideRowsModel* overrides READ overrides CONSTANT)
    // Set while the screen should show its own folder dialog (no desktop picker answered).
    Q_PROPERTY(bool folderDialogRequested READ folderDialogRequested NOTIFY folderDialogChanged)

public:
    explicit SmartSortSettingsState(SmartSortWizardState* wizard, QObject* parent = nullptr);

    void setModel(SmartSortModel* model);
    SmartSortModel* model() const { return model_; }
    void languageDidChange();
    // The clock of new predictions and keyword adds (default: now, UTC).
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }
    // Whether the on-device language model exists here (default: the system's local models).
    void setLanguageModelAvailability(std::function<bool()> available) { languageModelAvailable_ = std::move(available); }

    bool french() const;
    // Sets the new-keyword text through the wizard.
    void setNewKeywordText(const QString& text);
    QStringList tabTitles() const;

    QStringList depthOptions() const;
    int depthIndex() const;
    void setDepthIndex(int index);
    QStringList sortModeOptions() const;
    int sortModeIndex() const;
    void setSortModeIndex(int index);
    QStringList dateRangeOptions() const;
    int dateRangeIndex() const;
    void setDateRangeIndex(int index);
    bool finderTags() const;
    void setFinderTags(bool on);
    bool includeUnknowns() const;
    void setIncludeUnknowns(bool on);
    bool aiSort() const;
    Q_INVOKABLE void setAiSort(bool on);
    bool aiPromptShown() const;
    void setAiPromptShown(bool shown);
    Q_INVOKABLE void openAISettings();
    QString aiAvailabilityText() const;
    const QString& settingsLinkNotice() const { return linkNotice_; }

    SmartSortPredictionRowsModel* predictions() const { return predictionRows_; }
    bool canAddKeyword() const;
    QStringList baseFolderTitles() const;

    // The predictions tab and its editor; every edit names its prediction by id and does nothing
    // when that prediction is gone.
    Q_INVOKABLE void addPrediction();
    // Each keystroke of the name field: in the list, not saved yet.
    Q_INVOKABLE void setPredictionName(const QString& id, const QString& name);
    // Return in the name field, or the field losing focus: saves the list.
    Q_INVOKABLE void commitPredictionName(const QString& id);
    Q_INVOKABLE void setPredictionEnabled(const QString& id, bool enabled);
    Q_INVOKABLE void toggleExpanded(const QString& id);
    Q_INVOKABLE void deletePrediction(const QString& id);
    Q_INVOKABLE void addKeyword(const QString& id);
    Q_INVOKABLE void removeKeyword(const QString& id, const QString& keywordId);
    // `base` indexes the six base folders of the menu.
    Q_INVOKABLE void choosePredictionBaseFolder(const QString& id, int base);
    Q_INVOKABLE void choosePredictionFolder(const QString& id, const QString& folder);

    // The destinations tab, by row of the offered predictions.
    SmartSortOverrideRowsModel* overrides() const { return overrideRows_; }
    Q_INVOKABLE void chooseOverrideBaseFolder(int row, int base);
    Q_INVOKABLE void chooseOverrideFolder(int row, const QString& folder);
    Q_INVOKABLE void resetOverride(int row);
    Q_INVOKABLE void resetAllOverrides();

    // The custom-folder items: one folder is asked for (the desktop's picker, or the screen's
    // dialog when none answers); the choice goes to that prediction or that row, a cancel
    // changes nothing.
    Q_INVOKABLE void pickPredictionFolder(const QString& id);
    Q_INVOKABLE void pickOverrideFolder(int row);
    bool folderDialogRequested() const { return dialogTarget_.has_value(); }
    Q_INVOKABLE void folderDialogAccepted(const QVariant& folder);
    Q_INVOKABLE void folderDialogClosed();
    void setFolderPicker(class FolderPicker* picker) { picker_ = picker; }

    // A local path from a folder picker's answer (a file URL or a path); empty for anything else.
    Q_INVOKABLE static QString localFolderPath(const QVariant& chosen);

Q_SIGNALS:
    void languageChanged();
    void generalChanged();
    void newKeywordTextChanged();
    void folderDialogChanged();

private:
    template <typename Edit>
    bool editPrediction(const QString& id, Edit&& edit, bool save);
    void predictionsDidChange();
    std::optional<QUuid> expandedId() const;
    // Where a picked folder goes: a custom prediction's id, or a row of the destinations tab.
    struct FolderTarget {
        QString predictionId;
        int overrideRow = -1;
    };
    void pickFolder(FolderTarget target);
    void deliverFolder(const FolderTarget& target, const QString& folder);
    void setExpandedId(std::optional<QUuid> id);

    QPointer<SmartSortWizardState> wizard_;
    QPointer<SmartSortModel> model_;
    SmartSortPredictionRowsModel* predictionRows_;
    SmartSortOverrideRowsModel* overrideRows_;
    std::function<QDateTime()> now_;
    std::function<bool()> languageModelAvailable_;
    QString linkNotice_;
    class FolderPicker* picker_ = nullptr;
    bool pickerOpen_ = false;
    std::optional<FolderTarget> dialogTarget_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace velmoras
