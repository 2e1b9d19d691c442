/*
 * Turns the text printed by diagnostic probes into an ok or problem result with a French and an
 * English message, for application, Mail, performance, Time Machine and iCloud checks. The table
 * function at the end maps a check key to its rule, and a rule receives the probe output plus a
 * language object that builds the result. Rules that need their own parsing are written out as
 * functions, while the others are built in the table from markers and texts. The functions here
 * keep no state between calls, and they report output without a known marker as a problem.
 */
#include "Velmoras/troubleshoot/engine/EvaluationRules.h"
#include "Velmoras/core/parser/TextReading.h"
#include "Velmoras/troubleshoot/engine/OutputHelpers.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

using R = DiagnosticStepResult;
using L = RuleLanguage;

// Takes the count from the HUNG_COUNT line and, if there is one, the list from the HUNG_NAMES
// line. For example, HUNG_COUNT=2 and HUNG_NAMES=Mail,Safari give a problem that reads 2 blocked
// process(es): Mail, Safari.
R appsNoHung(const QString& t, const L& l) {
    const QStringList lines = splitAtNewlines(t);
    // Without the marker the whole text is tried as the count, so a bare 0 is still a valid
    // answer.
    const QString countLine = firstLineContaining(lines, u"HUNG_COUNT="_s).value_or(t);
    const auto namesLine = firstLineContaining(lines, u"HUNG_NAMES="_s);
    const auto n = strictInteger(OutputParser::trimWhitespace(QString(countLine).remove(u"HUNG_COUNT="_s)));
    // An unreadable count must not be taken for zero, or a probe that failed would be reported as
    // no blocked process.
    if (!n) {
        return l.problem(u"État processus bloqués non interprétable"_s, u"Blocked process status not interpretable"_s);
    }
    if (*n == 0) return l.ok(u"Aucun process bloqué détecté"_s, u"No blocked processes detected"_s);
    const QString v = number(*n);
    if (namesLine) {
        QString x = OutputParser::trimWhitespace(QString(*namesLine).remove(u"HUNG_NAMES="_s));
        // An empty name list falls through to the message that has the count alone, which avoids a
        // colon with nothing after it.
        if (!x.isEmpty()) {
            x.replace(u","_s, u", "_s);
            return l.problem(v + u" process bloqué(s): "_s + x, v + u" blocked process(es): "_s + x);
        }
    }
    return l.problem(v + u" process bloqué(s)"_s, v + u" blocked process(es)"_s);
}

R appsRecentCrashes(const QString& t, const L& l) {
    // Both a missing marker and a count that cannot be parsed end at the last return, as a
    // problem.
    if (t.contains(u"CRASH_COUNT_7D=")) {
        // The marker is cut out of the whole text and the remainder is parsed in one piece. Unlike
        // appsNoHung, no single line is picked out first, so the probe has to print the count
        // without other text.
        if (const auto n = strictInteger(QString(t).remove(u"CRASH_COUNT_7D="_s))) {
            const QString v = number(*n);
            // The limit lies between 5 and 6: five crashes in the output still pass, six give a
            // problem.
            if (*n < 6) return l.ok(v + u" crash(s) récent(s)"_s, v + u" recent crash(es)"_s);
            return l.problem(v + u" crash(s) récents"_s, v + u" recent crash(es)"_s);
        }
    }
    return l.problem(u"État crash reports non interprétable"_s, u"Crash report status not interpretable"_s);
}

// Shared by the two Mail size checks. The probe has already compared the size with its limit and
// put the verdict in the marker, so this rule only chooses the message and inserts the size. A
// changed limit therefore belongs in the probe, not here.
R markerSizeRule(const QString& t, const L& l, const QString& koPrefix, const Texts& ko, const QString& okPrefix,
                 const Texts& ok, const Texts& unreadable) {
    // The KO text passed in must end with an open parenthesis, because the closing one is added
    // here together with the unit. MAIL_DL_CACHE=KO:2048 becomes High attachment cache (2048 KB).
    // KO is looked up first, so it wins if both markers are present.
    if (const auto x = markerValue(koPrefix, t)) return l.problem(ko.fr + *x + u" KB)"_s, ko.en + *x + u" KB)"_s);
    if (const auto x = markerValue(okPrefix, t)) return l.ok(ok.fr + *x + u" KB"_s, ok.en + *x + u" KB"_s);
    return l.problem(unreadable.fr, unreadable.en);
}

