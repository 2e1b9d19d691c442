/*
 * Measures the direct files of subfolders and ranks the resulting rows by urgency. For a
 * subfolder, sizes, count and newest date are gathered first, because the growth calculation then
 * compares them with the folder's stored index. The attention test is applied at the end, as the
 * first sort key.
 */
#include "Velmoras/smartsort/engine/SmartSortAudit.h"

#include "Velmoras/model/smartsort/SmartSortStorage.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

namespace velmoras {

// The limits are strict: exactly 300 files does not qualify, 301 does. A growth value that is not
// set counts as no growth.
bool smartSortAuditNeedsAttention(const SubfolderAuditResult& row) {
    return (row.growthRatio && *row.growthRatio > 0.5) || (row.growthBytes && *row.growthBytes > 209715200) ||
           row.fileCount > 300;
}

QList<SubfolderAuditResult> smartSortAuditSubfolders(const QSet<QString>& auditFolders,
                                                     const std::function<bool()>& isCancelled) {
    QList<SubfolderAuditResult> rows;
    QStringList folders(auditFolders.cbegin(), auditFolders.cend());
    // A QSet has no fixed iteration order; sorting makes the scan order repeatable.
    folders.sort();
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (!dir.exists()) continue;
        for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            // Cancelling discards the rows gathered so far instead of returning a partial list.
            if (isCancelled && isCancelled()) return {};
            if (sub.isSymLink()) continue;
            SubfolderAuditResult row;
            row.folderPath = sub.absoluteFilePath();
            const QDir inner(row.folderPath);
            if (!inner.isReadable()) continue;
            for (const QString& name : inner.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                struct stat st {};
                // lstat describes a link itself, so a link counts with its own size and date. An
                // entry that vanished after the listing is skipped.
                if (::lstat(QFile::encodeName(row.folderPath + u'/' + name).constData(), &st) != 0) continue;
                if (S_ISDIR(st.st_mode)) continue;
                // Saturates at INT64_MAX, testing before the addition because signed overflow is
                // undefined.
                row.currentSizeBytes = row.currentSizeBytes > INT64_MAX - st.st_size ? INT64_MAX : row.currentSizeBytes + st.st_size;
                ++row.fileCount;
                const QDateTime modified = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).addMSecs(st.st_mtim.tv_nsec / 1000000);
                if (!row.latestModified || modified > *row.latestModified) row.latestModified = modified;
            }
            if (row.fileCount == 0) continue;
            row.computeGrowth(SmartSortStorage::readFolderIndex(row.folderPath));
            rows.append(row);
        }
    }
    // Stable, so rows with equal attention and file count keep their scan order.
    std::stable_sort(rows.begin(), rows.end(), [](const SubfolderAuditResult& a, const SubfolderAuditResult& b) {
        const bool aa = smartSortAuditNeedsAttention(a);
        const bool ba = smartSortAuditNeedsAttention(b);
        if (aa != ba) return aa;
        return a.fileCount > b.fileCount;
    });
    return rows;
}

}  // namespace velmoras
