#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace velmoras {

// One entry of a listed folder: a link reads as what it points to (its size, its date, its kind),
// under its own path.
struct MultiFileChooserEntry {
    QString path;
    QString name;
    bool folder = false;
    qint64 size = 0;
    QDateTime modified;
};

// The rows the chooser's sheet draws: path, name, folder, ticked, and the file's size and date in
// the chooser's language (none for a folder). A new listing resets the list; a tick or a change
// of language redraws rows in place, so the view keeps its scroll position and its current row.
// The texts are made when a row is drawn, so a folder of many files costs nothing until shown.
class MultiFileChooserRows final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { PathRole = Qt::UserRole + 1, NameRole, FolderRole, TickedRole, SizeTextRole, DateTextRole };

    // `isTicked` says whether a path is ticked, `french` the language of the texts.
    MultiFileChooserRows(std::function<bool(const QString&)> isTicked, std::function<bool()> french,
                         QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(entries_.size()); }
    void setEntries(QList<MultiFileChooserEntry> entries);
    // The listed entry at `path`, or null.
    const MultiFileChooserEntry* entry(const QString& path) const;
    // The row of `path` is redrawn (its tick changed).
    void tickChanged(const QString& path);
    // Every row's texts are redrawn.
    void languageChanged();
    // One row's values by role name, for tests; empty out of range.
    Q_INVOKABLE QVariantMap row(int index) const;

Q_SIGNALS:
    void countChanged();

private:
    std::function<bool(const QString&)> isTicked_;
    std::function<bool()> french_;
    QList<MultiFileChooserEntry> entries_;
    QHash<QString, int> rowOfPath_;
};

}  // namespace velmoras
