/*
 * Builds two macOS catalogue categories, app crashes and Mail, out of shell one-liners. Probes
 * print KEY=value lines and carry an evaluator key; repairs list the keys they address and the
 * fallback maps use them too, so a key has to be spelled alike in all these places. Repair
 * commands look at the system again after acting and print REPAIR=OK or REPAIR=KO from what they
 * find. The shared fragments leave a count in C or a size in S for the text appended to them.
 */
#include "Velmoras/troubleshoot/engine/CatalogBuilding.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

using namespace building;

namespace {

// Given as a full path because the tool lies inside a framework and not in a folder on the usual
// PATH.
const QString lsregisterPath =
    u"/System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/LaunchServices.framework/Versions/A/Support/lsregister"_s;

// Counts the crash reports of the last seven days into C.
const QString crashCount =
    uR"(C=$(find ~/Library/Logs/DiagnosticReports -name '*.crash' -mtime -7 2>/dev/null | wc -l | tr -d ' '); )"_s;
// Must stay below crashCount, since constants in one source file are initialised in order and this
// one copies its text. The removal takes reports of whatever age, while the recount looks at the
// last seven days.
const QString crashPurge =
    u"rm -f ~/Library/Logs/DiagnosticReports/*.crash 2>/dev/null || true; "_s + crashCount +
    uR"([ "${C:-0}" -eq 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s;
// du -sk reports kilobytes. For a missing folder it prints nothing, S stays empty and the default
// turns it into 0, so the numeric tests that follow still get a number.
const QString savedStateSize =
    uR"(S=$(du -sk ~/Library/Saved\ Application\ State/ 2>/dev/null | awk '{print $1+0}'); S=${S:-0}; )"_s;
const QString mailDownloadsSize =
    uR"(S=$(du -sk ~/Library/Containers/com.apple.mail/Data/Library/Mail\ Downloads 2>/dev/null | awk '{print $1+0}'); S=${S:-0}; )"_s;
// Adds up all matching files, since several Mail version folders or database side files can exist.
// Files of 900000 and 200000 KB give S=1100000. The END block prints 0 even without input.
const QString mailIndexSize =
    uR"(S=$(du -sk ~/Library/Mail/V*/MailData/Envelope\ Index* 2>/dev/null | awk '{sum+=$1} END {print sum+0}'); S=${S:-0}; )"_s;
// Deletes the folder's contents but not the folder, which still takes some space itself; the check
// therefore asks for less than 1024 KB (1 MB) and not for 0. The ordinary literal needs a doubled
// backslash where the raw strings have one.
const QString clearMailDownloads = u"rm -rf ~/Library/Containers/com.apple.mail/Data/Library/Mail\\ Downloads/* 2>/dev/null || true; "_s +
                                   mailDownloadsSize + uR"([ "$S" -lt 1024 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s;

}  // namespace

