#pragma once

#include "Velmoras/model/OptimizerAction.h"

#include <QAbstractListModel>
#include <QPointer>

namespace velmoras {

class CatalogModel;

// The cards of the Actions screen: one row per listed action, in list order, with everything a
// card draws worked out from the action and the catalogue model's live state (run state, result
// rows, switch state, busy flag). Rows are refreshed in place when that state changes.
class ActionCardListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ActionIdRole = Qt::UserRole + 1,
        CatalogIndexRole,
        TitleRole,
        SubtitleRole,
        CategoryIndexRole,
        CategoryColorRole,
        CategoryIconRole,
        CategoryTitleRole,
        RiskLabelRole,
        RiskSymbolRole,
        RiskColorRole,
        AggressiveRole,
        AnalysisOnlyRole,
        StateKindRole,
        StepIndexRole,
        StepCountRole,
        RunningLineRole,
        RunningFractionRole,
        StepsCountTextRole,
        StepsRole,
        StatusPillTextRole,
        IsToggleRole,
        ToggleKnownRole,
        ToggleOnRole,
        RunLabelRole,
        SummaryRowsRole,
        MoreItemsTextRole,
        HasSummaryRole,
        RunnableRole,
        UnavailableMarkRole,
        UnavailableDetailRole,
        UnavailableReasonRole,
        MacOSOnlyRole,
        ToggleUnknownRole,
    };

    struct Entry {
        int catalogIndex = -1;
        OptimizerAction action;
    };

    explicit ActionCardListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(entries_.size()); }

    void setCatalog(CatalogModel* catalog) { catalog_ = catalog; }
    void setLanguageCode(const QString& code);
    // Replaces the listed actions; a list of the same ids in the same order updates in place.
    void setEntries(QList<Entry> entries);
    const QList<Entry>& entries() const { return entries_; }
    // Every row again (the live state changed).
    void refreshAll();

Q_SIGNALS:
    void countChanged();

private:
    QPointer<CatalogModel> catalog_;
    QString languageCode_ = QStringLiteral("en");
    QList<Entry> entries_;
};

}  // namespace velmoras
