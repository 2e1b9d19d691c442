#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// A disk image attached read-only and out of sight.
struct DiskImageAttachment {
    QStringList mountPoints;  // in the order the system gave them
    QStringList releaseList;  // mount points and device entries to detach, first occurrences only
};

class DiskImageAttacher {
public:
    virtual ~DiskImageAttacher() = default;
    virtual bool isAvailable() const = 0;
    // Nothing when the image cannot be attached or the system's answer cannot be read.
    virtual std::optional<DiskImageAttachment> attach(const QString& imagePath) = 0;
    // Releases the entries from the last to the first, forcing when a plain detach fails.
    virtual void detach(const QStringList& releaseList) = 0;
};

// Linux: an untrusted image is never loop-mounted here; the image inspection is skipped.
class UnavailableDiskImageAttacher final : public DiskImageAttacher {
public:
    bool isAvailable() const override { return false; }
    std::optional<DiskImageAttachment> attach(const QString&) override { return std::nullopt; }
    void detach(const QStringList&) override {}
};

}  // namespace velmoras
