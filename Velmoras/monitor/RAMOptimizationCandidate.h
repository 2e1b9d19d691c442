#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace velmoras {

// A process proposed for closing by the memory optimisation; identified by its pid.
struct RAMOptimizationCandidate {
    int pid = 0;
    QString name;
    QString command;
    int memoryMB = 0;

    int id() const { return pid; }
    friend bool operator==(const RAMOptimizationCandidate&, const RAMOptimizationCandidate&) = default;
};

inline size_t qHash(const RAMOptimizationCandidate& c, size_t seed = 0) {
    return qHashMulti(seed, c.pid, c.name, c.command, c.memoryMB);
}

using RAMOptimizationCandidateList = QList<RAMOptimizationCandidate>;

}  // namespace velmoras
