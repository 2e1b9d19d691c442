/*
 * Builds the Linux entries that free disk space: downloaded apt packages, old journal data, the
 * Trash, the DNS cache, old compressed logs and crash reports. Most steps delete for good, so
 * their age limits and folder limits are what protects other data. Positions 5 to 7 are held by
 * macOSOnly().
 */
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

// journalctl --vacuum-time removes archived journal files only; the active file stays, so recent
// data survives. In entry 3 the flush precedes the statistics so that they show the cache after
// clearing.
std::vector<LinuxSide> cleanupLinuxSides() {
    // The Trash step deletes what is inside files, info and expunged but keeps those folders.
    // Errors from rm are hidden, so success is judged by counting again: 0 left prints the
    // message, 3 left prints the count and exits with 1. In entry 4, -mtime +30 counts whole days,
    // so a file goes once it is at least 31 days old, and -xdev keeps find on the starting file
    // system.
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Taille des paquets téléchargés"_s, u"Size of downloaded packages"_s}, uR"~(du -sh /var/cache/apt/archives 2>/dev/null || echo '⟦Aucun cache apt|No apt cache⟧')~"_s},
             {{u"Supprimer les paquets téléchargés"_s, u"Delete downloaded packages"_s}, uR"~(apt-get clean && echo '⟦Cache apt vidé|apt cache cleared⟧')~"_s, asAdmin},
             {{u"Supprimer le journal de plus de 14 jours"_s, u"Delete journal entries older than 14 days"_s}, uR"~(journalctl --vacuum-time=14d)~"_s, asAdmin},
         },
         .conditions = {needs(u"journalctl"_s, u"systemd"_s)}},
        // 2.
        {.steps = {
             {{u"Taille de la corbeille"_s, u"Size of the Trash"_s}, uR"~(du -sh "$HOME/.local/share/Trash" 2>/dev/null || echo '⟦Corbeille vide|Trash is empty⟧')~"_s},
             {{u"Vider la corbeille"_s, u"Empty the Trash"_s}, uR"~(t="$HOME/.local/share/Trash"; [ -d "$t" ] || { echo '⟦Corbeille vide|Trash is empty⟧'; exit 0; }; find "$t/files" "$t/info" "$t/expunged" -mindepth 1 -maxdepth 1 -exec rm -rf --one-file-system -- {} + 2>/dev/null; left=$(find "$t/files" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l); [ "$left" -eq 0 ] && echo '⟦Corbeille vidée|Trash emptied⟧' || { echo "⟦Éléments restants:|Items left:⟧ $left"; exit 1; })~"_s},
         }},
        // 3.
        {.steps = {
             {{u"Vider le cache DNS"_s, u"Clear the DNS cache"_s}, uR"~(resolvectl flush-caches && echo '⟦Cache DNS vidé|DNS cache cleared⟧')~"_s, asAdmin},
             {{u"Statistiques du cache DNS"_s, u"DNS cache statistics"_s}, uR"~(resolvectl statistics)~"_s},
         },
         .conditions = {needs(Requirement::systemd), needs(u"resolvectl"_s, u"systemd-resolved"_s)}},
        // 4.
        {.steps = {
             {{u"Journal de plus de 30 jours"_s, u"Journal older than 30 days"_s}, uR"~(journalctl --vacuum-time=30d)~"_s, asAdmin},
             {{u"Journaux compressés de plus de 30 jours"_s, u"Compressed logs older than 30 days"_s}, uR"~(find /var/log -xdev -type f -name '*.gz' -mtime +30 -print -delete | wc -l | xargs echo '⟦Fichiers supprimés:|Files removed:⟧')~"_s, asAdmin},
             {{u"Rapports de plantage de plus de 30 jours"_s, u"Crash reports older than 30 days"_s}, uR"~(find /var/crash /var/lib/systemd/coredump -xdev -type f -mtime +30 -print -delete 2>/dev/null | wc -l | xargs echo '⟦Rapports supprimés:|Reports removed:⟧')~"_s, asAdmin},
         },
         .conditions = {needs(u"journalctl"_s, u"systemd"_s)}},
        // 5.-7.
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
    });
}

}  // namespace velmoras::catalog
