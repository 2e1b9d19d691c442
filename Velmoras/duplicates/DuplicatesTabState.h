#pragma once

#include "Velmoras/duplicates/DuplicateGroupListModel.h"
#include "Velmoras/duplicates/DuplicatesModel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>

#include <functional>

namespace velmoras {

// The duplicates tab's own state, alive as long as the main view: the search text (it survives
// tab changes and scans), the stored filtered copy of the groups the list shows, the removal
// confirmation, the folder-grant sheet's choices, and every text and enabled state the screen
// shows. The filtered copy is rebuilt only when the tab comes on screen, when the search text
// changes, when the number of groups changes, and after a removal that moved a file.
// Main thread only.
class DuplicatesTabState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(DuplicatesModel* duplicates READ duplicates NOTIFY duplicatesChanged)
    Q_PROPERTY(bool french READ french NOTIFY stateChanged)
    Q_PROPERTY(QString duplicateSearch READ duplicateSearch WRITE setDuplicateSearch NOTIFY duplicateSearchChanged)
    Q_PROPERTY(DuplicateGroupListModel* filteredGroups READ filteredGroups CONSTANT)
    Q_PROPERTY(int shownGroupCount READ shownGroupCount NOTIFY stateChanged)
    Q_PROPERTY(bool showDuplicateDeleteConfirm READ showDuplicateDeleteConfirm WRITE setShowDuplicateDeleteConfirm
                   NOTIFY showDuplicateDeleteConfirmChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY showDuplicateDeleteConfirmChanged)
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY stateChanged)
    Q_PROPERTY(QString reclaimableText READ reclaimableText NOTIFY stateChanged)
    Q_PROPERTY(bool scanBusy READ scanBusy NOTIFY stateChanged)
    // A removal runs: the summary bar shows its progress and its cancel button, and nothing that
    // would change the groups or the kept files is enabled.
    Q_PROPERTY(bool removalBusy READ removalBusy NOTIFY stateChanged)
    Q_PROPERTY(double removalProgress READ removalProgress NOTIFY stateChanged)
    Q_PROPERTY(QString removalStatusText READ removalStatusText NOTIFY stateChanged)
    // A scan or a removal runs: the analyse button and the options are disabled.
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY stateChanged)
    Q_PROPERTY(bool autoKeepEnabled READ autoKeepEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool removeEnabled READ removeEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString content READ content NOTIFY stateChanged)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(QString scanModeRaw READ scanModeRaw NOTIFY stateChanged)
    Q_PROPERTY(int locationIndex READ locationIndex WRITE setLocationIndex NOTIFY stateChanged)
    Q_PROPERTY(int minSizeIndex READ minSizeIndex WRITE setMinSizeIndex NOTIFY stateChanged)
    Q_PROPERTY(QStringList locationChoices READ locationChoices NOTIFY stateChanged)
    Q_PROPERTY(QStringList minSizeChoices READ minSizeChoices NOTIFY stateChanged)
    Q_PROPERTY(bool grantSheetShown READ grantSheetShown NOTIFY grantChanged)
    Q_PROPERTY(QVariantList grantCandidates READ grantCandidates NOTIFY grantChanged)
    Q_PROPERTY(QString grantMessage READ grantMessage NOTIFY stateChanged)
    Q_PROPERTY(QUrl homeFolderUrl READ homeFolderUrl CONSTANT)

