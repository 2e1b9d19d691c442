#pragma once

#include <QString>

#include <utility>

namespace velmoras {

// The problem branch the diagnosis of a category follows.
struct DiagnosticActiveBranch {
    QString problemKey;
    QString labelFR;
    QString labelEN;

    DiagnosticActiveBranch() = default;
    DiagnosticActiveBranch(QString problemKey, QString labelFR, QString labelEN)
        : problemKey(std::move(problemKey)), labelFR(std::move(labelFR)), labelEN(std::move(labelEN)) {}

    bool operator==(const DiagnosticActiveBranch&) const = default;
};

}  // namespace velmoras
