/*
 * Answers from an installed probe when there is one, and otherwise reports the permission as
 * granted.
 */
#include "Velmoras/platform/FullDiskAccess.h"

#include <QMutex>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
QMutex probeMutex;
FullDiskAccess::Probe& probeSlot() {
    static FullDiskAccess::Probe slot;
    return slot;
}
}  // namespace

FullDiskAccessProbeResult FullDiskAccess::probe() {
    FullDiskAccess::Probe probe;
    {
        QMutexLocker lock(&probeMutex);
        probe = probeSlot();
    }
    // The copy is called with the mutex released, so a slow probe does not hold up setProbe, and a
    // probe may itself call setProbe.
    if (probe) return probe();
    return FullDiskAccessProbeResult::granted;
}

void FullDiskAccess::setProbe(Probe probe) {
    QMutexLocker lock(&probeMutex);
    probeSlot() = std::move(probe);
}

QStringList FullDiskAccess::settingsPaneAddresses() {
    return {
        u"x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"_s,
        u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Privacy_AllFiles"_s,
        u"x-apple.systempreferences:com.apple.preference.security"_s,
    };
}

}  // namespace velmoras
