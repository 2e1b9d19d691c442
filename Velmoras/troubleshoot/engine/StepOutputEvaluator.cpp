/*
 * Grades a probe's output by looking its evaluator key up in one table merged from four rule
 * groups. A failed command with no output at all becomes an error before the lookup; otherwise the
 * trimmed text goes to the key's rule, and keys without a rule fall back on the exit code. The
 * public entry point only adds the interface language. The token rule builders and number readers
 * here are shared helpers for the rule groups.
 */
#include "Velmoras/troubleshoot/engine/StepOutputEvaluator.h"

#include "Velmoras/core/parser/TextReading.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/troubleshoot/engine/EvaluationRules.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace troubleshoot {

namespace {

// Built on the first call and constant afterwards. The groups are inserted in list order and
// insert replaces an existing entry, so a key present in two groups keeps the rule of the later
// one.
const QHash<QString, EvaluationRule>& ruleTable() {
    static const QHash<QString, EvaluationRule> table = [] {
        QHash<QString, EvaluationRule> rules;
        for (const auto& group : {audioNetworkBluetoothRules(), diskFinderSpotlightPrintingDisplayRules(),
                                  applicationMailPerformanceTimeMachineICloudRules(), usbStartupApplicationsRules()}) {
            for (const auto& [key, rule] : group) rules.insert(key, rule);
        }
        return rules;
    }();
    return table;
}

}  // namespace

QString firstCharacters(const QString& text, qsizetype count) { return OutputParser::characterPrefix(text, count); }

std::optional<std::int64_t> strictInteger(const QString& text) { return OutputParser::readInteger(text); }

std::optional<double> decimalNumber(const QString& text) { return OutputParser::readDecimal(text); }

// Skips to the first digit and stops at the next non-digit: "abc12def3" gives 12. A minus sign is
// skipped like other text, so "-5" gives 5.
std::optional<std::int64_t> firstDigitRun(const QString& text) {
    QString piece;
    for (QChar c : text) {
        if (c.isDigit()) {
            piece += c;
        } else if (!piece.isEmpty()) {
            break;
        }
    }
    if (piece.isEmpty()) return std::nullopt;
    return strictInteger(piece);
}

// Splits on blanks and reads the first field that ends in a percent sign: "disk 87% 12%" gives 87.
// Later percent fields are not tried when that one cannot be read as an integer.
std::optional<std::int64_t> firstPercentField(const QString& text) {
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList fields = text.split(blanks, Qt::SkipEmptyParts);
    for (const QString& field : fields) {
        if (field.endsWith(u'%')) return strictInteger(field.chopped(1));
    }
    return std::nullopt;
}

// Zero and one take no "s", as in French; the plural begins at 2.
QString pluralS(std::int64_t count) { return count >= 2 ? u"s"_s : QString(); }

QString number(std::int64_t value) { return QString::number(value); }

// The tokens and texts are captured by value because the returned rule outlives this call. The ok
// token is tested first, so it wins when the output holds both.
EvaluationRule stateTokenRule(QString okToken, Texts ok, QString problemToken, Texts problem, Texts unreadable) {
    return [=](const QString& t, const RuleLanguage& l) {
        if (t.contains(okToken)) return l.ok(ok.fr, ok.en);
        if (t.contains(problemToken)) return l.problem(problem.fr, problem.en);
        return l.problem(unreadable.fr, unreadable.en);
    };
}

// Here the problem token is tested first. Removing the token leaves the value to show: with the
// token "ERR=KO:", the output "ERR=KO:7" leaves "7", placed between the before and after texts.
EvaluationRule verdictValueRule(QString problemToken, Texts problemBefore, Texts problemAfter, QString okToken,
                                Texts okBefore, Texts okAfter, Texts unreadable) {
    return [=](const QString& t, const RuleLanguage& l) {
        if (t.contains(problemToken)) {
            const QString x = QString(t).remove(problemToken);
            return l.problem(problemBefore.fr + x + problemAfter.fr, problemBefore.en + x + problemAfter.en);
        }
        if (t.contains(okToken)) {
            const QString x = QString(t).remove(okToken);
            return l.ok(okBefore.fr + x + okAfter.fr, okBefore.en + x + okAfter.en);
        }
        return l.problem(unreadable.fr, unreadable.en);
    };
}

bool hasEvaluationRule(const QString& evaluatorKey) { return ruleTable().contains(evaluatorKey); }

DiagnosticStepResult evaluateStepOutput(const QString& evaluatorKey, const QString& output, std::int32_t exitCode,
                                        bool french) {
    const RuleLanguage language(french);
    // Tests the output before trimming, so a failed command that printed only blanks still reaches
    // its rule.
    if (exitCode != 0 && output.isEmpty()) {
        const QString n = QString::number(exitCode);
        return DiagnosticStepResult::error(
            language.pick(u"Commande échouée (code "_s + n + u')', u"Failed command (code "_s + n + u')'));
    }
    const QString t = OutputParser::trimWhitespace(output);
    const auto rule = ruleTable().constFind(evaluatorKey);
    // A rule receives the text and language but not the exit code, so a command that exits with 1
    // can still be graded ok by what it printed.
    if (rule != ruleTable().constEnd()) return (*rule)(t, language);
    if (exitCode != 0) {
        const QString n = QString::number(exitCode);
        const QString p = firstCharacters(t, 100);
        return DiagnosticStepResult::error(
            language.pick(u"Erreur (code "_s + n + u"): "_s + p, u"Error (code "_s + n + u"): "_s + p));
    }
    // The default grade for a command that succeeded: "OK" when it said nothing, otherwise its
    // first 100 characters.
    if (t.isEmpty()) return DiagnosticStepResult::ok(u"OK"_s);
    return DiagnosticStepResult::ok(firstCharacters(t, 100));
}

}  // namespace troubleshoot

DiagnosticStepResult evaluateDiagnosticStepOutput(const QString& evaluatorKey, const QString& output,
                                                  std::int32_t exitCode) {
    const bool french = pickLocalized(u"fr"_s, u"en"_s) == u"fr"_s;
    return troubleshoot::evaluateStepOutput(evaluatorKey, output, exitCode, french);
}

}  // namespace velmoras
