/*
 * Cuts two rankings out of one list of samples, each on its own copy so the caller's rows stay
 * untouched. Only the rows that survive the cut are then renamed, through a name table both
 * rankings share.
 */
#include "Velmoras/monitor/engine/ProcessRanking.h"

#include <QHash>

#include <algorithm>

namespace velmoras::monitor {

TopProcesses rankProcesses(const ProcessInfoList& rows, int limit,
                           const std::function<QString(int pid, const QString& fallback)>& displayName) {
    const auto keep = [limit, &rows](auto less) {
        ProcessInfoList list = rows;
        // The cut stays within the list, as partial_sort requires: a limit of -1 keeps nothing,
        // and 10 with three rows keeps three.
        const qsizetype n = std::min<qsizetype>(std::max(limit, 0), list.size());
        std::partial_sort(list.begin(), list.begin() + n, list.end(), less);
        list.resize(n);
        return list;
    };
    TopProcesses out;
    out.byCPU = keep([](const ProcessInfo& a, const ProcessInfo& b) {
        if (a.cpuPercent != b.cpuPercent) return a.cpuPercent > b.cpuPercent;
        return a.memMB > b.memMB;
    });
    out.byMemory = keep([](const ProcessInfo& a, const ProcessInfo& b) {
        if (a.memMB != b.memMB) return a.memMB > b.memMB;
        return a.cpuPercent > b.cpuPercent;
    });
    // Keyed by pid, so a process in both lists costs one displayName call.
    QHash<int, QString> names;
    const auto rename = [&](ProcessInfoList& list) {
        for (ProcessInfo& row : list) {
            auto found = names.constFind(row.pid);
            if (found == names.cend()) found = names.insert(row.pid, displayName(row.pid, row.name));
            row.name = *found;
        }
    };
    rename(out.byCPU);
    rename(out.byMemory);
    return out;
}

}  // namespace velmoras::monitor
