/*
 * Builds the entries that show what starts or runs in the background on Linux: user and system
 * systemd units, desktop autostart files, busy processes and sleep inhibitors. The commands only
 * list. They differ in how they treat a machine without systemd: some print a fallback message,
 * others put a condition on the whole entry.
 */
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

// Entry 1 has no systemd condition because its first step falls back to a message and its
// autostart listing is still useful alone. Entries 4 and 5 call systemctl with no such fallback,
// so they rely on needs(Requirement::systemd).
std::vector<LinuxSide> backgroundItemsLinuxSides() {
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Unités utilisateur activées"_s, u"Enabled user units"_s}, uR"~(systemctl --user list-unit-files --state=enabled --no-pager 2>/dev/null || echo '⟦Gestionnaire systemd utilisateur indisponible|systemd user manager unavailable⟧')~"_s},
             {{u"Démarrage automatique de la session"_s, u"Session autostart entries"_s}, autostartListing()},
         },
         // Lists only ("--state=enabled").
         .analyzeOnly = true},
        // 2.
        macOSOnly(),
        // 3.
        {.steps = {
             {{u"Éléments ouverts à la connexion"_s, u"Items opened at login"_s}, uR"~(find "$HOME/.config/autostart" /etc/xdg/autostart -maxdepth 1 -name '*.desktop' -print0 2>/dev/null | while IFS= read -r -d '' f; do grep -qs '^Hidden=true' "$f" || echo "$f"; done)~"_s},
         },
         // The login items reader reads the macOS list: the entries shown as they are.
         .resultParser = ResultParser::generic},
        // 4.
        {.steps = {
             {{u"Services et minuteries utilisateur"_s, u"User services and timers"_s}, uR"~(systemctl --user list-unit-files --type=service,timer --no-pager)~"_s},
             {{u"Commandes des unités utilisateur"_s, u"Commands of the user units"_s}, uR"~(find "$HOME/.config/systemd/user" -maxdepth 1 -type f -name '*.service' 2>/dev/null | while read -r f; do echo "== ${f##*/}"; grep -E '^Exec' "$f"; done | grep . || echo '⟦Aucune unité utilisateur personnelle|No personal user unit⟧')~"_s},
         },
         .conditions = {needs(Requirement::systemd)}},
        // 5.
        {.steps = {
             {{u"Unités système activées"_s, u"Enabled system units"_s}, uR"~(systemctl list-unit-files --state=enabled --no-pager)~"_s},
             {{u"Unités ajoutées par l'administrateur"_s, u"Units added by the administrator"_s}, uR"~(ls -la /etc/systemd/system)~"_s},
         },
         .conditions = {needs(Requirement::systemd)},
         // Lists only ("--state=enabled").
         .analyzeOnly = true},
        // 6.
        {.steps = {
             {{u"Processus les plus actifs"_s, u"Most active processes"_s}, uR"~(ps -eo pid,pcpu,pmem,comm --sort=-pcpu | head -n 25)~"_s},
             {{u"Ce qui empêche la veille"_s, u"What prevents sleep"_s}, uR"~(systemd-inhibit --list --no-pager 2>/dev/null || echo '⟦Aucun inhibiteur (logind indisponible)|No inhibitor (logind unavailable)⟧')~"_s},
         },
         .conditions = {procps()}},
    });
}

}  // namespace velmoras::catalog
