/*
 * Describes the printing and display categories for macOS as data: shell probes that print a
 * marker, repairs that print REPAIR=OK or REPAIR=KO, and a map of fallback check keys. Building
 * them runs nothing. Shared command fragments are joined to longer commands by plain string
 * concatenation, so the separators between them matter. Some commands read the output of lpstat,
 * whose words depend on the system language, and therefore match both English and French.
 */
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

// The number of jobs waiting in the print queue, as Q.
const QString queueCount = uR"(Q=$(lpstat -o 2>/dev/null | wc -l | tr -d ' '))"_s;
// Failures to stop or start are ignored; what counts is whether a process named exactly cupsd
// exists two seconds later. As it prints the REPAIR marker itself, it has to be the last part of a
// longer command.
const QString cupsRestartCheck =
    uR"(sudo launchctl stop org.cups.cupsd 2>/dev/null || true; sudo launchctl start org.cups.cupsd 2>/dev/null || true; sleep 2; pgrep -x cupsd >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s;

// Wraps a single command as the repair's only step. `admin` has to agree with the command: the
// callers pass true for those that use sudo and false for the others. The neighbouring text
// parameters share one type, so swapping French and English compiles without complaint.
DiagnosticRepair repair(const QString& titleFR, const QString& titleEN, const QString& descriptionFR,
                        const QString& descriptionEN, ActionRisk risk, const QString& stepTitle, const QString& command,
                        bool admin, const QStringList& keys, std::optional<QString> warningFR = std::nullopt,
                        std::optional<QString> warningEN = std::nullopt) {
    return DiagnosticRepair(titleFR, titleEN, descriptionFR, descriptionEN, risk, {CommandStep(stepTitle, command, admin)},
                            keys, std::move(warningFR), std::move(warningEN));
}

}  // namespace

// Counts printers from five sources and keeps the largest count rather than the sum, because one
// printer can show up in several of them: 0, 2, 0, 2 and 1 give PRINTERS=YES:2. A source that
// prints nothing, such as grep on a missing printers.conf, defaults to 0, and a count that is not
// a number fails its comparison and is skipped. The five counts are printed as well, ahead of the
// final PRINTERS line.
QString printersProbe() {
    return uR"(P1=$(lpstat -p 2>/dev/null | grep -ciE '^(printer|imprimante)[[:space:]]'); P2=$(lpstat -v 2>/dev/null | grep -ciE '^(device for|p(é|e)riph(é|e)rique pour)[[:space:]]'); P3=$(grep -ciE '^<Printer[[:space:]]' /private/etc/cups/printers.conf 2>/dev/null); P4=$(lpstat -e 2>/dev/null | grep -c '[^[:space:]]'); P5=$(system_profiler SPPrintersDataType 2>/dev/null | grep -cE '^[[:space:]]+URI:[[:space:]]'); P1=${P1:-0}; P2=${P2:-0}; P3=${P3:-0}; P4=${P4:-0}; P5=${P5:-0}; PMAX=0; for N in $P1 $P2 $P3 $P4 $P5; do [ "$N" -gt "$PMAX" ] 2>/dev/null && PMAX=$N; done; echo "PRINT_P1_LPSTAT_P=$P1"; echo "PRINT_P2_LPSTAT_V=$P2"; echo "PRINT_P3_CUPS_CONF=$P3"; echo "PRINT_P4_LPSTAT_E=$P4"; echo "PRINT_P5_SPPRINTERS=$P5"; if [ "$PMAX" -gt 0 ]; then echo "PRINTERS=YES:$PMAX"; else echo 'PRINTERS=NO:0'; fi)"_s;
}

