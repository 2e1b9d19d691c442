/*
 * Turns troubleshooting state, the run's event log and repair, disk and command records into what
 * a screen draws: symbols, tones, numbers and French/English text pairs. The functions keep
 * nothing between calls, so a result depends on the arguments alone and the call order is free.
 * Much of the logic reads the event log: backward searches find the latest step, problem or
 * success, while forward scans look for repairs, fixes and the closing summaries. The look of a
 * finished run depends on which summary events were logged, so a run that could check nothing is
 * kept apart from one that found no problem.
 */
#include "Velmoras/troubleshoot/screen/DiagnosticsScreenRules.h"

#include "Velmoras/model/AccentColor.h"
#include "Velmoras/model/SymbolResolver.h"
#include "Velmoras/troubleshoot/engine/OutcomeTexts.h"
#include "Velmoras/troubleshoot/engine/TroubleshootCommandRunner.h"


#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace velmoras::diagnostics {

namespace tone {
QString of(SystemColor color) { return AccentColor::system(color).argbHex(); }
}  // namespace tone

namespace {

// "#AARRGGBB" of sRGB components, each 0 … 1.
QString argbHex(double red, double green, double blue, double alpha) {
    // The clamp comes before the rounding, so a component outside the range cannot become a
    // negative or three-digit value. For instance 0.06 gives 15.3, rounded to 15, and 1.0 gives
    // 255.
    const auto byte = [](double v) { return static_cast<uint>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    // Alpha goes first, and width 2 with a zero fill keeps the string at nine characters: 15
    // becomes "0f", then "0F" after the upper-casing. White at 0.06 is therefore "#0FFFFFFF".
    return u"#%1%2%3%4"_s.arg(byte(alpha), 2, 16, QChar(u'0'))
        .arg(byte(red), 2, 16, QChar(u'0'))
        .arg(byte(green), 2, 16, QChar(u'0'))
        .arg(byte(blue), 2, 16, QChar(u'0'))
        .toUpper();
}

// The given opacity replaces the alpha that the system colour carries itself; only its red, green
// and blue are used.
QString withOpacity(SystemColor color, double opacity) {
    const RgbaComponents c = systemColorComponents(color);
    return argbHex(c.red, c.green, c.blue, opacity);
}

QString whiteWithOpacity(double opacity) { return argbHex(1, 1, 1, opacity); }

// Walks back from the newest event and stops at the first of the wanted kind, or returns null when
// there is none. The pointer refers to an event inside the list, so it must not outlive the list
// or be used after the list changes.
template <typename Case>
const Case* lastOf(const QList<TroubleshootEvent>& events) {
    for (auto it = events.crbegin(); it != events.crend(); ++it)
        if (const Case* found = it->as<Case>()) return found;
    return nullptr;
}

template <typename Case>
bool contains(const QList<TroubleshootEvent>& events) {
    return std::any_of(events.begin(), events.end(), [](const TroubleshootEvent& e) { return e.is<Case>(); });
}

// Returns -1 for an id that the category does not have. The step counter relies on this: -1 loses
// against a real position in std::max, and the final clamp turns a remaining -1 into 0.
int positionOfStep(const DiagnosticCategory& category, const QUuid& stepId) {
    for (qsizetype i = 0; i < category.diagnoseSteps.size(); ++i)
        if (category.diagnoseSteps.at(i).id == stepId) return static_cast<int>(i);
    return -1;
}

// The titles are lowered here but the searched texts are not, so callers must pass them in lower
// case. A match in either language is enough. Only RepairApplied events count, so a repair that
// was merely suggested does not match.
bool repairTitleContains(const QList<TroubleshootEvent>& events, const QString& french, const QString& english) {
    return std::any_of(events.begin(), events.end(), [&](const TroubleshootEvent& e) {
        const auto* applied = e.as<TroubleshootEvent::RepairApplied>();
        return applied != nullptr &&
               (applied->titleFR.toLower().contains(french) || applied->titleEN.toLower().contains(english));
    });
}

QString green() { return tone::of(SystemColor::green); }
QString red() { return tone::of(SystemColor::red); }
QString orange() { return tone::of(SystemColor::orange); }
QString blue() { return tone::of(SystemColor::blue); }

}  // namespace

// The second column appears at a width of 614, because (614 + 14) / 314 is exactly 2, while 613
// still gives 1. Zero, negative and non-finite widths give one column, so a layout that has no
// size yet never gets zero columns.
int diagnosticGridColumns(double contentWidth) {
    if (!std::isfinite(contentWidth)) return 1;
    return std::max(1, static_cast<int>(std::floor((contentWidth + 14.0) / 314.0)));
}

// An empty id means that no category is open, and an id that is not in the list gives the same
// empty result. The category is returned as a copy, so it stays valid when the list changes.
std::optional<DiagnosticCategory> selectedCategory(const QList<DiagnosticCategory>& categories,
                                                   const QString& selectedId) {
    if (selectedId.isEmpty()) return std::nullopt;
    for (const DiagnosticCategory& category : categories)
        if (category.id == selectedId) return category;
    return std::nullopt;
}

// A completed run that checked nothing gets a neutral minus sign instead of the green check mark
// that its state alone could give it. Everything else falls through to the overload that looks at
// the state only.
CardStatusMark cardStatusMark(const SmartTroubleshootState& state, const QList<TroubleshootEvent>& events) {
    if (state.is<SmartTroubleshootState::Completed>() && nothingCheckedHere(events))
        return {CardMarkKind::symbol, u"minus.circle.fill"_s, tone::secondary, 15};
    return cardStatusMark(state);
}

// The spinner needs no symbol, tone or size, so these stay empty. A state that matches none of the
// cases, such as idle, gives a default-constructed mark.
CardStatusMark cardStatusMark(const SmartTroubleshootState& state) {
    if (state.is<SmartTroubleshootState::Running>()) return {CardMarkKind::spinner, {}, {}, 0};
    if (state.is<SmartTroubleshootState::WaitingForUser>())
        return {CardMarkKind::symbol, u"hand.raised.fill"_s, orange(), 13};
    if (state.is<SmartTroubleshootState::WaitingForPrompt>())
        return {CardMarkKind::symbol, u"questionmark.circle.fill"_s, blue(), 13};
    if (const auto* done = state.as<SmartTroubleshootState::Completed>())
        return done->allResolved ? CardStatusMark{CardMarkKind::symbol, u"checkmark.circle.fill"_s, green(), 15}
                                 : CardStatusMark{CardMarkKind::symbol, u"exclamationmark.triangle.fill"_s, orange(), 15};
    return {};
}

// Only a completed run colours the border. Other states share a faint white one, so a running or
// waiting card stands out by its status mark and not by its border.
QString cardBorderColor(const SmartTroubleshootState& state) {
    if (const auto* done = state.as<SmartTroubleshootState::Completed>())
        return done->allResolved ? withOpacity(SystemColor::green, 0.25) : withOpacity(SystemColor::orange, 0.30);
    return whiteWithOpacity(0.06);
}

// The disk category is tested first, whatever its state: a tap there refreshes the disks and does
// not start a run, since the analysis needs a chosen disk. For other categories only an idle card
// starts a diagnosis; a tap on a running, waiting or completed one just opens it, which keeps its
// run or outcome.
CardTapEffect cardTapEffect(const QString& categoryId, const SmartTroubleshootState& shownState) {
    if (categoryId == diskCategoryId) return CardTapEffect::refreshDiskTargets;
    return shownState.is<SmartTroubleshootState::Idle>() ? CardTapEffect::startDiagnosis : CardTapEffect::openOnly;
}

// Waiting for the user or for a prompt counts as active too, because the run is paused there and
// not finished.
bool isActive(const SmartTroubleshootState& state) {
    return state.is<SmartTroubleshootState::Running>() || state.is<SmartTroubleshootState::WaitingForUser>() ||
           state.is<SmartTroubleshootState::WaitingForPrompt>();
}

// A category without steps counts as one step, so that the last index is at least 0 and the clamp
// in diagnosticStepIndex has a valid range.
int totalSteps(const DiagnosticCategory& category) {
    return category.diagnoseSteps.isEmpty() ? 1 : static_cast<int>(category.diagnoseSteps.size());
}

// Picks a starting index from the state, raises it to the furthest step that the log shows as
// started, then clamps it to the category's steps. With four steps, a run back at index 1 after
// the step at index 2 was started still shows index 2. Completed goes straight to the last step,
// and idle gives 0 without reading the log.
int diagnosticStepIndex(const SmartTroubleshootState& state, const DiagnosticCategory& category,
                        const QList<TroubleshootEvent>& events) {
    const int last = totalSteps(category) - 1;
    if (state.is<SmartTroubleshootState::Completed>()) return last;
    int index = 0;
    if (const auto* running = state.as<SmartTroubleshootState::Running>()) {
        index = running->stepIndex;
    } else if (state.is<SmartTroubleshootState::WaitingForUser>()) {
        // The index for this state is not read from the state, so the latest started step in the
        // log stands in for it. An empty log gives 0.
        const auto* started = lastOf<TroubleshootEvent::StepStarted>(events);
        index = started == nullptr ? 0 : positionOfStep(category, started->stepId);
    } else if (const auto* waiting = state.as<SmartTroubleshootState::WaitingForPrompt>()) {
        index = positionOfStep(category, waiting->stepId);
    } else {
        return 0;
    }
    // The counter never goes back: a branch that re-checks or asks an earlier step (the next
    // problem after a repair) shows it under the furthest step the run has reached.
    for (const TroubleshootEvent& event : events)
        if (const auto* started = event.as<TroubleshootEvent::StepStarted>())
            index = std::max(index, positionOfStep(category, started->stepId));
    // Catches the -1 of an unknown step id as well as a running index beyond the last step.
    return std::clamp(index, 0, last);
}

// The index is zero-based, so the current step counts as reached: index 0 of 4 gives 0.25 and
// index 3 gives 1.0 even before the run completes. The test for fewer than one step also keeps the
// division away from zero.
double diagnosticProgress(const SmartTroubleshootState& state, int stepIndex, int totalSteps) {
    if (state.is<SmartTroubleshootState::Completed>()) return 1.0;
    if (totalSteps < 1) return 1.0;
    return std::clamp(double(stepIndex + 1) / double(totalSteps), 0.0, 1.0);
}

// A pending question takes the place of the step's own title. The empty test must come before the
// clamp, which would otherwise get an upper bound of -1 and lead to a read from an empty list.
TextPair diagnosticStepTitle(const std::optional<SmartPendingPrompt>& pendingPrompt, const DiagnosticCategory& category,
                             int stepIndex) {
    if (pendingPrompt) return {pendingPrompt->prompt.questionFR, pendingPrompt->prompt.questionEN};
    if (category.diagnoseSteps.isEmpty()) return {};
    const auto& step = category.diagnoseSteps.at(std::clamp<qsizetype>(stepIndex, 0, category.diagnoseSteps.size() - 1));
    return {step.titleFR, step.titleEN};
}

// Problems and errors are searched in one backward pass, so the newer of the two wins whichever
// kind it is. Two separate searches would lose that order.
std::optional<QString> lastStepProblemDetail(const QList<TroubleshootEvent>& events) {
    for (auto it = events.crbegin(); it != events.crend(); ++it) {
        if (const auto* problem = it->as<TroubleshootEvent::StepProblem>()) return problem->detail;
        if (const auto* error = it->as<TroubleshootEvent::StepError>()) return error->detail;
    }
    return std::nullopt;
}

std::optional<QString> lastStepOKDetail(const QList<TroubleshootEvent>& events) {
    const auto* ok = lastOf<TroubleshootEvent::StepOK>(events);
    return ok ? std::optional<QString>(ok->detail) : std::nullopt;
}

// Goes through the repairs in the category's order and returns a copy of the first whose result is
// running. A repair without an entry in the results has not been started and is skipped.
std::optional<DiagnosticRepair> repairInProgress(const DiagnosticCategory& category,
                                                 const DiagnosticRepairResultMap& repairResults) {
    for (const DiagnosticRepair& repair : category.repairs) {
        const auto found = repairResults.constFind(repair.id);
        if (found != repairResults.constEnd() && found->isRunning()) return repair;
    }
    return std::nullopt;
}

// Only the first step is looked at; a multiple-choice question on a later step does not count.
bool firstStepIsChoice(const DiagnosticCategory& category) {
    if (category.diagnoseSteps.isEmpty()) return false;
    const auto& prompt = category.diagnoseSteps.first().userPrompt;
    return prompt && prompt->type == UserPrompt::UserPromptType::multipleChoice;
}

// The newest running step wins in any state. Without one, a waiting run shows its last timeline
// step with the status that step ended with, so the line does not vanish while the user decides.
// Otherwise, or with an empty timeline, there is no line.
std::optional<ShellStepLine> currentShellStepLine(const QList<SmartShellTimelineStep>& timeline,
                                                  const SmartTroubleshootState& state) {
    for (auto it = timeline.crbegin(); it != timeline.crend(); ++it)
        if (it->status == SmartShellStepStatus::running)
            return ShellStepLine{SmartShellStepStatus::running, {it->titleFR, it->titleEN}};
    const bool waiting = state.is<SmartTroubleshootState::WaitingForUser>() ||
                         state.is<SmartTroubleshootState::WaitingForPrompt>();
    if (waiting && !timeline.isEmpty())
        return ShellStepLine{timeline.last().status, {timeline.last().titleFR, timeline.last().titleEN}};
    return std::nullopt;
}

// The wording changes once a run has completed, but the disk symbol stays the same in both cases.
LabeledSymbol diagnosisStartLabel(bool isDisk, bool completed) {
    if (isDisk)
        return completed ? LabeledSymbol{{u"Ré-analyser ce disque"_s, u"Re-analyze this disk"_s}, u"internaldrive.fill"_s}
                         : LabeledSymbol{{u"Analyser ce disque"_s, u"Analyze this disk"_s}, u"internaldrive.fill"_s};
    return completed ? LabeledSymbol{{u"Re-dépanner"_s, u"Re-troubleshoot"_s}, u"arrow.clockwise"_s}
                     : LabeledSymbol{{u"Dépanner"_s, u"Troubleshoot"_s}, u"stethoscope"_s};
}

LabeledSymbol idleStartLabel(bool isDisk) { return diagnosisStartLabel(isDisk, false); }

// The second hint quotes the label of the start button, so it has to change together with the text
// in diagnosisStartLabel.
TextPair idleHint(bool isDisk) {
    if (isDisk)
        return {u"Choisissez un disque ci-dessus puis lancez l'analyse ciblée."_s,
                u"Choose a disk above, then launch the targeted analysis."_s};
    return {u"Cliquez sur « Dépanner » pour lancer l'analyse automatique"_s,
            u"Click \"Troubleshoot\" to start automatic analysis"_s};
}

TextPair fixInProgressText(const DiagnosticRepair& repair) {
    return {u"Résolution en cours: "_s + repair.titleFR + u"…"_s, u"Fix in progress: "_s + repair.titleEN + u"…"_s};
}

// Forced mode is tested first, so its text is shown even when a problem detail exists. After that
// a recorded detail is preferred to the general sentence.
AnomalyNote anomalyNote(bool forcedMode, const std::optional<QString>& lastProblemDetail) {
    if (forcedMode)
        return {u"wand.and.stars"_s, tone::category,
                {u"Aucune anomalie détectée: vous avez choisi de forcer une tentative de résolution proactive."_s,
                 u"No anomaly was detected: you chose to force a proactive resolution attempt."_s}};
    if (lastProblemDetail) return {u"exclamationmark.triangle.fill"_s, orange(), asStored(*lastProblemDetail)};
    return {u"exclamationmark.triangle.fill"_s, orange(),
            {u"Il semble qu'un problème ait été détecté sur cette étape."_s,
             u"It looks like an issue was detected at this step."_s}};
}

// The question is recognised by its French wording alone, whatever language is shown. Rewording a
// French question so that it gains or loses "corrigé" changes the result, while the English text
// has no influence. Lowering the text first lets a capitalised "Corrigé" match.
bool isPostFixQuestion(const UserPrompt& prompt) { return prompt.questionFR.toLower().contains(u"corrigé"_s); }

TextPair fixedConfirmationText(const std::optional<QString>& lastOKDetail) {
    if (lastOKDetail) return asStored(*lastOKDetail);
    return {u"Corrigé ! Droit d'écriture OK."_s, u"Fixed! Write permission is now OK."_s};
}

// A multiple-choice prompt with an empty list of choices gives false, since there would be no
// button to draw.
bool showsChoiceButtons(const UserPrompt& prompt) {
    return prompt.type == UserPrompt::UserPromptType::multipleChoice && !prompt.choices.isEmpty();
}

// Derives the used bytes, gauge tone and whole percentage from the total and free sizes. With 200
// bytes in total and 25 free, 175 are used, the ratio is 0.875, the gauge is orange and the
// percentage is 87.
DiskUsage diskUsage(const DiagnosticDiskTarget& target) {
    DiskUsage usage;
    // Differences of byte counts near the 64-bit bounds must not overflow.
    const long double used = static_cast<long double>(target.totalBytes) - static_cast<long double>(target.freeBytes);
    // More free than total bytes gives 0 used, and a negative free count cannot push the used
    // bytes above the total.
    usage.usedBytes = used <= 0 ? 0 : static_cast<qint64>(std::min<long double>(used, static_cast<long double>(target.totalBytes)));
    // Leaves the fraction, gauge and percentage at their defaults when the total is zero or
    // negative, because the ratio below divides by it.
    if (target.totalBytes < 1) return usage;
    const long double ratio = used / static_cast<long double>(target.totalBytes);
    usage.fraction = static_cast<double>(std::clamp<long double>(ratio, 0, 1));
    // Both limits are strict, so a ratio of 0.75 is yellow and the gauge turns orange only above
    // 0.85. The percentage below is rounded down, so a disk reads 100 only when its fraction is 1.
    usage.gauge = ratio > 0.85L ? GaugeTone::orange : ratio > 0.7L ? GaugeTone::yellow : GaugeTone::category;
    usage.percent = static_cast<int>(std::floor(usage.fraction * 100.0));
    return usage;
}

QString diskTargetMenuText(const DiagnosticDiskTarget& target) {
    return target.displayName + u" ("_s + target.mountPoint + u")"_s;
}

// Looks for a fix or repair that was applied, not for one that succeeded. The outcome text
// therefore asks this only once the run counts as resolved.
bool somethingFixed(const QList<TroubleshootEvent>& events) {
    return contains<TroubleshootEvent::AutoFixApplied>(events) || contains<TroubleshootEvent::RepairApplied>(events);
}

// Takes the count from the first such summary in the log; 0 means that there is none.
int remainingCount(const QList<TroubleshootEvent>& events) {
    for (const TroubleshootEvent& event : events)
        if (const auto* remain = event.as<TroubleshootEvent::SummaryProblemsRemain>()) return remain->count;
    return 0;
}

bool hasNoProblemSummary(const QList<TroubleshootEvent>& events) {
    return contains<TroubleshootEvent::SummaryNoProblem>(events);
}

// The repair is recognised by its title, so this text must follow any change to the repair's
// wording. It stays in lower case because only the titles are lowered before the comparison.
bool networkResetApplied(const QList<TroubleshootEvent>& events) {
    return repairTitleContains(events, u"réinitialiser la configuration réseau"_s, u"reset network configuration"_s);
}

bool bluetoothResetApplied(const QList<TroubleshootEvent>& events) {
    return repairTitleContains(events, u"réinitialiser le module bluetooth"_s, u"reset bluetooth module"_s);
}

int notCheckedCount(const QList<TroubleshootEvent>& events) {
    for (const TroubleshootEvent& event : events)
        if (const auto* unchecked = event.as<TroubleshootEvent::SummaryNotChecked>()) return unchecked->count;
    return 0;
}

// True only when the not-checked summary stands alone. Next to a no-problem, problems-remain or
// all-clear summary, something was checked, and the normal outcome applies.
bool nothingCheckedHere(const QList<TroubleshootEvent>& events) {
    return contains<TroubleshootEvent::SummaryNotChecked>(events) && !hasNoProblemSummary(events) &&
           !contains<TroubleshootEvent::SummaryProblemsRemain>(events) && !contains<TroubleshootEvent::SummaryAllClear>(events);
}

// Chooses between three outcomes: nothing checked, resolved, and problems left. The
// nothing-checked case must be tested before the general resolved case, which would otherwise
// claim that everything appears operational.
OutcomeSummary outcomeSummary(bool allResolved, const QList<TroubleshootEvent>& events) {
    OutcomeSummary summary;
    summary.resolved = allResolved;
    if (allResolved && nothingCheckedHere(events)) {
        const troubleshoot::Texts text = troubleshoot::categoryNotChecked();
        summary.symbol = u"minus.circle.fill"_s;
        summary.title = {troubleshoot::notCheckedHere().fr, troubleshoot::notCheckedHere().en};
        summary.sentence = {text.fr, text.en};
        return summary;
    }
    if (allResolved) {
        // Tells a run that repaired something from one that found nothing wrong; both are
        // resolved, but the title, symbol and sentence differ.
        const bool fixed = somethingFixed(events);
        summary.showsStatusLine = true;
        summary.symbol = fixed ? u"checkmark.seal.fill"_s : u"checkmark.circle.fill"_s;
        summary.title = fixed ? TextPair{u"Tous les problèmes ont été corrigés"_s, u"All issues have been fixed"_s}
                              : TextPair{u"Aucun problème détecté"_s, u"No problems detected"_s};
        summary.sentence =
            fixed ? TextPair{u"Les vérifications sont maintenant au vert."_s, u"Checks are now green."_s}
                  : TextPair{u"Tout semble opérationnel. Aucune anomalie n'a été détectée."_s,
                             u"Everything appears operational. No anomaly was detected."_s};
        // Steps that could not be checked do not change the resolved title, but they are mentioned
        // after the sentence. The note comes without its full stop, which is added here.
        if (const int unchecked = notCheckedCount(events); unchecked > 0) {
            const troubleshoot::Texts note = troubleshoot::uncheckedCount(unchecked);
            summary.sentence = {summary.sentence.fr + u' ' + note.fr + u'.', summary.sentence.en + u' ' + note.en + u'.'};
        }
        return summary;
    }
    const QString count = QString::number(remainingCount(events));
    summary.symbol = u"exclamationmark.triangle.fill"_s;
    summary.title = {count + u" problème(s) non résolu(s)"_s, count + u" unresolved issue(s)"_s};
    // The run's own closing escalations: the repairs that could not run here, then the apology
    // for repairs that were tried and failed; without any, no repair was tried.
    QStringList closingFR;
    QStringList closingEN;
    // Only escalations logged after the problems-remain summary belong to the closing text;
    // earlier ones were raised during the run. For a log of escalation A, a summary with count 2,
    // then escalations B and C, the title reads "2 unresolved issue(s)" and the sentence is B and
    // C joined by a space.
    bool afterSummary = false;
    for (const TroubleshootEvent& event : events) {
        if (event.is<TroubleshootEvent::SummaryProblemsRemain>()) afterSummary = true;
        if (const auto* escalation = event.as<TroubleshootEvent::Escalation>(); escalation && afterSummary) {
            closingFR.append(escalation->messageFR);
            closingEN.append(escalation->messageEN);
        }
    }
    if (closingEN.isEmpty()) {
        const troubleshoot::Texts none = troubleshoot::noRepairTried();
        closingFR.append(none.fr);
        closingEN.append(none.en);
    }
    summary.sentence = {closingFR.join(u' '), closingEN.join(u' ')};
    return summary;
}

// There is no default label, so compilers can warn when a new risk level is not handled. The
// return after the switch covers a value outside the listed ones with the cautionary orange.
QString riskTone(ActionRisk risk) {
    switch (risk) {
    case ActionRisk::safe: return green();
    case ActionRisk::advanced: return orange();
    case ActionRisk::aggressive: return red();
    }
    return orange();
}

// The symbol goes through resolvedSymbolName with a second name instead of being used directly.
// For a risk outside the listed values the wanted name stays empty.
QString riskSymbolName(ActionRisk risk) {
    QString wanted;
    switch (risk) {
    case ActionRisk::safe: wanted = u"checkmark.shield.fill"_s; break;
    case ActionRisk::advanced: wanted = u"exclamationmark.triangle.fill"_s; break;
    case ActionRisk::aggressive: wanted = u"flame.fill"_s; break;
    }
    return resolvedSymbolName(wanted, u"exclamationmark.circle"_s);
}

TextPair riskLabel(ActionRisk risk) {
    switch (risk) {
    case ActionRisk::safe: return {u"Sûr"_s, u"Safe"_s};
    case ActionRisk::advanced: return {u"Avancé"_s, u"Advanced"_s};
    case ActionRisk::aggressive: return {u"Agressif"_s, u"Aggressive"_s};
    }
    return {};
}

// A running row carries the flag and no symbol, while finished rows carry a symbol and no flag.
// "OK" and "KO" are passed through asStored because they are not translated.
ShellStepRowLook shellTimelineStepRow(SmartShellStepStatus status) {
    switch (status) {
    case SmartShellStepStatus::running:
        return {true, {}, {}, {u"En cours…"_s, u"Running…"_s}, tone::secondary};
    case SmartShellStepStatus::success:
        return {false, u"checkmark.circle.fill"_s, green(), asStored(u"OK"_s), green()};
    case SmartShellStepStatus::failure:
        return {false, u"xmark.circle.fill"_s, red(), asStored(u"KO"_s), red()};
    }
    return {};
}

ShellStepRowLook awaitingAnswerStepRow() {
    return {false, u"questionmark.circle.fill"_s, blue(), {u"En attente de votre réponse"_s, u"Waiting for your answer"_s}, blue()};
}

namespace {

// A recorded output in one language: its not-checked markers in words, and a line that is one of
// our not-checked texts (a refused line's reason, made in the language of its moment) in that
// language.
QString snippetInLanguage(const QString& snippet, bool french) {
    // Markers are replaced in the whole output before it is split, then each line is compared on
    // its own. Lines that are not recognised stay as recorded, and splitting and joining on the
    // same character keeps blank lines and the line count.
    QStringList lines = troubleshoot::notCheckedMarkersAsWords(snippet, french).split(u'\n');
    for (QString& line : lines) {
        if (const std::optional<troubleshoot::Texts> words = troubleshoot::notCheckedInBothLanguages(line))
            line = french ? words->fr : words->en;
    }
    return lines.join(u'\n');
}

}  // namespace

// A detail is recorded as one string. If it is a known not-checked text, both languages are
// recovered from it, so it follows a change of language; other details stay as they were recorded.
TextPair storedDetail(const QString& detail) {
    if (const std::optional<troubleshoot::Texts> words = troubleshoot::notCheckedInBothLanguages(detail))
        return {words->fr, words->en};
    return asStored(detail);
}

std::optional<EventRow> troubleshootEventRow(const TroubleshootEvent& event) {
    using E = TroubleshootEvent;
    // Shared by the fix, re-check and repair results, which differ only in the symbol and tone of
    // each outcome. The detail goes through storedDetail because such a result may hold a
    // not-checked text.
    const auto twoWay = [](bool first, const QString& firstSymbol, const QString& firstTone,
                           const QString& secondSymbol, const QString& secondTone, const QString& detail) {
        return EventRow{first ? firstSymbol : secondSymbol, first ? firstTone : secondTone, 14, storedDetail(detail),
                        TextWeight::regular};
    };
    // The branch is chosen at compile time from the exact event type, so the order of the tests
    // does not matter. The declared return type is needed because some branches give a row and the
    // last one gives nothing. A new event type that gets no branch here compiles and silently
    // draws no row.
    return std::visit(
        [&](const auto& e) -> std::optional<EventRow> {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, E::StepStarted>)
                return EventRow{u"circle.dotted"_s, tone::tertiary, 13, {e.titleFR, e.titleEN}, TextWeight::regular};
            else if constexpr (std::is_same_v<T, E::StepOK>)
                return EventRow{u"checkmark.circle.fill"_s, green(), 14, asStored(e.detail), TextWeight::regular};
            else if constexpr (std::is_same_v<T, E::StepProblem>)
                return EventRow{u"exclamationmark.triangle.fill"_s, orange(), 14, asStored(e.detail), TextWeight::medium};
            else if constexpr (std::is_same_v<T, E::StepError>)
                return EventRow{u"xmark.circle.fill"_s, red(), 14, asStored(e.detail), TextWeight::medium};
            else if constexpr (std::is_same_v<T, E::StepNotChecked>)
                return EventRow{u"minus.circle.fill"_s, tone::secondary, 14, storedDetail(e.detail),
                                TextWeight::regular};
            else if constexpr (std::is_same_v<T, E::BranchActivated>)
                return EventRow{u"point.bottomleft.forward.to.point.topright.scurvepath.fill"_s,
                                tone::of(SystemColor::indigo), 13,
                                {u"Branche active: "_s + e.labelFR, u"Active branch: "_s + e.labelEN},
                                TextWeight::semibold};
            else if constexpr (std::is_same_v<T, E::AutoFixApplied>)
                return EventRow{u"wrench.and.screwdriver.fill"_s, blue(), 13, {e.descriptionFR, e.descriptionEN},
                                TextWeight::semibold};
            else if constexpr (std::is_same_v<T, E::AutoFixResult>)
                return twoWay(e.success, u"checkmark.circle.fill"_s, green(), u"xmark.circle.fill"_s, red(), e.detail);
            else if constexpr (std::is_same_v<T, E::Recheck>) {
                EventRow row{u"arrow.clockwise.circle"_s, blue(), 13,
                             {u"Re-vérification : "_s + e.titleFR, u"Re-checking: "_s + e.titleEN},
                             TextWeight::regular};
                return row;
            } else if constexpr (std::is_same_v<T, E::RecheckResult>)
                return twoWay(e.ok, u"checkmark.circle.fill"_s, green(), u"exclamationmark.triangle.fill"_s, orange(),
                              e.detail);
            else if constexpr (std::is_same_v<T, E::RepairSuggested>)
                return EventRow{riskSymbolName(e.risk), riskTone(e.risk), 13,
                                {u"Suggestion : "_s + e.titleFR, u"Suggestion: "_s + e.titleEN}, TextWeight::regular};
            else if constexpr (std::is_same_v<T, E::RepairApplied>)
                return EventRow{u"hammer.fill"_s, tone::of(SystemColor::purple), 13, {e.titleFR, e.titleEN},
                                TextWeight::semibold};
            else if constexpr (std::is_same_v<T, E::RepairResult>)
                return twoWay(e.success, u"checkmark.circle.fill"_s, green(), u"xmark.circle.fill"_s, red(), e.detail);
            else if constexpr (std::is_same_v<T, E::Escalation>)
                return EventRow{u"arrow.up.circle.fill"_s, orange(), 13, {e.messageFR, e.messageEN},
                                TextWeight::semibold};
            else if constexpr (std::is_same_v<T, E::UserPromptAsked>)
                return EventRow{u"questionmark.circle.fill"_s, blue(), 14, {e.questionFR, e.questionEN},
                                TextWeight::semibold};
            else if constexpr (std::is_same_v<T, E::UserPromptAnswer>)
                return e.answeredYes
                           ? EventRow{u"checkmark.circle.fill"_s, green(), 14,
                                      {u"Confirmé par l'utilisateur"_s, u"Confirmed by user"_s}, TextWeight::regular}
                           : EventRow{u"exclamationmark.triangle.fill"_s, orange(), 14,
                                      {u"Problème confirmé par l'utilisateur"_s, u"Issue confirmed by user"_s},
                                      TextWeight::regular};
            else if constexpr (std::is_same_v<T, E::UserPromptChoice>)
                return EventRow{u"list.bullet.circle.fill"_s, blue(), 14, {e.choiceFR, e.choiceEN}, TextWeight::regular};
            else
                return std::nullopt;  // the three summaries draw nothing
        },
        event.value());
}

