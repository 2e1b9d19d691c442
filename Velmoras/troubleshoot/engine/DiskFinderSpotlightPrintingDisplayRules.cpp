/*
 * Grades the output of the disk, Finder, Spotlight, printing and display probes into an ok or
 * problem result with a French or English detail text. The table at the end ties rule ids to
 * rules: probes that print one of two bare state tokens mostly share stateTokenRule, while
 * numbers, free text and tokens carrying a value get a function of their own. The rules keep no
 * state between calls, but inside a rule the order of the tests decides which verdict wins.
 * Unreadable output is ok for the disk space, snapshot, SMART and APFS rules and a problem for the
 * others.
 */
#include "Velmoras/troubleshoot/engine/EvaluationRules.h"
#include "Velmoras/troubleshoot/engine/OutputHelpers.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

using R = DiagnosticStepResult;
using L = RuleLanguage;

// Grades by the first percentage in the text. Below 85 is ok, 85 to 94 is ok with advice to
// monitor, and 95 or more is a problem, so 84 and 94 differ only in wording while 95 changes the
// verdict.
R diskSpaceOk(const QString& t, const L& l) {
    if (const auto n = firstPercentField(t)) {
        const QString v = number(*n);
        if (*n < 85) return l.ok(u"Espace disque OK ("_s + v + u"% utilisé)"_s, u"Disk space OK ("_s + v + u"% used)"_s);
        if (*n < 95) {
            return l.ok(u"Espace disque correct ("_s + v + u"% utilisé) — surveillez"_s,
                        u"Good disk space ("_s + v + u"% used) — monitor"_s);
        }
        return l.problem(u"Disque quasi plein ("_s + v + u"% utilisé)"_s, u"Disk almost full ("_s + v + u"% used)"_s);
    }
    // Without a percentage the raw text becomes the detail, cut to 80 characters. Both this and
    // the empty case below stay ok, because unreadable output is no evidence of a full disk.
    if (!t.isEmpty()) return R::ok(firstCharacters(t, 80));
    return l.ok(u"Impossible de lire l'espace disque"_s, u"Unable to read disk space"_s);
}

// Expects a bare count: 30 snapshots are still ok, 31 are a problem. Text that strictInteger
// cannot read, such as an empty output, is ok with an "unknown" detail.
R diskSnapshotsReasonable(const QString& t, const L& l) {
    const auto n = strictInteger(t);
    if (!n) return l.ok(u"Nombre de snapshots inconnu"_s, u"Unknown number of snapshots"_s);
    const QString v = number(*n);
    if (*n <= 30) return l.ok(u"Snapshots locaux: "_s + v, u"Local Snapshots: "_s + v);
    return l.problem(u"Snapshots locaux élevés ("_s + v + u')', u"High local snapshots ("_s + v + u')');
}

// Matching is case-sensitive and the good words are tested first, so a text holding both
// "Verified" and "Failing" is graded ok. A disk that reports "Not Supported" is not a problem
// either, and any other text is shown as it came, up to 80 characters.
R diskSmartOk(const QString& t, const L& l) {
    if (t.contains(u"Verified") || t.contains(u"Not Supported")) return R::ok(u"SMART OK"_s);
    if (t.contains(u"Failing")) return l.problem(u"SMART : défaillance détectée !"_s, u"SMART: failure detected!"_s);
    if (!t.isEmpty()) return R::ok(firstCharacters(t, 80));
    return l.ok(u"SMART non disponible"_s, u"SMART not available"_s);
}

// Lowercasing first lets "OK" and "ok" match alike. There is no unknown state here: an empty
// output is a problem, unlike in the three rules above.
R diskVolumeOk(const QString& t, const L& l) {
    if (t.toLower().contains(u"ok")) return l.ok(u"Volume vérifié — aucune erreur"_s, u"Volume verified — no errors"_s);
    return l.problem(u"Problème détecté sur le volume"_s, u"Problem detected on volume"_s);
}

// Only the exact marker WRITE_OK proves that the write worked; an empty output or an error message
// counts as a failed test.
R diskWriteOk(const QString& t, const L& l) {
    if (t.contains(u"WRITE_OK")) return l.ok(u"Test d'écriture local réussi"_s, u"Passed local writing test"_s);
    return l.problem(u"Échec du test d'écriture local"_s, u"Local write test failed"_s);
}