public:
    explicit DuplicatesTabState(QObject* parent = nullptr);

    DuplicatesModel* duplicates() const { return model_; }
    void setDuplicates(DuplicatesModel* model);
    // "fr" or "en" (default: the model's language).
    void setLanguageSource(std::function<QString()> languageCode) { languageCode_ = std::move(languageCode); }
    // Shows a file in the file manager (the application's reveal).
    void setRevealInFinder(std::function<void(const QString&)> reveal) { reveal_ = std::move(reveal); }
    // Whether the removal may move a path (default: the deletion rule of the user's files).
    void setTrashableTest(std::function<bool(const QString&)> test);

    bool french() const;
    const QString& duplicateSearch() const { return search_; }
    void setDuplicateSearch(const QString& search);
    DuplicateGroupListModel* filteredGroups() const { return filtered_; }
    const QList<DuplicateGroup>& cachedFilteredDuplicateGroups() const { return filtered_->groups(); }
    int shownGroupCount() const { return filtered_->count(); }

    bool showDuplicateDeleteConfirm() const { return showConfirm_; }
    void setShowDuplicateDeleteConfirm(bool show);
    // The count and size as they stood when the confirmation opened.
    const QString& alertMessage() const { return alertMessage_; }

    QString summaryLine() const;
    QString reclaimableText() const;
    bool scanBusy() const;
    bool removalBusy() const;
    double removalProgress() const;
    QString removalStatusText() const;
    bool busy() const { return scanBusy() || removalBusy(); }
    bool hasResults() const;
    bool autoKeepEnabled() const;
    bool removeEnabled() const;
    QString content() const;
    double scanProgress() const;
    QString statusText() const;
    QString scanModeRaw() const;
    int locationIndex() const;
    void setLocationIndex(int index);
    int minSizeIndex() const;
    void setMinSizeIndex(int index);
    QStringList locationChoices() const;
    QStringList minSizeChoices() const;

    bool grantSheetShown() const;
    QVariantList grantCandidates() const;
    QString grantMessage() const;
    static QUrl homeFolderUrl();

    // The tab came on screen.
    Q_INVOKABLE void duplicatesTabAppeared() { refreshFilteredDuplicateGroups(); }
    Q_INVOKABLE void refreshFilteredDuplicateGroups();
    Q_INVOKABLE void autoKeepNewestDuplicates();
    Q_INVOKABLE void autoKeepOldestDuplicates();
    Q_INVOKABLE void setDuplicateKeeper(const QString& groupId, const QString& path);
    Q_INVOKABLE void revealInFinder(const QString& path);
    Q_INVOKABLE void startDuplicateScan();
    Q_INVOKABLE void cancelDuplicateScan();
    Q_INVOKABLE void setDuplicateScanMode(const QString& rawMode);
    // The remove button: opens the confirmation (only while removal is possible).
    Q_INVOKABLE void requestDuplicateDelete();
    Q_INVOKABLE void cancelDuplicateDelete();
    // "Placer dans la corbeille" / "Move to Trash": closes the confirmation and removes once.
    Q_INVOKABLE void confirmDuplicateDelete();
    // The cancel button of a running removal.
    Q_INVOKABLE void cancelDuplicateRemoval();

    // Grant sheet: the existing user folders, checked, and the folders added to them.
    Q_INVOKABLE void setGrantCandidateChecked(int index, bool checked);
    // A folder chosen in the folder dialog joins the list, checked.
    Q_INVOKABLE void addGrantFolder(const QUrl& folder);
    Q_INVOKABLE void confirmGrant();
    Q_INVOKABLE void cancelGrant();

    // The interface language changed.
    void languageDidChange();

Q_SIGNALS:
    void duplicatesChanged();
    void duplicateSearchChanged();
    void showDuplicateDeleteConfirmChanged();
    void stateChanged();
    void grantChanged();

private:
    void groupsChanged();
    void grantSheetChanged();
    QString text(const QString& french, const QString& english) const { return this->french() ? french : english; }

    struct GrantCandidate {
        QString path;
        bool checked = true;
    };

    QPointer<DuplicatesModel> model_;
    QList<QMetaObject::Connection> connections_;
    std::function<QString()> languageCode_;
    std::function<void(const QString&)> reveal_;
    std::function<bool(const QString&)> trashable_;
    DuplicateGroupListModel* filtered_;
    QString search_;
    bool showConfirm_ = false;
    QString alertMessage_;
    qsizetype lastGroupCount_ = 0;
    QList<GrantCandidate> grantCandidates_;
};

}  // namespace velmoras
