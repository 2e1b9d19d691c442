/*
 * Describes two macOS diagnostic categories, performance and Time Machine, as data; building them
 * runs no command. A probe pairs a shell command that prints a KEY=VALUE marker with a check key,
 * while a repair's command ends by printing REPAIR=OK or REPAIR=KO and lists the check keys it
 * concerns. The fallback maps link those same keys, which are plain strings, so a misspelt one
 * still compiles. The commands are raw literals that end at the first parenthesis followed by a
 * double quote, so a command cannot contain that pair, as in "$(cmd)".
 */
#include "Velmoras/troubleshoot/engine/CatalogBuilding.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

using namespace building;

namespace {

// Leaves in C the number of lines tmutil prints; tr strips the padding that wc adds, and a failing
// tmutil gives 0. It ends with "; " so that a test on C can be appended directly, and must come
// after any command whose effect it is meant to count.
const QString snapshotLines = uR"(C=$(tmutil listlocalsnapshots / 2>/dev/null | wc -l | tr -d ' '); C=${C:-0}; )"_s;

}  // namespace

DiagnosticCategory makePerformanceCategory() {
    // Swap and load are compared in awk because the shell's own test handles integers only. Swap
    // takes the number between "used = " and "M": 3000.50 is above 2048 and prints
    // SWAP=KO:3000.50. Load is held against twice the CPU count: with 8 CPUs the limit is 16, so
    // 17.2 prints LOAD=KO:17.2 and exactly 16 is still OK. Missing figures default to 0, and the
    // CPU count to 1, so awk always has a number to compare.
    QList<DiagnosticStep> steps{
        probe(u"Vérification de la pression mémoire"_s, u"Checking memory pressure"_s,
              uR"(OUT=$(memory_pressure 2>/dev/null | tr '[:upper:]' '[:lower:]'); if printf '%s\n' "$OUT" | grep -qE 'critical|warn|red'; then echo 'MEM_PRESSURE=KO'; else echo 'MEM_PRESSURE=OK'; fi)"_s,
              u"performance.memory_ok"_s),
        probe(u"Vérification de l'utilisation swap"_s, u"Checking swap usage"_s,
              uR"(USED=$(sysctl vm.swapusage 2>/dev/null | sed -n 's/.*used = \([0-9.]*\)M.*/\1/p'); USED=${USED:-0}; awk -v u="$USED" 'BEGIN { if (u + 0 > 2048) print "SWAP=KO:" u; else print "SWAP=OK:" u }')"_s,
              u"performance.swap_ok"_s),
        probe(u"Vérification de la charge système"_s, u"Checking system load"_s,
              uR"(L=$(sysctl -n vm.loadavg 2>/dev/null | tr -d '{}' | awk '{print $1}'); L=${L:-0}; C=$(sysctl -n hw.ncpu 2>/dev/null); C=${C:-1}; awk -v l="$L" -v c="$C" 'BEGIN { if (l + 0 > 2 * c) print "LOAD=KO:" l; else print "LOAD=OK:" l }')"_s,
              u"performance.load_ok"_s),
        probe(u"Vérification de la température"_s, u"Checking thermal pressure"_s,
              uR"(OUT=$(pmset -g therm 2>/dev/null | tr '[:upper:]' '[:lower:]'); case "$OUT" in *nominal*) echo 'THERMAL=OK' ;; *) if printf '%s\n' "$OUT" | grep -qE 'fair|serious|critical'; then echo 'THERMAL=KO'; else echo 'THERMAL=OK'; fi ;; esac)"_s,
              u"performance.thermal_ok"_s),
    };
    // Ordered from safe to aggressive. The process cleanup picks at most five processes of the
    // current user above 70 % CPU, passing over names that match its exclusion list, which
    // includes Velmoras itself. Finding none is a success and exits early. Otherwise it sends
    // TERM, waits two seconds for them to quit, then counts survivors: a single one gives
    // REPAIR=KO. The loops go through $(echo $TARGETS) because zsh splits the result of a command
    // substitution into words, but not a plain variable.
    QList<DiagnosticRepair> repairs{
        repair(u"Purger la mémoire inactive"_s, u"Purge inactive memory"_s, u"Libère la mémoire inactive du système"_s,
               u"Free the system's inactive memory"_s, ActionRisk::safe,
               {adminStep(u"Purge"_s, u"sudo purge 2>/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
               {u"performance.memory_ok"_s, u"performance.swap_ok"_s}),
        repair(u"Exécuter les scripts de maintenance"_s, u"Run maintenance scripts"_s,
               u"Lance les scripts de maintenance BSD quotidien/hebdo/mensuel"_s,
               u"Run daily/weekly/monthly BSD maintenance scripts"_s, ActionRisk::advanced,
               {adminStep(u"Periodic scripts"_s,
                          u"sudo periodic daily weekly monthly >/dev/null 2>&1 && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
               {u"performance.load_ok"_s, u"performance.memory_ok"_s}),
        DiagnosticRepair(
            u"Nettoyage agressif des process lourds"_s, u"Aggressive heavy-process cleanup"_s,
            u"Ferme des processus utilisateur très gourmands en CPU."_s, u"Terminate very heavy user CPU processes."_s,
            ActionRisk::aggressive,
            {userStep(u"Terminate heavy processes"_s,
                      uR"(ME=$(id -un); TARGETS=$(ps -axo pid=,pcpu=,user=,comm= 2>/dev/null | awk -v me="$ME" '$3 == me && $2 + 0 > 70 && $4 !~ /(Velmoras|Finder|Dock|WindowServer|loginwindow)/ {print $1}' | head -n 5); if [ -z "$TARGETS" ]; then echo 'REPAIR=OK'; exit 0; fi; for P in $(echo $TARGETS); do kill -TERM "$P" 2>/dev/null || true; done; sleep 2; REM=0; for P in $(echo $TARGETS); do ps -p "$P" >/dev/null 2>&1 && REM=$((REM+1)); done; [ "$REM" -eq 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s)},
            {u"performance.load_ok"_s, u"performance.memory_ok"_s}, u"Peut fermer des apps utilisateur en cours d'utilisation."_s,
            u"May close user apps currently in use."_s),
    };
    // The links form loops, such as memory to swap and back to memory, so code that follows them
    // more than one step has to remember the keys it has visited.
    QMap<QString, QStringList> fallbacks{
        {u"performance.memory_ok"_s, {u"performance.swap_ok"_s, u"performance.load_ok"_s, u"performance.thermal_ok"_s}},
        {u"performance.swap_ok"_s, {u"performance.memory_ok"_s, u"performance.load_ok"_s}},
        {u"performance.load_ok"_s, {u"performance.thermal_ok"_s}},
        {u"performance.thermal_ok"_s, {u"performance.load_ok"_s}},
    };
    return DiagnosticCategory(u"performance"_s, u"gauge.with.dots.needle.33percent"_s, AccentColor::system(SystemColor::green),
                              u"Performances"_s, u"Performance"_s, u"Mac lent, mémoire, CPU, swap, température"_s,
                              u"Slow Mac, memory, CPU, swap, temperature"_s, std::move(steps), std::move(repairs), {},
                              std::move(fallbacks));
}

DiagnosticCategory makeTimeMachineCategory() {
    // A running backup has its own answer, BUSY, and output with neither "Running" value,
    // including none at all, is KO. The last-backup probe asks only whether tmutil names a backup,
    // not how old it is. Ten snapshot lines are still OK; eleven print TM_SNAPSHOTS=KO:11.
    QList<DiagnosticStep> steps{
        probe(u"Vérification du statut Time Machine"_s, u"Checking Time Machine status"_s,
              uR"(S=$(tmutil status 2>/dev/null); case "$S" in *"Running = 0"*) echo 'TM_STATUS=OK' ;; *"Running = 1"*) echo 'TM_STATUS=BUSY' ;; *) echo 'TM_STATUS=KO' ;; esac)"_s,
              u"tm.status_ok"_s),
        probe(u"Vérification de la dernière sauvegarde"_s, u"Checking last backup"_s,
              uR"(L=$(tmutil latestbackup 2>/dev/null || true); if [ -n "$L" ]; then echo 'TM_LAST_BACKUP=OK'; else echo 'TM_LAST_BACKUP=KO'; fi)"_s,
              u"tm.recent_backup"_s),
        probe(u"Vérification des snapshots locaux"_s, u"Checking local snapshots"_s,
              snapshotLines + uR"(if [ "$C" -gt 10 ]; then echo "TM_SNAPSHOTS=KO:$C"; else echo "TM_SNAPSHOTS=OK:$C"; fi)"_s,
              u"tm.snapshots_reasonable"_s),
    };
    // The stop and thin commands end in "|| true" because their exit codes do not decide the
    // result: the state is read again afterwards. Stopping waits two seconds first, to give the
    // backup time to wind down. Thinning succeeds at 10 lines or fewer, the same limit as the
    // snapshot probe, so the two numbers have to change together or a repair could report OK while
    // its check still fails.
    QList<DiagnosticRepair> repairs{
        repair(u"Arrêter une sauvegarde bloquée"_s, u"Stop stuck backup"_s, u"Force l'arrêt d'une sauvegarde Time Machine bloquée"_s,
               u"Force stop a stuck Time Machine backup"_s, ActionRisk::safe,
               {adminStep(u"Stop backup"_s,
                          uR"(sudo tmutil stopbackup 2>/dev/null || true; sleep 2; S=$(tmutil status 2>/dev/null); case "$S" in *"Running = 1"*) echo 'REPAIR=KO' ;; *) echo 'REPAIR=OK' ;; esac)"_s)},
               {u"tm.status_ok"_s}),
        repair(u"Réduire les snapshots locaux"_s, u"Thin local snapshots"_s,
               u"Supprime les anciens snapshots locaux pour libérer de l'espace"_s,
               u"Delete old local snapshots to free space"_s, ActionRisk::advanced,
               {adminStep(u"Thin snapshots"_s,
                          u"sudo tmutil thinlocalsnapshots / 10000000000 4 2>/dev/null || true; "_s + snapshotLines +
                              uR"([ "$C" -le 10 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s)},
               {u"tm.snapshots_reasonable"_s, u"tm.recent_backup"_s}),
        DiagnosticRepair(
            u"Suppression agressive des snapshots locaux"_s, u"Aggressive local snapshots deletion"_s,
            u"Supprime tous les snapshots locaux Time Machine."_s, u"Delete all local Time Machine snapshots."_s,
            ActionRisk::aggressive,
            {adminStep(u"Delete snapshots"_s,
                       uR"(for S in $(tmutil listlocalsnapshots / 2>/dev/null | sed 's/com\.apple\.TimeMachine\.//'); do sudo tmutil deletelocalsnapshots "$S" >/dev/null 2>&1 || true; done; )"_s +
                           snapshotLines + uR"([ "$C" -eq 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s)},
            {u"tm.snapshots_reasonable"_s}, u"Supprime l'historique local instantané Time Machine."_s,
            u"Deletes local Time Machine instant history."_s),
    };
    QMap<QString, QStringList> fallbacks{
        {u"tm.status_ok"_s, {u"tm.recent_backup"_s, u"tm.snapshots_reasonable"_s}},
        {u"tm.recent_backup"_s, {u"tm.status_ok"_s}},
        {u"tm.snapshots_reasonable"_s, {u"tm.status_ok"_s}},
    };
    return DiagnosticCategory(u"timemachine"_s, u"clock.arrow.2.circlepath"_s, AccentColor::system(SystemColor::teal),
                              u"Time Machine"_s, u"Time Machine"_s, u"Sauvegardes, snapshots, état Time Machine"_s,
                              u"Backups, snapshots, Time Machine status"_s, std::move(steps), std::move(repairs), {},
                              std::move(fallbacks));
}

}  // namespace velmoras::troubleshoot
