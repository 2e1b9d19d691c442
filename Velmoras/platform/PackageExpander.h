#pragma once

#include <QString>

namespace velmoras {

// Expands an installer package into a folder (its payloads unpacked where the system can).
class PackageExpander {
public:
    virtual ~PackageExpander() = default;
    virtual bool isAvailable() const = 0;
    virtual bool expand(const QString& packagePath, const QString& folder) = 0;
};

// Linux has no installer-package tool: the package inspection is skipped.
class UnavailablePackageExpander final : public PackageExpander {
public:
    bool isAvailable() const override { return false; }
    bool expand(const QString&, const QString&) override { return false; }
};

}  // namespace velmoras
