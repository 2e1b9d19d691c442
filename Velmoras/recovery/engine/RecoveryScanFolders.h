#pragma once

#include "Velmoras/core/Result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// The working folders of recovery scans. The tool writes what it carves into a scans folder on
// the destination drive the user chose (never on the disk being recovered, where writing would
// overwrite the very data sought): one scan folder per run, named by its start, and the tool's
// numbered output folders beside it.
namespace velmoras::recovery {

// "<destination>/.velmora-recovery".
QString recoveryScansFolderFor(const QString& destinationFolder);
// "yyyy-MM-dd'T'HH-mm-ss" of the local time.
QString recoveryScanFolderName(const QDateTime& localTime);
// Creates the scan folder of a run (with its parents; the scans folder must be no link); its
// path, or the reason it failed.
Result<QString, QString> makeRecoveryScanFolder(const QString& scanFolder);

// Runs a shell script with administrator rights and waits for it.
using AdminScriptRunner = std::function<void(const QString& script)>;

// The paths an administrator removal may take: canonical, not links, direct children of the
// canonical scans folder (itself no link), and existing. Anything else is left out.
QStringList removableRecoveryTargets(const QStringList& targets, const QString& scansFolder);

// Removes the targets (a scan's output folders): through the suite's removal module first, then,
// for what is left (files the administrator account owns), one administrator script limited to
// the removable targets. Blocking.
void removeRecoveryTargets(const QStringList& targets, const QString& scansFolder, const AdminScriptRunner& admin);
// Empties a scans folder the same way. Blocking.
void emptyRecoveryScansFolder(const QString& scansFolder, const AdminScriptRunner& admin);

}  // namespace velmoras::recovery
