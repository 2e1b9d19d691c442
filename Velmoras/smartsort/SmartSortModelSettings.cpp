// The smart-sort settings, folder lists, stores, custom predictions and overrides.
#include "Velmoras/smartsort/SmartSortModel.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/platform/HomeFolders.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/smartsort/engine/SmartSortPlanner.h"

#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Keeps the existing order and appends only what is new: with A in the list, choosing B, an empty
// path, A and B again gives A, B. The comparison is on the exact text, so "/a" and "/a/" count as
// two folders.
void appendEach(QStringList& list, const QStringList& chosen) {
    for (const QString& path : chosen)
        if (!path.isEmpty() && !list.contains(path)) list.append(path);
}

// Gives no storage when the store folder cannot be determined. The three save methods below then
// write nothing and log nothing, so the change lives in memory only.
std::optional<SmartSortStorage> storage() {
    const OptionalText folder = SmartSortModel::smartSortStoreDirectory();
    if (!folder) return std::nullopt;
    return SmartSortStorage(*folder);
}

// The index is a position in allCases order, so callers must number predictions in that same
// order. Negative and too large indexes, -1 included, give nullopt, on which the override methods
// return without a change.
std::optional<SmartSortNamePrediction> predictionAt(int index) {
    const auto all = allCases<SmartSortNamePrediction>();
    if (index < 0 || index >= static_cast<int>(all.size())) return std::nullopt;
    return all[static_cast<std::size_t>(index)];
}

}  // namespace

void SmartSortModel::useDefaultSmartSortSourceFolders() {
    const HomeFolderPaths folders = HomeFolders::current();
    QStringList sources;
    for (const auto folder : {HomeFolder::desktop, HomeFolder::documents, HomeFolder::downloads, HomeFolder::pictures,
                              HomeFolder::movies, HomeFolder::music}) {
        const QString& path = folders[folder];
        // A home folder that does not exist is left out, and two home folders that resolve to the
        // same path are listed once, so the scan does not receive the same source twice.
        if (QFileInfo::exists(path) && !sources.contains(path)) sources.append(path);
    }
    setSmartSortSourceFolders(sources);
    refreshSmartSortEstimatedFileCount();
}

void SmartSortModel::chooseSmartSortSourceFolders(const QStringList& chosen) {
    // An empty choice leaves before the recount, which would otherwise supersede a count still
    // running for an unchanged list.
    if (chosen.isEmpty()) return;
    QStringList list = m_smartSortSourceFolders;
    appendEach(list, chosen);
    setSmartSortSourceFolders(list);
    refreshSmartSortEstimatedFileCount();
}

void SmartSortModel::chooseSmartSortExcludedFolders(const QStringList& chosen) {
    if (chosen.isEmpty()) return;
    QStringList list = m_smartSortExcludedFolders;
    appendEach(list, chosen);
    setSmartSortExcludedFolders(list);
    // The stored value is the whole merged list, not just the new choices, because setValue
    // replaces what the key held before.
    SettingsStore::standard().setValue(smartSortExcludedFoldersDefaultsKey, QVariant(list));
}

void SmartSortModel::removeSmartSortSourceFolder(const QString& path) {
    QStringList list = m_smartSortSourceFolders;
    // A path that is not in the list leaves it unchanged; the match is on exact text, as in
    // appendEach.
    list.removeAll(path);
    setSmartSortSourceFolders(list);
    refreshSmartSortEstimatedFileCount();
}

void SmartSortModel::removeSmartSortExcludedFolder(const QString& path) {
    QStringList list = m_smartSortExcludedFolders;
    list.removeAll(path);
    setSmartSortExcludedFolders(list);
    SettingsStore::standard().setValue(smartSortExcludedFoldersDefaultsKey, QVariant(list));
}

// Counts on a job from the pool and posts the number back through onFinished. The former estimate
// stays in place while the job runs; only an empty source list clears it at once.
void SmartSortModel::refreshSmartSortEstimatedFileCount() {
    // The number is taken before the empty check so that clearing the list also outdates a running
    // count. If count 7 is running when the last folder goes, the generation becomes 8 and the
    // late result of 7 is dropped instead of showing a number for no folders.
    const quint64 generation = ++estimateGeneration_;
    if (m_smartSortSourceFolders.isEmpty()) {
        setSmartSortEstimatedFileCount(std::nullopt);
        return;
    }
    // The job works on copies of the lists and options taken now, so a later edit of the settings
    // does not alter a count halfway; the edit needs its own refresh.
    const QStringList sources = m_smartSortSourceFolders;
    const QSet<QString> excluded(m_smartSortExcludedFolders.cbegin(), m_smartSortExcludedFolders.cend());
    // "Root files only" limits the analysis to the folders' own files: the count follows it.
    const SmartSortScanDepth depth = m_smartSortRootFilesOnly ? SmartSortScanDepth::rootOnly : m_smartSortScanDepth;
    const SmartSortDateRange range = m_smartSortDateRange;
    // The guarded pointer becomes null when the model is destroyed, which the job reads as a
    // reason to stop counting.
    const QPointer<SmartSortModel> self(this);
    Job<std::optional<int>>::start(
        jobPool(), this,
        [sources, excluded, depth, range, self, generation](JobContext& context) -> JobResult<std::optional<int>> {
            // An older request that a newer one replaced stops at its next entry.
            const auto superseded = [&context, self, generation] {
                return context.isCancelled() || !self || self->estimateGeneration_ != generation;
            };
            return JobResult<std::optional<int>>::success(
                smartSortCountEstimatedFiles(sources, excluded, depth, range, superseded));
        },
        {.onFinished = [this, generation](JobResult<std::optional<int>> result) {
            // The generation is compared again here because a newer request can arrive after the
            // job's last check. A stale, failed or valueless result leaves the current estimate as
            // it is.
            if (generation != estimateGeneration_ || !result.ok() || !result.value()) return;
            setSmartSortEstimatedFileCount(*result.value());
        }});
}

