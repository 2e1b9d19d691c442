#pragma once

#include <QString>

namespace velmoras {

// The answer of the system's installer policy for one archive.
struct InstallerAssessmentResult {
    int exitCode = 1;  // 0: accepted
    QString output;
    QString error;
};

// Whether the system's code-signing policy (Gatekeeper on macOS) would accept an archive for
// opening ("open") or installing ("install").
class InstallerAssessment {
public:
    virtual ~InstallerAssessment() = default;
    virtual bool isAvailable() const = 0;
    virtual InstallerAssessmentResult assess(const QString& type, const QString& path) const = 0;
};

// Linux has no installer policy to ask: the pre-installation check is skipped.
class UnavailableInstallerAssessment final : public InstallerAssessment {
public:
    bool isAvailable() const override { return false; }
    InstallerAssessmentResult assess(const QString&, const QString&) const override { return {1, {}, {}}; }
};

}  // namespace velmoras
