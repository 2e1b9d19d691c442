#pragma once

#include "Velmoras/recovery/RecoveryModel.h"
#include "Velmoras/recovery/RecoveryResults.h"
#include "Velmoras/recovery/RecoveryResultsModel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>

#include <functional>

namespace velmoras {

// The file recovery tab's own state, alive as long as the main view: the search, kind chip and
// order (they survive tab changes), the stored filtered copy of the found files with its size and
// count maps, the preparation sheet's confirmation switch, and every text and enabled state the
// screens show. The filtered copy is rebuilt only when the tab comes on screen, when the found
// files change and when the search, chip or order change. Main thread only.
class RecoveryTabState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(RecoveryModel* recovery READ recovery NOTIFY stateChanged)
    Q_PROPERTY(bool french READ french NOTIFY stateChanged)
    Q_PROPERTY(QString recoverySearch READ recoverySearch WRITE setRecoverySearch NOTIFY filterChanged)
    Q_PROPERTY(QString recoveryCategoryFilter READ recoveryCategoryFilter WRITE setRecoveryCategoryFilter NOTIFY filterChanged)
    Q_PROPERTY(int recoverySortIndex READ recoverySortIndex WRITE setRecoverySortIndex NOTIFY filterChanged)
    Q_PROPERTY(QStringList sortChoices READ sortChoices NOTIFY stateChanged)
    Q_PROPERTY(QVariantList typeChips READ typeChips NOTIFY stateChanged)
    Q_PROPERTY(RecoveryResultsModel* filteredFiles READ filteredFiles CONSTANT)
    Q_PROPERTY(QString content READ content NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY stateChanged)
    Q_PROPERTY(bool analyzeDisabled READ analyzeDisabled NOTIFY stateChanged)
    Q_PROPERTY(QStringList sourceEntries READ sourceEntries NOTIFY stateChanged)
    Q_PROPERTY(int sourceIndex READ sourceIndex NOTIFY stateChanged)
    Q_PROPERTY(QStringList destinationEntries READ destinationEntries NOTIFY stateChanged)
    Q_PROPERTY(int destinationIndex READ destinationIndex NOTIFY stateChanged)
    Q_PROPERTY(QString destinationLine READ destinationLine NOTIFY stateChanged)
    Q_PROPERTY(QString externalLine READ externalLine NOTIFY stateChanged)
    Q_PROPERTY(QString validationError READ validationError NOTIFY stateChanged)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(double copyProgress READ copyProgress NOTIFY stateChanged)
    Q_PROPERTY(QString copyStatusText READ copyStatusText NOTIFY stateChanged)
    Q_PROPERTY(QString copyPercentText READ copyPercentText NOTIFY stateChanged)
    Q_PROPERTY(QString selectionCountText READ selectionCountText NOTIFY stateChanged)
    Q_PROPERTY(QString selectedBytesText READ selectedBytesText NOTIFY stateChanged)
    Q_PROPERTY(QString lastScanText READ lastScanText NOTIFY stateChanged)
    Q_PROPERTY(bool selectAllEnabled READ selectAllEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool clearAllEnabled READ clearAllEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool resetEnabled READ resetEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool recoverEnabled READ recoverEnabled NOTIFY stateChanged)
    // The preparation sheet.
    Q_PROPERTY(bool showRecoveryPreflight READ showRecoveryPreflight NOTIFY stateChanged)
    Q_PROPERTY(bool recoveryPreflightAck READ recoveryPreflightAck WRITE setRecoveryPreflightAck NOTIFY stateChanged)
    Q_PROPERTY(bool canStartRecoveryScan READ canStartRecoveryScan NOTIFY stateChanged)
    Q_PROPERTY(QString sourceSummary READ sourceSummary NOTIFY stateChanged)
    Q_PROPERTY(QString mountText READ mountText NOTIFY stateChanged)
    Q_PROPERTY(QString preflightDestinationText READ preflightDestinationText NOTIFY stateChanged)
    Q_PROPERTY(bool destinationSet READ destinationSet NOTIFY stateChanged)
    Q_PROPERTY(QString scanScope READ scanScope NOTIFY stateChanged)
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY stateChanged)
    Q_PROPERTY(int preflightHeight READ preflightHeight NOTIFY stateChanged)
    Q_PROPERTY(QString previousResultsWarning READ previousResultsWarning NOTIFY stateChanged)

