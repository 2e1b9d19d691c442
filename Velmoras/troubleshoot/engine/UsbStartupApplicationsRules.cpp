/*
 * Supplies the grading rules for USB, startup items and the open applications list. Each rule
 * searches the trimmed probe output for a status token and shows whatever follows it as the value;
 * the font cache rule reads a size instead. Output with no known token is graded a problem with a
 * "not interpretable" text. Simple token-and-count rules are built with verdictValueRule, while
 * those with more cases have their own function.
 */
#include "Velmoras/troubleshoot/engine/EvaluationRules.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

using R = DiagnosticStepResult;
using L = RuleLanguage;

// Takes the value by deleting the token: "APPS_LIST=OK:Mail" shows "Mail". The KO token carries no
// value, so its text is fixed.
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

R usbDevicesDetected(const QString& t, const L& l) {
    // The form with a colon must be tested before the bare one, because "USB_CTRL=OK:2" also
    // contains "USB_CTRL=OK" and would lose its value "2".
    if (t.contains(u"USB_CTRL=OK:")) {
        const QString x = QString(t).remove(u"USB_CTRL=OK:"_s);
        return l.ok(u"Contrôleur(s) USB détecté(s): "_s + x, u"USB controller(s) detected: "_s + x);
    }
    if (t.contains(u"USB_CTRL=OK")) return l.ok(u"Contrôleur USB détecté"_s, u"USB controller detected"_s);
    // The same order for the failure: "USB_CTRL=KO:none" shows "none" in brackets, and a bare KO
    // gets the text without brackets.
    if (t.contains(u"USB_CTRL=KO:")) {
        const QString x = QString(t).remove(u"USB_CTRL=KO:"_s);
        return l.problem(u"Contrôleur USB non détecté ("_s + x + u')', u"USB controller not detected ("_s + x + u')');
    }
    if (t.contains(u"USB_CTRL=KO")) return l.problem(u"Contrôleur USB non détecté"_s, u"USB controller not detected"_s);
    return l.problem(u"État contrôleur USB non interprétable"_s, u"USB controller status not interpretable"_s);
}

// A machine without Thunderbolt answers NA, which is graded ok because absent hardware is not a
// fault. Only KO, or output with no known token, is a problem.
R usbThunderboltOk(const QString& t, const L& l) {
    if (t.contains(u"TBUS=OK")) return l.ok(u"Bus Thunderbolt détecté"_s, u"Thunderbolt bus detected"_s);
    if (t.contains(u"TBUS=NA")) {
        return l.ok(u"Thunderbolt non disponible sur cette machine"_s, u"Thunderbolt not available on this machine"_s);
    }
    if (t.contains(u"TBUS=KO")) return l.problem(u"Bus Thunderbolt indisponible"_s, u"Thunderbolt bus unavailable"_s);
    return l.problem(u"État Thunderbolt non interprétable"_s, u"Thunderbolt status not interpretable"_s);
}

// Expects a size, a tab and then other text, and uses only the first piece: "1.2G", a tab and a
// path give "1.2G".
R startupFontCache(const QString& t, const L& l) {
    const QStringList pieces = t.split(u'\t', Qt::SkipEmptyParts);
    // Empty output, or output made only of tabs, leaves no piece and counts as a cache in order.
    if (pieces.isEmpty()) return l.ok(u"Cache de polices OK"_s, u"Font cache OK"_s);
    QString s = pieces.first();
    while (!s.isEmpty() && (s.front() == u' ' || s.front() == u'\t')) s.remove(0, 1);
    while (!s.isEmpty() && (s.back() == u' ' || s.back() == u'\t')) s.chop(1);
    // The unit letter alone decides: "1.2G" is a problem, while "850M" is ok even though its
    // number is larger. The number is never parsed.
    if (s.endsWith(u'G')) return l.problem(u"Cache de polices volumineux : "_s + s, u"Large font cache: "_s + s);
    return l.ok(u"Cache de polices : "_s + s, u"Font cache: "_s + s);
}

// Startup counters: a KO token, then an OK token, each followed by the count.
EvaluationRule startupCount(const QString& token, Texts ko, Texts ok, Texts unreadable) {
    // The before texts are empty, so the count opens the sentence and the after texts must begin
    // with a space: "DAEMONS=KO:9" gives "9 third-party daemons". The limit between KO and OK is
    // set by the probe, not here.
    return verdictValueRule(token + u"=KO:"_s, {}, ko, token + u"=OK:"_s, {}, ok, unreadable);
}

}  // namespace

// The keys must match the evaluator keys of the diagnostic steps, since a key not found here or in
// the other groups falls to the default grading. The tokens must match what the probes print,
// colon included: "IOKIT_ERRORS=KO:37" reads "High IOKit errors (37)".
EvaluationRuleTable usbStartupApplicationsRules() {
    return {
        {u"usb.devices_detected"_s, usbDevicesDetected},
        {u"usb.thunderbolt_ok"_s, usbThunderboltOk},
        {u"usb.iokit_errors"_s,
         verdictValueRule(u"IOKIT_ERRORS=KO:"_s, {u"Erreurs IOKit élevées ("_s, u"High IOKit errors ("_s}, {u")"_s, u")"_s},
                          u"IOKIT_ERRORS=OK:"_s, {u"Erreurs IOKit: "_s, u"IOKit errors: "_s}, {},
                          {u"État IOKit non interprétable"_s, u"IOKit state not interpretable"_s})},
        {u"startup.login_items_reasonable"_s,
         startupCount(u"LOGIN_ITEMS_COUNT"_s, {u" éléments d'ouverture"_s, u" opening elements"_s},
                      {u" élément(s) d'ouverture"_s, u" opening element(s)"_s},
                      {u"État login items non interprétable"_s, u"Status login items not interpretable"_s})},
        {u"startup.user_agents_reasonable"_s,
         startupCount(u"USER_AGENTS"_s, {u" LaunchAgents utilisateur"_s, u" LaunchAgents user"_s},
                      {u" LaunchAgent(s) utilisateur"_s, u" LaunchAgent user(s)"_s},
                      {u"État LaunchAgents utilisateur non interprétable"_s, u"User LaunchAgents state not interpretable"_s})},
        {u"startup.system_agents_reasonable"_s,
         startupCount(u"SYS_AGENTS"_s, {u" LaunchAgents système tiers"_s, u" Third-party system LaunchAgents"_s},
                      {u" LaunchAgent(s) système tiers"_s, u" Third-party system LaunchAgent(s)"_s},
                      {u"État LaunchAgents système non interprétable"_s, u"System LaunchAgents state not interpretable"_s})},
        {u"startup.daemons_reasonable"_s,
         startupCount(u"DAEMONS"_s, {u" daemons tiers"_s, u" third-party daemons"_s},
                      {u" daemon(s) tiers"_s, u" third-party daemon(s)"_s},
                      {u"État daemons non interprétable"_s, u"Uninterpretable daemon state"_s})},
        {u"startup.font_cache"_s, startupFontCache},
        {u"applications.list_available"_s, applicationsListAvailable},
    };
}

}  // namespace velmoras::troubleshoot
