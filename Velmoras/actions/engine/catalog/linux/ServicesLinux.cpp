/*
 * Lists the Linux service actions by position: autostart entries, running services, the file
 * indexer, the file manager, ufw rules, boot state, suspicious startup items and sound. Names of
 * the indexer's unit and settings schema are joined into the commands from constants, and
 * condition lists used by several rows are built once before the list. Steps run in order and
 * later ones often confirm earlier ones, as when the index is cleared. The commands need zsh,
 * because one relies on its `${=name}` splitting.
 */
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

// A unit of the user's own systemd manager, so rows 3 and 4 address it with `--user` and without
// the administrator. The 3 in its name goes with the tracker3 tool, the Tracker3 schema and the
// `.cache/tracker3/files` folder; a move to another major release touches all of them.
const QString trackerUnit = u"tracker-miner-fs-3.service"_s;
// The file miner's settings: installed with the miner (tracker-miner-fs), whose unit the lines
// restart; its command-line tool (tracker3) comes with it.
const QString minerSchema = u"org.freedesktop.Tracker3.Miner.Files"_s;

}  // namespace

// The order in row 4 matters: the indexer is stopped before its database is deleted, since a
// running one would still have the files open, and is started again only afterwards so that it
// builds a new index. `--one-file-system` stops `rm` from going into anything mounted below that
// folder. Row 5 only quits Nautilus, which comes back when it is next opened. Position 6 is held
// by macOSOnly().
std::vector<LinuxSide> servicesLinuxSides() {
    // Rows 3 and 4 share this: systemd for the user unit, the schema as proof that the miner is
    // installed, and tracker3 for the final status step. Row 7 asks for less, since it only
    // creates a marker file and reads one key. That marker, `.trackerignore`, excludes the folder
    // as long as the key printed by its second step lists that name.
    const std::vector<Condition> tracker = {needs(Requirement::systemd), needsSchema(minerSchema, u"tracker-miner-fs"_s),
                                            needs(u"tracker3"_s, u"tracker"_s)};
    // For rows 8 and 9. Their ufw calls, even the listings, run as administrator because ufw
    // refuses other users.
    const std::vector<Condition> ufw = {needs(u"ufw"_s)};
    // Row 9 turns the path into a ufw profile name: "/srv/OpenSSH.app" becomes "OpenSSH", and with
    // no such profile it exits with 1 and adds nothing. In row 11, `|| true` keeps an unset
    // LD_PRELOAD from looking like a failure. Row 12 prints its success text only if the restart
    // command returned 0. In row 13, `${=devs}` splits the device list into separate arguments, as
    // zsh would pass plain `$devs` as one; `2>&1` is needed because fuser writes most of its table
    // to the error stream.
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Démarrage automatique de la session"_s, u"Session autostart entries"_s}, autostartListing()},
             {{u"Unités utilisateur activées"_s, u"Enabled user units"_s}, uR"~(systemctl --user list-unit-files --state=enabled --no-pager 2>/dev/null || echo '⟦Gestionnaire systemd utilisateur indisponible|systemd user manager unavailable⟧')~"_s},
             {{u"Unités ajoutées par l'administrateur"_s, u"Units added by the administrator"_s}, uR"~(ls -la /etc/systemd/system 2>/dev/null || echo '⟦Aucune unité locale|No local unit⟧')~"_s},
         },
         // Lists only ("--state=enabled").
         .analyzeOnly = true},
        // 2.
        {.steps = {
             {{u"Services en cours d'exécution"_s, u"Running services"_s}, uR"~(systemctl list-units --type=service --state=running --no-pager)~"_s},
             {{u"Services en échec"_s, u"Failed services"_s}, uR"~(systemctl --failed --no-pager)~"_s},
         },
         .conditions = {needs(Requirement::systemd)}},
        // 3.
        {.steps = {
             {{u"Relancer l'indexation des fichiers"_s, u"Restart the file indexer"_s}, u"systemctl --user restart "_s + trackerUnit + u" && echo '⟦Indexation relancée|Indexing started again⟧'"_s},
         },
         .conditions = tracker},
        // 4.
        {.steps = {
             {{u"Arrêter l'indexation"_s, u"Stop indexing"_s}, u"systemctl --user stop "_s + trackerUnit},
             {{u"Effacer l'index"_s, u"Clear the index"_s}, uR"~(rm -rf --one-file-system -- "$HOME/.cache/tracker3/files" && echo '⟦Index effacé|Index erased⟧')~"_s},
             {{u"Relancer l'indexation"_s, u"Restart indexing"_s}, u"systemctl --user start "_s + trackerUnit},
             {{u"Vérifier l'état"_s, u"Check status"_s}, uR"~(tracker3 status)~"_s},
         },
         .conditions = tracker},
        // 5.
        {.steps = {
             {{u"Relancer le gestionnaire de fichiers"_s, u"Restart the file manager"_s}, uR"~(nautilus -q 2>/dev/null; echo '⟦Nautilus relancé au prochain usage|Nautilus starts again on next use⟧')~"_s},
         },
         .conditions = {needs(Requirement::gnome), needs(u"nautilus"_s)},
         // Closes the file manager's windows.
         .analyzeOnly = false},
        // 6.
        macOSOnly(),
        // 7.
        {.steps = {
             {{u"Exclure le dossier de l'indexation"_s, u"Exclude the folder from indexing"_s}, uR"~(p={{FOLDER_PATH}}; [ -d "$p" ] || { echo "⟦Dossier introuvable:|Folder not found:⟧ $p" >&2; exit 1; }; touch -- "$p/.trackerignore" && echo "⟦Dossier exclu de l'indexation:|Folder excluded from indexing:⟧ $p")~"_s},
             {{u"Vérifier les exclusions"_s, u"Check exclusions"_s}, u"gsettings get "_s + minerSchema + u" ignored-directories-with-content"_s},
         },
         .conditions = {needsSchema(minerSchema, u"tracker-miner-fs"_s), gsettingsTool()}},
        // 8.
        {.steps = {
             {{u"Règles du pare-feu"_s, u"Firewall rules"_s}, uR"~(ufw status verbose)~"_s, asAdmin},
             {{u"Profils d'applications"_s, u"Application profiles"_s}, uR"~(ufw app list)~"_s, asAdmin},
         },
         .conditions = ufw,
         // Lists only; ufw needs the administrator.
         .analyzeOnly = true},
        // 9.
        {.steps = {
             {{u"Ajouter la règle du pare-feu"_s, u"Add the firewall rule"_s}, uR"~(p={{FIREWALL_APP_PATH}}; n=$(basename -- "$p" .app); if ufw app info "$n" >/dev/null 2>&1; then ufw allow "$n" && echo "⟦Règle ajoutée pour|Rule added for⟧ $n"; else echo "⟦Aucun profil ufw pour $n (voir ufw app list)|No ufw profile for $n (see ufw app list)⟧" >&2; exit 1; fi)~"_s, asAdmin},
             {{u"Vérifier les règles"_s, u"Check the rules"_s}, uR"~(ufw status numbered | tail -n 10)~"_s, asAdmin},
         },
         .conditions = ufw},
        // 10.
        {.steps = {
             {{u"Démarrage sécurisé"_s, u"Secure Boot"_s}, secureBootState()},
             {{u"Verrouillage du noyau"_s, u"Kernel lockdown"_s}, uR"~(cat /sys/kernel/security/lockdown 2>/dev/null || echo '⟦Non disponible sur ce système|Not available on this system⟧')~"_s},
             {{u"Noyau signé et modules"_s, u"Signed kernel and modules"_s}, uR"~(echo "⟦Noyau:|Kernel:⟧ $(uname -r)"; echo "⟦Marqueur de contamination:|Taint flags:⟧ $(cat /proc/sys/kernel/tainted)")~"_s},
         }},
        // 11.
        {.steps = {
             {{u"Démarrages automatiques suspects"_s, u"Suspicious autostart entries"_s}, uR"~(out=$(grep -rlsE '(curl|wget)[^|]*\|[[:space:]]*(ba)?sh|/tmp/|/dev/shm/' "$HOME/.config/autostart" "$HOME/.config/systemd/user" /etc/xdg/autostart 2>/dev/null); [ -n "$out" ] && print -r -- "$out" || echo '⟦Aucun élément suspect|No suspicious item⟧')~"_s},
             {{u"Injection de bibliothèques"_s, u"Library injection"_s}, uR"~([ -s /etc/ld.so.preload ] && cat /etc/ld.so.preload || echo '⟦Aucun /etc/ld.so.preload|No /etc/ld.so.preload⟧'; env | grep '^LD_PRELOAD=' || true)~"_s},
             {{u"Tâches planifiées de l'utilisateur"_s, u"User scheduled tasks"_s}, uR"~(crontab -l 2>/dev/null | grep -v '^#' | grep . || echo '⟦Aucune tâche cron utilisateur|No user cron job⟧')~"_s},
         },
         // The known-malware reader reads macOS markers: the findings shown as they are.
         .resultParser = ResultParser::generic},
        // 12.
        {.steps = {
             {{u"Redémarrer le serveur de son"_s, u"Restart the sound server"_s}, uR"~(if systemctl --user -q is-active pipewire.service 2>/dev/null; then systemctl --user restart pipewire.service pipewire-pulse.service wireplumber.service; elif command -v pulseaudio >/dev/null; then pulseaudio -k; else echo '⟦Ni PipeWire ni PulseAudio à relancer|No PipeWire or PulseAudio to restart⟧' >&2; exit 1; fi && echo '⟦Serveur de son relancé|Sound server started again⟧')~"_s},
         },
         .conditions = {needs(Requirement::soundServer)}},
        // 13.
        {.steps = {
             {{u"Sorties et entrées audio"_s, u"Audio outputs and inputs"_s}, uR"~(pactl list short sinks; pactl list short sources)~"_s},
             {{u"Cartes son"_s, u"Sound cards"_s}, uR"~(aplay -l 2>/dev/null || cat /proc/asound/cards 2>/dev/null || echo '⟦Aucune carte son|No sound card⟧')~"_s},
             {{u"Processus utilisant le son"_s, u"Processes using sound"_s}, uR"~(devs=$(find /dev/snd -type c 2>/dev/null); [ -n "$devs" ] && fuser -v ${=devs} 2>&1 | head -n 20 || echo '⟦Aucun périphérique son|No sound device⟧')~"_s},
         },
         .conditions = {needs(Requirement::soundServer), needs(u"pactl"_s, u"pulseaudio-utils"_s)}},
    });
}

}  // namespace velmoras::catalog
