#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildDeveloperActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Xcode: Nettoyage complet"_s, u"Xcode: Complete Cleanup"_s},
            .subtitle = {u"Nettoie tous les artefacts Xcode : DerivedData, archives, iOS Device Support anciens et simulateurs inutilisés"_s,
                         u"Cleans all Xcode artifacts: DerivedData, archives, old iOS Device Support and unused simulators"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Taille avant nettoyage"_s, u"Size before cleaning"_s}, uR"~(du -sh ~/Library/Developer/Xcode/DerivedData 2>/dev/null; du -sh ~/Library/Developer/Xcode/Archives 2>/dev/null; du -sh ~/Library/Developer/Xcode/iOS\ DeviceSupport 2>/dev/null; du -sh ~/Library/Developer/CoreSimulator/Caches 2>/dev/null)~"_s},
                    {{u"Vider DerivedData"_s, u"Dump DerivedData"_s}, uR"~(rm -rf ~/Library/Developer/Xcode/DerivedData/* 2>/dev/null && echo 'DerivedData vidé')~"_s},
                    {{u"Supprimer iOS Device Support obsolètes (> 2 versions)"_s, u"Remove Obsolete iOS Device Support (>2 versions)"_s}, uR"~(ls ~/Library/Developer/Xcode/iOS\ DeviceSupport/ 2>/dev/null | sort -V | head -n -2 | while read d; do rm -rf ~/Library/Developer/Xcode/iOS\ DeviceSupport/"$d"; echo "Supprimé: $d"; done || echo 'Rien à supprimer')~"_s},
                    {{u"Supprimer simulateurs inutilisés"_s, u"Delete unused simulators"_s}, uR"~(simctl=''; for c in /Applications/Xcode.app/Contents/Developer/usr/bin/simctl /Applications/Xcode-beta.app/Contents/Developer/usr/bin/simctl /Library/Developer/CommandLineTools/usr/bin/simctl; do [ -x "$c" ] && simctl="$c" && break; done; [ -n "$simctl" ] && "$simctl" delete unavailable 2>/dev/null && echo 'Simulateurs unavailable supprimés' || echo 'Aucun simctl disponible ou rien à supprimer')~"_s},
                    {{u"Vider caches CoreSimulator"_s, u"Clear CoreSimulator caches"_s}, uR"~(rm -rf ~/Library/Developer/CoreSimulator/Caches/* 2>/dev/null && echo 'CoreSimulator Caches vidé')~"_s},
                    {{u"Taille après nettoyage"_s, u"Size after cleaning"_s}, uR"~(du -sh ~/Library/Developer/Xcode/DerivedData 2>/dev/null; du -sh ~/Library/Developer/CoreSimulator 2>/dev/null; df -h /)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Xcode CLT: suppression complète + reset Software Update"_s, u"Xcode CLT: complete removal + reset Software Update"_s},
            .subtitle = {u"Supprime entièrement Command Line Tools (dossier + receipts + marqueur installondemand), puis réinitialise les caches Software Update pour éviter les résidus de MAJ CLT"_s,
                         u"Completely removes Command Line Tools (folder + receipts + installondemand marker), then resets Software Update caches to avoid SHIFT CLT residue"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"État avant suppression"_s, u"Status before deletion"_s}, uR"~(echo "Developer path: $(xcode-select -p 2>/dev/null || echo '<none>')"; ls -ld /Library/Developer/CommandLineTools 2>/dev/null || echo 'Dossier CLT absent'; echo 'Receipts CLT:'; pkgutil --pkgs | grep -E '^com\.apple\.(pkg\.CLTools|dt\.CommandLineTools)' || echo 'Aucun receipt CLT'; echo 'Marqueur installondemand:'; ls -l /tmp/.com.apple.dt.CommandLineTools.installondemand.in-progress 2>/dev/null || echo 'Aucun marqueur')~"_s},
                    {{u"Supprimer CLT + oublier receipts + marqueur"_s, u"Delete CLT + forget receipts + marker"_s}, uR"~(xcode-select --reset 2>/dev/null || true; rm -rf /Library/Developer/CommandLineTools 2>/dev/null || true; rm -f /tmp/.com.apple.dt.CommandLineTools.installondemand.in-progress 2>/dev/null || true; pkgs="$(pkgutil --pkgs | grep -E '^com\.apple\.(pkg\.CLTools|dt\.CommandLineTools)' || true)"; if [ -n "$pkgs" ]; then echo "$pkgs" | while read -r p; do pkgutil --forget "$p" >/dev/null 2>&1 || true; echo "Receipt oublié: $p"; done; else echo 'Aucun receipt CLTools à oublier'; fi; echo 'Suppression CLT terminée')~"_s, asAdmin},
                    {{u"Réinitialiser Software Update (résidus)"_s, u"Reset Software Update (residuals)"_s}, uR"~(rm -rf /Library/Updates/* 2>/dev/null || true; rm -rf /private/var/db/softwareupdate/* 2>/dev/null || true; defaults delete /Library/Preferences/com.apple.SoftwareUpdate RecommendedUpdates 2>/dev/null || true; launchctl kickstart -k system/com.apple.softwareupdated 2>/dev/null || killall -HUP softwareupdated 2>/dev/null || true; echo 'Software Update réinitialisé')~"_s, asAdmin},
                    {{u"Vérification après suppression"_s, u"Verification after deletion"_s}, uR"~(echo "Developer path: $(xcode-select -p 2>/dev/null || echo '<none>')"; [ -d /Library/Developer/CommandLineTools ] && echo 'CLT toujours présent' || echo 'CLT absent'; echo 'Receipts CLT restants:'; pkgutil --pkgs | grep -E '^com\.apple\.(pkg\.CLTools|dt\.CommandLineTools)' || echo 'Aucun'; echo '--- Liste updates (cache courant) ---'; softwareupdate --list --no-scan 2>/dev/null | head -n 80; echo '--- Relance scan arrière-plan ---'; softwareupdate --background 2>/dev/null || true)~"_s},
                },
        },
        // 3.
        {
            .title = {u"Xcode: Archives et symboles"_s, u"Xcode: Archives and Symbols"_s},
            .subtitle = {u"Liste les archives de build Xcode et détecte les symboles dSYM de plus de 90 jours pouvant être supprimés"_s,
                         u"Lists Xcode build archives and detects dSYM symbols older than 90 days that can be deleted"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Lister les archives (taille)"_s, u"List archives (size)"_s}, uR"~(du -hd 1 ~/Library/Developer/Xcode/Archives 2>/dev/null | sort -hr | head -n 20 || echo 'Aucune archive trouvée')~"_s},
                    {{u"Taille totale archives"_s, u"Total archive size"_s}, uR"~(du -sh ~/Library/Developer/Xcode/Archives 2>/dev/null || echo '0')~"_s},
                    {{u"Symboles dSYM orphelins"_s, u"Orphan dSYM symbols"_s}, uR"~(find ~/Library/Developer/Xcode -name '*.dSYM' -mtime +90 2>/dev/null | head -n 20; echo '(>90 jours)')~"_s},
                },
        },
        // 4.
        {
            .title = {u"Homebrew: diagnostic et mise à jour"_s, u"Homebrew: diagnosis and update"_s},
            .subtitle = {u"Vérifie l'état de santé de Homebrew, liste les formules obsolètes et mesure l'espace utilisé par les packages"_s,
                         u"Checks Homebrew health, lists obsolete formulas, and measures space used by packages"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Vérifier Homebrew installé"_s, u"Check Homebrew installed"_s}, uR"~(command -v brew &>/dev/null && brew --version || { echo 'Homebrew non installé'; exit 0; })~"_s},
                    {{u"Vérifier l'état de santé de Homebrew"_s, u"Check Homebrew health"_s}, uR"~(command -v brew &>/dev/null && brew doctor 2>&1 | head -n 30 || true)~"_s},
                    {{u"Formules Homebrew obsolètes à mettre à jour"_s, u"Outdated Homebrew formulas to update"_s}, uR"~(command -v brew &>/dev/null && brew outdated 2>/dev/null | head -n 20 || true)~"_s},
                    {{u"Espace utilisé par Homebrew"_s, u"Space used by Homebrew"_s}, uR"~(command -v brew &>/dev/null && du -sh $(brew --prefix)/Cellar 2>/dev/null; du -sh $(brew --prefix)/Caches 2>/dev/null || true)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Processus consommateurs CPU (top 10 réel)"_s, u"CPU consuming processes (real top 10)"_s},
            .subtitle = {u"Affiche les 10 processus les plus gourmands en CPU et en mémoire pour identifier ce qui ralentit le Mac"_s,
                         u"Shows the 10 most CPU and memory intensive processes to identify what is slowing down the Mac"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Top 10 CPU (instantané)"_s, u"Top 10 CPUs (snapshot)"_s}, uR"~(ps -Arco pid,pcpu,comm 2>/dev/null | head -n 11)~"_s},
                    {{u"Top 10 mémoire résidente"_s, u"Top 10 resident memory"_s}, uR"~(ps -Amrco pid,rss,comm 2>/dev/null | head -n 11)~"_s},
                    {{u"Charge système détaillée"_s, u"Detailed system load"_s}, uR"~(uptime; sysctl vm.loadavg; echo '---'; top -l 1 -n 10 -stats pid,command,cpu,mem,state 2>/dev/null | head -n 20)~"_s},
                },
        },
        // 6.
        {
            .title = {u"Désactiver les crash reporters"_s, u"Disable crash reporters"_s},
            .subtitle = {u"Désactive le service de rapports de crash pour libérer des ressources CPU — utile en développement intensif"_s,
                         u"Disables the crash reporting service to free up CPU resources — useful in intensive development"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Statut actuel"_s, u"Current status"_s}, uR"~(launchctl list | grep -i 'crash\|diagnostic\|report' 2>/dev/null | head -n 10)~"_s},
                    {{u"Désactiver ReportCrash (user)"_s, u"Disable ReportCrash (user)"_s}, uR"~(launchctl unload -w /System/Library/LaunchAgents/com.apple.ReportCrash.plist 2>/dev/null && echo 'ReportCrash désactivé (user)' || echo 'Déjà désactivé ou non trouvé')~"_s},
                    {{u"Désactiver ReportCrash (system)"_s, u"Disable ReportCrash (system)"_s}, uR"~(sudo launchctl unload -w /System/Library/LaunchDaemons/com.apple.ReportCrash.Root.plist 2>/dev/null && echo 'ReportCrash Root désactivé' || echo 'Déjà désactivé ou non trouvé')~"_s, asAdmin},
                },
        },
        // 7.
        {
            .title = {u"Réactiver les crash reporters"_s, u"Reactivate crash reporters"_s},
            .subtitle = {u"Réactive le service de rapports de crash pour pouvoir analyser les plantages d'applications"_s,
                         u"Re-enables the crash reporting service so you can analyze application crashes"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Réactiver ReportCrash (user)"_s, u"Reactivate ReportCrash (user)"_s}, uR"~(launchctl load -w /System/Library/LaunchAgents/com.apple.ReportCrash.plist 2>/dev/null && echo 'ReportCrash réactivé (user)' || echo 'Non trouvé')~"_s},
                    {{u"Réactiver ReportCrash (system)"_s, u"Reactivate ReportCrash (system)"_s}, uR"~(sudo launchctl load -w /System/Library/LaunchDaemons/com.apple.ReportCrash.Root.plist 2>/dev/null && echo 'ReportCrash Root réactivé' || echo 'Non trouvé')~"_s, asAdmin},
                },
        },
        // 8.
        {
            .title = {u"Vider caches du système de build (ccache/dylib)"_s, u"Clear build system caches (ccache/dylib)"_s},
            .subtitle = {u"Inspecte et vide les caches de compilation Xcode et LLVM pour forcer une reconstruction propre des projets"_s,
                         u"Inspects and flushes Xcode and LLVM build caches to force a clean rebuild of projects"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Statut dyld shared cache"_s, u"Status dyld shared cache"_s}, uR"~(ls -lah /private/var/db/dyld/ 2>/dev/null | head -n 10; du -sh /private/var/db/dyld/ 2>/dev/null)~"_s},
                    {{u"Caches Xcode Build System"_s, u"Xcode Build System Caches"_s}, uR"~(du -sh ~/Library/Caches/com.apple.dt.Xcode 2>/dev/null; du -sh ~/Library/Caches/org.llvm.clang* 2>/dev/null | head -n 5)~"_s},
                    {{u"Vider caches Xcode Build System"_s, u"Clear Xcode Build System caches"_s}, uR"~(rm -rf ~/Library/Caches/com.apple.dt.Xcode 2>/dev/null && echo 'Xcode build cache vidé'; rm -rf ~/Library/Caches/org.llvm.clang* 2>/dev/null && echo 'LLVM cache vidé')~"_s},
                },
        },
        // 9.
        {
            .title = {u"Xcode: Supprimer toutes les archives"_s, u"Xcode: Delete all archives"_s},
            .subtitle = {u"Supprime tous les fichiers .xcarchive dans ~/Library/Developer/Xcode/Archives — libère souvent plusieurs Go après les builds"_s,
                         u"Deletes all .xcarchive files in ~/Library/Developer/Xcode/Archives — often frees up several GB after builds"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"Taille des archives"_s, u"Archive size"_s}, uR"~(du -sh ~/Library/Developer/Xcode/Archives 2>/dev/null || echo 'Aucune archive Xcode')~"_s},
                    {{u"Supprimer toutes les archives"_s, u"Delete all archives"_s}, uR"~(rm -rf ~/Library/Developer/Xcode/Archives/* 2>/dev/null && echo 'Archives Xcode supprimées' || echo 'Rien à supprimer')~"_s},
                    {{u"Espace récupéré"_s, u"Reclaimed space"_s}, uR"~(df -h /)~"_s},
                },
        },
        // 10.
        {
            .title = {u"Xcode: Nettoyer iOS Device Support"_s, u"Xcode: Clean iOS Device Support"_s},
            .subtitle = {u"Supprime les fichiers de support des anciennes versions iOS pour libérer de l'espace — garde uniquement les 2 plus récentes"_s,
                         u"Removes support files from older iOS versions to free up space — keeps only the 2 newest"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Taille iOS Device Support"_s, u"Size iOS Device Support"_s}, uR"~(du -sh ~/Library/Developer/Xcode/iOS\ DeviceSupport 2>/dev/null; du -sh ~/Library/Developer/Xcode/watchOS\ DeviceSupport 2>/dev/null || echo 'Aucun Device Support')~"_s},
                    {{u"Supprimer anciennes versions iOS"_s, u"Delete old iOS versions"_s}, uR"~(dir=~/Library/Developer/Xcode/iOS\ DeviceSupport; [ -d "$dir" ] && ls "$dir" | sort -V | head -n -2 | while read d; do rm -rf "$dir/$d" && echo "Supprimé: $d"; done || echo 'Rien à supprimer')~"_s},
                    {{u"Supprimer anciennes versions watchOS"_s, u"Remove old watchOS versions"_s}, uR"~(dir=~/Library/Developer/Xcode/watchOS\ DeviceSupport; [ -d "$dir" ] && ls "$dir" | sort -V | head -n -2 | while read d; do rm -rf "$dir/$d" && echo "Supprimé: $d"; done || echo 'Rien à supprimer')~"_s},
                    {{u"Espace après nettoyage"_s, u"Space after cleaning"_s}, uR"~(df -h /)~"_s},
                },
        },
        // 11.
        {
            .title = {u"Xcode: Caches Simulateur et downloads"_s, u"Xcode: Simulator Caches and downloads"_s},
            .subtitle = {u"Nettoie les caches et simulateurs inutilisés du simulateur iOS — images disque des runtimes, caches CoreSimulator"_s,
                         u"Cleans unused iOS Simulator caches and simulators — runtime disk images, CoreSimulator caches"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Taille caches CoreSimulator"_s, u"CoreSimulator cache size"_s}, uR"~(du -sh ~/Library/Developer/CoreSimulator/Caches 2>/dev/null; du -sh ~/Library/Caches/com.apple.dt.Xcode 2>/dev/null || echo 'Aucun cache simulateur')~"_s},
                    {{u"Supprimer caches CoreSimulator"_s, u"Delete CoreSimulator caches"_s}, uR"~(rm -rf ~/Library/Developer/CoreSimulator/Caches/* 2>/dev/null && echo 'CoreSimulator Caches vidé' || echo 'Rien à supprimer')~"_s},
                    {{u"Supprimer simulateurs unavailable"_s, u"Remove unavailable simulators"_s}, uR"~(simctl=''; for c in /Applications/Xcode.app/Contents/Developer/usr/bin/simctl /Applications/Xcode-beta.app/Contents/Developer/usr/bin/simctl /Library/Developer/CommandLineTools/usr/bin/simctl; do [ -x "$c" ] && simctl="$c" && break; done; [ -n "$simctl" ] && "$simctl" delete unavailable 2>/dev/null && echo 'Simulateurs inutilisés supprimés' || echo 'Aucun simctl disponible ou rien à supprimer')~"_s},
                    {{u"Espace après nettoyage"_s, u"Space after cleaning"_s}, uR"~(df -h /)~"_s},
                },
        },
        // 12.
        {
            .title = {u"Vider le cache Swift Package Manager"_s, u"Clear Swift Package Manager cache"_s},
            .subtitle = {u"Supprime le cache local de Swift Package Manager — les packages seront re-téléchargés au prochain build Xcode"_s,
                         u"Deletes Swift Package Manager local cache — packages will be re-downloaded on next Xcode build"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Taille cache SPM"_s, u"SPM cache size"_s}, uR"~(du -sh ~/Library/Caches/org.swift.swiftpm 2>/dev/null || echo 'Aucun cache Swift Package Manager')~"_s},
                    {{u"Vider le cache SPM"_s, u"Clear SPM cache"_s}, uR"~(rm -rf ~/Library/Caches/org.swift.swiftpm 2>/dev/null && echo 'Cache SPM vidé' || echo 'Rien à supprimer')~"_s},
                    {{u"Espace récupéré"_s, u"Reclaimed space"_s}, uR"~(df -h /)~"_s},
                },
        },
        // 13.
        {
            .title = {u"Vider le cache CocoaPods"_s, u"Clear CocoaPods cache"_s},
            .subtitle = {u"Supprime le cache local CocoaPods — les pods seront re-téléchargés au prochain pod install"_s,
                         u"Deletes the local CocoaPods cache — pods will be re-downloaded at the next pod install"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Taille cache CocoaPods"_s, u"CocoaPods cache size"_s}, uR"~(du -sh ~/Library/Caches/CocoaPods 2>/dev/null || echo 'CocoaPods non installé ou pas de cache')~"_s},
                    {{u"Vider le cache CocoaPods"_s, u"Clear CocoaPods cache"_s}, uR"~(command -v pod &>/dev/null && pod cache clean --all 2>/dev/null && echo 'Cache CocoaPods vidé' || echo 'CocoaPods non installé')~"_s},
                    {{u"Espace récupéré"_s, u"Reclaimed space"_s}, uR"~(df -h /)~"_s},
                },
        },
        // 14.
        {
            .title = {u"Priorité CPU des processus (renice)"_s, u"CPU priority of processes (renice)"_s},
            .subtitle = {u"Modifie la priorité d'ordonnancement CPU d'un processus via renice — permet de réduire l'impact d'une app gourmande ou d'en booster une autre. Non accessible via les Réglages"_s,
                         u"Modifies the CPU scheduling priority of a process via renice — allows you to reduce the impact of a demanding app or boost another. Not accessible via Settings"_s},
            .risk = ActionRisk::advanced,
            .parameters =
                {
                    {
                        .key = u"PROCESS_PID"_s,
                        .label = {u"PID du processus"_s, u"Process PID"_s},
                        .kind = ParameterKind::text,
                        .defaultValue = u"0"_s,
                    },
                },
            .steps =
                {
                    {{u"Lister les 15 processus les plus gourmands en CPU"_s, u"List the 15 most CPU-intensive processes"_s}, uR"~(ps -Arco pid,pcpu,nice,comm 2>/dev/null | head -n 16)~"_s},
                    {{u"Réduire la priorité du processus (nice +10)"_s, u"Reduce process priority (nice +10)"_s}, uR"~(renice +10 -p {{PROCESS_PID}} 2>/dev/null && echo 'Priorité réduite (nice +10) pour PID {{PROCESS_PID}}' || echo 'Erreur: vérifier le PID')~"_s},
                    {{u"Vérifier la nouvelle priorité"_s, u"Check new priority"_s}, uR"~(ps -o pid,nice,comm -p {{PROCESS_PID}} 2>/dev/null || echo 'PID non trouvé')~"_s},
                },
        },
        // 15.
        {
            .title = {u"Inspecter un processus (taskinfo + lsof)"_s, u"Inspect a process (taskinfo + lsof)"_s},
            .subtitle = {u"Affiche les informations détaillées d'un processus : fichiers ouverts, connexions réseau, mémoire et droits — non accessible via les Réglages"_s,
                         u"Shows detailed information about a process: open files, network connections, memory and rights — not accessible via Settings"_s},
            .risk = ActionRisk::safe,
            .analyzeOnly = true,
            .parameters =
                {
                    {
                        .key = u"PROCESS_PID"_s,
                        .label = {u"PID du processus"_s, u"Process PID"_s},
                        .kind = ParameterKind::text,
                        .defaultValue = u"0"_s,
                    },
                },
            .steps =
                {
                    {{u"Informations du processus (taskinfo)"_s, u"Process information (taskinfo)"_s}, uR"~(taskinfo {{PROCESS_PID}} 2>/dev/null | head -n 30 || ps -o pid,pcpu,pmem,rss,vsz,comm -p {{PROCESS_PID}} 2>/dev/null || echo 'PID non trouvé')~"_s},
                    {{u"Fichiers ouverts par ce processus (lsof)"_s, u"Files opened by this process (lsof)"_s}, uR"~(lsof -p {{PROCESS_PID}} 2>/dev/null | head -n 30 || echo 'Aucun fichier trouvé pour ce PID')~"_s},
                    {{u"Connexions réseau de ce processus"_s, u"Network connections of this process"_s}, uR"~(lsof -p {{PROCESS_PID}} -i 2>/dev/null | head -n 20 || echo 'Aucune connexion réseau pour ce PID')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::developer, rows);
}

}  // namespace velmoras