// Purely informative: both branches answer ok, because a disk may well use another file system.
// The match only chooses the detail text.
R diskApfsOk(const QString& t, const L& l) {
    if (t.contains(u"Container") || t.contains(u"Volume")) return l.ok(u"Structure APFS détectée"_s, u"APFS structure detected"_s);
    return l.ok(u"APFS non détecté (peut être normal)"_s, u"APFS not detected (may be normal)"_s);
}

// The healthy detail reads the same in both languages, so it goes straight to R::ok without the
// language choice. Text with neither token is a problem with its own wording, which keeps a broken
// probe apart from a database reported as invalid.
R finderLsdbOk(const QString& t, const L& l) {
    if (t.contains(u"LSDB=OK")) return R::ok(u"Base LaunchServices OK"_s);
    if (t.contains(u"LSDB=KO")) return l.problem(u"Base LaunchServices invalide"_s, u"Invalid Base LaunchServices"_s);
    return l.problem(u"État LaunchServices non interprétable"_s, u"LaunchServices state not interpretable"_s);
}

R printingHasPrinters(const QString& t, const L& l) {
    // The markers ending in a colon must be tried before the bare ones, since
    // "PRINTERS=YES:Office" also contains "PRINTERS=YES"; the other order would lose the value and
    // always show the generic text. The YES forms come before the NO forms, so YES wins if both
    // occur.
    if (const auto x = markerValue(u"PRINTERS=YES:"_s, t)) {
        return l.ok(u"Imprimantes configurées: "_s + *x, u"Configured printers: "_s + *x);
    }
    if (t.contains(u"PRINTERS=YES")) return l.ok(u"Imprimante(s) configurée(s)"_s, u"Printer(s) configured"_s);
    if (const auto x = markerValue(u"PRINTERS=NO:"_s, t)) {
        return l.problem(u"Aucune imprimante configurée ("_s + *x + u')', u"No printer configured ("_s + *x + u')');
    }
    if (t.contains(u"PRINTERS=NO")) return l.problem(u"Aucune imprimante configurée"_s, u"No printer configured"_s);
    return l.problem(u"État imprimantes non interprétable"_s, u"Printer status not interpretable"_s);
}

R displayResolutionOk(const QString& t, const L& l) {
    // The failure token is tested first and wins over an OK token in the same text.
    if (t.contains(u"DISPLAY_RES=KO")) return l.problem(u"Résolution non détectée"_s, u"Resolution not detected"_s);
    if (t.contains(u"DISPLAY_RES=OK:")) {
        // Removing the marker leaves the value: "DISPLAY_RES=OK:2560 x 1440" gives "Resolution:
        // 2560 x 1440". The copy is needed because remove() edits the string in place and t is
        // const. Without the colon the token is not recognised and falls through to the problem
        // below.
        const QString x = QString(t).remove(u"DISPLAY_RES=OK:"_s);
        return l.ok(u"Résolution: "_s + x, u"Resolution: "_s + x);
    }
    return l.problem(u"État résolution non interprétable"_s, u"Resolution status not interpretable"_s);
}

// The probe has already judged the load, so no limit is applied here; the number is only copied
// into the detail. "WS_CPU=OK:12" becomes "WindowServer CPU: 12%", and the percent sign is added
// here because the probe is expected to print the bare number.
R displayWsCpuOk(const QString& t, const L& l) {
    if (t.contains(u"WS_CPU=OK:")) return R::ok(u"WindowServer CPU: "_s + QString(t).remove(u"WS_CPU=OK:"_s) + u'%');
    if (t.contains(u"WS_CPU=KO:")) {
        const QString x = QString(t).remove(u"WS_CPU=KO:"_s);
        return l.problem(u"WindowServer CPU élevé: "_s + x + u'%', u"WindowServer CPU high: "_s + x + u'%');
    }
    return l.problem(u"État CPU WindowServer non interprétable"_s, u"WindowServer CPU state not interpretable"_s);
}

}  // namespace

