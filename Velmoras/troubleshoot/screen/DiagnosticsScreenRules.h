#pragma once

#include "Velmoras/model/ActionRisk.h"
#include "Velmoras/model/DiagnosticCategory.h"
#include "Velmoras/model/FolderPermissionCheck.h"
#include "Velmoras/model/SmartPendingPrompt.h"
#include "Velmoras/model/SmartShellTimelineStep.h"
#include "Velmoras/model/SmartTroubleshootState.h"
#include "Velmoras/model/TroubleshootCommandExecution.h"
#include "Velmoras/model/TroubleshootEvent.h"
#include "Velmoras/troubleshoot/DiagnosticDiskTarget.h"
#include "Velmoras/troubleshoot/TroubleshootTypes.h"

#include <QList>
#include <QString>

#include <optional>

// What the troubleshooting screen shows, decided from the published troubleshooting state. Every
// rule is a pure function; the screen model applies them and the views only draw the result.
//
// Colours are "tones": a "#AARRGGBB" text for a palette colour, or one of the text styles
// "primary", "secondary", "tertiary", or "category" for the open category's own colour.
namespace velmoras::diagnostics {

struct TextPair {
    QString fr;
    QString en;
    QString pick(bool french) const { return french ? fr : en; }
    bool operator==(const TextPair&) const = default;
};
// A text stored in one language (a step's detail): shown as stored in both.
inline TextPair asStored(const QString& text) { return {text, text}; }

namespace tone {
QString of(SystemColor color);
inline const QString primary = QStringLiteral("primary");
inline const QString secondary = QStringLiteral("secondary");
inline const QString tertiary = QStringLiteral("tertiary");
inline const QString category = QStringLiteral("category");
}  // namespace tone

// --- Problem chooser ----------------------------------------------------------------------------

inline const QString diskCategoryId = QStringLiteral("disk");
inline const QString applicationsCategoryId = QStringLiteral("applications");

// Columns of the category grid: as many 300-point columns (14 apart) as fit, at least one.
int diagnosticGridColumns(double contentWidth);

// The category of the selected id (the first bearing it), or none: the chooser is shown.
std::optional<DiagnosticCategory> selectedCategory(const QList<DiagnosticCategory>& categories,
                                                   const QString& selectedId);

enum class CardMarkKind { none, spinner, symbol };
struct CardStatusMark {
    CardMarkKind kind = CardMarkKind::none;
    QString symbol;
    QString tone;
    int size = 0;
    bool operator==(const CardStatusMark&) const = default;
};
CardStatusMark cardStatusMark(const SmartTroubleshootState& state);
// The same, with a finished category none of whose probes could run here drawn apart.
CardStatusMark cardStatusMark(const SmartTroubleshootState& state, const QList<TroubleshootEvent>& events);
// The number of probes the run could not run here.
int notCheckedCount(const QList<TroubleshootEvent>& events);
// A finished run in which nothing could be checked here (no result, no question).
bool nothingCheckedHere(const QList<TroubleshootEvent>& events);
// The card's 1-point border, as "#AARRGGBB" with its opacity.
QString cardBorderColor(const SmartTroubleshootState& state);

// What a tap on a card does after opening the category.
enum class CardTapEffect { refreshDiskTargets, startDiagnosis, openOnly };
CardTapEffect cardTapEffect(const QString& categoryId, const SmartTroubleshootState& shownState);

// --- Category screen ----------------------------------------------------------------------------

bool isActive(const SmartTroubleshootState& state);
int totalSteps(const DiagnosticCategory& category);
int diagnosticStepIndex(const SmartTroubleshootState& state, const DiagnosticCategory& category,
                        const QList<TroubleshootEvent>& events);
double diagnosticProgress(const SmartTroubleshootState& state, int stepIndex, int totalSteps);
TextPair diagnosticStepTitle(const std::optional<SmartPendingPrompt>& pendingPrompt, const DiagnosticCategory& category,
                             int stepIndex);
std::optional<QString> lastStepProblemDetail(const QList<TroubleshootEvent>& events);
std::optional<QString> lastStepOKDetail(const QList<TroubleshootEvent>& events);
// The first repair of the category's list whose run state is running; proactive repairs not consulted.
std::optional<DiagnosticRepair> repairInProgress(const DiagnosticCategory& category,
                                                 const DiagnosticRepairResultMap& repairResults);
bool firstStepIsChoice(const DiagnosticCategory& category);

struct ShellStepLine {
    SmartShellStepStatus status = SmartShellStepStatus::running;
    TextPair title;
    bool operator==(const ShellStepLine&) const = default;
};
// The shell step shown above the step card: the last running one; while waiting, the last one.
std::optional<ShellStepLine> currentShellStepLine(const QList<SmartShellTimelineStep>& timeline,
                                                  const SmartTroubleshootState& state);

struct LabeledSymbol {
    TextPair text;
    QString symbol;
    bool operator==(const LabeledSymbol&) const = default;
};
LabeledSymbol diagnosisStartLabel(bool isDisk, bool completed);
LabeledSymbol idleStartLabel(bool isDisk);
TextPair idleHint(bool isDisk);

TextPair fixInProgressText(const DiagnosticRepair& repair);
struct AnomalyNote {
    QString symbol;
    QString tone;
    TextPair text;
    bool operator==(const AnomalyNote&) const = default;
};
AnomalyNote anomalyNote(bool forcedMode, const std::optional<QString>& lastProblemDetail);
// The post-fix question, decided on the French question whatever the interface language.
bool isPostFixQuestion(const UserPrompt& prompt);
TextPair fixedConfirmationText(const std::optional<QString>& lastOKDetail);
// Whether the prompt's answers are its choices (else the yes/no pair).
bool showsChoiceButtons(const UserPrompt& prompt);

// --- Disk target chooser ------------------------------------------------------------------------

enum class GaugeTone { category, yellow, orange };
struct DiskUsage {
    qint64 usedBytes = 0;
    double fraction = 0;  // 0 … 1
    GaugeTone gauge = GaugeTone::category;
    int percent = 0;      // truncated
    bool operator==(const DiskUsage&) const = default;
};
DiskUsage diskUsage(const DiagnosticDiskTarget& target);
QString diskTargetMenuText(const DiagnosticDiskTarget& target);

// --- Outcome ------------------------------------------------------------------------------------

bool somethingFixed(const QList<TroubleshootEvent>& events);
int remainingCount(const QList<TroubleshootEvent>& events);
bool hasNoProblemSummary(const QList<TroubleshootEvent>& events);
bool networkResetApplied(const QList<TroubleshootEvent>& events);
bool bluetoothResetApplied(const QList<TroubleshootEvent>& events);

struct OutcomeSummary {
    bool resolved = false;
    bool showsStatusLine = false;
    QString symbol;
    TextPair title;
    TextPair sentence;  // the resolved sentence or the escalation text
    bool operator==(const OutcomeSummary&) const = default;
};
OutcomeSummary outcomeSummary(bool allResolved, const QList<TroubleshootEvent>& events);

// --- Timeline rows ------------------------------------------------------------------------------

QString riskTone(ActionRisk risk);
// The risk's symbol, resolved against the drawable symbols.
QString riskSymbolName(ActionRisk risk);
TextPair riskLabel(ActionRisk risk);

struct ShellStepRowLook {
    bool spinner = false;
    QString symbol;
    QString symbolTone;
    TextPair statusText;
    QString statusTone;
    bool operator==(const ShellStepRowLook&) const = default;
};
ShellStepRowLook shellTimelineStepRow(SmartShellStepStatus status);
// The line of a question that waits for its answer: a question mark, "waiting for your answer".
ShellStepRowLook awaitingAnswerStepRow();

enum class TextWeight { regular, medium, semibold };
struct EventRow {
    QString symbol;
    QString tone;  // symbol and text
    int symbolSize = 13;
    TextPair text;
    TextWeight weight = TextWeight::regular;
    bool operator==(const EventRow&) const = default;
};
// A detail stored in one language, in both when it is one of the not-checked texts (ours: they
// follow the window's language); as stored otherwise.
TextPair storedDetail(const QString& detail);
// The row of one event; none for the three summary events.
std::optional<EventRow> troubleshootEventRow(const TroubleshootEvent& event);

struct CommandRow {
    QString markSymbol;
    QString markTone;
    TextPair title;
    TextPair state;  // the reading: "OK", "ÉCHEC" / "FAILED", "NON VÉRIFIÉ" / "NOT CHECKED"
    QString stateTone;
    QString command;
    TextPair snippet;  // a not-checked marker in words, in each language
    bool operator==(const CommandRow&) const = default;
};
// The row of one recorded command: its mark and its badge both follow the command's reading.
CommandRow troubleshootCommandRow(const TroubleshootCommandExecution& execution);

// --- Repair approval card -----------------------------------------------------------------------

TextPair repairWarning(const DiagnosticRepair& repair);
bool canResolve(const DiagnosticRepair& repair, const std::optional<QString>& selectedPath,
                const std::optional<FolderPermissionCheck>& check);
// Whether the check's status line is shown: a path is selected and the check is about exactly it.
bool showsFolderCheckLine(const std::optional<QString>& selectedPath, const std::optional<FolderPermissionCheck>& check);
struct FolderCheckLook {
    bool spinner = false;
    QString symbol;
    QString tone;
    bool operator==(const FolderCheckLook&) const = default;
};
FolderCheckLook folderCheckLook(FolderPermissionCheckState state);

// --- Running applications -----------------------------------------------------------------------

QString runningAppStatusTone(const std::optional<bool>& lastActionSucceeded);

// --- Emblem -------------------------------------------------------------------------------------

struct EmblemFrame {
    double rotation = 0;     // degrees
    double pulse = 1;        // symbol scale
    double dot1x = 0, dot1y = 0;
    double dot2x = 0, dot2y = 0;
    double dot3x = 0, dot3y = 0;
};
EmblemFrame diagnosisEmblemFrame(double t);

}  // namespace velmoras::diagnostics
