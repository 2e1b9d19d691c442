// The memory optimisation's confirmation sheet: the ticked processes and their upkeep.
#include "Velmoras/monitor/MemoryModel.h"

#include "Velmoras/model/ByteCountFormatter.h"

#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Joins pid and name because the system reuses pids: unticking "412|worker" does not exclude a
// later process 412 with another name.
QString exclusionKey(const RAMOptimizationCandidate& c) { return QString::number(c.pid) + u'|' + c.name; }

QList<int> candidatePids(const RAMOptimizationCandidateList& candidates) {
    QList<int> pids;
    for (const RAMOptimizationCandidate& c : candidates) pids.append(c.pid);
    return pids;
}

}  // namespace

void MemoryModel::presentRAMOptimizationConfirm() {
    // Exclusions and selection are emptied before the preview starts. ramCandidatesChanged reads
    // an empty selection as "tick everything", so each newly opened sheet begins with all
    // proposals ticked.
    ramUserExclusions_.clear();
    setSelectedRAMTargetPIDs({});
    setShowRAMAggressiveConfirm(true);
    previewRAMOptimization();
}

void MemoryModel::previewRAMOptimization() {
    if (ramOptimizationPreviewBusy()) return;
    // An operation set in ramOperations_ replaces the built-in preview. The busy test above
    // applies to both routes.
    if (ramOperations_.previewRAMOptimization) {
        ramOperations_.previewRAMOptimization();
        return;
    }
    startRAMOptimizationPreview();
}

void MemoryModel::ramSheetAppeared() {
    if (ramOptimizationCandidates().isEmpty()) {
        previewRAMOptimization();
        return;
    }
    if (selectedRAMTargetPIDs().isEmpty()) setSelectedRAMTargetPIDs(candidatePids(ramOptimizationCandidates()));
    Q_EMIT ramSheetChanged();
}

// Carries the ticks over to a new candidate list. An empty selection, or one with no survivor,
// becomes the whole list: {10, 20} against {20, 30} keeps {20}, while {10} against {30} gives
// {30}. With no candidates the result is empty.
QList<int> MemoryModel::upkeptSelection(const QList<int>& selected, const QList<int>& pids) {
    if (selected.isEmpty()) return pids;
    QList<int> kept;
    for (int pid : selected)
        if (pids.contains(pid)) kept.append(pid);
    if (!kept.isEmpty() || pids.isEmpty()) return kept;
    return pids;
}

void MemoryModel::ramCandidatesChanged() {
    // The exclusions are taken out after the upkeep, since upkeptSelection may return every pid,
    // including those the user unticked.
    QList<int> selection = upkeptSelection(selectedRAMTargetPIDs(), candidatePids(ramOptimizationCandidates()));
    // What the user unticked stays unticked when the same process is proposed again.
    for (const RAMOptimizationCandidate& c : ramOptimizationCandidates())
        if (ramUserExclusions_.contains(exclusionKey(c))) selection.removeAll(c.pid);
    setSelectedRAMTargetPIDs(selection);
    Q_EMIT ramSheetChanged();
}

void MemoryModel::selectAllRAMTargets() {
    ramUserExclusions_.clear();
    setSelectedRAMTargetPIDs(candidatePids(ramOptimizationCandidates()));
    Q_EMIT ramSheetChanged();
}

void MemoryModel::clearRAMTargets() {
    // Each candidate is recorded as excluded, not just deselected. Otherwise the next candidate
    // change would see an empty selection and tick them all again.
    for (const RAMOptimizationCandidate& c : ramOptimizationCandidates()) ramUserExclusions_.insert(exclusionKey(c));
    setSelectedRAMTargetPIDs({});
    Q_EMIT ramSheetChanged();
}

void MemoryModel::setRAMTargetSelected(int pid, bool selected) {
    // The exclusion follows the tick in both directions, so ticking a process again also lets it
    // stay selected after the next list change.
    for (const RAMOptimizationCandidate& c : ramOptimizationCandidates()) {
        if (c.pid != pid) continue;
        if (selected)
            ramUserExclusions_.remove(exclusionKey(c));
        else
            ramUserExclusions_.insert(exclusionKey(c));
    }
    QList<int> pids = selectedRAMTargetPIDs();
    // The contains test keeps a pid from being listed twice, which would raise the count shown in
    // the summary.
    if (selected && !pids.contains(pid)) pids.append(pid);
    if (!selected) pids.removeAll(pid);
    setSelectedRAMTargetPIDs(pids);
    Q_EMIT ramSheetChanged();
}

bool MemoryModel::canRunRAMOptimization(bool isRunning) const {
    // A run needs at least one ticked process, and neither a preview nor an optimisation may be
    // under way.
    if (ramOptimizationPreviewBusy() || ramOptimizationBusy() || selectedRAMTargetPIDs().isEmpty()) return false;
    return !isRunning;
}

qint64 MemoryModel::selectedRAMTargetsMemoryMB() const {
    // The sum goes through the candidates, so a selected pid that is no longer proposed adds
    // nothing. The 64-bit total also leaves room for the conversion to bytes in the summary.
    qint64 total = 0;
    for (const RAMOptimizationCandidate& c : ramOptimizationCandidates())
        if (selectedRAMTargetPIDs().contains(c.pid)) total += c.memoryMB;
    return total;
}

QString MemoryModel::ramSelectionSummaryText() const {
    const bool french = currentLanguageCode() == u"fr"_s;
    // The formatter takes bytes, so the megabytes are multiplied by 1048576: 512 MB is passed as
    // 536870912.
    return QString::number(selectedRAMTargetPIDs().size()) + u' ' + (french ? u"processus"_s : u"processes"_s) +
           u" \u2022 ~"_s + ByteCountFormatter::fileSize(selectedRAMTargetsMemoryMB() * 1048576, french);
}

void MemoryModel::optimizeSelectedRAMTargets() {
    // Sorting works on a local copy, so the order of the stored selection does not change.
    QList<int> pids = selectedRAMTargetPIDs();
    std::sort(pids.begin(), pids.end());
    if (ramOperations_.runRAMOptimization)
        ramOperations_.runRAMOptimization(pids);
    else
        runRAMOptimization(pids);
    // The sheet closes only after the pids have been handed over to the run.
    setShowRAMAggressiveConfirm(false);
}

QVariantList MemoryModel::ramCandidateRows() const {
    const bool french = currentLanguageCode() == u"fr"_s;
    QVariantList rows;
    for (const RAMOptimizationCandidate& c : ramOptimizationCandidates()) {
        // A process without a command shows its pid alone in both the detail and the help text,
        // which avoids a dangling bullet.
        const QString pidText = u"PID "_s + QString::number(c.pid);
        rows.append(QVariantMap{{u"pid"_s, c.pid},
                                {u"name"_s, c.name},
                                {u"detail"_s, c.command.isEmpty() ? pidText : QString(pidText + u" \u2022 "_s + c.command)},
                                {u"detailHelp"_s, c.command.isEmpty() ? pidText : c.command},
                                {u"memoryText"_s, QString(QString::number(c.memoryMB) + (french ? u"\u00A0Mo"_s : u" MB"_s))}});
    }
    return rows;
}

}  // namespace velmoras