EvaluationRuleTable diskFinderSpotlightPrintingDisplayRules() {
    // The ids must match those given to the diagnostic steps, for example "finder.running" in
    // makeFinderCategory, and the tokens must match what the step's shell command echoes; change
    // both sides together. stateTokenRule takes the ok token and texts, then the problem token and
    // texts, then the texts for output with neither.
    return {
        {u"disk.space_ok"_s, diskSpaceOk},
        {u"disk.snapshots_reasonable"_s, diskSnapshotsReasonable},
        {u"disk.smart_ok"_s, diskSmartOk},
        {u"disk.volume_ok"_s, diskVolumeOk},
        {u"disk.write_ok"_s, diskWriteOk},
        {u"disk.apfs_ok"_s, diskApfsOk},
        {u"finder.running"_s,
         stateTokenRule(u"FINDER=ON"_s, {u"Finder actif"_s, u"Active Finder"_s}, u"FINDER=OFF"_s,
                        {u"Finder inactif ou bloqué"_s, u"Finder inactive or blocked"_s},
                        {u"État Finder non interprétable"_s, u"Finder state not interpretable"_s})},
        {u"finder.dock_running"_s,
         stateTokenRule(u"DOCK=ON"_s, {u"Dock actif"_s, u"Active dock"_s}, u"DOCK=OFF"_s,
                        {u"Dock inactif"_s, u"Dock inactive"_s},
                        {u"État Dock non interprétable"_s, u"Dock state not interpretable"_s})},
        {u"finder.lsdb_ok"_s, finderLsdbOk},
        {u"spotlight.indexing_enabled"_s,
         stateTokenRule(u"SPOTLIGHT_INDEX=ON"_s, {u"Indexation Spotlight activée"_s, u"Spotlight indexing enabled"_s},
                        u"SPOTLIGHT_INDEX=OFF"_s,
                        {u"Indexation Spotlight désactivée"_s, u"Spotlight indexing disabled"_s},
                        {u"État indexation Spotlight non interprétable"_s,
                         u"Spotlight indexing status not interpretable"_s})},
        {u"spotlight.daemon_running"_s,
         stateTokenRule(u"MDS=ON"_s, {u"mds actif"_s, u"active mds"_s}, u"MDS=OFF"_s, {u"mds inactif"_s, u"mds inactive"_s},
                        {u"État mds non interprétable"_s, u"mds state not interpretable"_s})},
        {u"spotlight.index_reasonable"_s,
         stateTokenRule(u"SPOTLIGHT_STORE=OK"_s, {u"Store Spotlight disponible"_s, u"Spotlight store available"_s},
                        u"SPOTLIGHT_STORE=KO"_s, {u"Store Spotlight indisponible"_s, u"Store Spotlight unavailable"_s},
                        {u"État store Spotlight non interprétable"_s, u"Spotlight store status not interpretable"_s})},
        {u"printing.queue_clear"_s,
         stateTokenRule(u"QUEUE=EMPTY"_s, {u"File d'impression vide"_s, u"Empty print queue"_s}, u"QUEUE=BLOCKED"_s,
                        {u"Travaux bloqués dans la file"_s, u"Jobs stuck in queue"_s},
                        {u"État file d'impression non interprétable"_s, u"Print queue status not interpretable"_s})},
        {u"printing.has_printers"_s, printingHasPrinters},
        {u"printing.cups_running"_s,
         stateTokenRule(u"CUPS=RUNNING"_s, {u"Service CUPS fonctionnel"_s, u"CUPS service functional"_s},
                        u"CUPS=STOPPED"_s, {u"Service CUPS arrêté"_s, u"CUPS service stopped"_s},
                        {u"État CUPS non interprétable"_s, u"CUPS status not interpretable"_s})},
        {u"display.resolution_ok"_s, displayResolutionOk},
        {u"display.ws_running"_s,
         stateTokenRule(u"WS=ON"_s, {u"WindowServer actif"_s, u"WindowServer active"_s}, u"WS=OFF"_s,
                        {u"WindowServer inactif"_s, u"WindowServer inactive"_s},
                        {u"État WindowServer non interprétable"_s, u"WindowServer status not interpretable"_s})},
        {u"display.ws_cpu_ok"_s, displayWsCpuOk},
    };
}

}  // namespace velmoras::troubleshoot
