/*
 * Describes eight actions about Apple chips as data: titles, subtitles, a risk and the shell lines
 * of each step, with nothing run here. Seven are reports rated safe; the sixth is rated aggressive
 * because it clears the kernel extension staging area and rebuilds the auxiliary collection. The
 * rows hold the French and English texts side by side and are handed to buildActions() together
 * with their shared category. Their order is part of the contract with the Linux catalogue, which
 * pairs actions by position.
 */
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/CatalogRows.h"

using namespace Qt::StringLiterals;

namespace velmoras {

// Row n here is paired with entry n of appleSiliconLinuxSides() when the Linux catalogue is built,
// so inserting, removing or swapping a row needs the same change in that table. The number of rows
// matters too: card texts are keyed by position in the whole catalogue, so even a ninth row added
// at the end moves the keys of all actions from the builders that follow.
QList<OptimizerAction> buildAppleSiliconActions() {
    using namespace catalog;
    // Commands are raw strings, so quotes and awk's \n reach the shell as written. Steps calling
    // powermetrics are marked asAdmin since it needs root, and "-n 1" makes it stop after one
    // sample; "-i 2000" sets that sample to 2000 ms. The awk filters turn bytes into readable
    // units: 131072 / 1024 prints 128 KB, 17179869184 / 1073741824 prints 16.0 GB. The memory step
    // formats by line number, two sizes and then the page size, so the order of the sysctl names
    // must match. both() gives one text for the two languages.
    const std::vector<ActionRow> rows = {
        // 1.
        {
            .title = {u"Diagnostic Apple Silicon complet"_s, u"Complete Apple Silicon diagnostic"_s},
            .subtitle = {u"Informations complètes sur la puce Apple Silicon : modèle, cores Performance/Efficiency, caches L1/L2 et architecture"_s,
                         u"Complete information on the Apple Silicon chip: model, Performance/Efficiency cores, L1/L2 caches and architecture"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Puce et modèle"_s, u"Chip and model"_s}, uR"~(sysctl -n machdep.cpu.brand_string; sysctl -n hw.model; sysctl -n hw.cputype; sysctl -n hw.cpusubtype)~"_s},
                    {{u"Topologie P-cores / E-cores"_s, u"Topology P-cores / E-cores"_s}, uR"~(echo '=== Niveaux de performance ===' ; sysctl hw.nperflevels 2>/dev/null; echo '--- P-cores ---'; sysctl hw.perflevel0.name hw.perflevel0.physicalcpu hw.perflevel0.logicalcpu 2>/dev/null; echo '--- E-cores ---'; sysctl hw.perflevel1.name hw.perflevel1.physicalcpu hw.perflevel1.logicalcpu 2>/dev/null || echo 'Pas de puce Apple Silicon détectée')~"_s},
                    {{u"Caches L1 / L2 par cluster"_s, u"L1/L2 caches per cluster"_s}, uR"~(echo '=== P-cores ===' ; sysctl hw.perflevel0.l1icachesize hw.perflevel0.l1dcachesize hw.perflevel0.l2cachesize 2>/dev/null | awk '{printf "%s = %.0f KB\n", $1, $2/1024}'; echo '=== E-cores ==='; sysctl hw.perflevel1.l1icachesize hw.perflevel1.l1dcachesize hw.perflevel1.l2cachesize 2>/dev/null | awk '{printf "%s = %.0f KB\n", $1, $2/1024}' || echo 'Intel Mac : pas de perflevel')~"_s},
                    {{u"RAM unifiée & page size"_s, u"Unified RAM & page size"_s}, uR"~(sysctl hw.memsize hw.memsize_usable hw.pagesize 2>/dev/null | awk 'NR<=2 {printf "%s = %.1f GB\n", $1, $2/1073741824} NR==3 {printf "%s = %s octets\n", $1, $2}')~"_s},
                    {{u"Process Rosetta 2 ?"_s, u"Process Rosetta 2?"_s}, uR"~(sysctl sysctl.proc_translated 2>/dev/null && echo '(0=natif ARM64, 1=x86_64 via Rosetta)')~"_s},
                    {{u"Extensions ARM64 (SME, BF16, I8MM…)"_s, u"ARM64 extensions (SME, BF16, I8MM…)"_s}, uR"~(sysctl -a hw.optional.arm 2>/dev/null | grep -E 'FEAT_SME|FEAT_BF16|FEAT_I8MM|FEAT_SHA|FEAT_AES' || echo 'Non disponible')~"_s},
                },
        },
        // 2.
        {
            .title = {u"Consommation énergétique en temps réel"_s, u"Energy consumption in real time"_s},
            .subtitle = {u"Mesure la consommation énergétique en temps réel : CPU, GPU, Neural Engine, fréquences et throttling thermique"_s,
                         u"Measures energy consumption in real time: CPU, GPU, Neural Engine, frequencies and thermal throttling"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {both(u"CPU + GPU + ANE power (1 sample 2s)"_s), uR"~(sudo powermetrics -s cpu_power,gpu_power,ane_power -n 1 -i 2000 2>/dev/null | grep -E 'CPU|GPU|ANE|Power|Watt|mW|Package|E-Cluster|P-Cluster|Frequency|Active|Idle' | head -n 30)~"_s, asAdmin},
                    {{u"Throttling thermique (SFI)"_s, u"Thermal Throttling (SFI)"_s}, uR"~(sudo powermetrics -s thermal,sfi -n 1 -i 1000 2>/dev/null | head -n 20 || echo 'powermetrics non disponible')~"_s, asAdmin},
                    {{u"Top processus par énergie (P vs E cores)"_s, u"Top processes by energy (P vs E cores)"_s}, uR"~(sudo powermetrics -s tasks --show-process-energy --show-process-amp -n 1 -i 2000 2>/dev/null | head -n 35 || echo 'powermetrics --show-process-amp non disponible')~"_s, asAdmin},
                },
        },
        // 3.
        {
            .title = {u"Pression thermique Apple Silicon"_s, u"Apple Silicon Thermal Pressure"_s},
            .subtitle = {u"Détecte si le Mac est bridé par la chaleur : Nominal (normal), Moderate, Heavy ou Trapping (critique)"_s,
                         u"Detects if the Mac is restricted by heat: Nominal (normal), Moderate, Heavy or Trapping (critical)"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"État thermique actuel"_s, u"Current thermal state"_s}, uR"~(pmset -g therm)~"_s},
                    {{u"thermalmonitord logs (dernière heure)"_s, u"thermalmonitord logs (last hour)"_s}, uR"~(log show --predicate 'process == "thermalmonitord"' --last 1h 2>/dev/null | grep -i -E 'pressure|thermal|warning|critical' | tail -n 20 || echo 'Aucun événement thermique récent')~"_s},
                    {{u"Mesure thermique en temps réel"_s, u"Real-time thermal measurement"_s}, uR"~(sudo powermetrics -s thermal -n 1 -i 1000 2>/dev/null | head -n 15 || true)~"_s, asAdmin},
                },
        },
        // 4.
        {
            .title = {u"Mémoire GPU & Neural Engine"_s, u"GPU & Neural Engine Memory"_s},
            .subtitle = {u"Affiche comment la mémoire unifiée Apple Silicon est répartie entre le GPU, l'ANE et les processus"_s,
                         u"Shows how Apple Silicon unified memory is distributed across GPU, ANE, and processes"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Résumé de la mémoire GPU unifiée"_s, u"Summary of Unified GPU Memory"_s}, uR"~(IOAccelMemory 2>/dev/null | head -n 30 || echo 'IOAccelMemory non disponible')~"_s},
                    {{u"Mémoire GPU par processus"_s, u"GPU memory per process"_s}, uR"~(IOAccelMemory --all-processes 2>/dev/null | head -n 30 || true)~"_s},
                    {{u"Totaux mémoire GPU et Neural Engine"_s, u"GPU and Neural Engine memory totals"_s}, uR"~(IOAccelMemory --totals 2>/dev/null || true)~"_s},
                },
        },
        // 5.
        {
            .title = {u"Extensions kernel Apple Silicon"_s, u"Apple Silicon kernel extensions"_s},
            .subtitle = {u"Affiche les extensions kernel (kexts) tierces chargées et vérifie la cohérence des collections kernel Apple Silicon"_s,
                         u"Shows loaded third-party kernel extensions (kexts) and checks consistency of Apple Silicon kernel collections"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Kexts tiers chargés"_s, u"Loaded third-party kexts"_s}, uR"~(kmutil showloaded --no-kernel-components 2>/dev/null | head -n 30 || kextstat | grep -v com.apple | head -n 20)~"_s},
                    {{u"Collections kernel Apple Silicon"_s, u"Apple Silicon kernel collections"_s}, uR"~(ls -lh /System/Library/KernelCollections/ 2>/dev/null || echo 'Pas de KernelCollections (Intel?)')~"_s},
                    {{u"Vérifier cohérence des collections"_s, u"Check consistency of collections"_s}, uR"~(kmutil check 2>/dev/null && echo 'Collections OK' || echo 'Problème détecté')~"_s, asAdmin},
                    {{u"Kexts tiers dans /Library/Extensions"_s, u"Third-party kexts in /Library/Extensions"_s}, uR"~(ls /Library/Extensions/ 2>/dev/null || echo 'Aucun kext tiers installé')~"_s},
                },
        },
        // 6.
        {
            .title = {u"Reconstruire la collection kext auxiliaire"_s, u"Rebuild auxiliary kext collection"_s},
            .subtitle = {u"Reconstruit la collection kext auxiliaire après installation ou suppression d'extensions kernel tierces"_s,
                         u"Rebuilds the auxiliary kext collection after installing or removing third-party kernel extensions"_s},
            .risk = ActionRisk::aggressive,
            .steps =
                {
                    {{u"Nettoyer le staging des extensions kernel"_s, u"Clean up kernel extension staging"_s}, uR"~(kmutil clear-staging 2>/dev/null && echo 'Staging nettoyé' || echo 'clear-staging non disponible')~"_s, asAdmin},
                    {{u"Reconstruire la collection auxiliaire"_s, u"Rebuild the auxiliary collection"_s}, uR"~(kmutil rebuild 2>/dev/null && echo 'Collection reconstruite' || echo 'Rebuild non disponible (vérifier SIP)')~"_s, asAdmin},
                },
        },
        // 7.
        {
            .title = {u"Arbre matériel Apple Silicon"_s, u"Apple Silicon hardware tree"_s},
            .subtitle = {u"Explore l'arbre matériel via IORegistry : Neural Engine, GPU Metal AGX, contrôleur NVMe et données PMU"_s,
                         u"Explore the hardware tree via IORegistry: Neural Engine, Metal AGX GPU, NVMe controller and PMU data"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Platform Device (puce, modèle)"_s, u"Platform Device (chip, model)"_s}, uR"~(ioreg -r -c IOPlatformExpertDevice 2>/dev/null | grep -E '"Model"|"target-type"|platform-name|cpu-type' | head -n 10)~"_s},
                    {both(u"Apple Neural Engine (ANE0)"_s), uR"~(ioreg -r -n ANE0 2>/dev/null | head -n 20 || echo 'ANE0 non trouvé')~"_s},
                    {both(u"GPU/Metal AGX"_s), uR"~(ioreg -r -c AGXDevice 2>/dev/null | head -n 20 || echo 'AGXDevice non trouvé')~"_s},
                    {{u"Contrôleur NVMe (cible du swap)"_s, u"NVMe controller (swap target)"_s}, uR"~(ioreg -r -c AppleNVMeController 2>/dev/null | head -n 15 || echo 'AppleNVMeController non trouvé')~"_s},
                },
        },
        // 8.
        {
            .title = {u"Top processus par consommation énergie"_s, u"Top process by energy consumption"_s},
            .subtitle = {u"Identifie les applications les plus gourmandes en énergie avec détail par cores Performance, Efficiency et GPU"_s,
                         u"Identifies the most energy-intensive applications with details by cores Performance, Efficiency and GPU"_s},
            .risk = ActionRisk::safe,
            .steps =
                {
                    {{u"Top 20 processus par énergie composite"_s, u"Top 20 composite energy processes"_s}, uR"~(sudo powermetrics -s tasks --show-process-energy -n 1 -i 3000 2>/dev/null | grep -v '^$' | head -n 40 || echo 'powermetrics non disponible')~"_s, asAdmin},
                    {{u"Top processus GPU time"_s, u"Top GPU process time"_s}, uR"~(sudo powermetrics -s tasks,gpu_power --show-process-gpu -n 1 -i 2000 2>/dev/null | head -n 30 || true)~"_s, asAdmin},
                },
        },
    };
    // The category is given once for the whole list, while risk and administrator rights are
    // stated row by row and step by step. In steps written as "command && echo … || echo …", as in
    // the kext rebuild, the line exits with 0 whichever echo runs: when clear-staging fails, its
    // message is printed and the run, which stops at the first failing step, still goes on to the
    // rebuild. The printed words, not the exit code, carry the outcome there.
    return buildActions(ActionCategory::applesilicon, rows);
}

}  // namespace velmoras
