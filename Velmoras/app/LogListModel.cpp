/*
 * Keeps log entries as rows for a view and turns each one into display texts on demand. All
 * changes go through three paths: rows inserted at the end, rows removed at the front, or a full
 * model reset. sync picks the smallest of these that fits, since a reset makes a view rebuild its
 * rows. setEntries enforces the cap, and append hands over to it when a batch would exceed the
 * cap.
 */
#include "Velmoras/app/LogListModel.h"

using namespace Qt::StringLiterals;

namespace velmoras {

LogListModel::LogListModel(QObject* parent) : QAbstractListModel(parent) {}

int LogListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= entries_.size()) return {};
    const LogEntry& e = entries_.at(index.row());
    switch (role) {
        case IdRole: return e.id.toString(QUuid::WithoutBraces).toUpper();
        case TimeRole: return timeText(e.date, QLocale::system());
        case Qt::DisplayRole:
        case LineRole: return e.line;
        case IsErrorRole: return e.isError;
        case StyleRole: return lineStyle(e);
        default: return {};
    }
}

QHash<int, QByteArray> LogListModel::roleNames() const {
    return {{IdRole, "entryId"}, {TimeRole, "time"}, {LineRole, "line"}, {IsErrorRole, "isError"}, {StyleRole, "lineStyle"}};
}

void LogListModel::append(const LogEntryList& entries) {
    if (entries.isEmpty()) return;
    const qsizetype total = entries_.size() + entries.size();
    // With 4990 rows and 20 new ones the overflow is 10: setEntries then keeps the last 5000 of
    // the merged 5010.
    const qsizetype overflow = total - maximumEntries;
    if (overflow > 0) {
        // Drop the oldest rows first; when the batch alone is over the cap, keep its tail only.
        LogEntryList merged = entries_;
        merged.append(entries);
        setEntries(merged);
        Q_EMIT entriesAppended();
        return;
    }
    const int first = static_cast<int>(entries_.size());
    // The last row is inclusive, hence the -1; the empty batch has already returned above.
    beginInsertRows({}, first, first + static_cast<int>(entries.size()) - 1);
    entries_.append(entries);
    endInsertRows();
    Q_EMIT countChanged();
    Q_EMIT entriesAppended();
}

void LogListModel::setEntries(const LogEntryList& entries) {
    beginResetModel();
    entries_ = entries.size() > maximumEntries ? entries.mid(entries.size() - maximumEntries) : entries;
    endResetModel();
    Q_EMIT countChanged();
}

void LogListModel::clear() {
    if (entries_.isEmpty()) return;
    setEntries({});
}

void LogListModel::sync(const LogEntryList& entries) {
    if (entries.isEmpty()) {
        clear();
        return;
    }
    if (entries_.isEmpty()) {
        append(entries);
        return;
    }
    // The row where the incoming list starts; the rows before it have left the journal.
    qsizetype dropped = -1;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_.at(i).id == entries.constFirst().id) {
            dropped = i;
            break;
        }
    }
    const qsizetype kept = dropped < 0 ? 0 : entries_.size() - dropped;
    // The overlap is checked at its two ends only, which relies on unique ids in a stable order.
    // Holding A B C D and given C D E: dropped is 2, kept is 2, and D matches entries.at(1), so A
    // and B are removed and E is appended.
    if (dropped < 0 || kept > entries.size() || entries_.constLast().id != entries.at(kept - 1).id) {
        setEntries(entries);
        return;
    }
    if (dropped > 0) {
        beginRemoveRows({}, 0, static_cast<int>(dropped) - 1);
        entries_.remove(0, dropped);
        endRemoveRows();
    }
    const LogEntryList added = entries.mid(kept);
    if (added.isEmpty()) {
        // append announces the count itself; a removal with nothing added has to do it here.
        if (dropped > 0) Q_EMIT countChanged();
        return;
    }
    append(added);
}

QString LogListModel::timeText(const QDateTime& date, const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // The short form leaves the seconds out in most locales: put them after the minutes.
    if (!format.contains(u's')) {
        // "h:mm AP" becomes "h:mm:ss AP", so the AM/PM marker stays last. A format without "mm"
        // falls back to a fixed 24-hour form.
        const qsizetype minutes = format.indexOf(u"mm"_s);
        if (minutes >= 0)
            format.insert(minutes + 2, u":ss"_s);
        else
            format = u"HH:mm:ss"_s;
    }
    return locale.toString(date.toLocalTime().time(), format);
}

QString LogListModel::lineStyle(const LogEntry& entry) {
    if (entry.line.startsWith(u"==="_s)) return u"section"_s;
    if (entry.isError) return u"error"_s;
    if (entry.line.startsWith(u"[DRY-RUN]"_s)) return u"dryRun"_s;
    if (entry.line.startsWith(u"✓"_s) || entry.line.startsWith(u"OK"_s)) return u"success"_s;
    return u"plain"_s;
}

}  // namespace velmoras
