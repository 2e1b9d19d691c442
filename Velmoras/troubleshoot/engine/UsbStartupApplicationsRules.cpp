#include "Velmoras/troubleshoot/engine/EvaluationRules.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

using R = DiagnosticStepResult;
using L = RuleLanguage;

R applicationsListAvailable(const QString& t, const L& l) {
    if (t.contains(u"APPS_LIST=OK:")) {
        const QString x = QString(t).remove(u"APPS_LIST=OK:"_s);
        return l.ok(u"Applications ouvertes: "_s + x, u"Open applications: "_s + x);
    }
    if (t.contains(u"APPS_LIST=KO")) {
        return l.problem(u"Impossible de lire les applications ouvertes"_s, u"Unable to read open applications"_s);
    }
    return l.problem(u"État liste applications non interprétable"_s, u"Application list status not interpretable"_s);
}

}  // namespace

EvaluationRuleTable usbStartupApplicationsRules() {
    return {
        {u"applications.list_available"_s, applicationsListAvailable},
    };
}

}  // namespace velmoras::troubleshoot
