#include "Velmoras/cleanup/CleanupModel.h"

using namespace Qt::StringLiterals;

namespace velmoras {

CleanupModel::CleanupModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

QString CleanupModel::scanStateName() const {
    switch (m_scanState.kind) {
        case ScanState::Kind::scanning: return u"scanning"_s;
        case ScanState::Kind::completed: return u"completed"_s;
        case ScanState::Kind::cleaning: return u"cleaning"_s;
        case ScanState::Kind::cleanCompleted: return u"cleanCompleted"_s;
        case ScanState::Kind::idle: break;
    }
    return u"idle"_s;
}

qint64 CleanupModel::scanStateBytes() const {
    switch (m_scanState.kind) {
        case ScanState::Kind::completed: return m_scanState.totalReclaimable;
        case ScanState::Kind::cleanCompleted: return m_scanState.freedSpace;
        case ScanState::Kind::scanning:
        case ScanState::Kind::cleaning:
        case ScanState::Kind::idle: break;
    }
    return 0;
}

void CleanupModel::resetScanScreenState() {
    setSelectedScanCategoryDetail({});
    setShowCleanConfirm(false);
    setHasStartedScanOnce(false);
    setShowRestartAfterCleanupSheet(false);
    setRestartPromptShownForCurrentRun(false);
}

void CleanupModel::resetCleaningScanOnTabLeave() {
    // A cleaning run deletes files: stopping it half-way, or forgetting what it works on, would
    // leave the user without a record of what was removed.
    if (m_scanState.kind == ScanState::Kind::cleaning) return;
    cancelAndClear(scanTask);
    setScanResults({});
    setScanState(ScanState::idle());
    setScanCleaningCategoryProgress(0);
}

}  // namespace velmoras
