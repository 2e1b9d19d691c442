#pragma once

#include "Velmoras/core/files/FileRemover.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>

namespace velmoras {

// Where media runs keep their working files: one folder per run below the output root
// ("Velmoras/MediaOptimized" in the user's data folder), never anything the user chose.
class MediaOutputLocations final {
public:
    // `dataFolder`: the user's data folder (~/.local/share on this system).
    explicit MediaOutputLocations(QString dataFolder);

    // The output root and its older twin, normalised, without duplicates.
    QStringList mediaOutputRootCandidates() const;
    QString outputRoot() const;
    // Whether the path is one of the roots or lies inside one, judged on its canonical form
    // (links resolved), without regard to letter case.
    bool isInsideMediaOutputRoot(const QString& path) const;
    // Whether `path` (absolute and clean) lies strictly inside `root`, never the root itself, as
    // written and once its links are resolved, letter case included: the test for a path read
    // back from a record before anything there is removed.
    static bool isStrictlyInside(const QString& path, const QString& root);
    // The run folder's name: "Velmoras-Optimized-yyyyMMdd-HHmmss" in local time.
    static QString runFolderName(const QDateTime& when);

    // Deletes what earlier runs left in both roots (never the folder of a run in progress),
    // then makes a fresh run folder and marks it in progress. A second run of the same second
    // gets "-2", "-3", ... after the name.
    QString makeMediaRunFolder(const QDateTime& now);
    // Deletes one run's folder, only when it lies inside a root, and forgets it. Links inside it
    // are removed as links; nothing outside the folder is touched.
    void finishMediaRun(const QString& runFolder);
    // Deletes every entry of both roots but the folders of runs in progress.
    void purgeLeftovers();

private:
    QString dataFolder_;
    FileRemover remover_;
    mutable std::mutex lock_;
    QSet<QString> activeRuns_;
};

}  // namespace velmoras