// The mark and the state label are set together for each reading, so they cannot disagree. A
// command that was not checked gets the neutral tone and is not shown as a failure.
CommandRow troubleshootCommandRow(const TroubleshootCommandExecution& execution) {
    CommandRow row;
    switch (execution.reading) {
        case CommandReading::ok:
            row.markSymbol = u"checkmark.circle.fill"_s;
            row.markTone = green();
            row.state = {u"OK"_s, u"OK"_s};
            row.stateTone = green();
            break;
        case CommandReading::failed:
            row.markSymbol = u"xmark.circle.fill"_s;
            row.markTone = red();
            row.state = {u"ÉCHEC"_s, u"FAILED"_s};
            row.stateTone = red();
            break;
        case CommandReading::notChecked:
            row.markSymbol = u"minus.circle.fill"_s;
            row.markTone = tone::secondary;
            row.state = {u"NON VÉRIFIÉ"_s, u"NOT CHECKED"_s};
            row.stateTone = tone::secondary;
            break;
    }
    row.title = {execution.titleFR, execution.titleEN};
    row.command = execution.command;
    // Both versions are made from the recorded output, not one from the other, so each language
    // starts from the same original text.
    row.snippet = {snippetInLanguage(execution.outputSnippet, true), snippetInLanguage(execution.outputSnippet, false)};
    return row;
}

