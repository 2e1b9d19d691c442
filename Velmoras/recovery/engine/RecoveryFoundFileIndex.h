#pragma once

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/RecoveryFoundFile.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

// The files the recovery tool carved: its output folders beside a scan folder, their count, the
// user's listing of them and, when that finds nothing although files are there, the listing the
// administrator account makes.
namespace velmoras::recovery {

// The scan folder (when it exists) and its numbered siblings ("<name>.1", "<name>.2"), newest
// first; never empty.
QStringList recoveryOutputFolders(const QString& scanFolder);

// Newest first; equal dates by name (folders) or path (files); no date counts as the distant past.
bool recoveryOutputFolderOrder(const QString& nameA, const QDateTime& dateA, const QString& nameB, const QDateTime& dateB);
bool recoveryFoundFileOrder(const RecoveryFoundFile& a, const RecoveryFoundFile& b);
void sortRecoveryFoundFiles(QList<RecoveryFoundFile>& files);

// Whether a carved file is the tool's own bookkeeping: its session files, and the carving report
// ("report.xml") it writes at the top of each output folder from the start of a run.
bool isRecoveryToolBookkeeping(const QString& outputFolder, const QString& path);

// The regular files carved into the output folders (hidden entries and the tool's own files left
// out). `isCancelled` stops the walk.
qint64 countRecoveredFiles(const QString& scanFolder, const std::function<bool()>& isCancelled = {});
// The regular, non-empty files of one output folder, ordered.
QList<RecoveryFoundFile> listRecoveredFiles(const QString& outputFolder);
// Every output folder's files, each path once, ordered.
QList<RecoveryFoundFile> listAllRecoveredFiles(const QString& scanFolder);

// The script that gives the output folders back to the user (owner and group, private modes).
QString recoveryOwnershipFixScript(const QStringList& outputFolders, uid_t uid, gid_t gid, CommandPolicy::System system);
// The script that lists one output folder as the administrator: size, a tab, modification time
// (seconds since 1970), a tab, path per line.
QString recoveryAdminIndexScript(const QString& outputFolder, CommandPolicy::System system);
// The files of such a listing (`seen` carries the paths across folders).
QList<RecoveryFoundFile> parseRecoveryAdminIndex(const QString& output, QSet<QString>& seen,
                                                const QStringList& outputFolders);

}  // namespace velmoras::recovery
