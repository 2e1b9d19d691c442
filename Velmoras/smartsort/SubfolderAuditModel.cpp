/*
 * Gathers the folders touched by a smart sort, audits them in a pool job and publishes the rows.
 * The set is built before the job starts and captured by value, so the worker needs nothing from
 * the sort model. The busy flag spans the job and turns away a second start.
 */
#include "Velmoras/smartsort/SubfolderAuditModel.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/engine/SmartSortAudit.h"

#include <QSet>

namespace velmoras {

SubfolderAuditModel::SubfolderAuditModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

void SubfolderAuditModel::startSubfolderAudit(SmartSortModel* smartSort) {
    if (m_subfolderAuditBusy || !smartSort) return;
    QSet<QString> folders;
    for (const auto& record : smartSort->smartSortMoveRecords()) {
        // Cuts the file name off: "/a/b/c.txt" gives "/a/b". A slash at index 0, or none, yields
        // no folder.
        const qsizetype slash = record.destinationPath.lastIndexOf(u'/');
        if (slash > 0) folders.insert(record.destinationPath.left(slash));
    }
    for (const QString& source : smartSort->smartSortSourceFolders()) folders.insert(source);
    if (folders.isEmpty()) {
        setSubfolderAuditResults({});
        return;
    }
    setSubfolderAuditBusy(true);
    Job<SubfolderAuditResultList>::start(
        jobPool(), this,
        [folders](JobContext& context) -> JobResult<SubfolderAuditResultList> {
            return JobResult<SubfolderAuditResultList>::success(
                smartSortAuditSubfolders(folders, [&context] { return context.isCancelled(); }));
        },
        {.onFinished = [this](JobResult<SubfolderAuditResultList> result) {
            if (result.ok()) setSubfolderAuditResults(result.value());
            // Runs after a failed job too, which leaves the earlier rows in place.
            setSubfolderAuditBusy(false);
        }});
}

}  // namespace velmoras