// The languages are filled in separately, and a missing warning becomes an empty string.
TextPair repairWarning(const DiagnosticRepair& repair) {
    return {repair.warningFR.value_or(QString()), repair.warningEN.value_or(QString())};
}

// A repair that needs no folder can start at once. Otherwise a non-empty path is required and a
// check in progress blocks the start. A finished check does not block, even with a problem or
// unknown result, and neither does the lack of a check.
bool canResolve(const DiagnosticRepair& repair, const std::optional<QString>& selectedPath,
                const std::optional<FolderPermissionCheck>& check) {
    if (!repair.requiresFolderSelection) return true;
    if (!selectedPath || selectedPath->isEmpty()) return false;
    return !check || check->state != FolderPermissionCheckState::running;
}

// The path comparison keeps the result of a check on a previously chosen folder from appearing
// next to the new one.
bool showsFolderCheckLine(const std::optional<QString>& selectedPath, const std::optional<FolderPermissionCheck>& check) {
    return selectedPath && !selectedPath->isEmpty() && check && check->path == *selectedPath;
}

FolderCheckLook folderCheckLook(FolderPermissionCheckState state) {
    switch (state) {
    case FolderPermissionCheckState::running: return {true, {}, tone::secondary};
    case FolderPermissionCheckState::ok: return {false, u"checkmark.circle.fill"_s, green()};
    case FolderPermissionCheckState::problem: return {false, u"exclamationmark.triangle.fill"_s, orange()};
    case FolderPermissionCheckState::unknown: return {false, u"questionmark.circle.fill"_s, tone::secondary};
    }
    return {};
}