void SmartSortModel::openSmartSortAISettings() {
    // The system settings pane of the on-device model has no counterpart on this system.
    setSmartSortMLShowSettingsPrompt(false);
}

void SmartSortModel::setSmartSortApplyFinderTagsSetting(bool enabled) {
    setSmartSortApplyFinderTags(enabled);
    SettingsStore::standard().setBool(smartSortApplyTagsDefaultsKey, enabled);
}

// A store that could not be written keeps its former file whole (the write goes through a copy);
// the list in memory stays as it is and is written again at the next change.
void SmartSortModel::reportStoreNotSaved(const QString& path) const {
    appendLog(localized(u"Tri Intelligent : impossible d'enregistrer "_s + path +
                            u" (disque plein, dossier en lecture seule ou accès refusé) ; l'ancien fichier est conservé."_s,
                        u"Smart Sort: could not save "_s + path +
                            u" (disk full, read-only folder or access refused); the former file is kept."_s),
              true);
}

// Logs only when a store folder exists and the write fails. Callers set the list in memory first,
// so a failure here does not undo the change on screen.
void SmartSortModel::saveCustomPredictions(const CustomPredictionList& predictions) {
    if (const auto s = storage(); s && !s->saveCustomPredictions(predictions))
        reportStoreNotSaved(s->pathOf(SmartSortCustomPredictionsStore::fileName));
}

void SmartSortModel::saveLearnedAssociations(const LearnedAssociationList& associations) {
    if (const auto s = storage(); s && !s->saveLearnedAssociations(associations))
        reportStoreNotSaved(s->pathOf(SmartSortLearnedAssociationsStore::fileName));
}

void SmartSortModel::savePredictionOverrides(const PredictionOverrideList& overrides) {
    if (const auto s = storage(); s && !s->savePredictionOverrides(overrides))
        reportStoreNotSaved(s->pathOf(SmartSortPredictionOverridesStore::fileName));
}

// Does not check the id against the list. It should be a new one, since an update replaces just
// the first entry with a given id while a deletion removes all of them.
void SmartSortModel::addSmartSortCustomPrediction(const SmartSortCustomPrediction& prediction) {
    CustomPredictionList list = m_smartSortCustomPredictions;
    list.append(prediction);
    setSmartSortCustomPredictions(list);
    saveCustomPredictions(list);
}

void SmartSortModel::updateSmartSortCustomPrediction(const SmartSortCustomPrediction& prediction) {
    CustomPredictionList list = m_smartSortCustomPredictions;
    // Looping by non-const reference detaches this copy from the member it shares data with, so
    // the member keeps its old content until it is assigned below.
    for (auto& existing : list) {
        if (existing.id != prediction.id) continue;
        existing = prediction;
        m_smartSortCustomPredictions = list;
        // Assigns the member and emits directly, so listeners are told even when the replacement
        // equals the old entry. An unknown id never gets here: nothing is changed, emitted or
        // saved.
        Q_EMIT smartSortCustomPredictionsChanged();
        saveCustomPredictions(list);
        return;
    }
}

// Learned associations that point to the deleted prediction go with it, otherwise they would keep
// a target id that no longer exists. Both lists are updated in memory before either is written,
// and the two saves are independent: a failure of the first does not prevent the second.
void SmartSortModel::deleteSmartSortCustomPrediction(const QUuid& id) {
    CustomPredictionList predictions = m_smartSortCustomPredictions;
    predictions.removeIf([&id](const SmartSortCustomPrediction& p) { return p.id == id; });
    LearnedAssociationList associations = m_smartSortLearnedAssociations;
    associations.removeIf([&id](const SmartSortLearnedAssociation& a) { return a.targetPrediction.customId() == id; });
    setSmartSortCustomPredictions(predictions);
    setSmartSortLearnedAssociations(associations);
    saveCustomPredictions(predictions);
    saveLearnedAssociations(associations);
}

void SmartSortModel::chooseSmartSortOverrideFolder(int predictionIndex, const QString& folder) {
    const auto prediction = predictionAt(predictionIndex);
    // An empty folder is ignored rather than taken as a wish to clear the override; clearing goes
    // through resetSmartSortOverride.
    if (!prediction || folder.isEmpty()) return;
    PredictionOverrideList list = m_smartSortPredictionOverrides;
    smartSortSetOverrideDestination(list, *prediction, folder);
    setSmartSortPredictionOverrides(list);
    savePredictionOverrides(list);
}

void SmartSortModel::resetSmartSortOverride(int predictionIndex) {
    const auto prediction = predictionAt(predictionIndex);
    if (!prediction) return;
    PredictionOverrideList list = m_smartSortPredictionOverrides;
    smartSortResetOverride(list, *prediction);
    setSmartSortPredictionOverrides(list);
    savePredictionOverrides(list);
}

void SmartSortModel::resetAllSmartSortOverrides() {
    setSmartSortPredictionOverrides({});
    // The empty list has to be saved as well, or the store would still hold the old overrides
    // after memory was cleared.
    savePredictionOverrides({});
}

}  // namespace velmoras
