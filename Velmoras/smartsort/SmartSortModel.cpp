/*
 * Sets the starting state of the smart sort, loads its saved lists and decides when the wizard may
 * be cleared. Choices live in observable properties; the two AI switches are also copied into an
 * atomic value, so a scan on another thread can read them without touching the model. Saved
 * predictions, associations and overrides are JSON files in one folder, read through a shared
 * helper that turns any failure into an empty list. Leaving the tab discards the results of a run
 * unless work is under way or an undo still has to stay within reach.
 */
#include "Velmoras/smartsort/SmartSortModel.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/AppPaths.h"
#include "Velmoras/platform/LocalModels.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace velmoras {

SmartSortModel::SmartSortModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {
    // The members are set directly, not through their setters, since nothing is connected to the
    // model yet.
    m_smartSortWizardStep = SmartSortWizardStep::chooseFolders;
    m_smartSortScanDepth = SmartSortScanDepth::rootOnly;
    m_smartSortSortMode = SmartSortSortMode::byCategoryAndPrediction;
    m_smartSortDateRange = SmartSortDateRange::allTime;
    m_smartSortApplyFinderTags = true;
    m_smartSortIncludeUnknowns = true;
    m_smartSortLocalAIEnabled = true;
    m_smartSortEnhancedOCRPackEnabled = true;
    m_smartSortInterruptedPlannedCount = -1;
    phases_ = std::make_shared<SmartSortScanPhases>();
    const auto mirror = [this] {
        // Packs both switches into one value so that the scan reads them together: both on gives
        // 3, AI without OCR gives 1.
        liveFlags_->store((m_smartSortLocalAIEnabled ? 1 : 0) | (m_smartSortEnhancedOCRPackEnabled ? 2 : 0));
    };
    // The defaults above were set without a change signal, so the first copy is made by hand; the
    // connections below handle later changes.
    mirror();
    connect(this, &SmartSortModel::smartSortLocalAIEnabledChanged, this, mirror);
    connect(this, &SmartSortModel::smartSortEnhancedOCRPackEnabledChanged, this, mirror);
}

OptionalText SmartSortModel::smartSortStoreDirectory() {
    const QString support = AppPaths::applicationSupportDirectory();
    if (support.isEmpty()) return std::nullopt;
    const QString folder = AppPaths::bundleSupportDirectory() + u"/SmartSort"_s;
    QDir().mkpath(folder);
    return folder;
}

void SmartSortModel::setSmartSortMLEnabled(bool enabled) {
    // Without on-device classification the switch stays off and the settings sheet explains why.
    if (enabled && !LocalModels::current()->localClassificationAvailable()) {
        setSmartSortMLShowSettingsPrompt(true);
        return;
    }
    // Changing this property also refreshes the flag a running scan reads, through the connection
    // made in the constructor.
    setSmartSortLocalAIEnabled(enabled);
    // The plain setter has another name because setSmartSortMLEnabled is the public entry that
    // checks availability and stores the choice.
    assignSmartSortMLEnabled(enabled);
    SettingsStore::standard().setBool(smartSortMLEnabledDefaultsKey, enabled);
    SettingsStore::standard().setBool(smartSortLocalAIEnabledDefaultsKey, enabled);
}

namespace {

// The decoded store object of one file of the smart-sort folder, or none.
template <typename Store>
std::optional<Store> readStore(QStringView fileName) {
    const OptionalText folder = SmartSortModel::smartSortStoreDirectory();
    if (!folder) return std::nullopt;
    QFile file(*folder + u'/' + fileName.toString());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) return std::nullopt;
    // The root may be an object or an array; either is handed on, and the store type decides what
    // it accepts.
    return Store::fromJson(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
}

}  // namespace

// Each list is replaced even when its file gives nothing, so entries from an earlier load do not
// linger. The files are read independently: a damaged one leaves the other two intact.
void SmartSortModel::loadSmartSortStores() {
    const auto custom = readStore<SmartSortCustomPredictionsStore>(SmartSortCustomPredictionsStore::fileName);
    setSmartSortCustomPredictions(custom ? custom->predictions : CustomPredictionList{});
    const auto learned = readStore<SmartSortLearnedAssociationsStore>(SmartSortLearnedAssociationsStore::fileName);
    setSmartSortLearnedAssociations(learned ? learned->associations : LearnedAssociationList{});
    const auto overrides = readStore<SmartSortPredictionOverridesStore>(SmartSortPredictionOverridesStore::fileName);
    setSmartSortPredictionOverrides(overrides ? overrides->overrides : PredictionOverrideList{});
}

// With two failed files on the summary and the undo available this is true; with no failures and
// no undo report there is nothing to look up in the log.
bool SmartSortModel::smartSortSummaryPointsToLog() const {
    if (m_smartSortWizardStep != SmartSortWizardStep::summary || !m_smartSortUndoAvailable) return false;
    return m_smartSortOrganizeFailedCount > 0 || m_smartSortUndoReported;
}

void SmartSortModel::resetSmartSortOnTabLeave(bool towardLog) {
    // A running scan, organisation or undo still works with this state, so leaving the tab must
    // not clear it.
    if (m_smartSortScanBusy || m_smartSortOrganizeBusy || m_smartSortUndoBusy) return;
    // An interrupted run's offer stays until the user undoes or dismisses it.
    if (interruptedRunOffered()) return;
    // So does the undo of a summary that sent the user to the log, while the log is read.
    if (towardLog && smartSortSummaryPointsToLog()) return;
    // From here on the results of the last run are dropped. The setters below leave the chosen
    // folders, the scan options and the three saved lists alone, so the next run starts with the
    // same choices.
    clearInterruptedRun();
    setSmartSortGroups({});
    setSmartSortMoveRecords({});
    setSmartSortTotalFilesFound(0);
    setSmartSortScanProgress(0);
    setSmartSortStatusText({});
    setSmartSortOrganizeProgress(0);
    setSmartSortOrganizeStatusText({});
    setSmartSortOrganizeFailedCount(0);
    setSmartSortUndoReported(false);
    setSmartSortContentAnalysisCount(0);
    setSmartSortEstimatedFileCount(std::nullopt);
    setSmartSortScanState(SmartSortScanState{});
    setSmartSortWizardStep(SmartSortWizardStep::chooseFolders);
    setSmartSortUndoAvailable(false);
}

}  // namespace velmoras
