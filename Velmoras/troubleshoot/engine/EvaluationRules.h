#pragma once

#include "Velmoras/model/DiagnosticStepResult.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// The grading rules of the probe evaluator, one table per group of categories. A rule reads the
// trimmed output T and answers ok or problem; it never sees the exit code.
namespace velmoras::troubleshoot {

// The language of the detail texts; French or English chosen once per evaluation.
class RuleLanguage {
public:
    explicit RuleLanguage(bool french) : french_(french) {}
    const QString& pick(const QString& fr, const QString& en) const { return french_ ? fr : en; }
    DiagnosticStepResult ok(const QString& fr, const QString& en) const { return DiagnosticStepResult::ok(pick(fr, en)); }
    DiagnosticStepResult problem(const QString& fr, const QString& en) const {
        return DiagnosticStepResult::problem(pick(fr, en));
    }
    bool french() const { return french_; }

private:
    bool french_;
};

using EvaluationRule = std::function<DiagnosticStepResult(const QString& t, const RuleLanguage& language)>;
using EvaluationRuleTable = QList<std::pair<QString, EvaluationRule>>;

EvaluationRuleTable audioNetworkBluetoothRules();
EvaluationRuleTable diskFinderSpotlightPrintingDisplayRules();
EvaluationRuleTable applicationMailPerformanceTimeMachineICloudRules();
EvaluationRuleTable usbStartupApplicationsRules();

// Text operations the rules share.
QString firstCharacters(const QString& text, qsizetype count);
std::optional<std::int64_t> strictInteger(const QString& text);
std::optional<double> decimalNumber(const QString& text);
// The first piece of the text between non-numeric characters, read as a strict integer.
std::optional<std::int64_t> firstDigitRun(const QString& text);
// The first white-space field ending with "%", without it, read as a strict integer.
std::optional<std::int64_t> firstPercentField(const QString& text);
// "s" for 2 and more, else nothing.
QString pluralS(std::int64_t count);
QString number(std::int64_t value);

// A French/English pair.
struct Texts {
    QString fr;
    QString en;
};

// The rule of the probes that print one state token: the ok token gives ok, else the problem
// token gives problem, else problem with the not-interpretable texts.
EvaluationRule stateTokenRule(QString okToken, Texts ok, QString problemToken, Texts problem, Texts unreadable);

// The rule of the probes that print a verdict token followed by a value: the problem token gives
// problem, else the ok token ok, each detail made of its pieces around T without the matched
// token; anything else gives problem with the not-interpretable texts.
EvaluationRule verdictValueRule(QString problemToken, Texts problemBefore, Texts problemAfter, QString okToken,
                                Texts okBefore, Texts okAfter, Texts unreadable);

}  // namespace velmoras::troubleshoot
