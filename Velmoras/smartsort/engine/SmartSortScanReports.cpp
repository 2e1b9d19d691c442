/*
 * Builds the progress reports and log lines of a scan as plain values, without keeping state or
 * publishing anything. The phases share one bar: collection fills 0 to 0.7, Spotlight starts at
 * 0.72, the AI phase runs from 0.75 to 0.82 and content from 0.82 to 1. The state inside a report
 * carries the phase's own fraction instead, so the two numbers differ by design.
 */
#include "Velmoras/smartsort/engine/SmartSortScanReports.h"

#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras::SmartSortScanReports {

namespace {

QString choose(bool french, const QString& fr, const QString& en) { return french ? fr : en; }

}  // namespace

// Halfway through collection the bar stands at 0.35, while the state carries 0.5.
SmartSortPhaseReport collectionProgress(double fraction, const QString& text) {
    return {0.7 * fraction, text, SmartSortScanState::Scanning{fraction, text}};
}

// Gives no state, so the scanning state stays in place during the hints.
SmartSortPhaseReport spotlightBegins(int n, bool french) {
    return {0.72, choose(french, u"Enrichissement Spotlight ("_s + QString::number(n) + u" fichiers)…"_s,
                                u"Spotlight enrichment ("_s + QString::number(n) + u" files)…"_s),
            std::nullopt};
}

// Leaves the bar alone but already gives the total, so "0/n" can be shown before the first file is
// done.
SmartSortPhaseReport aiBegins(int n, bool french) {
    return {std::nullopt,
            choose(french, u"Analyse IA : 0/"_s + QString::number(n) + u" fichier(s)…"_s, u"AI Analysis: 0/"_s + QString::number(n) + u" file(s)…"_s),
            SmartSortScanState::MlAnalysis{0, 0, n}};
}

SmartSortPhaseReport aiProgress(int d, int t, bool french) {
    // A total of 0 counts as no progress, since 0/0 would put NaN into the bar. For 5 of 10 the
    // part is 0.5 and the bar 0.785.
    const double part = t > 0 ? double(d) / double(t) : 0;
    const QString counts = QString::number(d) + u'/' + QString::number(t);
    return {0.75 + 0.07 * part, choose(french, u"Analyse IA : "_s + counts + u" fichier(s)…"_s, u"AI Analysis: "_s + counts + u" file(s)…"_s),
            SmartSortScanState::MlAnalysis{part, d, t}};
}

// Moves only the bar; the text and state of the phase follow with contentBegins, once the number
// of documents is known.
SmartSortPhaseReport contentPhaseStarts() { return {0.82, std::nullopt, std::nullopt}; }

SmartSortPhaseReport contentBegins(int n, bool french) {
    return {std::nullopt,
            choose(french, u"Analyse du contenu : 0/"_s + QString::number(n) + u" document(s)…"_s,
                          u"Content analysis: 0/"_s + QString::number(n) + u" document(s)…"_s),
            SmartSortScanState::AnalyzingContent{0, 0, n}};
}

SmartSortPhaseReport contentProgress(int d, int t, bool french) {
    const double part = t > 0 ? double(d) / double(t) : 0;
    const QString counts = QString::number(d) + u'/' + QString::number(t);
    // The last phase takes the remaining 0.18, so 3 of 4 gives 0.955 and a full count ends at 1.
    return {0.82 + 0.18 * part,
            choose(french, u"Analyse du contenu : "_s + counts + u" document(s)…"_s, u"Content analysis: "_s + counts + u" document(s)…"_s),
            SmartSortScanState::AnalyzingContent{part, d, t}};
}

// Unlike the other reports this one takes the bar back, to 0, and replaces the phase's state with
// the idle one.
SmartSortPhaseReport cancelled(bool french) {
    return {0.0, choose(french, u"Analyse annulée."_s, u"Analysis cancelled."_s), SmartSortScanState::Idle{}};
}

// Rounds to a whole number, so 0.716 reads "72%". Values outside 0 to 1 are not clamped.
QString percentText(double confidence) { return QString::asprintf("%.0f%%", confidence * 100); }

QString mlLogLine(const QString& fileName, const SmartSortMLResult& result) {
    return u"🤖 ML: "_s + fileName + u" → "_s + localizedFolderName(result.prediction) + u" ("_s + rawValue(result.signal) + u", "_s +
           percentText(result.confidence) + u')';
}

QString aiSummaryLine(int n, bool french) {
    return choose(french, u"Tri Intelligent IA : "_s + QString::number(n) + u" fichier(s) classifié(s) par l'analyse intelligente"_s,
                         u"Smart Sort AI: "_s + QString::number(n) + u" file(s) classified by intelligent analysis"_s);
}

QString decisionLogLine(const QString& fileName, const SmartSortClassificationDecision& d) {
    // The reason is inserted as it was recorded, without translation, which is why this line takes
    // no language.
    return u"🧾 Decision: "_s + fileName + u" → "_s + localizedFolderName(d.prediction) + u" ["_s + rawValue(d.source) + u", "_s +
           percentText(d.confidence) + u"] ("_s + d.reason + u')';
}

QString cacheHitsLine(int hits, bool french) {
    return choose(french, u"Cache classification contenu: "_s + QString::number(hits) + u" hit(s)"_s,
                         u"Content classification cache: "_s + QString::number(hits) + u" hit(s)"_s);
}

}  // namespace velmoras::SmartSortScanReports
