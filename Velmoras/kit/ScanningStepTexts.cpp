/*
 * Chooses the wording of the scanning steps by comparing the member and language strings, and
 * keeps no state. French needs the exact code "fr"; any other code, "fr-FR" included, gives
 * English. A member that a lookup does not know gets an empty text.
 */
#include "Velmoras/kit/ScanningStepTexts.h"

#include "Velmoras/model/Localized.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool isFrench(const QString& code) { return code == u"fr"_s; }

QString truncatedPercent(double fraction) {
    // NaN and the infinities have no integer value, so they must leave before the cast below.
    if (!std::isfinite(fraction)) return u"0%"_s;
    // Truncating instead of rounding keeps unfinished work below 100%: 0.999 scales to 99.9 and
    // shows 99%.
    const double scaled = std::trunc(fraction * 100.0);
    // Beyond what a signed 64-bit integer holds nothing meaningful is left to show.
    if (!(scaled > -9.2e18 && scaled < 9.2e18)) return u"0%"_s;
    // The range test above keeps this cast defined, since 9.2e18 lies just below the largest
    // signed 64-bit value.
    return QString::number(static_cast<qint64>(scaled)) + u"%"_s;
}

}  // namespace

QString ScanningStepTexts::percentText(double progress) { return truncatedPercent(progress); }

QString ScanningStepTexts::statusText(const QString& member, const QString& status, const QString& languageCode) {
    // A status from the caller is shown as it is, whatever the language code; the language matters
    // to the defaults alone.
    if (!status.isEmpty()) return status;
    const bool fr = isFrench(languageCode);
    if (member == u"media"_s) return fr ? u"Optimisation en cours…"_s : u"Optimization in progress…"_s;
    if (member == u"smartSort"_s) return fr ? u"Analyse en cours…"_s : u"Scan in progress…"_s;
    if (member == u"duplicates"_s) return fr ? u"Scan des doublons en cours…"_s : u"Duplicate scan in progress…"_s;
    if (member == u"recovery"_s) return fr ? u"Analyse en cours…"_s : u"Analysis in progress…"_s;
    return {};
}

// "media" and "smartSort" have no note and fall through to the empty text.
QString ScanningStepTexts::noteText(const QString& member, const QString& languageCode) {
    const bool fr = isFrench(languageCode);
    if (member == u"duplicates"_s)
        return fr ? u"Scan et vérification des fichiers en cours (1 à 5 minutes selon le volume)."_s
                  : u"Scanning and verifying files in progress (1 to 5 minutes depending on volume)."_s;
    if (member == u"recovery"_s)
        return fr ? u"Scan des secteurs non alloués en cours. Peut durer plusieurs minutes."_s
                  : u"Scanning unallocated sectors in progress. This may take several minutes."_s;
    return {};
}

}  // namespace velmoras