R mailDownloadsReasonable(const QString& t, const L& l) {
    return markerSizeRule(t, l, u"MAIL_DL_CACHE=KO:"_s, {u"Cache pièces jointes élevé ("_s, u"High attachment cache ("_s},
                          u"MAIL_DL_CACHE=OK:"_s, {u"Cache pièces jointes: "_s, u"Attachment cache: "_s},
                          {u"État cache Mail non interprétable"_s, u"Mail cache state not interpretable"_s});
}

R mailIndexReasonable(const QString& t, const L& l) {
    return markerSizeRule(t, l, u"MAIL_INDEX=KO:"_s, {u"Index Mail volumineux ("_s, u"Large Mail Index ("_s},
                          u"MAIL_INDEX=OK:"_s, {u"Index Mail: "_s, u"Mail Index: "_s},
                          {u"État index Mail non interprétable"_s, u"Mail index status not interpretable"_s});
}

// A closed Mail counts as a problem here, not as a neutral state. The two lambdas keep the wording
// the same for the exact and the loose matches below.
R mailRunning(const QString& t, const L& l) {
    const auto open = [&] { return l.ok(u"Mail est ouvert"_s, u"Mail is open"_s); };
    const auto closed = [&] { return l.problem(u"Mail n'est pas ouvert"_s, u"Mail is not open"_s); };
    const auto value = markerValue(u"MAIL_PROC="_s, t);
    // The value is an optional, and comparing an empty one with a string is simply false, so a
    // missing marker moves on to the next tests without a separate check.
    if (value == u"ON"_s) return open();
    if (value == u"OFF"_s) return closed();
    // Second chance for output where the marker is there but its value is not exactly ON or OFF,
    // for instance because more text follows it.
    if (t.contains(u"MAIL_PROC=ON")) return open();
    if (t.contains(u"MAIL_PROC=OFF")) return closed();
    return l.problem(u"État process Mail non interprétable"_s, u"Mail process status not interpretable"_s);
}

R tmStatusOk(const QString& t, const L& l) {
    if (t.contains(u"TM_STATUS=OK")) return l.ok(u"Time Machine au repos"_s, u"Time Machine at rest"_s);
    // A backup in progress is a normal state, so BUSY passes like OK and differs only in its
    // message.
    if (t.contains(u"TM_STATUS=BUSY")) return l.ok(u"Time Machine en cours"_s, u"Time Machine in progress"_s);
    if (t.contains(u"TM_STATUS=KO")) return l.problem(u"État Time Machine invalide"_s, u"Invalid Time Machine state"_s);
    return l.problem(u"État Time Machine non interprétable"_s, u"Time Machine state not interpretable"_s);
}

// The probes that print a KO token first and an OK token second.
EvaluationRule koFirst(QString koToken, Texts ko, QString okToken, Texts ok, Texts unreadable) {
    // The captures are by value because the returned rule is stored in the table and outlives the
    // parameters of this function. References would dangle by the time the rule is called.
    return [=](const QString& t, const L& l) {
        // KO is tested before OK, so output that holds both tokens is reported as a problem.
        if (t.contains(koToken)) return l.problem(ko.fr, ko.en);
        if (t.contains(okToken)) return l.ok(ok.fr, ok.en);
        return l.problem(unreadable.fr, unreadable.en);
    };
}

}  // namespace

