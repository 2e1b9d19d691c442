#pragma once

#include "Velmoras/model/smartsort/SubfolderAuditResult.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace velmoras {

// Whether a row needs the user's attention: grown by more than half, by more than 200 MiB, or
// holding more than 300 files.
bool smartSortAuditNeedsAttention(const SubfolderAuditResult& row);

// One row per subfolder (one level below each audit folder) that directly holds files: their
// count, size and newest date, and the growth beyond what smart sort moved there. Rows that need
// attention first, then more files first. Blocking: run it off the main thread.
QList<SubfolderAuditResult> smartSortAuditSubfolders(const QSet<QString>& auditFolders,
                                                     const std::function<bool()>& isCancelled = {});

}  // namespace velmoras
