/*
 * Holds one folder's entries as a list model, with a hash from path to row beside the list so that
 * a change told by path finds its row without a search. Ticks and language are not stored here:
 * data() asks the two callbacks each time a view reads a role that needs them. Whoever changes
 * either must therefore call tickChanged() or languageChanged() afterwards, or drawn rows keep
 * their old values. setEntries() alone alters the list and the hash, rebuilding both inside one
 * model reset.
 */
#include "Velmoras/core/files/MultiFileChooserRows.h"

#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/MediumDateTimeFormatter.h"

using namespace Qt::StringLiterals;

namespace velmoras {

MultiFileChooserRows::MultiFileChooserRows(std::function<bool(const QString&)> isTicked, std::function<bool()> french,
                                           QObject* parent)
    : QAbstractListModel(parent), isTicked_(std::move(isTicked)), french_(std::move(french)) {}

// The list is flat: a valid parent is itself a row, and rows have no children.
int MultiFileChooserRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant MultiFileChooserRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const MultiFileChooserEntry& e = entries_.at(index.row());
    switch (role) {
        case PathRole: return e.path;
        case NameRole: return e.name;
        case FolderRole: return e.folder;
        case TickedRole: return !e.folder && isTicked_ && isTicked_(e.path);
        case SizeTextRole: return e.folder ? QString() : ByteCountFormatter::fileSize(e.size, french_ && french_());
        case DateTextRole:
            return e.modified.isValid() ? MediumDateTimeFormatter::forLanguage(french_ && french_()).format(e.modified) : QString();
        default: return {};
    }
}

QHash<int, QByteArray> MultiFileChooserRows::roleNames() const {
    return {{PathRole, "path"},     {NameRole, "name"},         {FolderRole, "folder"},
            {TickedRole, "ticked"}, {SizeTextRole, "sizeText"}, {DateTextRole, "dateText"}};
}

void MultiFileChooserRows::setEntries(QList<MultiFileChooserEntry> entries) {
    // Compared before the move below replaces the old list. The signal waits until the reset has
    // ended, so listeners find the rows and count() already agreeing.
    const bool countChange = entries.size() != entries_.size();
    beginResetModel();
    entries_ = std::move(entries);
    rowOfPath_.clear();
    rowOfPath_.reserve(entries_.size());
    for (int i = 0; i < count(); ++i) rowOfPath_.insert(entries_.at(i).path, i);
    endResetModel();
    if (countChange) Q_EMIT countChanged();
}

const MultiFileChooserEntry* MultiFileChooserRows::entry(const QString& path) const {
    const auto at = rowOfPath_.constFind(path);
    // The pointer goes into entries_, so it holds only until the next setEntries().
    return at == rowOfPath_.cend() ? nullptr : &entries_.at(*at);
}

void MultiFileChooserRows::tickChanged(const QString& path) {
    const auto at = rowOfPath_.constFind(path);
    if (at == rowOfPath_.cend()) return;
    const QModelIndex row = index(*at);
    Q_EMIT dataChanged(row, row, {TickedRole});
}

void MultiFileChooserRows::languageChanged() {
    // Without rows, index(0) and index(-1) would both be invalid.
    if (entries_.isEmpty()) return;
    Q_EMIT dataChanged(index(0), index(count() - 1), {SizeTextRole, DateTextRole});
}

QVariantMap MultiFileChooserRows::row(int at) const {
    if (at < 0 || at >= count()) return {};
    QVariantMap out;
    const QHash<int, QByteArray> names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) out.insert(QString::fromUtf8(it.value()), data(index(at), it.key()));
    return out;
}

}  // namespace velmoras
