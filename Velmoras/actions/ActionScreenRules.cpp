/*
 * Decides the words, symbols and small calculations that the action cards, the result sheet and
 * the console pane display. The functions keep no state: results follow from the arguments, plus
 * textsNameMacOS for the platform's wording. They lean on one another, so a changed category title
 * also reaches the search and the idle status pill, and the three texts for an unavailable action
 * are split so as to fit together. A language code other than "fr" gives English.
 */
#include "Velmoras/actions/ActionScreenRules.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras::actionscreen {

namespace {

// An exact match: "FR" or "fr-CA" counts as English.
bool isFrench(const QString& languageCode) { return languageCode == u"fr"_s; }

// Lower-cased (locale-independent) in the composed form, so that a letter written with a
// combining accent equals the same letter written precomposed.
QString searchForm(const QString& text) { return text.normalized(QString::NormalizationForm_C).toLower(); }

}  // namespace

// Two tables are tried in turn. Where texts do not name macOS, finder gives "Files & UI" from the
// first; otherwise it reaches the second and gives "Finder & UI".
QString categoryTitle(ActionCategory category, const QString& languageCode) {
    const bool fr = isFrench(languageCode);
    // This desktop's words for the categories named after a macOS thing with a counterpart here;
    // Safari keeps its name (its actions have no meaning here and say so).
    if (!textsNameMacOS()) {
        switch (category) {
            case ActionCategory::finder: return fr ? u"Fichiers & interface"_s : u"Files & UI"_s;
            case ActionCategory::tweaks: return fr ? u"Réglages du bureau"_s : u"Desktop Tweaks"_s;
            case ActionCategory::applesilicon: return fr ? u"Processeur & capteurs"_s : u"Processor & Sensors"_s;
            case ActionCategory::macos26: return fr ? u"Fonctions récentes"_s : u"Recent Features"_s;
            case ActionCategory::timeMachine: return fr ? u"Sauvegardes"_s : u"Backups"_s;
            // Categories without a desktop wording, such as network, go on to the general table
            // below.
            default: break;
        }
    }
    // Without a default label, compilers that warn about switches can point out a category added
    // to the enum but not here. The empty return below serves a value that matches no case.
    switch (category) {
        case ActionCategory::diagnostics: return fr ? u"Diagnostic"_s : u"Diagnostics"_s;
        case ActionCategory::cleanup: return fr ? u"Nettoyage"_s : u"Cleanup"_s;
        case ActionCategory::caches: return u"Caches"_s;
        case ActionCategory::ram: return fr ? u"Mémoire RAM"_s : u"RAM Memory"_s;
        case ActionCategory::snapshots: return u"Snapshots"_s;
        case ActionCategory::apps: return u"Applications"_s;
        case ActionCategory::finder: return u"Finder & UI"_s;
        case ActionCategory::power: return fr ? u"Énergie"_s : u"Power"_s;
        case ActionCategory::network: return fr ? u"Réseau"_s : u"Network"_s;
        case ActionCategory::security: return fr ? u"Sécurité"_s : u"Security"_s;
        case ActionCategory::services: return u"Services"_s;
        case ActionCategory::maintenance: return u"Maintenance"_s;
        case ActionCategory::tweaks: return fr ? u"Tweaks macOS"_s : u"macOS Tweaks"_s;
        case ActionCategory::applesilicon: return u"Apple Silicon"_s;
        case ActionCategory::macos26: return u"macOS 26 / Tahoe"_s;
        case ActionCategory::backgroundItems: return fr ? u"Éléments en arrière-plan"_s : u"Background Items"_s;
        case ActionCategory::storage: return fr ? u"Stockage"_s : u"Storage"_s;
        case ActionCategory::developer: return fr ? u"Développeur"_s : u"Developer"_s;
        case ActionCategory::display: return fr ? u"Affichage & Polices"_s : u"Display & Fonts"_s;
        case ActionCategory::input: return fr ? u"Clavier & Saisie"_s : u"Keyboard & Input"_s;
        case ActionCategory::safari: return u"Safari"_s;
        case ActionCategory::timeMachine: return u"Time Machine"_s;
    }
    return {};
}

