/*
 * Builds the Finder & Dock and the Spotlight categories: shell probes, the repairs for them and
 * the links between related checks. A probe echoes a fixed token such as FINDER=ON, and the rule
 * registered under the step's id turns that token into a verdict. Repairs end by checking the
 * state again and echo REPAIR=OK or REPAIR=KO, so their outcome rests on the result and not on the
 * exit code of the kill or reset command. The same ids tie steps, repairs and fallbacks together,
 * so renaming one means changing it everywhere, including the rule table.
 */
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

// Spliced unquoted into shell commands, which works because the path has no spaces or special
// characters. It is built during static initialization, so makeFinderCategory must not be called
// from a static initializer in another source file.
const QString lsregister =
    u"/System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/LaunchServices.framework/Versions/A/Support/lsregister"_s;

// Wraps one shell command as a repair with a single step. The keys are the rule ids of the checks
// the repair is meant for, and admin is handed on to that step.
DiagnosticRepair repair(const QString& titleFR, const QString& titleEN, const QString& descriptionFR,
                        const QString& descriptionEN, ActionRisk risk, const QString& stepTitle, const QString& command,
                        bool admin, const QStringList& keys) {
    return DiagnosticRepair(titleFR, titleEN, descriptionFR, descriptionEN, risk, {CommandStep(stepTitle, command, admin)},
                            keys);
}

}  // namespace

DiagnosticCategory makeFinderCategory() {
    // Counts the lines of the LaunchServices dump. tr strips the padding that wc puts before its
    // number, and ${COUNT:-0} keeps the numeric test valid if the count is empty. "    5120"
    // becomes 5120 and yields LSDB=OK; if the tool is missing, its error is hidden, the count is 0
    // and the result is LSDB=KO.
    const QString lsdbProbe = u"COUNT=$("_s + lsregister +
                              uR"( -dump 2>/dev/null | wc -l | tr -d ' '); [ "${COUNT:-0}" -gt 0 ] && echo 'LSDB=OK' || echo 'LSDB=KO')"_s;
    // pgrep -x matches the whole process name, so helpers with longer names do not count. The
    // fixes for Finder and Dock only kill the process, since macOS starts it again by itself; the
    // two-second sleep gives it time to return before the check. The LaunchServices step has no
    // automatic fix and relies on the repairs below.
    QList<DiagnosticStep> steps{
        DiagnosticStep(u"Vérification du Finder"_s, u"Checking Finder"_s,
                       uR"(pgrep -x Finder >/dev/null && echo 'FINDER=ON' || echo 'FINDER=OFF')"_s, false,
                       u"finder.running"_s,
                       AutoFix(uR"(killall Finder 2>/dev/null || true; sleep 2; pgrep -x Finder >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
                               false, u"Relancer le Finder"_s, u"Restart Finder"_s)),
        DiagnosticStep(u"Vérification du Dock"_s, u"Checking Dock"_s,
                       uR"(pgrep -x Dock >/dev/null && echo 'DOCK=ON' || echo 'DOCK=OFF')"_s, false, u"finder.dock_running"_s,
                       AutoFix(uR"(killall Dock 2>/dev/null || true; sleep 2; pgrep -x Dock >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
                               false, u"Relancer le Dock"_s, u"Restart Dock"_s)),
        DiagnosticStep(u"Vérification de la base LaunchServices"_s, u"Checking LaunchServices database"_s, lsdbProbe, false,
                       u"finder.lsdb_ok"_s),
    };
    // Listed from the mildest to the most drastic. In the chained checks REPAIR=OK needs both
    // Finder and Dock to be running; if either is missing, the || branch prints REPAIR=KO. The
    // last repair deletes the preferences before killing the processes, so that the restarted ones
    // come up with default settings.
    QList<DiagnosticRepair> repairs{
        repair(u"Relancer Finder + Dock"_s, u"Restart Finder + Dock"_s,
               u"Relance la pile UI utilisateur (Finder, Dock, barre menus)."_s,
               u"Restart user UI stack (Finder, Dock, menu bar)."_s, ActionRisk::safe, u"Restart UI stack"_s,
               uR"(killall Finder Dock SystemUIServer 2>/dev/null || true; sleep 2; pgrep -x Finder >/dev/null && pgrep -x Dock >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
               false, {u"finder.running"_s, u"finder.dock_running"_s}),
        repair(u"Reconstruire LaunchServices"_s, u"Rebuild LaunchServices"_s,
               u"Reconstruit la base de données des associations fichier/app."_s,
               u"Rebuild file/app association database."_s, ActionRisk::advanced, u"Rebuild LaunchServices"_s,
               lsregister + u" -kill -r -domain local -domain system -domain user >/dev/null 2>&1; COUNT=$("_s + lsregister +
                   uR"( -dump 2>/dev/null | wc -l | tr -d ' '); [ "${COUNT:-0}" -gt 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
               false, {u"finder.lsdb_ok"_s}),
        repair(u"Reset agressif Finder/Dock"_s, u"Aggressive Finder/Dock reset"_s,
               u"Supprime préférences Finder/Dock puis relance les services UI."_s,
               u"Delete Finder/Dock preferences then restart UI services."_s, ActionRisk::aggressive,
               u"Reset Finder/Dock prefs"_s,
               uR"(defaults delete com.apple.finder 2>/dev/null || true; defaults delete com.apple.dock 2>/dev/null || true; killall Finder Dock SystemUIServer 2>/dev/null || true; sleep 2; pgrep -x Finder >/dev/null && pgrep -x Dock >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
               false, {u"finder.running"_s, u"finder.dock_running"_s, u"finder.lsdb_ok"_s}),
    };
    // Each id maps to other checks of this category. The links are not symmetric: the Dock check
    // names the LaunchServices check, but that one names only Finder. Finder and Dock name each
    // other, so code that follows the links from id to id would need to guard against loops.
    QMap<QString, QStringList> fallbacks{
        {u"finder.running"_s, {u"finder.dock_running"_s, u"finder.lsdb_ok"_s}},
        {u"finder.dock_running"_s, {u"finder.running"_s, u"finder.lsdb_ok"_s}},
        {u"finder.lsdb_ok"_s, {u"finder.running"_s}},
    };
    // The lists are moved into the category and must not be used after this statement.
    return DiagnosticCategory(u"finder"_s, u"macwindow"_s, AccentColor::system(SystemColor::cyan), u"Finder & Dock"_s,
                              u"Finder & Dock"_s, u"Finder bloqué, Dock gelé, associations fichiers"_s,
                              u"Finder frozen, Dock stuck, file associations"_s, std::move(steps), std::move(repairs), {},
                              std::move(fallbacks));
}

