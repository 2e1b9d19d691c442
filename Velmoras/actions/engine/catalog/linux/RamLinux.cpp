/*
 * Lists the Linux memory actions by position: usage and pressure reports, per-process rankings,
 * kernel memory, swap, and one purge of the page cache. Apart from that purge, the steps only
 * read, mostly through ps, free and /proc. The two fragments at the top are shared between rows,
 * and the whole list passes through spokenSides.
 */
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

// Row 6 runs this before and after the purge, so both outputs have the same lines and can be
// compared. The `^` keeps out SwapCached and the colon keeps out Inactive(anon) and
// Inactive(file).
const QString memoryState = uR"~(free -h; grep -E '^(MemFree|MemAvailable|Cached|Inactive|SwapFree):' /proc/meminfo)~"_s;
// Kernels without pressure accounting lack this file; the fallback text then stands in for the
// error and the step still succeeds. Used by rows 1 and 6.
const QString pressure = uR"~(cat /proc/pressure/memory 2>/dev/null || echo '⟦Pression mémoire (PSI) indisponible|Memory pressure (PSI) unavailable⟧')~"_s;

}  // namespace

// macOSOnly() holds places 3, 4 and 7, so the remaining rows keep their numbers. Row 5 looks up
// nautilus by exact name and takes the first process found, with a message if none runs.
std::vector<LinuxSide> ramLinuxSides() {
    // In row 2, awk keeps the Name line until VmSwap follows, so "Name: bash" and "VmSwap: 512 kB"
    // give "512 kB bash"; the number comes first for `sort -nr`. Kernel threads have no VmSwap
    // line and print nothing, and errors from processes that end meanwhile are hidden. In row 6,
    // `sync` must precede drop_caches, which frees only clean pages; the value 1 drops the page
    // cache but not dentries and inodes.
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Mémoire et swap"_s, u"Memory and swap"_s}, uR"~(free -h; /usr/sbin/swapon --show)~"_s},
             {{u"Pression mémoire"_s, u"Memory pressure"_s}, pressure},
             {{u"Compression mémoire (zram, zswap)"_s, u"Memory compression (zram, zswap)"_s}, uR"~(/usr/sbin/zramctl 2>/dev/null; echo "zswap: $(cat /sys/module/zswap/parameters/enabled 2>/dev/null || echo '⟦indisponible|unavailable⟧')")~"_s},
         },
         .conditions = {procps()},
         // Reads only (zswap's "enabled" is a file it reads).
         .analyzeOnly = true},
        // 2.
        {.steps = {
             {{u"Top 20 processus par mémoire résidente"_s, u"Top 20 processes by resident memory"_s}, uR"~(ps aux --sort=-rss | head -n 20)~"_s},
             {{u"Top 15 processus par swap"_s, u"Top 15 processes by swap"_s}, uR"~(for f in $(find /proc -maxdepth 2 -name status -path '/proc/[0-9]*' 2>/dev/null); do awk '/^Name:/ {n = $2} /^VmSwap:/ {if ($2 > 0) print $2 " ⟦Ko|kB⟧", n}' "$f" 2>/dev/null; done | sort -nr | head -n 15)~"_s},
         },
         .conditions = {procps()}},
        // 3.-4.
        macOSOnly(),
        macOSOnly(),
        // 5.
        {.steps = {
             {{u"Régions mémoire du gestionnaire de fichiers (résumé)"_s, u"File manager memory regions (summary)"_s}, uR"~(pid=$(pgrep -x nautilus | head -n 1); [ -n "$pid" ] && cat "/proc/$pid/smaps_rollup" || echo '⟦Nautilus non lancé|Nautilus not running⟧')~"_s},
             {{u"Carte mémoire détaillée du gestionnaire de fichiers"_s, u"Detailed file manager memory map"_s}, uR"~(pid=$(pgrep -x nautilus | head -n 1); [ -n "$pid" ] && pmap -x "$pid" | tail -n 30 || echo '⟦Nautilus non lancé|Nautilus not running⟧')~"_s},
         },
         .conditions = {procps()}},
        // 6.
        {.steps = {
             {{u"État mémoire avant purge"_s, u"Memory state before purge"_s}, memoryState},
             {{u"Pression mémoire avant purge"_s, u"Memory pressure level before purge"_s}, pressure},
             {{u"Libérer le cache de pages"_s, u"Free the page cache"_s}, uR"~(sync && sysctl -q vm.drop_caches=1 && echo '⟦Cache de pages libéré|Page cache freed⟧')~"_s, asAdmin},
             {{u"État après purge"_s, u"Status after purge"_s}, memoryState},
         },
         .conditions = {procps()}},
        // 7.
        macOSOnly(),
        // 8.
        {.steps = {
             {{u"Zones de la mémoire noyau (slab)"_s, u"Kernel memory zones (slab)"_s}, uR"~(slabtop -o | head -n 30)~"_s, asAdmin},
             {{u"Mémoire noyau"_s, u"Kernel memory"_s}, uR"~(grep -E '^(Slab|SReclaimable|SUnreclaim|KernelStack|PageTables|VmallocUsed):' /proc/meminfo)~"_s},
         },
         .conditions = {procps()},
         // Reads only; slabtop needs the administrator.
         .analyzeOnly = true},
        // 9.
        {.steps = {
             {{u"Taille et usage du swap"_s, u"Swap size and use"_s}, uR"~(/usr/sbin/swapon --show; free -h)~"_s},
             {{u"Pages échangées depuis le démarrage"_s, u"Pages swapped since boot"_s}, uR"~(grep -E '^pswp' /proc/vmstat)~"_s},
         },
         .conditions = {procps()}},
        // 10.
        {.steps = {
             {{u"Classe d'ordonnancement et priorité des processus"_s, u"Scheduling class and priority of processes"_s}, uR"~(ps -eo pid,cls,ni,rtprio,pcpu,comm --sort=-pcpu | head -n 30)~"_s},
             {{u"Processus en arrière-plan (priorité basse)"_s, u"Background processes (low priority)"_s}, uR"~(ps -eo pid,cls,ni,comm | awk 'NR == 1 || $2 == "IDL" || $2 == "B" || $3 > 0' | head -n 30)~"_s},
         },
         .conditions = {procps()}},
    });
}

}  // namespace velmoras::catalog