// The keys are the link to the diagnostic steps, so a renamed key has to change on both sides.
EvaluationRuleTable applicationMailPerformanceTimeMachineICloudRules() {
    // In the entries with a size or count, the KO text opens a parenthesis and its suffix closes
    // it, after the unit where there is one. Load and snapshots have no unit, so their OK suffix
    // is left empty.
    return {
        {u"apps.no_hung"_s, appsNoHung},
        {u"apps.recent_crashes"_s, appsRecentCrashes},
        {u"apps.saved_state_reasonable"_s,
         verdictValueRule(u"SAVED_STATE_SIZE=KO:"_s, {u"Saved states volumineux ("_s, u"Large saved states ("_s},
                          {u" KB)"_s, u" KB)"_s}, u"SAVED_STATE_SIZE=OK:"_s, {u"Saved states: "_s, u"Saved states: "_s},
                          {u" KB"_s, u" KB"_s},
                          {u"État saved states non interprétable"_s, u"Saved states status not interpretable"_s})},
        {u"mail.downloads_reasonable"_s, mailDownloadsReasonable},
        {u"mail.index_reasonable"_s, mailIndexReasonable},
        {u"mail.running"_s, mailRunning},
        {u"performance.memory_ok"_s,
         koFirst(u"MEM_PRESSURE=KO"_s, {u"Pression mémoire élevée"_s, u"High memory pressure"_s}, u"MEM_PRESSURE=OK"_s,
                 {u"Pression mémoire normale"_s, u"Normal memory pressure"_s},
                 {u"État pression mémoire non interprétable"_s, u"Memory pressure status not interpretable"_s})},
        {u"performance.swap_ok"_s,
         verdictValueRule(u"SWAP=KO:"_s, {u"Swap élevé ("_s, u"High Swap ("_s}, {u" MB)"_s, u" MB)"_s}, u"SWAP=OK:"_s,
                          {u"Swap: "_s, u"Swap: "_s}, {u" MB"_s, u" MB"_s},
                          {u"État swap non interprétable"_s, u"Uninterpretable swap state"_s})},
        {u"performance.load_ok"_s,
         verdictValueRule(u"LOAD=KO:"_s, {u"Charge système élevée ("_s, u"High system load ("_s}, {u")"_s, u")"_s},
                          u"LOAD=OK:"_s, {u"Charge système: "_s, u"System load: "_s}, {},
                          {u"État charge système non interprétable"_s, u"System load status not interpretable"_s})},
        {u"performance.thermal_ok"_s,
         koFirst(u"THERMAL=KO"_s, {u"Pression thermique détectée"_s, u"Thermal pressure detected"_s}, u"THERMAL=OK"_s,
                 {u"Pression thermique normale"_s, u"Normal thermal pressure"_s},
                 {u"État thermique non interprétable"_s, u"Thermal state not interpretable"_s})},
        {u"tm.status_ok"_s, tmStatusOk},
        {u"tm.recent_backup"_s,
         stateTokenRule(u"TM_LAST_BACKUP=OK"_s, {u"Sauvegarde récente détectée"_s, u"Recent backup detected"_s},
                        u"TM_LAST_BACKUP=KO"_s, {u"Aucune sauvegarde trouvée"_s, u"No backups found"_s},
                        {u"État dernière sauvegarde non interprétable"_s, u"Last saved state not interpretable"_s})},
        {u"tm.snapshots_reasonable"_s,
         verdictValueRule(u"TM_SNAPSHOTS=KO:"_s, {u"Snapshots locaux élevés ("_s, u"High local snapshots ("_s},
                          {u")"_s, u")"_s}, u"TM_SNAPSHOTS=OK:"_s, {u"Snapshots locaux: "_s, u"Local Snapshots: "_s}, {},
                          {u"État snapshots non interprétable"_s, u"Snapshot status not interpretable"_s})},
        {u"icloud.bird_running"_s,
         stateTokenRule(u"BIRD=ON"_s, {u"bird actif"_s, u"active bird"_s}, u"BIRD=OFF"_s,
                        {u"bird inactif"_s, u"inactive bird"_s},
                        {u"État bird non interprétable"_s, u"Bird state not interpretable"_s})},
        {u"icloud.cloudd_running"_s,
         stateTokenRule(u"CLOUDD=ON"_s, {u"cloudd actif"_s, u"cloudd active"_s}, u"CLOUDD=OFF"_s,
                        {u"cloudd inactif"_s, u"cloudd inactive"_s},
                        {u"État cloudd non interprétable"_s, u"Cloudd state not interpretable"_s})},
        {u"icloud.sync_status"_s,
         stateTokenRule(u"ICLOUD_SYNC=OK"_s, {u"Sync iCloud opérationnelle"_s, u"iCloud sync operational"_s},
                        u"ICLOUD_SYNC=KO"_s, {u"Sync iCloud en anomalie"_s, u"iCloud sync fault"_s},
                        {u"État sync iCloud non interprétable"_s, u"iCloud sync status not interpretable"_s})},
    };
}

}  // namespace velmoras::troubleshoot
