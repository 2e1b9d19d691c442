#pragma once

#include "Velmoras/model/smartsort/SmartSortCustomPrediction.h"
#include "Velmoras/model/smartsort/SmartSortFolderIndex.h"
#include "Velmoras/model/smartsort/SmartSortLearnedAssociation.h"
#include "Velmoras/model/smartsort/SmartSortMoveRecord.h"
#include "Velmoras/model/smartsort/SmartSortPredictionOverride.h"
#include "Velmoras/model/smartsort/SmartSortRegistry.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// The smart-sort files on disk: the three stores of the user's knowledge, the registry of
// organised folders and the move-session files in the smart sort folder, and the index inside
// each organised folder.
//
// Every file is written whole and atomically. A file that exists but cannot be read or decoded
// is moved aside (name + ".corrupt") before anything replaces it, so an unreadable store is
// never silently lost; reading it gives an empty list (or no record).
class SmartSortStorage final {
public:
    // <application support>/com.velmoras.app/SmartSort
    static QString defaultDirectory();

    explicit SmartSortStorage(QString directory = defaultDirectory());

    const QString& directory() const { return directory_; }
    QString pathOf(QStringView fileName) const;

    QList<SmartSortCustomPrediction> loadCustomPredictions() const;
    QList<SmartSortLearnedAssociation> loadLearnedAssociations() const;
    QList<SmartSortPredictionOverride> loadPredictionOverrides() const;
    // Each writes the whole list; false when the file could not be written (the caller's list
    // stays as it is).
    bool saveCustomPredictions(const QList<SmartSortCustomPrediction>& predictions) const;
    bool saveLearnedAssociations(const QList<SmartSortLearnedAssociation>& associations) const;
    bool savePredictionOverrides(const QList<SmartSortPredictionOverride>& overrides) const;

    // None when the registry is missing or unreadable.
    std::optional<SmartSortRegistry> loadRegistry() const;
    bool saveRegistry(const SmartSortRegistry& registry) const;

    // Writes one organisation's moves as "session_<ISO 8601 time>.json". Sessions finishing in the
    // same second get "-2", "-3", ... before ".json" instead of replacing each other. Returns the
    // file's path, or an empty text when it could not be written.
    QString writeMoveSession(const QList<SmartSortMoveRecord>& records,
                             const QDateTime& now = QDateTime::currentDateTimeUtc()) const;

    // The index of a destination folder; none when missing or unreadable.
    static std::optional<SmartSortFolderIndex> readFolderIndex(const QString& folderPath);
    static bool writeFolderIndex(const QString& folderPath, const SmartSortFolderIndex& index);

    // Registry folders that exist and whose index names the same folder and category, keyed by
    // folder path.
    QHash<QString, SmartSortFolderIndex> organizedFolderIndexes(const SmartSortRegistry& registry) const;

private:
    QString directory_;
};

}  // namespace velmoras
