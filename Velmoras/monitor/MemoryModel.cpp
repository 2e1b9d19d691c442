#include "Velmoras/monitor/MemoryModel.h"


#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

struct StepText {
    const char16_t* code;
    const char16_t* french;
    const char16_t* english;
};

constexpr std::array<StepText, 7> stepTexts{{
    {u"MEASURE_BEFORE", u"Mesure mémoire avant optimisation", u"Measuring memory before optimization"},
    {u"CLOSE_HIDDEN_INACTIVE_APPS", u"Fermeture des apps cachées et inactives", u"Closing hidden and inactive apps"},
    {u"CLOSE_IDLE_OPEN_APPS", u"Fermeture des apps ouvertes inactives", u"Closing idle open apps"},
    {u"STOP_HEAVY_USER_PROCESSES", u"Arrêt des processus utilisateurs gourmands", u"Stopping heavy user processes"},
    {u"PURGE_INACTIVE_PAGES", u"Vidage des pages purgeables et inactives", u"Clearing purgeable and inactive pages"},
    {u"MEASURE_AFTER", u"Mesure mémoire après optimisation", u"Measuring memory after optimization"},
    {u"OPTIMIZATION_COMPLETE", u"Optimisation RAM terminée", u"RAM optimization complete"},
}};

const QString markerPrefix = u"RAMOPT_MARKER|"_s;

// The whole text as a decimal number: digits with an optional sign, fraction and exponent;
// no surrounding blanks.
std::optional<double> parseDecimal(const QString& text) {
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

MemoryModel::MemoryModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

QString MemoryModel::ramOptimizationStepText(const QString& payload) const {
    for (const StepText& step : stepTexts) {
        if (payload == QStringView(step.code) || payload == QStringView(step.french))
            return localized(QString::fromUtf16(step.french), QString::fromUtf16(step.english));
    }
    return payload;
}

bool MemoryModel::routeRAMOptimizationMarker(const QString& line) {
    // Only a running optimisation reports through markers: the same text from anything else
    // (a file's content, another tool's output) is an ordinary log line.
    if (!line.startsWith(markerPrefix) || !m_ramOptimizationBusy) return false;
    const QStringList fields = line.split(u'|', Qt::KeepEmptyParts);
    if (fields.size() < 3) return true;
    const QString& kind = fields.at(1);
    const QString payload = fields.mid(2).join(u'|');
    if (kind == u"PROGRESS"_s) {
        const std::optional<double> value = parseDecimal(payload);
        // A value that is not a finite number (nan, inf) is no progress.
        if (value && std::isfinite(*value)) setRamOptimizationProgress(*value <= 0 ? 0.0 : (*value > 1 ? 1.0 : *value));
    } else if (kind == u"STATUS"_s) {
        setRamOptimizationStatus(ramOptimizationStepText(payload));
    }
    return true;
}

void MemoryModel::resetRAMOptimizationOnTabLeave() {
    if (m_ramOptimizationBusy) return;
    setRamOptimizationCandidates({});
    setRamOptimizationFreedBytes(std::nullopt);
    setRamOptimizationProgress(0);
    setRamOptimizationStatus({});
}

}  // namespace velmoras