// Judges whether an index is present and usable, not how large it is. SPOTLIGHT_STORE=OK needs
// indexing to be enabled and either a store folder, at the root or on the Data volume, or at least
// one mdfind hit. Enabled with no visible folder but a hit is therefore OK, while a folder with
// indexing disabled is KO. The later lines add detail only; SPOTLIGHT_STORE_PATH= cannot be
// mistaken for the verdict, because an underscore follows STORE where the token has an equals
// sign.
QString spotlightStoreProbe() {
    return uR"(STATUS=$(mdutil -s / 2>&1 | tr '[:upper:]' '[:lower:]'); if [ -d /.Spotlight-V100 ]; then STORE_PATH=/.Spotlight-V100; elif [ -d /System/Volumes/Data/.Spotlight-V100 ]; then STORE_PATH=/System/Volumes/Data/.Spotlight-V100; else STORE_PATH=NONE; fi; QUERY_HIT=$(mdfind -onlyin / 'kMDItemFSName == "*"' 2>/dev/null | head -n 1); case "$STATUS" in *enabled*) if [ "$STORE_PATH" != NONE ] || [ -n "$QUERY_HIT" ]; then echo 'SPOTLIGHT_STORE=OK'; else echo 'SPOTLIGHT_STORE=KO'; fi ;; *) echo 'SPOTLIGHT_STORE=KO' ;; esac; echo "SPOTLIGHT_STATUS=$STATUS"; echo "SPOTLIGHT_STORE_PATH=$STORE_PATH"; [ -n "$QUERY_HIT" ] && echo 'SPOTLIGHT_QUERY_SAMPLE=HIT' || echo 'SPOTLIGHT_QUERY_SAMPLE=MISS')"_s;
}

