#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QList<OptimizerAction> buildCachesActions() {
    using namespace catalog;
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Aperçu des caches"_s, u"Caches overview"_s},
            .subtitle = {u"Affiche la taille totale des caches utilisateur et système ainsi que le détail par application"_s,
                         u"Displays the total size of user and system caches as well as details by application"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Caches utilisateur"_s, u"User caches"_s}, uR"~(du -sh ~/Library/Caches 2>/dev/null; du -hd 1 ~/Library/Caches 2>/dev/null | sort -hr | head -n 20)~"_s},
                    {{u"Caches système"_s, u"System caches"_s}, uR"~(du -sh /Library/Caches 2>/dev/null | head -n 1)~"_s},
                },
        },
        // 2.
        {
            .title = {u"Vider caches utilisateur"_s, u"Clear user caches"_s},
            .subtitle = {u"Vide tous les caches applicatifs dans ~/Library/Caches — chaque app les recrée automatiquement à l'usage"_s,
                         u"Empties all application caches in ~/Library/Caches — each app automatically recreates them when used"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Taille avant"_s, u"Front size"_s}, uR"~(du -sh ~/Library/Caches 2>/dev/null)~"_s},
                    // The */ pattern also matches links to folders: a link is skipped, and each folder is removed
                    // by its name without the slash, so rm never empties what a link points to.
                    {{u"Vider caches"_s, u"Clear caches"_s}, uR"~(for D in ~/Library/Caches/*/; do [ -L "${D%/}" ] && continue; N=$(basename "$D"); case "$N" in com.apple.AddressBook*|com.apple.contactsd*|com.apple.CalendarAgent*|com.apple.calaccessd*|com.apple.CloudKit*|com.apple.cloudd*|com.apple.bird*|com.apple.cloudphotod*|com.apple.iCloudHelper*|com.apple.clouddocs*|com.apple.MobileSMS*|com.apple.imagent*|com.apple.Messages*|com.apple.mail*|com.apple.MailServiceAgent*|com.apple.notificationcenterui*|com.apple.usernoted*|com.apple.securityd*|com.apple.keychainaccess*|com.apple.Safari*|com.apple.SafariServices*|com.apple.photoanalysisd*|com.apple.Photos*|com.apple.accountsd*|com.apple.AuthenticationServices*|com.apple.Spotlight*|com.apple.Siri*|com.apple.assistant*|com.apple.Notes*|com.apple.remindd*|com.apple.systempreferences*|com.apple.security.cloudkeychainproxy3*|com.apple.healthd*|com.google.drive*|com.google.drivefs*|com.google.GoogleDrive*|com.microsoft.OneDrive*|com.getdropbox.dropbox*|com.dropbox*|com.box*|com.pcloud*|mega*|nz.mega*|com.nextcloud*|com.owncloud*|com.synology*|com.resilio*|com.seafile*|com.ervik.velmora*) continue ;; esac; rm -rf "${D%/}" 2>/dev/null; done; echo 'Caches utilisateur vidés (apps Apple et cloud sync protégées)')~"_s},
                },
        },
        // 3.
        {
            .title = {u"Vider cache QuickLook"_s, u"Clear QuickLook cache"_s},
            .subtitle = {u"Supprime les miniatures QuickLook qui peuvent s'accumuler et occuper de l'espace — régénérées automatiquement"_s,
                         u"Removes QuickLook thumbnails that can accumulate and take up space — automatically regenerated"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Purge QuickLook"_s, u"QuickLook Purge"_s}, uR"~(qlmanage -r cache 2>/dev/null; rm -rf ~/Library/Caches/com.apple.QuickLook.thumbnailcache 2>/dev/null; echo 'Cache QuickLook purgé')~"_s},
                },
        },
        // 4.
        {
            .title = {u"Vider cache de polices"_s, u"Clear font cache"_s},
            .subtitle = {u"Réinitialise la base de données des polices système pour corriger les problèmes de rendu ou de polices corrompues"_s,
                         u"Resets the system font database to fix rendering issues or corrupted fonts"_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Réinitialiser la base de données des polices"_s, u"Reset the font database"_s}, uR"~(atsutil databases -remove 2>/dev/null; atsutil server -shutdown 2>/dev/null; echo 'Cache polices réinitialisé')~"_s, asAdmin},
                },
        },
        // 5.
        {
            .title = {u"Purger la RAM inactive"_s, u"Purge inactive RAM"_s},
            .subtitle = {u"Force macOS à libérer la RAM inactive et les buffers disque pour rendre immédiatement de la mémoire disponible"_s,
                         u"Forces macOS to free idle RAM and disk buffers to immediately make memory available"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"État mémoire avant purge"_s, u"Memory state before purge"_s}, uR"~(vm_stat | awk '/page size of|Pages free|Pages active|Pages inactive|Pages speculative|Pages wired down|Pages purgeable|Pages stored in compressor|Pages occupied by compressor/'; sysctl vm.swapusage)~"_s},
                    // The process name goes to AppleScript as an argument, never pasted into the script text.
                    {{u"Fermer apps cachées + purge RAM"_s, u"Close hidden apps + purge RAM"_s}, uR"~(hidden_apps=$(osascript -e 'tell application "System Events" to get name of every process whose background only is false and visible is false' 2>/dev/null | tr ',' '\n' | sed 's/^ *//;s/ *$//' | grep -Ev '^(Finder|Dock|Velmora|Velmoras|)$' | uniq || true); if [ -n "$hidden_apps" ]; then echo "$hidden_apps" | while IFS= read -r app; do [ -z "$app" ] && continue; osascript -e 'on run argv' -e 'try' -e 'tell application (item 1 of argv) to quit' -e 'end try' -e 'end run' "$app" >/dev/null 2>&1 || true; done; fi; sleep 1; sync; command -v purge >/dev/null 2>&1 && purge || true; echo 'Libération mémoire terminée (apps cachées fermées + purge).')~"_s, asAdmin},
                    {{u"État mémoire après purge"_s, u"Memory state after purge"_s}, uR"~(vm_stat | awk '/page size of|Pages free|Pages active|Pages inactive|Pages speculative|Pages wired down|Pages purgeable|Pages stored in compressor|Pages occupied by compressor/'; sysctl vm.swapusage; memory_pressure | head -n 5)~"_s},
                },
        },
        // 6.
        {
            .title = {u"Vider cache Mail (Safari protégé)"_s, u"Clear Mail cache (Protected Safari)"_s},
            .subtitle = {u"Nettoie uniquement les caches Mail. Les caches Safari sont exclus pour éviter toute perte de données utilisateur."_s,
                         u"Cleans only Mail caches. Safari caches are excluded to avoid any loss of user data."_s},
            .risk = ActionRisk::advanced,
            .steps =
                {
                    {{u"Cache Safari"_s, u"Safari cache"_s}, uR"~(echo 'Cache Safari ignoré (protection données utilisateur)')~"_s},
                    {{u"Cache Mail"_s, u"Mail Cache"_s}, uR"~(rm -rf ~/Library/Caches/com.apple.mail/* ~/Library/Caches/com.apple.MailServiceAgent/* 2>/dev/null; echo 'Cache Mail vidé')~"_s},
                },
        },
    };
    return buildActions(ActionCategory::caches, rows);
}

}  // namespace velmoras
