#pragma once

#include <QString>

namespace velmoras {

// Where the scan-and-clean cycle of smart cleaning stands. Two states are equal when they are
// the same case with equal payload values.
struct ScanState {
    enum class Kind { scanning, completed, cleaning, cleanCompleted, idle };

    Kind kind = Kind::idle;
    double progress = 0;          // scanning, cleaning: fraction done
    QString currentCategory;      // scanning, cleaning: the category under way
    qint64 totalReclaimable = 0;  // completed: bytes
    double duration = 0;          // completed: seconds
    qint64 freedSpace = 0;        // cleanCompleted: bytes

    static ScanState idle() { return {}; }
    static ScanState scanning(double progress, QString currentCategory) {
        ScanState s;
        s.kind = Kind::scanning;
        s.progress = progress;
        s.currentCategory = std::move(currentCategory);
        return s;
    }
    static ScanState completed(qint64 totalReclaimable, double duration) {
        ScanState s;
        s.kind = Kind::completed;
        s.totalReclaimable = totalReclaimable;
        s.duration = duration;
        return s;
    }
    static ScanState cleaning(double progress, QString currentCategory) {
        ScanState s = scanning(progress, std::move(currentCategory));
        s.kind = Kind::cleaning;
        return s;
    }
    static ScanState cleanCompleted(qint64 freedSpace) {
        ScanState s;
        s.kind = Kind::cleanCompleted;
        s.freedSpace = freedSpace;
        return s;
    }

    // Compares the case and the payload of that case only.
    friend bool operator==(const ScanState& a, const ScanState& b) {
        if (a.kind != b.kind) return false;
        switch (a.kind) {
            case Kind::scanning:
            case Kind::cleaning:
                return a.progress == b.progress && a.currentCategory == b.currentCategory;
            case Kind::completed:
                return a.totalReclaimable == b.totalReclaimable && a.duration == b.duration;
            case Kind::cleanCompleted:
                return a.freedSpace == b.freedSpace;
            case Kind::idle:
                return true;
        }
        return false;
    }
};

}  // namespace velmoras