// The category and the query must both match, and the input order is kept. No category means no
// restriction, and an empty query lets everything through. In French, "RÉS" finds the network
// actions through their title "Réseau", as both sides go through searchForm.
QList<OptimizerAction> filteredActions(const QList<OptimizerAction>& actions, std::optional<ActionCategory> category,
                                       const QString& query, const QString& languageCode) {
    QList<OptimizerAction> out;
    const QString needle = searchForm(query);
    for (const OptimizerAction& action : actions) {
        if (category && action.category != *category) continue;
        if (!needle.isEmpty()) {
            // The raw category value is searched next to the translated title, so it finds the
            // same actions in both languages.
            const bool match = searchForm(action.title).contains(needle) || searchForm(action.subtitle).contains(needle) ||
                               searchForm(rawValue(action.category)).contains(needle) ||
                               searchForm(categoryTitle(action.category, languageCode)).contains(needle);
            if (!match) continue;
        }
        out.append(action);
    }
    return out;
}

double consolePaneWidth(double storedWidth) {
    // std::clamp would let NaN through, since its comparisons are false for it; a stored width
    // that is not finite therefore falls back to the default.
    if (!std::isfinite(storedWidth)) return consoleDefaultWidth;
    return std::clamp(storedWidth, consoleMinWidth, consoleMaxWidth);
}

// The movement is subtracted, so dragging left widens the pane: from 400, a translation of -30
// gives 430 if the limits allow it. The start is brought into range first, so a drag from an
// out-of-range stored width responds at once. A translation that is not finite counts as no
// movement.
double draggedConsoleWidth(double startWidth, double translationX) {
    const double width = consolePaneWidth(startWidth) - (std::isfinite(translationX) ? translationX : 0.0);
    return std::clamp(width, consoleMinWidth, consoleMaxWidth);
}

// Views compare these words, so they must not be translated or changed alone. Idle is the answer
// for anything that is not one of the other three.
QString stateKind(const ActionRunState& state) {
    if (state.isRunning()) return u"running"_s;
    if (state.is<ActionRunState::Success>()) return u"success"_s;
    if (state.is<ActionRunState::Failure>()) return u"failure"_s;
    return u"idle"_s;
}

QString runButtonLabel(const OptimizerAction& action, bool running, const QString& languageCode) {
    const bool fr = isFrench(languageCode);
    // Tested first, so a running analysis says "Running…" and not "Analyze".
    if (running) return fr ? u"En cours…"_s : u"Running…"_s;
    if (action.isAnalysisOnly()) return fr ? u"Analyser"_s : u"Analyze"_s;
    return fr ? u"Exécuter"_s : u"Run"_s;
}

QString stepsCountText(qsizetype steps, const QString& languageCode) {
    const QString word = isFrench(languageCode) ? u"étape"_s : u"step"_s;
    // 0 and 1 take the singular, and the plural starts at 2 in both languages: "1 step", "2
    // steps".
    return QString::number(steps) + u' ' + word + (steps >= 2 ? u"s"_s : QString());
}

QString runningLineText(int stepIndex, qsizetype steps, const QString& stepTitle, const QString& languageCode) {
    const QString word = isFrench(languageCode) ? u"Action"_s : u"Step"_s;
    // The index counts from 0 and the text from 1, so index 0 of 3 reads "Step 1/3: " and the
    // title. It is widened before the addition, so the largest int cannot overflow.
    return word + u' ' + QString::number(static_cast<qint64>(stepIndex) + 1) + u'/' + QString::number(steps) + u": "_s +
           stepTitle;
}

// Measures the steps already finished, not the current one: index 0 of 4 gives 0.0, index 2 gives
// 0.5 and the last step 0.75. An index past the end is capped at 1.0, and the first test also
// prevents a division by zero.
double runningFraction(int stepIndex, qsizetype steps) {
    if (steps <= 0 || stepIndex <= 0) return 0.0;
    return std::min(1.0, static_cast<double>(stepIndex) / static_cast<double>(steps));
}


// A finished run shows its duration, a failed one the title of the step that failed. Idle and
// running actions both show the category title.
QString statusPillText(const ActionRunState& state, ActionCategory category, const QString& languageCode) {
    const bool fr = isFrench(languageCode);
    if (const auto* success = state.as<ActionRunState::Success>())
        return (fr ? u"Terminé en "_s : u"Completed in "_s) + secondsText(success->duration, fr);
    if (const auto* failure = state.as<ActionRunState::Failure>())
        return (fr ? u"Échec"_s : u"Failure"_s) + u": "_s + failure->stepTitle;
    return categoryTitle(category, languageCode);
}

