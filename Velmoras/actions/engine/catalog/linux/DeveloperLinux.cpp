/*
 * Builds the Linux entries for developers: package checks, process listings, crash dump settings,
 * the ccache and Swift package caches, and inspecting or slowing down one process. Entries 14 and
 * 15 take a process number from the {{PROCESS_PID}} parameter, and their steps that use it start
 * with the processId check. Entries 6 and 7 are a pair that share one configuration file, the
 * first writing it and the second removing it.
 */
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

// The PROCESS_PID parameter in P, refused unless it is a number.
const QString processId = uR"~(P={{PROCESS_PID}}; case $P in (''|*[!0-9]*) echo "⟦PID invalide:|Invalid PID:⟧ $P" >&2; exit 2;; esac;)~"_s;
// Entry 6 writes this file and entry 7 deletes it, so both must use the same path or crash dumps
// could not be turned back on. It is joined to the commands without quotes and must therefore
// contain no spaces or shell characters.
const QString coredumpDropIn = u"/etc/systemd/coredump.conf.d/velmoras-disabled.conf"_s;

}  // namespace

// processId ends the step with code 2 before the real command runs: "412" passes, while an empty
// value or "12a" is refused. Steps repeat the prefix because each one uses $P in its own command.
// The constants above are built at static initialization, so don't call this function from another
// file's static initializer.
std::vector<LinuxSide> developerLinuxSides() {
    // Shared by entries 6 and 7, so that turning dumps back on is offered under the same condition
    // as turning them off.
    const std::vector<Condition> coredump = {needs(u"coredumpctl"_s, u"systemd-coredump"_s)};
    // The ps listings ask for one line more than their title says, as the first is the header:
    // head -n 11 shows 10 processes. In entry 6 the doubled backslashes reach the shell as \n,
    // which printf turns into line breaks; > overwrites, so a repeat gives the same file. Entry
    // 7's rm -f succeeds even if the file is absent. Entry 12 skips a cache folder that is a
    // symbolic link. In entry 15, lsof needs -a to combine -p and -i; without it, it would list
    // other processes' connections too.
    return spokenSides({
        // 1.-3.
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        // 4.
        {.steps = {
             {{u"Cohérence des paquets"_s, u"Package consistency"_s}, uR"~(apt-get check 2>&1 | tail -n 5)~"_s},
             {{u"Paquets à mettre à jour"_s, u"Packages to update"_s}, uR"~(apt list --upgradable 2>/dev/null)~"_s},
             {{u"Taille du cache des paquets"_s, u"Size of the package cache"_s}, uR"~(du -sh /var/cache/apt/archives 2>/dev/null || echo '⟦Aucun cache apt|No apt cache⟧')~"_s},
             {{u"Homebrew : diagnostic"_s, u"Homebrew: diagnosis"_s}, uR"~(command -v brew >/dev/null 2>&1 && { brew doctor 2>&1 | tail -n 10; brew outdated; } || echo '⟦Homebrew absent|Homebrew not found⟧')~"_s},
         }},
        // 5.
        {.steps = {
             {{u"Top 10 processus par CPU"_s, u"Top 10 processes by CPU"_s}, uR"~(ps -eo pid,pcpu,comm --sort=-pcpu | head -n 11)~"_s},
             {{u"Top 10 processus par mémoire"_s, u"Top 10 processes by memory"_s}, uR"~(ps -eo pid,rss,comm --sort=-rss | head -n 11)~"_s},
             {{u"Charge du système"_s, u"System load"_s}, uR"~(uptime; top -b -n 1 | head -n 20)~"_s},
         },
         .conditions = {procps()}},
        // 6.
        {.steps = {
             {{u"État actuel"_s, u"Current status"_s}, uR"~(echo "core_pattern: $(cat /proc/sys/kernel/core_pattern)"; cat /etc/systemd/coredump.conf.d/*.conf(N) 2>/dev/null; true)~"_s},
             {{u"Désactiver systemd-coredump"_s, u"Disable systemd-coredump"_s}, u"mkdir -p /etc/systemd/coredump.conf.d && printf '[Coredump]\\nStorage=none\\nProcessSizeMax=0\\n' > "_s + coredumpDropIn + u" && echo '⟦Rapports de plantage désactivés|Crash reports turned off⟧'"_s, asAdmin},
         },
         .conditions = coredump},
        // 7.
        {.steps = {
             {{u"Réactiver systemd-coredump"_s, u"Re-enable systemd-coredump"_s}, u"rm -f "_s + coredumpDropIn + u" && echo '⟦Rapports de plantage réactivés|Crash reports turned back on⟧'"_s, asAdmin},
         },
         .conditions = coredump},
        // 8.
        {.steps = {
             {{u"État du cache de compilation"_s, u"Build cache status"_s}, uR"~(ccache -s)~"_s},
             {{u"Taille du cache"_s, u"Cache size"_s}, uR"~(du -sh "$(ccache -k cache_dir 2>/dev/null)" 2>/dev/null || echo '⟦Taille inconnue|Size unknown⟧')~"_s},
             {{u"Vider le cache de compilation"_s, u"Clear the build cache"_s}, uR"~(ccache -C && echo '⟦Cache ccache vidé|ccache cache cleared⟧')~"_s},
         },
         .conditions = {needs(u"ccache"_s)},
         // Empties the build cache.
         .analyzeOnly = false},
        // 9.-11.
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        // 12.
        {.steps = {
             {{u"Taille du cache SPM"_s, u"SPM cache size"_s}, uR"~(du -sh "$HOME/.cache/org.swift.swiftpm" 2>/dev/null || echo '⟦Aucun cache Swift Package Manager|No Swift Package Manager cache⟧')~"_s},
             {{u"Vider le cache SPM"_s, u"Clear SPM cache"_s}, uR"~(c="$HOME/.cache/org.swift.swiftpm"; [ -d "$c" ] && [ ! -L "$c" ] || { echo '⟦Rien à supprimer|Nothing to remove⟧'; exit 0; }; rm -rf --one-file-system -- "$c" && echo '⟦Cache SPM vidé|SPM cache cleared⟧')~"_s},
             {{u"Espace récupéré"_s, u"Reclaimed space"_s}, uR"~(df -h /)~"_s},
         }},
        // 13.
        macOSOnly(),
        // 14.
        {.steps = {
             {{u"Les 15 processus les plus gourmands en CPU"_s, u"The 15 most CPU-intensive processes"_s}, uR"~(ps -eo pid,pcpu,ni,comm --sort=-pcpu | head -n 16)~"_s},
             {{u"Réduire la priorité du processus (nice +10)"_s, u"Reduce process priority (nice +10)"_s}, processId + uR"~( renice -n 10 -p "$P" >/dev/null && echo "⟦Priorité réduite (nice +10) pour PID|Priority lowered (nice +10) for PID⟧ $P")~"_s},
             {{u"Vérifier la nouvelle priorité"_s, u"Check new priority"_s}, processId + uR"~( ps -o pid,ni,comm -p "$P")~"_s},
         },
         .conditions = {procps()},
         // Lowers a process's priority.
         .analyzeOnly = false},
        // 15.
        {.steps = {
             {{u"Informations du processus"_s, u"Process information"_s}, processId + uR"~( ps -o pid,pcpu,pmem,rss,vsz,comm -p "$P" && grep -E '^(Name|State|PPid|Uid|Threads|VmRSS|VmSwap|voluntary_ctxt_switches):' "/proc/$P/status")~"_s},
             {{u"Fichiers ouverts par ce processus"_s, u"Files opened by this process"_s}, processId + uR"~( lsof -n -p "$P" 2>/dev/null | head -n 30 | grep . || echo '⟦Aucun fichier trouvé pour ce PID|No file found for this PID⟧')~"_s},
             {{u"Connexions réseau de ce processus"_s, u"Network connections of this process"_s}, processId + uR"~( lsof -n -a -p "$P" -i 2>/dev/null | head -n 20 | grep . || echo '⟦Aucune connexion réseau pour ce PID|No network connection for this PID⟧')~"_s},
         },
         .conditions = {needs(u"lsof"_s), procps()}},
    });
}

}  // namespace velmoras::catalog