// The optional has three cases: no action yet is neutral, and only a recorded result is green or
// red. The first test asks whether a value is present, not whether it is true.
QString runningAppStatusTone(const std::optional<bool>& lastActionSucceeded) {
    if (!lastActionSucceeded) return tone::secondary;
    return *lastActionSucceeded ? green() : red();
}

// Computes the frame from the time alone, so the same time gives the same picture and skipped
// frames cause no drift. At 0 the first dot is at (60, 0), the second opposite it at about (-75,
// 0) and the third at (0, 45).
EmblemFrame diagnosisEmblemFrame(double t) {
    // The sine or cosine of an infinite time is not a number and would spread to the positions, so
    // such a time is drawn as the start.
    if (!std::isfinite(t)) t = 0;
    EmblemFrame f;
    // One turn takes 8 seconds: at 10 seconds the product is 450, which wraps to 90 degrees.
    f.rotation = std::fmod(45.0 * t, 360.0);
    // The scale swings between 0.91 and 1.01.
    f.pulse = 0.96 + 0.05 * std::sin(2.2 * t);
    f.dot1x = 60 * std::cos(1.3 * t);
    f.dot1y = 60 * std::sin(1.3 * t);
    f.dot2x = 75 * std::cos(0.9 * t + std::numbers::pi);
    f.dot2y = 75 * std::sin(0.9 * t + std::numbers::pi);
    // Sine and cosine are swapped compared with the other two dots, so this one circles in the
    // opposite direction.
    f.dot3x = 45 * std::sin(1.7 * t);
    f.dot3y = 45 * std::cos(1.7 * t);
    return f;
}

}  // namespace velmoras::diagnostics