QString riskLabel(ActionRisk risk, const QString& languageCode) {
    const bool fr = isFrench(languageCode);
    switch (risk) {
        case ActionRisk::safe: return fr ? u"Sûr"_s : u"Safe"_s;
        case ActionRisk::advanced: return fr ? u"Avancé"_s : u"Advanced"_s;
        case ActionRisk::aggressive: return fr ? u"Agressif"_s : u"Aggressive"_s;
    }
    return {};
}

QString riskSymbol(ActionRisk risk) {
    switch (risk) {
        case ActionRisk::safe: return u"checkmark.shield.fill"_s;
        case ActionRisk::advanced: return u"exclamationmark.triangle.fill"_s;
        case ActionRisk::aggressive: return u"flame.fill"_s;
    }
    // Reached only when no case matches; riskColorName ends in a fallback of its own in the same
    // way.
    return u"exclamationmark.circle"_s;
}

QString riskColorName(ActionRisk risk) {
    switch (risk) {
        case ActionRisk::safe: return u"green"_s;
        case ActionRisk::advanced: return u"orange"_s;
        case ActionRisk::aggressive: return u"red"_s;
    }
    return u"orange"_s;
}

// The value decides first, then the label. A label "Disk" with an empty value is a heading; the
// same label with "12 GB" is a value row. Nothing is trimmed, so a single space counts as content.
QString resultRowKind(const ResultRow& row) {
    if (!row.value.isEmpty()) return u"value"_s;
    if (!row.label.isEmpty()) return u"heading"_s;
    return u"nothing"_s;
}

// Empty up to and including the limit. Three rows beyond it give "+3 more item(s)", which matches
// the number of rows the card summary leaves out.
QString moreItemsText(qsizetype rowCount, const QString& languageCode) {
    if (rowCount <= summaryRowLimit) return {};
    return u"+"_s + QString::number(rowCount - summaryRowLimit) + u' ' +
           (isFrench(languageCode) ? u"élément(s) supplémentaire(s)"_s : u"more item(s)"_s);
}

CatalogCounters catalogCounters(const QList<CommandCatalogItem>& items) {
    CatalogCounters counters;
    counters.total = items.size();
    for (const CommandCatalogItem& item : items) {
        // Aggressive commands are counted as advanced too: three safe, one advanced and one
        // aggressive item add 3 to safe and 2 to advanced.
        if (item.risk == ActionRisk::safe)
            ++counters.safe;
        else
            ++counters.advanced;
    }
    return counters;
}

QString catalogHeaderLine(qsizetype count, const QString& languageCode) {
    return QString::number(count) + u' ' +
           (isFrench(languageCode) ? u"commandes shell avancées"_s : u"advanced shell commands"_s);
}

QString macOSOnlyMarkText(const QString& languageCode) {
    return languageCode == u"fr"_s ? u"macOS uniquement"_s : u"macOS only"_s;
}

// The short mark, meant to be read with unavailableDetailText. For a macOS-only action the mark
// says so and the detail carries the reason; otherwise the mark is the reason and the detail names
// the package. Shown together, they do not repeat the reason.
QString unavailableMarkText(const ActionAvailability& availability, const QString& languageCode) {
    if (availability.runnable) return {};
    return availability.macOSOnly ? macOSOnlyMarkText(languageCode) : availability.reason;
}

namespace {

QString packageToInstallText(const QString& package, const QString& languageCode) {
    return (isFrench(languageCode) ? u"Paquet à installer : "_s : u"Package to install: "_s) + package;
}

}  // namespace

QString unavailableDetailText(const ActionAvailability& availability, const QString& languageCode) {
    if (availability.runnable) return {};
    if (availability.macOSOnly) return availability.reason;
    // No package means nothing to add, since the mark already holds the reason.
    return availability.package.isEmpty() ? QString() : packageToInstallText(availability.package, languageCode);
}

// Puts the explanation into one text. A reason "Tool missing" with package "foo" gives "Tool
// missing — Package to install: foo". For a macOS-only action the package is ignored, even if one
// is set, and the reason stands alone.
QString unavailableExplanation(const ActionAvailability& availability, const QString& languageCode) {
    if (availability.runnable) return {};
    if (availability.macOSOnly || availability.package.isEmpty()) return availability.reason;
    return availability.reason + u" — "_s + packageToInstallText(availability.package, languageCode);
}

}  // namespace velmoras::actionscreen
