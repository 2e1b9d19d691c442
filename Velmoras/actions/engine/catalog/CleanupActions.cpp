#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildCleanupActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Nettoyage post-update"_s, u"Post-update cleanup"_s},
            .subtitle = {u"Supprime les packages de mise à jour téléchargés et les logs utilisateur de plus de 14 jours pour libérer de l'espace"_s,
                         u"Deletes downloaded update packages and user logs older than 14 days to free up space"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Lister snapshots"_s, u"List snapshots"_s}, uR"~(tmutil listlocalsnapshots / || true)~"_s},
                    {{u"Nettoyer /Library/Updates"_s, u"Clean /Library/Updates"_s}, uR"~(rm -rf /Library/Updates/*)~"_s, asAdmin},
                    {{u"Nettoyer logs > 14 jours"_s, u"Clean logs > 14 days"_s}, uR"~(find ~/Library/Logs -type f -mtime +14 -maxdepth 5 -print -delete 2>/dev/null || true)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Vider la corbeille"_s, u"Empty the trash"_s},
            .subtitle = {u"Supprime définitivement tous les fichiers dans la Corbeille pour récupérer de l'espace disque"_s,
                         u"Permanently delete all files in Recycle Bin to recover disk space"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Demander à Finder de vider la corbeille"_s, u"Ask Finder to empty the Trash"_s}, uR"~(/usr/bin/osascript -e 'tell application "Finder" to empty the trash' >/dev/null 2>&1 || true; echo 'Demande Finder envoyée')~"_s},
                    // Run with sudo, id -u is 0: the user's own id comes from SUDO_UID.
                    {{u"Suppression forcée des éléments restants"_s, u"Forced removal of remaining items"_s}, uR"~(uid="${SUDO_UID:-$(id -u)}"; removed=0; failed=0; remaining=0; targets=("$HOME/.Trash"); for d in /Volumes/*/.Trashes/"$uid"; do [ -d "$d" ] && targets+=("$d"); done; for t in "${targets[@]}"; do [ -d "$t" ] || continue; while IFS= read -r -d '' item; do if /bin/rm -rf "$item" 2>/dev/null; then removed=$((removed+1)); else /usr/bin/chflags -R nouchg,noschg "$item" 2>/dev/null || true; /bin/chmod -R u+rwX "$item" 2>/dev/null || true; if /bin/rm -rf "$item" 2>/dev/null; then removed=$((removed+1)); else failed=$((failed+1)); fi; fi; done < <(/usr/bin/find "$t" -mindepth 1 -maxdepth 1 -print0 2>/dev/null); done; for t in "${targets[@]}"; do [ -d "$t" ] || continue; c=$(/usr/bin/find "$t" -mindepth 1 -maxdepth 1 2>/dev/null | /usr/bin/wc -l | /usr/bin/tr -d ' '); c=${c:-0}; remaining=$((remaining + c)); done; echo "Corbeille: $removed supprimé(s), $failed échec(s), $remaining restant(s)"; if [ "$remaining" -gt 0 ] || [ "$failed" -gt 0 ]; then exit 15; fi)~"_s, asAdmin},
                },
        },
        // 3.
        {
            .title = {u"Vider le cache DNS"_s, u"Clear DNS cache"_s},
            .subtitle = {u"Efface le cache de résolution DNS pour résoudre les problèmes de connexion et appliquer de nouveaux serveurs DNS"_s,
                         u"Clears the DNS resolver cache to resolve connection issues and apply new DNS servers"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Vider le cache DNS"_s, u"Clear DNS cache"_s}, uR"~(dscacheutil -flushcache; killall -HUP mDNSResponder || true)~"_s, asAdmin},
                },
        },
        // 4.
        {
            .title = {u"Nettoyage logs système"_s, u"Cleaning system logs"_s},
            .subtitle = {u"Supprime les logs système, rapports de crash et diagnostics de plus de 30 jours pour libérer de l'espace"_s,
                         u"Deletes system logs, crash reports and diagnostics older than 30 days to free up space"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Logs système anciens"_s, u"Old system logs"_s}, uR"~(find /var/log -type f -mtime +30 -print -delete 2>/dev/null || true)~"_s, asAdmin},
                    {both(u"Logs DiagnosticReports"_s), uR"~(rm -rf ~/Library/Logs/DiagnosticReports/* 2>/dev/null; rm -rf /Library/Logs/DiagnosticReports/* 2>/dev/null || true)~"_s, asAdmin},
                    {both(u"Crash logs"_s), uR"~(find ~/Library/Logs/CrashReporter -type f -mtime +30 -delete 2>/dev/null || true)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Pression purgeable (10 Go)"_s, u"Purgeable space pressure (10 GB)"_s},
            .subtitle = {u"Technique avancée : crée un fichier de 10 Go puis le supprime pour forcer macOS à libérer l'espace purgeable"_s,
                         u"Advanced technique: Creates a 10 GB file then deletes it to force macOS to release purgeable space"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"Créer un fichier de pression pour libérer l'espace purgeable"_s, u"Create a snap file to free purgeable space"_s}, uR"~(tmp="$HOME/TemporaryPurgePressure_$(date +%s).bin"; mkfile 10g "$tmp" 2>/dev/null || dd if=/dev/zero of="$tmp" bs=1m count=10240 status=none; rm -f "$tmp"; echo "Done: $tmp")~"_s},
                },
            // "purge" here is disk space, not memory: its line is shown as it is.
            .resultParser = ResultParser::generic,
        },
        // 6.
        {
            .title = {u"Supprimer DerivedData Xcode"_s, u"Remove DerivedData Xcode"_s},
            .subtitle = {u"Supprime le dossier DerivedData de Xcode qui peut peser plusieurs Go — Xcode le recrée automatiquement"_s,
                         u"Deletes the DerivedData folder from Xcode which can be several GB — Xcode recreates it automatically"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Taille DerivedData"_s, u"DerivedData Size"_s}, uR"~(du -sh ~/Library/Developer/Xcode/DerivedData 2>/dev/null || echo 'Aucun DerivedData')~"_s},
                    {{u"Supprimer DerivedData"_s, u"Delete DerivedData"_s}, uR"~(rm -rf ~/Library/Developer/Xcode/DerivedData 2>/dev/null && echo 'DerivedData supprimé')~"_s},
                },
        },
        // 7.
        {
            .title = {u"Supprimer Simulateurs iOS inutilisés"_s, u"Remove Unused iOS Simulators"_s},
            .subtitle = {u"Supprime les simulateurs iOS/iPadOS marqués 'unavailable' pour récupérer plusieurs Go de stockage"_s,
                         u"Removes iOS/iPadOS simulators marked 'unavailable' to recover several GB of storage"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"Taille CoreSimulator"_s, u"CoreSimulator Size"_s}, uR"~(du -sh ~/Library/Developer/CoreSimulator 2>/dev/null)~"_s},
                    {{u"Lister simulateurs"_s, u"List simulators"_s}, uR"~(simctl=''; for c in /Applications/Xcode.app/Contents/Developer/usr/bin/simctl /Applications/Xcode-beta.app/Contents/Developer/usr/bin/simctl /Library/Developer/CommandLineTools/usr/bin/simctl; do [ -x "$c" ] && simctl="$c" && break; done; [ -n "$simctl" ] && "$simctl" list devices 2>/dev/null | head -n 30 || echo 'simctl non disponible (Xcode/CLT absent)')~"_s},
                    {{u"Supprimer simulateurs indisponibles"_s, u"Remove unavailable simulators"_s}, uR"~(simctl=''; for c in /Applications/Xcode.app/Contents/Developer/usr/bin/simctl /Applications/Xcode-beta.app/Contents/Developer/usr/bin/simctl /Library/Developer/CommandLineTools/usr/bin/simctl; do [ -x "$c" ] && simctl="$c" && break; done; [ -n "$simctl" ] && "$simctl" delete unavailable 2>/dev/null && echo 'Simulateurs indisponibles supprimés' || echo 'Aucun simctl disponible ou rien à supprimer')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::cleanup, rows);
}

}  // namespace velmoras
