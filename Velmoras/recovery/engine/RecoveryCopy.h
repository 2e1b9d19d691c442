#pragma once

#include "Velmoras/model/RecoveryFoundFile.h"
#include "Velmoras/platform/FileFaultSeam.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// The copy of recovered files into a dated folder of the destination.
namespace velmoras::recovery {

// "Velmora-Recovery-yyyyMMdd-HHmmss" of the local time.
QString recoveryCopyFolderName(const QDateTime& localTime);

// The target itself when nothing exists there, else the first free "name-2.ext", "name-3.ext"…
QString uniqueDestinationPath(const QString& target);

// A file that could not be copied, and why.
struct RecoveryCopyFailure {
    QString source;
    int code = 0;  // errno
};

struct RecoveryCopyOutcome {
    bool folderCreated = false;
    QString folder;
    QString folderError;  // why the dated folder could not be made (the folder and the reason, localised)
    int copied = 0;
    int failed = 0;
    QStringList copiedSources;  // the sources that reached the destination
    QList<RecoveryCopyFailure> failures;  // in the order of the files
};

// Copies each file (only the last component of its name is kept; an existing target is never
// overwritten; only regular files are copied) into <destination>/<dated folder>. Each copy is
// flushed to the destination under a hidden name of its own before it takes the recovered one
// (a copy cut short never bears it, and a later run removes what it left); a copy that fails (a
// full disk, a refused permission, a read-only or failing destination) is removed, so only whole
// files bear the recovered names. `progress` gets (done, total) after each file. Blocking.
RecoveryCopyOutcome copyRecoveredFiles(const QList<RecoveryFoundFile>& files, const QString& destinationFolder,
                                       const QDateTime& localTime,
                                       const std::function<void(int done, int total)>& progress = {});

// The step a test can fail: "copy" (each file's content, by the target's path).
FileFaultSeam& recoveryCopyFaultSeam();

}  // namespace velmoras::recovery