DiagnosticCategory makeAppCrashesCategory() {
    // A state starting with U marks a process in uninterruptible wait. Up to eight names are
    // joined with commas, and CHECK=OK is printed whatever the count. Saved states count as too
    // large above 512000 KB (500 MB): 600000 prints SAVED_STATE_SIZE=KO:600000, while 512000
    // itself is still OK.
    QList<DiagnosticStep> steps{
        probe(u"Recherche de processus bloqués"_s, u"Checking for hung processes"_s,
              uR"(C=$(ps -axo stat= 2>/dev/null | awk '$1 ~ /^U/{c++} END{print c+0}'); N=$(ps -axo stat=,comm= 2>/dev/null | awk '$1 ~ /^U/{print $2}' | head -n 8 | paste -sd ',' -); echo "HUNG_COUNT=${C:-0}"; if [ "${C:-0}" -gt 0 ] && [ -n "$N" ]; then echo "HUNG_NAMES=$N"; fi; echo 'CHECK=OK')"_s,
              u"apps.no_hung"_s),
        probeWithFix(u"Vérification des rapports de crash"_s, u"Checking crash reports"_s,
                     crashCount + uR"(echo "CRASH_COUNT_7D=${C:-0}")"_s, u"apps.recent_crashes"_s,
                     AutoFix(crashPurge, false, u"Nettoyer les rapports de crash"_s, u"Clear crash reports"_s)),
        probe(u"Vérification des états d'apps sauvegardés"_s, u"Checking saved app states"_s,
              savedStateSize + uR"(if [ "$S" -gt 512000 ]; then echo "SAVED_STATE_SIZE=KO:$S"; else echo "SAVED_STATE_SIZE=OK:$S"; fi)"_s,
              u"apps.saved_state_reasonable"_s),
    };
    // Stopping hung apps ends early with REPAIR=OK when there are none. Otherwise it signals at
    // most five, waits two seconds and recounts all of them, so with seven stuck it reports KO as
    // long as one remains. Clearing saved states must get below 1024 KB, far stricter than the
    // probe's limit. The aggressive reset discards lsregister's output and takes its verdict from
    // the crash count alone.
    QList<DiagnosticRepair> repairs{
        repair(u"Fermeture gracieuse des apps bloquées"_s, u"Gracefully stop hung apps"_s,
               u"Envoie un signal TERM aux processus utilisateur bloqués détectés."_s,
               u"Send TERM signal to detected hung user processes."_s, ActionRisk::safe,
               {userStep(u"Stop hung apps"_s,
                         uR"(PIDS=$(ps -axo pid=,stat= 2>/dev/null | awk '$2 ~ /^U/{print $1}' | head -n 5); if [ -z "$PIDS" ]; then echo 'REPAIR=OK'; exit 0; fi; for P in $(echo $PIDS); do kill -TERM "$P" 2>/dev/null || true; done; sleep 2; C=$(ps -axo stat= 2>/dev/null | awk '$1 ~ /^U/{c++} END{print c+0}'); [ "${C:-0}" -eq 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s)},
               {u"apps.no_hung"_s}),
        repair(u"Supprimer les états sauvegardés"_s, u"Clear saved application states"_s,
               u"Supprime les états de fenêtres mémorisés qui peuvent causer des crashs au démarrage"_s,
               u"Delete saved window states that can cause launch crashes"_s, ActionRisk::advanced,
               {userStep(u"Clear saved states"_s,
                         u"rm -rf ~/Library/Saved\\ Application\\ State/* 2>/dev/null || true; "_s + savedStateSize +
                             uR"([ "$S" -lt 1024 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s)},
               {u"apps.saved_state_reasonable"_s}),
        repair(u"Reset agressif crash stack"_s, u"Aggressive crash stack reset"_s,
               u"Reconstruit LaunchServices et purge les artefacts de crash récents."_s,
               u"Rebuild LaunchServices and purge recent crash artifacts."_s, ActionRisk::aggressive,
               {userStep(u"Aggressive crash reset"_s,
                         lsregisterPath + u" -kill -r -domain local -domain system -domain user >/dev/null 2>&1; "_s + crashPurge)},
               {u"apps.no_hung"_s, u"apps.recent_crashes"_s}),
    };
    // Recent crashes and saved states point at each other, so code that follows these links needs
    // its own stop.
    QMap<QString, QStringList> fallbacks{
        {u"apps.no_hung"_s, {u"apps.recent_crashes"_s, u"apps.saved_state_reasonable"_s}},
        {u"apps.recent_crashes"_s, {u"apps.saved_state_reasonable"_s}},
        {u"apps.saved_state_reasonable"_s, {u"apps.recent_crashes"_s}},
    };
    // The id is the text by which the model finds the category and keys its per-category state.
    // The lists are moved in, so the locals must not be used after this.
    return DiagnosticCategory(u"appcrashes"_s, u"exclamationmark.arrow.circlepath"_s, AccentColor::system(SystemColor::red),
                              u"Crashs & Blocages"_s, u"Crashes & Hangs"_s, u"Apps qui crashent, processus bloqués"_s,
                              u"Crashing apps, hung processes"_s, std::move(steps), std::move(repairs), {},
                              std::move(fallbacks));
}

DiagnosticCategory makeMailCategory() {
    // Both size limits are 1048576 KB (1 GB), and exactly that much still passes. A missing
    // downloads folder gives MAIL_DL_CACHE=OK:0, the same as an empty one could, so
    // MAIL_DL_DIR_EXISTS tells them apart. pgrep -x matches the exact name, which keeps other
    // processes with Mail in their name out.
    QList<DiagnosticStep> steps{
        probeWithFix(
            u"Vérification du cache des pièces jointes"_s, u"Checking attachments cache size"_s,
            uR"(if [ -d ~/Library/Containers/com.apple.mail/Data/Library/Mail\ Downloads ]; then EXISTS=1; else EXISTS=0; fi; )"_s +
                mailDownloadsSize +
                uR"(if [ "$S" -gt 1048576 ]; then echo "MAIL_DL_CACHE=KO:$S"; else echo "MAIL_DL_CACHE=OK:$S"; fi; echo "MAIL_DL_DIR_EXISTS=${EXISTS:-0}"; echo "MAIL_DL_SIZE_KB=$S")"_s,
            u"mail.downloads_reasonable"_s,
            AutoFix(clearMailDownloads, false, u"Vider le cache des pièces jointes"_s, u"Clear attachments cache"_s)),
        probe(u"Vérification de la taille de l'index Mail"_s, u"Checking Mail index size"_s,
              mailIndexSize +
                  uR"(C=$(ls ~/Library/Mail/V*/MailData/Envelope\ Index* 2>/dev/null | wc -l | tr -d ' '); if [ "$S" -gt 1048576 ]; then echo "MAIL_INDEX=KO:$S"; else echo "MAIL_INDEX=OK:$S"; fi; echo "MAIL_INDEX_FILES=${C:-0}"; echo "MAIL_INDEX_SIZE_KB=$S")"_s,
              u"mail.index_reasonable"_s),
        probe(u"Vérification du processus Mail"_s, u"Checking Mail process"_s,
              uR"(PID=$(pgrep -x Mail 2>/dev/null | head -n 1); if [ -n "$PID" ]; then echo 'MAIL_PROC=ON'; else echo 'MAIL_PROC=OFF'; fi; echo "MAIL_PID=${PID:-NONE}")"_s,
              u"mail.running"_s),
    };
    // Clearing downloads shares its command with the probe's fix above, so a change there affects
    // both. VACUUM compacts the databases and keeps their contents, and is judged by the size left
    // afterwards. The rebuild deletes the index files, and its verdict is whether Mail is running
    // again, not how large the index is. The two-second sleeps give Mail time to show up for
    // pgrep.
    QList<DiagnosticRepair> repairs{
        repair(u"Ouvrir Mail"_s, u"Open Mail"_s, u"Tente d'ouvrir l'application Mail puis vérifie que le processus est actif."_s,
               u"Try opening Mail app then verify process is running."_s, ActionRisk::safe,
               {userStep(u"Open Mail"_s,
                         u"open -a Mail >/dev/null 2>&1; sleep 2; pgrep -x Mail >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO'"_s)},
               {u"mail.running"_s}),
        repair(u"Vider le cache des pièces jointes"_s, u"Clear attachments cache"_s, u"Nettoie le cache des téléchargements Mail."_s,
               u"Clear Mail downloads cache."_s, ActionRisk::safe, {userStep(u"Clear Mail downloads"_s, clearMailDownloads)},
               {u"mail.downloads_reasonable"_s}),
        repair(u"Optimiser l'index Mail"_s, u"Optimize Mail index"_s, u"Compacte les bases d'index Mail (VACUUM)."_s,
               u"Compact Mail index databases (VACUUM)."_s, ActionRisk::advanced,
               {userStep(u"Vacuum Mail index"_s,
                         uR"(find ~/Library/Mail -name 'Envelope Index*' -type f -maxdepth 6 -exec sqlite3 '{}' 'VACUUM;' \; 2>/dev/null || true; )"_s +
                             mailIndexSize + uR"([ "$S" -lt 1048576 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s)},
               {u"mail.index_reasonable"_s}),
        repair(u"Rebuild index Mail + relance"_s, u"Rebuild Mail index + restart"_s,
               u"Supprime l'index Envelope puis relance Mail."_s, u"Delete Envelope index then restart Mail."_s,
               ActionRisk::aggressive,
               {userStep(u"Rebuild Mail index"_s,
                         uR"(rm -f ~/Library/Mail/V*/MailData/Envelope\ Index* 2>/dev/null || true; killall Mail 2>/dev/null || true; sleep 1; open -a Mail >/dev/null 2>&1; sleep 2; pgrep -x Mail >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s)},
               {u"mail.index_reasonable"_s, u"mail.running"_s}),
    };
    // The index and process keys refer to each other here as well. The downloads key leads to
    // both, but neither leads back to it.
    QMap<QString, QStringList> fallbacks{
        {u"mail.downloads_reasonable"_s, {u"mail.index_reasonable"_s, u"mail.running"_s}},
        {u"mail.index_reasonable"_s, {u"mail.running"_s}},
        {u"mail.running"_s, {u"mail.index_reasonable"_s}},
    };
    return DiagnosticCategory(u"mail"_s, u"envelope.fill"_s, AccentColor::srgb(0.2, 0.5, 0.95, 1.0), u"Mail"_s, u"Mail"_s,
                              u"Mail lent, index, cache pièces jointes"_s, u"Slow Mail, index, attachments cache"_s,
                              std::move(steps), std::move(repairs), {}, std::move(fallbacks));
}

}  // namespace velmoras::troubleshoot
