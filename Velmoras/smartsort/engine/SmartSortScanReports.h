#pragma once

#include "Velmoras/model/smartsort/SmartSortClassificationDecision.h"
#include "Velmoras/model/smartsort/SmartSortScanState.h"
#include "Velmoras/smartsort/engine/SmartSortMLClassifier.h"

#include <QString>

#include <optional>

namespace velmoras {

// What the scan shows while its phases run: the bar, the status line and the state, in the
// language the scan started with (`french`); the decision and "ML" lines read the same in both.
struct SmartSortPhaseReport {
    std::optional<double> progress;  // none: the bar keeps its value
    std::optional<QString> status;   // none: the status line keeps its text
    std::optional<SmartSortScanState> state;
    bool operator==(const SmartSortPhaseReport&) const = default;
};

namespace SmartSortScanReports {

SmartSortPhaseReport collectionProgress(double fraction, const QString& text);
SmartSortPhaseReport spotlightBegins(int fileCount, bool french);
SmartSortPhaseReport aiBegins(int candidateCount, bool french);
SmartSortPhaseReport aiProgress(int done, int total, bool french);
SmartSortPhaseReport contentPhaseStarts();
SmartSortPhaseReport contentBegins(int candidateCount, bool french);
SmartSortPhaseReport contentProgress(int done, int total, bool french);
SmartSortPhaseReport cancelled(bool french);

// "🤖 ML: name → folder (kind, 72%)"
QString mlLogLine(const QString& fileName, const SmartSortMLResult& result);
// "Tri Intelligent IA : N fichier(s) classifié(s) par l'analyse intelligente"
QString aiSummaryLine(int classifiedCount, bool french);
// "🧾 Decision: name → folder [source, 94%] (reason)"
QString decisionLogLine(const QString& fileName, const SmartSortClassificationDecision& decision);
// "Cache classification contenu: N hit(s)"
QString cacheHitsLine(int hits, bool french);
// A confidence as a whole percentage ("%.0f%%" of confidence × 100).
QString percentText(double confidence);

}  // namespace SmartSortScanReports

}  // namespace velmoras
