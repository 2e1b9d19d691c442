/*
 * Builds a list of entries for inspecting a Linux machine's processor, heat, kernel modules and
 * hardware, plus one entry that rebuilds module dependencies and the boot image. An entry is an
 * ordered set of steps, each pairing a French and an English title with a shell command, and it
 * may carry conditions. Nothing runs here: the function returns the whole list through
 * spokenSides(). Commands write their own messages as ⟦French|English⟧ pairs, so new text needs
 * both halves. Order matters, since the numbered comments give each entry's position and
 * macOSOnly() holds the place of one without Linux steps.
 */
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

// Shared by entries 2 and 8, so both show the same listing. The minus in --sort=-time puts the
// largest accumulated CPU time first, and head must come after the sort to keep those rows.
const QString topByCpuTime = uR"~(ps -eo pid,pcpu,pmem,time,comm --sort=-time | head -n 20)~"_s;

}  // namespace

// Many probes end in "| grep . || echo ...". head, tail and an empty loop succeed even with no
// output, so grep . turns "no line" into a failure and the fallback message is printed. Dropping
// it would leave a blank result. Fields must stay in the order steps, conditions, analyzeOnly,
// because C++ designated initializers follow declaration order. analyzeOnly is set by hand here,
// so an entry that gains a changing step needs its flag revisited.
std::vector<LinuxSide> appleSiliconLinuxSides() {
    // The RAPL step reads a microjoule counter twice, 2 s apart, so dividing by 2000000.0 gives
    // watts: a rise of 30000000 prints 15.00 W. The decimal divisor relies on zsh arithmetic.
    // Thermal zones report thousandths of a degree: 47500 / 1000 is integer division and shows 47
    // °C, and a zone whose temp can't be read is skipped by &&. The instruction set step accepts
    // "flags" (x86) or "Features" (ARM) and matches prefixes, so sse4_1 passes as sse4. In entry 6
    // depmod goes first, so the dependency files are current when the boot image is rebuilt.
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Processeur et modèle"_s, u"Processor and model"_s}, uR"~(lscpu | grep -E '^(Architecture|Model name|Vendor ID|CPU\(s\)|Thread|Core|Socket)')~"_s},
             {{u"Topologie des cœurs (fréquence maximale par cœur)"_s, u"Core topology (maximum frequency per core)"_s}, uR"~(lscpu -e=CPU,CORE,SOCKET,MAXMHZ 2>/dev/null || lscpu -e)~"_s},
             {{u"Caches L1/L2/L3"_s, u"L1/L2/L3 caches"_s}, uR"~(lscpu -C 2>/dev/null || grep -m 1 'cache size' /proc/cpuinfo)~"_s},
             {{u"Mémoire et taille de page"_s, u"Memory and page size"_s}, uR"~(free -h; echo "⟦Taille de page:|Page size:⟧ $(getconf PAGESIZE) ⟦octets|bytes⟧")~"_s},
             {{u"Architecture et émulation"_s, u"Architecture and emulation"_s}, uR"~(echo "Machine: $(uname -m)"; cat /proc/sys/fs/binfmt_misc/status 2>/dev/null || echo '⟦binfmt_misc indisponible|binfmt_misc unavailable⟧')~"_s},
             {{u"Extensions du jeu d'instructions"_s, u"Instruction set extensions"_s}, uR"~(grep -m 1 -E '^(flags|Features)' /proc/cpuinfo | cut -d: -f2 | tr ' ' '\n' | grep -E '^(avx|avx2|avx512|sse4|aes|sha|sve|sme|bf16|i8mm|neon|asimd)' | sort -u | tr '\n' ' '; echo)~"_s},
         },
         .conditions = {procps()}},
        // 2.
        {.steps = {
             {{u"Limitation thermique"_s, u"Thermal throttling"_s}, uR"~(for f in $(find /sys/devices/system/cpu -path '*thermal_throttle/*throttle_count' 2>/dev/null | head -n 8); do echo "$f: $(cat "$f")"; done | grep . || echo '⟦Compteurs de limitation indisponibles|Throttling counters unavailable⟧')~"_s},
             {{u"Top processus par temps CPU"_s, u"Top processes by CPU time"_s}, topByCpuTime},
             {{u"Puissance du processeur (RAPL, 2 s)"_s, u"Processor power (RAPL, 2 s)"_s}, uR"~(f=/sys/class/powercap/intel-rapl:0/energy_uj; [ -r "$f" ] || { echo '⟦Mesure RAPL indisponible|RAPL reading unavailable⟧'; exit 0; }; a=$(cat "$f"); sleep 2; b=$(cat "$f"); printf '⟦Puissance paquet:|Package power:⟧ %.2f W\n' "$(( (b - a) / 2000000.0 ))")~"_s, asAdmin},
         },
         .conditions = {procps()},
         // Reads only; the RAPL counter needs the administrator.
         .analyzeOnly = true},
        // 3.
        {.steps = {
             {{u"Capteurs de température"_s, u"Temperature sensors"_s}, uR"~(sensors 2>/dev/null || echo '⟦lm-sensors absent|lm-sensors missing⟧')~"_s},
             {{u"Zones thermiques"_s, u"Thermal zones"_s}, uR"~(for z in $(find /sys/class/thermal -maxdepth 1 -name 'thermal_zone*' 2>/dev/null); do t=$(cat "$z/temp" 2>/dev/null) && echo "$(cat "$z/type"): $((t / 1000)) °C"; done | grep . || echo '⟦Aucune zone thermique|No thermal zone⟧')~"_s},
             {{u"Événements de limitation"_s, u"Throttling events"_s}, uR"~(journalctl -k --no-pager 2>/dev/null | grep -i throttl | tail -n 10 | grep . || echo '⟦Aucun événement de limitation|No throttling event⟧')~"_s},
         }},
        // 4.
        macOSOnly(),
        // 5.
        {.steps = {
             {{u"Modules noyau chargés"_s, u"Loaded kernel modules"_s}, uR"~(awk '{print $1, $2, $3}' /proc/modules | head -n 30)~"_s},
             {{u"Noyau contaminé (modules tiers)"_s, u"Tainted kernel (third-party modules)"_s}, uR"~(t=$(cat /proc/sys/kernel/tainted); [ "$t" = 0 ] && echo '⟦Noyau non contaminé|Kernel not tainted⟧' || echo "⟦Marqueur de contamination:|Taint flags:⟧ $t")~"_s},
             {{u"Modules DKMS"_s, u"DKMS modules"_s}, uR"~(dkms status 2>/dev/null | grep . || echo '⟦Aucun module DKMS|No DKMS module⟧')~"_s},
             {{u"Modules tiers installés"_s, u"Third-party modules installed"_s}, uR"~(find "/lib/modules/$(uname -r)/updates" "/lib/modules/$(uname -r)/extra" -name '*.ko*' 2>/dev/null | head -n 20 | grep . || echo '⟦Aucun module tiers installé|No third-party module present⟧')~"_s},
         },
         // Reads only ("updates" is a module folder it lists).
         .analyzeOnly = true},
        // 6.
        {.steps = {
             {{u"Recalculer les dépendances des modules"_s, u"Recompute module dependencies"_s}, uR"~(depmod -a && echo '⟦Dépendances des modules recalculées|Module dependencies recomputed⟧')~"_s, asAdmin},
             {{u"Reconstruire l'image de démarrage"_s, u"Rebuild the initial ramdisk"_s}, uR"~(update-initramfs -u && echo '⟦Image de démarrage reconstruite|Boot image rebuilt⟧')~"_s, asAdmin},
         },
         .conditions = {needs(u"depmod"_s, u"kmod"_s), needs(u"update-initramfs"_s, u"initramfs-tools"_s)}},
        // 7.
        {.steps = {
             {{u"Plateforme (fabricant, modèle)"_s, u"Platform (vendor, model)"_s}, uR"~(for f in sys_vendor product_name board_name bios_version; do echo "$f: $(cat /sys/class/dmi/id/$f 2>/dev/null || echo '?')"; done)~"_s},
             {{u"Contrôleurs de stockage"_s, u"Storage controllers"_s}, uR"~(lsblk -d -o NAME,MODEL,TRAN,SIZE)~"_s},
             {{u"Périphériques PCI"_s, u"PCI devices"_s}, uR"~(lspci -nn 2>/dev/null | head -n 30 | grep . || echo '⟦lspci absent (pciutils)|lspci missing (pciutils)⟧')~"_s},
             {{u"Carte graphique"_s, u"Graphics card"_s}, uR"~(lspci 2>/dev/null | grep -Ei 'vga|3d|display' || find /sys/class/drm -maxdepth 1 -name 'card*' 2>/dev/null | grep . || echo '⟦Aucune carte graphique trouvée|No graphics card found⟧')~"_s},
         },
         // Reads only ("rm " is in "drm ").
         .analyzeOnly = true},
        // 8.
        {.steps = {
             {{u"Top 20 processus par temps CPU"_s, u"Top 20 processes by CPU time"_s}, topByCpuTime},
             {{u"Instantané de l'activité"_s, u"Activity snapshot"_s}, uR"~(top -b -n 1 | head -n 30)~"_s},
         },
         .conditions = {procps()}},
    });
}

}  // namespace velmoras::catalog