public:
    explicit RecoveryTabState(QObject* parent = nullptr);

    RecoveryModel* recovery() const { return model_; }
    void setRecovery(RecoveryModel* model);
    void setLanguageSource(std::function<QString()> languageCode) { languageCode_ = std::move(languageCode); }
    void setRevealInFinder(std::function<void(const QString&)> reveal) { reveal_ = std::move(reveal); }
    // Whether the raw disk may be read without asking (the stand-in grants it here).
    void setFullDiskAccessSource(std::function<bool()> source) { fullDiskAccess_ = std::move(source); }

    bool french() const;
    const QString& recoverySearch() const { return search_; }
    void setRecoverySearch(const QString& search);
    QString recoveryCategoryFilter() const { return rawValue(filter_); }
    void setRecoveryCategoryFilter(const QString& raw);
    int recoverySortIndex() const { return int(sort_); }
    void setRecoverySortIndex(int index);
    QStringList sortChoices() const;
    QVariantList typeChips() const;
    RecoveryResultsModel* filteredFiles() const { return filtered_; }
    const QList<RecoveryFoundFile>& cachedFilteredRecoveryFiles() const { return filtered_->files(); }
    int recoveryTypeCount(RecoveryTypeFilter filter) const { return counts_.value(filter, 0); }
    qint64 selectedRecoveryBytes() const;

    QString content() const;
    bool busy() const;
    bool hasResults() const;
    bool analyzeDisabled() const;
    QStringList sourceEntries() const;
    int sourceIndex() const;
    QStringList destinationEntries() const;
    int destinationIndex() const;
    QString destinationLine() const;
    QString externalLine() const;
    QString validationError() const;
    double scanProgress() const;
    QString statusText() const;
    double copyProgress() const;
    QString copyStatusText() const;
    QString copyPercentText() const;
    QString selectionCountText() const;
    QString selectedBytesText() const;
    QString lastScanText() const;
    bool selectAllEnabled() const;
    bool clearAllEnabled() const;
    bool resetEnabled() const;
    bool recoverEnabled() const;

    bool showRecoveryPreflight() const;
    bool recoveryPreflightAck() const { return ack_; }
    void setRecoveryPreflightAck(bool on);
    bool canStartRecoveryScan() const;
    QString sourceSummary() const;
    QString mountText() const;
    QString preflightDestinationText() const;
    bool destinationSet() const;
    QString scanScope() const;
    bool hasFullDiskAccess() const;
    int preflightHeight() const { return hasFullDiskAccess() ? 620 : 770; }
    // Said before a new scan while the previous one's files are still there: starting removes them.
    QString previousResultsWarning() const;

    std::optional<RecoverySource> selectedRecoverySource() const;
    std::optional<RecoveryDestinationVolume> selectedRecoveryDestinationVolume() const;

    // The tab came on screen: the lists are refreshed and the indexes rebuilt.
    Q_INVOKABLE void recoveryTabAppeared();
    Q_INVOKABLE void rebuildRecoveryIndexes();
    Q_INVOKABLE void refreshFilteredRecoveryFiles();
    Q_INVOKABLE void refreshVolumes();
    Q_INVOKABLE void refreshDestinations();
    Q_INVOKABLE void selectSourceAt(int index);
    Q_INVOKABLE void selectDestinationAt(int index);
    Q_INVOKABLE void chooseDestinationFolder();
    // The folder dialog's answer, and the URL it opens on.
    Q_INVOKABLE void applyChosenFolder(const QUrl& folder);
    Q_INVOKABLE QUrl folderUrl(const QString& path) const { return QUrl::fromLocalFile(path); }
    Q_INVOKABLE void setScanScope(const QString& raw);
    Q_INVOKABLE void toggleFile(const QString& path);
    Q_INVOKABLE void revealInFinder(const QString& path);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearAll();
    Q_INVOKABLE void resetRecovery();
    Q_INVOKABLE void recoverSelectedFiles();
    Q_INVOKABLE void cancelRecoveryScan();
    // The analyse button opens the preparation sheet; it never starts a scan itself.
    Q_INVOKABLE void openPreflight();
    // Any dismissal of the sheet turns the confirmation off.
    Q_INVOKABLE void dismissPreflight();
    // "Start analysis": the sheet closes, then the scan starts.
    Q_INVOKABLE void startFromPreflight();
    void languageDidChange();

Q_SIGNALS:
    void stateChanged();
    void filterChanged();

private:
    QString localized(const QString& fr, const QString& en) const { return french() ? fr : en; }
    QString destinationEntryText(const RecoveryDestinationVolume& volume) const;
    // "Samsung SSD 980 (nvme0n1p2)", or the device name alone when nothing else is known.
    static QString sourceNameText(const RecoverySource& source);
    // The name and, when known, the size: "vda • 21.47 GB".
    QString sourceEntryText(const RecoverySource& source) const;

    QPointer<RecoveryModel> model_;
    std::function<QString()> languageCode_;
    std::function<void(const QString&)> reveal_;
    std::function<bool()> fullDiskAccess_;
    QString search_;
    RecoveryTypeFilter filter_ = RecoveryTypeFilter::all;
    RecoverySortMode sort_ = RecoverySortMode::latest;
    RecoveryResultsModel* filtered_;
    QHash<QString, qint64> sizes_;
    QMap<RecoveryTypeFilter, int> counts_;
    bool ack_ = false;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace velmoras