DiagnosticCategory makePrintingCategory() {
    // queueCount ends without a separator, so the text appended to it starts with ";". One waiting
    // job is enough for QUEUE=BLOCKED. That step also carries its own fix, which cancels the jobs,
    // waits a second and counts again with the same fragment, so probe and fix agree on what an
    // empty queue is.
    QList<DiagnosticStep> steps{
        DiagnosticStep(u"Vérification de la file d'attente"_s, u"Checking print queue"_s,
                       queueCount + uR"(; [ "${Q:-0}" -eq 0 ] && echo 'QUEUE=EMPTY' || echo 'QUEUE=BLOCKED')"_s, false,
                       u"printing.queue_clear"_s,
                       AutoFix(u"cancel -a 2>/dev/null || true; sleep 1; "_s + queueCount +
                                   uR"(; [ "${Q:-0}" -eq 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
                               false, u"Vider la file d'impression bloquée"_s, u"Clear stuck print queue"_s)),
        DiagnosticStep(u"Détection des imprimantes"_s, u"Detecting printers"_s, printersProbe(), false,
                       u"printing.has_printers"_s),
        DiagnosticStep(u"Vérification du service d'impression"_s, u"Checking print service"_s,
                       uR"(pgrep -x cupsd >/dev/null && echo 'CUPS=RUNNING' || echo 'CUPS=STOPPED')"_s, false,
                       u"printing.cups_running"_s),
    };
    // The first repair cancels the jobs, then enables the printers and lets them accept jobs
    // again. Their names are the second word of the lpstat lines that start with "printer" or
    // "imprimante". ${=PRN} is zsh syntax that splits the list into words; without it several
    // names would reach cupsenable as one argument, and another shell would reject it. Only the
    // recount of the queue decides the result, so a printer that could not be enabled does not
    // turn it into KO.
    QList<DiagnosticRepair> repairs{
        repair(u"Vider + relancer la file d'impression"_s, u"Clear + resume print queue"_s,
               u"Vide la file d'impression et relance les imprimantes."_s, u"Clear print queue and resume printers."_s,
               ActionRisk::safe, u"Clear queue"_s,
               uR"(cancel -a 2>/dev/null || true; PRN=$(lpstat -p 2>/dev/null | awk 'tolower($1)=="printer" || tolower($1)=="imprimante" {print $2}'); if [ -n "$PRN" ]; then cupsenable ${=PRN} 2>/dev/null || true; cupsaccept ${=PRN} 2>/dev/null || true; fi; sleep 1; )"_s +
                   queueCount + uR"(; [ "${Q:-0}" -eq 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
               false, {u"printing.queue_clear"_s, u"printing.has_printers"_s}),
        repair(u"Redémarrer CUPS"_s, u"Restart CUPS"_s, u"Relance le service d'impression CUPS"_s,
               u"Restart the CUPS print service"_s, ActionRisk::advanced, u"Restart CUPS"_s, cupsRestartCheck, true,
               {u"printing.cups_running"_s}),
        repair(u"Réinitialiser le système d'impression"_s, u"Reset print system"_s,
               u"Supprime toute la config d'impression — les imprimantes devront être re-ajoutées"_s,
               u"Delete all print config — printers need to be re-added"_s, ActionRisk::aggressive, u"Reset printing"_s,
               u"sudo rm -rf /var/spool/cups/* 2>/dev/null || true; "_s + cupsRestartCheck, true,
               {u"printing.cups_running"_s, u"printing.has_printers"_s},
               u"Toutes les imprimantes devront être ré-ajoutées manuellement."_s,
               u"All printers will need to be re-added manually."_s),
    };
    // has_printers and cups_running point at each other, so following these links without
    // remembering visited keys would never end.
    QMap<QString, QStringList> fallbacks{
        {u"printing.queue_clear"_s, {u"printing.has_printers"_s, u"printing.cups_running"_s}},
        {u"printing.has_printers"_s, {u"printing.cups_running"_s}},
        {u"printing.cups_running"_s, {u"printing.has_printers"_s}},
    };
    return DiagnosticCategory(u"printing"_s, u"printer.fill"_s, AccentColor::system(SystemColor::gray), u"Impression"_s,
                              u"Printing"_s, u"Imprimante, file d'attente, service CUPS"_s, u"Printer, queue, CUPS service"_s,
                              std::move(steps), std::move(repairs), {}, std::move(fallbacks));
}