DiagnosticCategory makeSpotlightCategory() {
    // mdutil's answer is lowercased so that the match does not depend on capitals. "Indexing
    // enabled." gives ON; "Indexing disabled." does not contain "enabled" and gives OFF, as does
    // an error message.
    QList<DiagnosticStep> steps{
        DiagnosticStep(u"Vérification de l'indexation"_s, u"Checking indexing status"_s,
                       uR"(STATUS=$(mdutil -s / 2>&1 | tr '[:upper:]' '[:lower:]'); case "$STATUS" in *enabled*) echo 'SPOTLIGHT_INDEX=ON' ;; *) echo 'SPOTLIGHT_INDEX=OFF' ;; esac)"_s,
                       false, u"spotlight.indexing_enabled"_s),
        DiagnosticStep(u"Vérification du service Spotlight"_s, u"Checking Spotlight service"_s,
                       uR"(pgrep -x mds >/dev/null && echo 'MDS=ON' || echo 'MDS=OFF')"_s, false,
                       u"spotlight.daemon_running"_s),
        DiagnosticStep(u"Vérification de la taille de l'index"_s, u"Checking index size"_s, spotlightStoreProbe(), false,
                       u"spotlight.index_reasonable"_s),
    };
    // These commands call sudo and pass admin as true, unlike the Finder repairs. For both mdutil
    // repairs REPAIR=OK means that indexing is reported as enabled again, not that the index is
    // complete: after -E erases it, rebuilding continues in the background. The rebuild also turns
    // indexing on explicitly, so it works when indexing was off before.
    QList<DiagnosticRepair> repairs{
        repair(u"Réactiver l'indexation Spotlight"_s, u"Enable Spotlight indexing"_s,
               u"Force l'activation de l'indexation Spotlight."_s, u"Force-enable Spotlight indexing."_s, ActionRisk::safe,
               u"Enable indexing"_s,
               uR"(sudo mdutil -i on / >/dev/null 2>&1; mdutil -s / 2>&1 | tr '[:upper:]' '[:lower:]' | grep -q 'enabled' && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
               true, {u"spotlight.indexing_enabled"_s}),
        repair(u"Redémarrer Spotlight"_s, u"Restart Spotlight"_s, u"Relance les daemons Spotlight (mds/mds_stores)."_s,
               u"Restart Spotlight daemons (mds/mds_stores)."_s, ActionRisk::advanced, u"Restart mds"_s,
               uR"(sudo killall mds mds_stores 2>/dev/null || true; sleep 2; pgrep -x mds >/dev/null && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
               true, {u"spotlight.daemon_running"_s}),
        repair(u"Reconstruire l'index Spotlight"_s, u"Rebuild Spotlight index"_s,
               u"Supprime et reconstruit entièrement l'index Spotlight"_s, u"Delete and fully rebuild Spotlight index"_s,
               ActionRisk::aggressive, u"Rebuild Spotlight"_s,
               uR"(sudo mdutil -E / >/dev/null 2>&1; sudo mdutil -i on / >/dev/null 2>&1; sleep 2; mdutil -s / 2>&1 | tr '[:upper:]' '[:lower:]' | grep -q 'enabled' && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s,
               true, {u"spotlight.indexing_enabled"_s, u"spotlight.index_reasonable"_s}),
    };
    // The service and index checks name each other, so this map has a loop as well. Nothing leads
    // back to the indexing check.
    QMap<QString, QStringList> fallbacks{
        {u"spotlight.indexing_enabled"_s, {u"spotlight.daemon_running"_s, u"spotlight.index_reasonable"_s}},
        {u"spotlight.daemon_running"_s, {u"spotlight.index_reasonable"_s}},
        {u"spotlight.index_reasonable"_s, {u"spotlight.daemon_running"_s}},
    };
    return DiagnosticCategory(u"spotlight"_s, u"magnifyingglass"_s, AccentColor::system(SystemColor::purple), u"Spotlight"_s,
                              u"Spotlight"_s, u"Recherche lente ou cassée, indexation"_s, u"Slow or broken search, indexing"_s,
                              std::move(steps), std::move(repairs), {}, std::move(fallbacks));
}

}  // namespace velmoras::troubleshoot
