/*
 * Builds the entries that measure and empty caches on Linux: the user cache, thumbnails, fonts and
 * the kernel's page cache. Where an entry measures before and after, the steps must keep that
 * order for the two figures to show the effect.
 */
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

// Used before and after the purge so the two outputs compare line by line. The ^ and the colon
// keep SwapCached and Inactive(anon) out of the match.
const QString memoryState = uR"~(free -h; grep -E '^(MemFree|Cached|Buffers|Inactive):' /proc/meminfo)~"_s;

}  // namespace

// The system-wide font and page cache steps are marked asAdmin; the ones on the user's own cache
// are not.
std::vector<LinuxSide> cachesLinuxSides() {
    // In entry 5, sync must precede drop_caches: the kernel drops only clean pages, so unwritten
    // ones would stay cached. The value 1 frees the page cache but not directory entries and
    // inodes. The && chain prints the success message only if both commands worked.
    return spokenSides({
        // 1. The top list leaves out du's own total line, the size the first step already gave.
        {.steps = {
             {{u"Taille du cache utilisateur"_s, u"Size of the user cache"_s}, uR"~(du -sh "$HOME/.cache" 2>/dev/null || echo '⟦Aucun cache utilisateur|No user cache⟧')~"_s},
             {{u"Top 20 des caches"_s, u"Top 20 caches"_s}, uR"~(du -hd 1 "$HOME/.cache" 2>/dev/null | sort -hr | tail -n +2 | head -n 20)~"_s},
             {{u"Taille des caches système"_s, u"Size of system caches"_s}, uR"~(du -sh /var/cache 2>/dev/null || echo '⟦Accès limité|Limited access⟧')~"_s},
         }},
        // 2.
        {.steps = {
             {{u"Taille avant nettoyage"_s, u"Size before cleaning"_s}, uR"~(du -sh "$HOME/.cache" 2>/dev/null || echo '⟦Aucun cache utilisateur|No user cache⟧')~"_s},
             {{u"Vider le cache utilisateur"_s, u"Empty the user cache"_s}, userCacheEmptying()},
             {{u"Taille après nettoyage"_s, u"Size after cleaning"_s}, uR"~(du -sh "$HOME/.cache" 2>/dev/null || echo '⟦Aucun cache utilisateur|No user cache⟧')~"_s},
         }},
        // 3.
        {.steps = {
             {{u"Vider le cache des miniatures"_s, u"Empty the thumbnail cache"_s}, thumbnailCacheClearing()},
         }},
        // 4.
        {.steps = {
             {{u"Reconstruire le cache de polices utilisateur"_s, u"Rebuild the user font cache"_s}, uR"~(fc-cache -r && echo '⟦Cache de polices utilisateur reconstruit|User font cache rebuilt⟧')~"_s},
             {{u"Reconstruire le cache de polices système"_s, u"Rebuild the system font cache"_s}, uR"~(fc-cache -s -r && echo '⟦Cache de polices système reconstruit|System font cache rebuilt⟧')~"_s, asAdmin},
         },
         .conditions = {needs(u"fc-cache"_s, u"fontconfig"_s)}},
        // 5.
        {.steps = {
             {{u"État mémoire avant purge"_s, u"Memory state before purge"_s}, memoryState},
             {{u"Libérer le cache de pages"_s, u"Free the page cache"_s}, uR"~(sync && sysctl -q vm.drop_caches=1 && echo '⟦Cache de pages libéré|Page cache freed⟧')~"_s, asAdmin},
             {{u"État mémoire après purge"_s, u"Memory state after purge"_s}, memoryState},
         },
         .conditions = {procps()}},
        // 6.
        macOSOnly(),
    });
}

}  // namespace velmoras::catalog