DiagnosticCategory makeDisplayCategory() {
    // The resolution probe keeps the first matching line and drops everything through its first
    // colon and space: "Resolution: 2560 x 1600" prints DISPLAY_RES=OK:2560 x 1600, and no such
    // line gives KO. In the CPU probe awk does the decimal comparison and turns it into an exit
    // code, where 0 means true for the shell: at 62.5 the test c > 50 holds, awk exits with 0 and
    // the KO branch runs. Exactly 50.0 is OK.
    QList<DiagnosticStep> steps{
        DiagnosticStep(u"Détection de la résolution d'écran"_s, u"Detecting display resolution"_s,
                       uR"(R=$(system_profiler SPDisplaysDataType 2>/dev/null | grep -m 1 'Resolution' | sed 's/^[^:]*: //'); [ -n "$R" ] && echo "DISPLAY_RES=OK:$R" || echo 'DISPLAY_RES=KO')"_s,
                       false, u"display.resolution_ok"_s),
        DiagnosticStep(u"Vérification de WindowServer"_s, u"Checking WindowServer"_s,
                       uR"(pgrep -x WindowServer >/dev/null && echo 'WS=ON' || echo 'WS=OFF')"_s, false,
                       u"display.ws_running"_s),
        DiagnosticStep(u"Vérification du CPU WindowServer"_s, u"Checking WindowServer CPU"_s,
                       uR"(CPU=$(ps -A -o %cpu= -c WindowServer 2>/dev/null | awk '{s+=$1} END {printf "%.1f", s+0}'); if awk -v c="$CPU" 'BEGIN {exit !(c > 50)}'; then echo "WS_CPU=KO:$CPU"; else echo "WS_CPU=OK:$CPU"; fi)"_s,
                       false, u"display.ws_cpu_ok"_s),
    };
    // In the first two repairs REPAIR=OK means only that WindowServer is running afterwards;
    // failures of killall and atsutil are ignored. The font repair depends on its order: the
    // databases are removed, the font server is shut down, and the ping then brings it up again.
    // The last repair reports whether the signal could be sent, not whether WindowServer came
    // back. It ends the user's session, which is why it alone here carries a warning in both
    // languages.
    QList<DiagnosticRepair> repairs{
        repair(u"Relancer la pile UI"_s, u"Restart UI stack"_s,
               u"Relance Finder, Dock et barre de menus pour corriger un gel graphique léger."_s,
               u"Restart Finder, Dock and menu bar for minor UI freezes."_s, ActionRisk::safe, u"Restart UI stack"_s,
               uR"(killall Finder Dock SystemUIServer 2>/dev/null || true; sleep 2; pgrep -x WindowServer >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
               false, {u"display.ws_cpu_ok"_s, u"display.ws_running"_s}),
        repair(u"Reconstruire les caches de polices"_s, u"Rebuild font caches"_s,
               u"Supprime et reconstruit les caches typographiques système"_s, u"Delete and rebuild system font caches"_s,
               ActionRisk::advanced, u"Rebuild fonts"_s,
               uR"(sudo atsutil databases -remove 2>/dev/null || true; sudo atsutil server -shutdown 2>/dev/null || true; sudo atsutil server -ping 2>/dev/null || true; pgrep -x WindowServer >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
               true, {u"display.ws_cpu_ok"_s}),
        repair(u"Redémarrer WindowServer"_s, u"Restart WindowServer"_s,
               u"Force le redémarrage de WindowServer — déconnecte la session"_s,
               u"Force restart WindowServer — logs out the session"_s, ActionRisk::aggressive, u"Restart WindowServer"_s,
               uR"(sudo killall -HUP WindowServer 2>/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s, true,
               {u"display.ws_running"_s, u"display.ws_cpu_ok"_s},
               u"Cela fermera votre session. Sauvegardez tout votre travail avant de continuer."_s,
               u"This will log you out. Save all your work before continuing."_s),
    };
    // Keys must match those of the steps above letter for letter, since nothing here compares the
    // two sets.
    QMap<QString, QStringList> fallbacks{
        {u"display.ws_cpu_ok"_s, {u"display.ws_running"_s, u"display.resolution_ok"_s}},
        {u"display.ws_running"_s, {u"display.ws_cpu_ok"_s}},
        {u"display.resolution_ok"_s, {u"display.ws_running"_s, u"display.ws_cpu_ok"_s}},
    };
    return DiagnosticCategory(u"display"_s, u"display"_s, AccentColor::srgb(0.45, 0.35, 0.85, 1.0), u"Affichage"_s,
                              u"Display"_s, u"Affichage lent, WindowServer, résolution"_s,
                              u"Slow display, WindowServer, resolution"_s, std::move(steps), std::move(repairs), {},
                              std::move(fallbacks));
}

}  // namespace velmoras::troubleshoot
