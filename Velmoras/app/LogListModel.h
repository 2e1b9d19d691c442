#pragma once

#include "Velmoras/app/LogEntry.h"

#include <QAbstractListModel>
#include <QLocale>

namespace velmoras {

// The journal as a list model for the console panel: oldest first, at most `maximumEntries`
// rows (the oldest are dropped first). Rows are identified by the entry's id. GeneralState owns
// the one instance and feeds it from its published entries (sync); screens only read it.
class LogListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr qsizetype maximumEntries = 5000;

    enum Role { IdRole = Qt::UserRole + 1, TimeRole, LineRole, IsErrorRole, StyleRole };

    explicit LogListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(entries_.size()); }

    const LogEntryList& entries() const { return entries_; }
    // Appends in one change, then trims to the last `maximumEntries`.
    void append(const LogEntryList& entries);
    // Replaces the whole list (trimmed the same way).
    void setEntries(const LogEntryList& entries);
    void clear();
    // Takes over `entries`, a later state of the same journal: rows dropped at the front and
    // rows added at the end are applied as such, anything else replaces the whole list.
    void sync(const LogEntryList& entries);

    // How the console draws a line: "section" (starts with "==="), "error", "dryRun" (starts
    // with "[DRY-RUN]"), "success" (starts with "✓" or "OK") or "plain"; the first rule wins.
    static QString lineStyle(const LogEntry& entry);
    // The time stamp of a row: hour, minute and second in the locale's own time form (with its
    // AM/PM marker where it uses one).
    static QString timeText(const QDateTime& date, const QLocale& locale);

Q_SIGNALS:
    void countChanged();
    // Lines were added at the end, also when the full journal dropped as many old ones (the
    // count then stays the same): the console follows the newest line on it.
    void entriesAppended();

private:
    LogEntryList entries_;
};

}  // namespace velmoras
