#pragma once

#include <QHashFunctions>
#include <QString>

#include <functional>

namespace velmoras {

// A trace of an application proposed for removal. Identified, equal and hashed by its path.
struct UninstallCandidate {
    QString path;  // absolute

    QString id() const { return path; }

    friend bool operator==(const UninstallCandidate& a, const UninstallCandidate& b) { return a.path == b.path; }
};

inline size_t qHash(const UninstallCandidate& candidate, size_t seed = 0) noexcept {
    return qHash(candidate.path, seed);
}

}  // namespace velmoras

template <>
struct std::hash<velmoras::UninstallCandidate> {
    size_t operator()(const velmoras::UninstallCandidate& c) const noexcept { return velmoras::qHash(c); }
};
