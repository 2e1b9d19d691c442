/*
 * Builds the Linux commands for power actions as a positional list: reports, power profiles,
 * sleep, timed wake-ups and shutdowns, and wake by network or lid. Entries pair French and English
 * step titles with shell text, and may add conditions, a toggle or an analyzeOnly flag. Fragments
 * shared by several rows sit at the top and are spliced in before the list goes through
 * spokenSides. Each step sets its own shell variables, so rows pass results between steps only
 * through system state such as a written file. The commands use `print -r`, which zsh has and bash
 * lacks.
 */
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

// Serves rows 1 and 17 as a whole step. A missing upower gives a message and `exit 0`, so it
// counts as an answer and not as a failure; because that exit ends the shell, nothing may be
// appended to this string. `grep -m 1` keeps the first battery path only, so further batteries
// show up in batteryCounters alone.
const QString batteryReport = uR"~(command -v upower >/dev/null || { echo '⟦UPower indisponible|UPower unavailable⟧'; exit 0; }; b=$(upower -e 2>/dev/null | grep -m 1 BAT); [ -n "$b" ] && upower -i "$b" || echo '⟦Aucune batterie|No battery⟧')~"_s;
// Prints each battery's counters that the firmware reports.
const QString batteryCounters = uR"~(for d in $(find /sys/class/power_supply -mindepth 1 -maxdepth 1 -name 'BAT*'); do echo "${d##*/}"; for f in cycle_count energy_full energy_full_design charge_full charge_full_design; do [ -r "$d/$f" ] && echo "  $f: $(cat "$d/$f")"; done; done; true)~"_s;
// The first Ethernet interface, in IF.
const QString ethernet = uR"~(IF=$(ls /sys/class/net | grep -E '^(en|eth)' | head -n 1);)~"_s;
// The chosen weekdays (M T W R F S U) as cron's day-of-week list, in DOW, from $d.
const QString cronDays = uR"~(DOW=$(print -r -- "$d" | sed -e 's/M/1,/' -e 's/T/2,/' -e 's/W/3,/' -e 's/R/4,/' -e 's/F/5,/' -e 's/S/6,/' -e 's/U/0,/' -e 's/,$//');)~"_s;

// Makes the command that writes a cron file for rows 15 and 16, then prints it back with `cat`.
// timeKey is the bare placeholder name, without braces. The `>` replaces the file, so running it
// again changes the schedule instead of adding a second one. Each toggle repeats the same path to
// test for and remove the file, so a renamed file must be changed in all three places.
QString cronSchedule(const QString& timeKey, const QString& file, const QString& command) {
    // With days MWF and time 08:05, sed turns the days into "1,3,5," and drops the last comma, and
    // the line written is `5 8 * * 1,3,5 root` plus the command. `10#` forces base ten, so 08
    // can't be taken for a bad octal number. Files in /etc/cron.d need the user column, here root.
    // No chosen day exits with 1 before the file is touched. The command lands between single
    // quotes, so it must contain none itself.
    return u"d={{DAYS}}; t={{"_s + timeKey + u"}}; "_s + cronDays +
           uR"~( [ -n "$DOW" ] || { echo '⟦Aucun jour choisi|No day chosen⟧' >&2; exit 1; }; printf '%d %d * * %s root %s\n' "$((10#${t#*:}))" "$((10#${t%%:*}))" "$DOW" ')~"_s +
           command + u"' > "_s + file + u" && cat "_s + file;
}

// Read by the settings listing in row 19 only. Rows 2 to 4 spell the same schema out inside their
// raw strings, so a change of schema has to be made there too.
const QString gnomePower = u"org.gnome.settings-daemon.plugins.power"_s;

}  // namespace

// Order carries meaning: the numbers above the entries are their positions, and macOSOnly() fills
// 10 to 12 and 14 so that later rows keep theirs. A toggle's checkCommand prints 1 for on and 0
// for off. Row 9 counts only the exact value `g` as on, and prints nothing if there is no Ethernet
// interface or no readable state. Its awk pattern is anchored at the line start so that ethtool's
// "Supports Wake-on:" line isn't mistaken for the current setting.
std::vector<LinuxSide> powerLinuxSides() {
    // Shared by rows 2 to 4, which call powerprofilesctl and also write GNOME keys with gsettings,
    // hence both conditions. Row 4 resets what rows 2 and 3 set; idle-delay stands outside its
    // loop because it belongs to another schema.
    const std::vector<Condition> profiles = {needs(u"powerprofilesctl"_s, u"power-profiles-daemon"_s), needs(Requirement::gnome)};
    // Row 6 tries eight days, not seven: on Wednesday at 09:00 with W and 08:00, day 0 matches but
    // is past, so day 7 is taken. Each date is rebuilt from the calendar, which holds the clock
    // time across daylight saving changes. `rtcwake -m no` sets the alarm without sleeping. Row 8
    // detaches its inhibitor with setsid and `&`, and the lock lasts as long as the inner `sleep`.
    // In row 13, writing a name to /proc/acpi/wakeup flips its state, so the current state is
    // checked first; otherwise enabling twice would disable it.
    return spokenSides({
        // 1.
        {.steps = {
             {{u"Profil d'énergie"_s, u"Power profile"_s}, uR"~(powerprofilesctl get 2>/dev/null || echo '⟦power-profiles-daemon absent|power-profiles-daemon missing⟧')~"_s},
             {{u"Ce qui empêche la mise en veille"_s, u"What prevents sleep"_s}, uR"~(systemd-inhibit --list --no-pager 2>/dev/null || echo '⟦logind indisponible|logind unavailable⟧')~"_s},
             {{u"Réveil programmé"_s, u"Scheduled wake-up"_s}, uR"~(w=$(cat /sys/class/rtc/rtc0/wakealarm 2>/dev/null); [ -n "$w" ] && date -d "@$w" || echo '⟦Aucun réveil programmé|No wake-up scheduled⟧')~"_s},
             {{u"Batterie"_s, u"Battery"_s}, batteryReport},
         },
         // Reads only ("rm " is in "wakealarm 2>").
         .analyzeOnly = true},
        // 2.
        {.steps = {
             {{u"Profil économie d'énergie"_s, u"Power saver profile"_s}, uR"~(powerprofilesctl set power-saver && echo '⟦Profil:|Profile:⟧ power-saver')~"_s},
             {{u"Veille plus rapide sur batterie"_s, u"Sleep sooner on battery"_s}, uR"~(gsettings set org.gnome.desktop.session idle-delay 180 && gsettings set org.gnome.settings-daemon.plugins.power sleep-inactive-battery-timeout 600 && echo '⟦Écran: 3 min, veille: 10 min|Screen: 3 min, sleep: 10 min⟧')~"_s},
         },
         .conditions = profiles},
        // 3.
        {.steps = {
             {{u"Profil performance"_s, u"Performance profile"_s}, uR"~(powerprofilesctl set performance && echo '⟦Profil:|Profile:⟧ performance')~"_s},
             {{u"Pas de veille sur secteur"_s, u"No sleep on AC power"_s}, uR"~(gsettings set org.gnome.settings-daemon.plugins.power sleep-inactive-ac-type 'nothing' && echo '⟦Veille sur secteur désactivée|Sleep on AC power turned off⟧')~"_s},
         },
         .conditions = profiles},
        // 4.
        {.steps = {
             {{u"Profil équilibré"_s, u"Balanced profile"_s}, uR"~(powerprofilesctl set balanced && echo '⟦Profil:|Profile:⟧ balanced')~"_s},
             {{u"Réglages de veille par défaut"_s, u"Default sleep settings"_s}, uR"~(for k in sleep-inactive-ac-type sleep-inactive-ac-timeout sleep-inactive-battery-timeout; do gsettings reset org.gnome.settings-daemon.plugins.power "$k"; done; gsettings reset org.gnome.desktop.session idle-delay && echo '⟦Réglages par défaut rétablis|Default values restored⟧')~"_s},
         },
         .conditions = profiles},
        // 5.
        {.steps = {
             {{u"Mode de veille actuel"_s, u"Current sleep mode"_s}, uR"~(echo "⟦Mise en veille:|Suspend:⟧ $(cat /sys/power/mem_sleep 2>/dev/null)"; echo "Hibernation: $(cat /sys/power/disk 2>/dev/null)"; /usr/sbin/swapon --show)~"_s},
             {{u"Veille = hibernation complète (RAM sur disque)"_s, u"Sleep = full hibernation (RAM on disk)"_s}, uR"~(mkdir -p /etc/systemd/sleep.conf.d && printf '[Sleep]\nSuspendMode=\nSuspendState=disk\n' > /etc/systemd/sleep.conf.d/velmoras-hibernate.conf && echo '⟦La mise en veille hibernera désormais|Sleep will now hibernate⟧')~"_s, asAdmin},
             {{u"Vérifier le mode appliqué"_s, u"Check the mode applied"_s}, uR"~(cat /etc/systemd/sleep.conf.d/velmoras-hibernate.conf)~"_s},
         },
         .conditions = {needs(Requirement::systemd)}},
        // 6.
        {.steps = {
             {{u"Programmer le réveil"_s, u"Schedule wake-up"_s}, uR"~(d={{DAYS}}; t={{WAKE_TIME}}; now=$(date +%s); for i in 0 1 2 3 4 5 6 7; do s=$(date -d "$(date -d "+$i day" +%F) $t" +%s) || exit 1; c=$(print -r -- MTWRFSU | cut -c "$(date -d "@$s" +%u)"); case $d in *$c*) [ "$s" -gt "$now" ] && { rtcwake -m no -t "$s" && echo "⟦Réveil programmé:|Wake-up scheduled:⟧ $(date -d "@$s")"; exit; };; esac; done; echo '⟦Aucun jour choisi|No day chosen⟧' >&2; exit 1)~"_s, asAdmin},
             {{u"Vérifier la programmation"_s, u"Check the schedule"_s}, uR"~(w=$(cat /sys/class/rtc/rtc0/wakealarm 2>/dev/null); [ -n "$w" ] && date -d "@$w" || echo '⟦Aucun réveil programmé|No wake-up scheduled⟧')~"_s},
         },
         .conditions = {needs(u"rtcwake"_s, u"util-linux"_s)}},
        // 7.
        {.steps = {
             {{u"Mettre en veille"_s, u"Sleep"_s}, uR"~(systemctl suspend)~"_s},
         },
         .conditions = {needs(Requirement::systemd)},
         // Suspends the computer.
         .analyzeOnly = false},
        // 8.
        {.steps = {
             {{u"Empêcher la mise en veille"_s, u"Prevent sleep"_s}, uR"~(setsid systemd-inhibit --what=idle:sleep --who=Velmoras --why='Caffeinate' sleep {{DURATION_SECONDS}} >/dev/null 2>&1 < /dev/null &)~"_s},
             {{u"Confirmer l'état"_s, u"Confirm status"_s}, uR"~(systemd-inhibit --list --no-pager | grep Velmoras)~"_s},
         },
         .conditions = {needs(Requirement::systemd)}},
        // 9.
        {.steps = {
             {{u"Activer le réveil par le réseau"_s, u"Enable Wake on LAN"_s}, ethernet + uR"~( [ -n "$IF" ] || { echo '⟦Aucune interface Ethernet|No Ethernet interface⟧' >&2; exit 1; }; ethtool -s "$IF" wol g && echo "⟦Wake on LAN activé sur|Wake on LAN turned on for⟧ $IF")~"_s, asAdmin},
         },
         .toggle = ToggleRow{
             .checkCommand = ethernet + uR"~( [ -n "$IF" ] && w=$(/usr/sbin/ethtool "$IF" 2>/dev/null | awk '/^[[:space:]]*Wake-on:/ {print $2}') && [ -n "$w" ] && { [ "$w" = g ] && echo 1 || echo 0; })~"_s,
             .disableCommand = ethernet + uR"~( [ -n "$IF" ] && ethtool -s "$IF" wol d && echo "⟦Wake on LAN désactivé sur|Wake on LAN turned off for⟧ $IF")~"_s,
             .requiresAdmin = true,
         },
         .conditions = {needs(u"ethtool"_s)}},
        // 10.-12.
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        // 13.
        {.steps = {
             {{u"Activer le réveil à l'ouverture du capot"_s, u"Enable wake on lid open"_s}, uR"~(d=$(awk '$1 ~ /^LID/ && $3 ~ /disabled/ {print $1; exit}' /proc/acpi/wakeup); [ -z "$d" ] || echo "$d" > /proc/acpi/wakeup; awk '$1 ~ /^LID/' /proc/acpi/wakeup)~"_s, asAdmin},
         },
         .toggle = ToggleRow{
             .checkCommand = uR"~(awk '$1 ~ /^LID/ {print ($3 ~ /enabled/) ? 1 : 0; exit}' /proc/acpi/wakeup 2>/dev/null)~"_s,
             .disableCommand = uR"~(d=$(awk '$1 ~ /^LID/ && $3 ~ /enabled/ {print $1; exit}' /proc/acpi/wakeup); [ -z "$d" ] || echo "$d" > /proc/acpi/wakeup; awk '$1 ~ /^LID/' /proc/acpi/wakeup)~"_s,
             .requiresAdmin = true,
         },
         .conditions = {needs(Requirement::battery)}},
        // 14.
        macOSOnly(),
        // 15.
        {.steps = {
             {{u"Programmer l'extinction"_s, u"Schedule shutdown"_s}, cronSchedule(u"SHUTDOWN_TIME"_s, u"/etc/cron.d/velmoras-shutdown"_s, u"/sbin/shutdown -h now"_s), asAdmin},
         },
         .toggle = ToggleRow{
             .checkCommand = uR"~([ -f /etc/cron.d/velmoras-shutdown ] && echo 1 || echo 0)~"_s,
             .disableCommand = uR"~(rm -f /etc/cron.d/velmoras-shutdown && echo '⟦Extinction programmée annulée|Scheduled shutdown cancelled⟧')~"_s,
             .requiresAdmin = true,
         },
         .conditions = {needs(u"cron"_s)}},
        // 16.
        {.steps = {
             {{u"Programmer le redémarrage"_s, u"Schedule restart"_s}, cronSchedule(u"RESTART_TIME"_s, u"/etc/cron.d/velmoras-restart"_s, u"/sbin/shutdown -r now"_s), asAdmin},
         },
         .toggle = ToggleRow{
             .checkCommand = uR"~([ -f /etc/cron.d/velmoras-restart ] && echo 1 || echo 0)~"_s,
             .disableCommand = uR"~(rm -f /etc/cron.d/velmoras-restart && echo '⟦Redémarrage programmé annulé|Scheduled restart cancelled⟧')~"_s,
             .requiresAdmin = true,
         },
         .conditions = {needs(u"cron"_s)}},
        // 17.
        {.steps = {
             {{u"Rapport de la batterie"_s, u"Battery report"_s}, batteryReport},
             {{u"Capacité et cycles"_s, u"Capacity and cycles"_s}, batteryCounters},
         },
         .conditions = {needs(Requirement::battery)},
         // The battery reader reads pmset and ioreg: upower's report shown as it is.
         .resultParser = ResultParser::generic},
        // 18.
        {.steps = {
             {{u"Cycles de charge"_s, u"Charge cycles"_s}, batteryCounters},
         },
         .conditions = {needs(Requirement::battery)},
         // The battery reader reads pmset and ioreg: the counters shown as they are.
         .resultParser = ResultParser::generic},
        // 19.
        {.steps = {
             {{u"Réglages d'énergie du bureau"_s, u"Desktop power settings"_s}, u"gsettings list-recursively "_s + gnomePower + u" 2>/dev/null || echo '⟦Réglages GNOME indisponibles|GNOME preferences unavailable⟧'"_s},
             {{u"Profils d'énergie"_s, u"Power profiles"_s}, uR"~(powerprofilesctl list 2>/dev/null || echo '⟦power-profiles-daemon absent|power-profiles-daemon missing⟧')~"_s},
             {{u"Sources d'alimentation"_s, u"Power sources"_s}, uR"~(upower -d 2>/dev/null || echo '⟦UPower indisponible|UPower unavailable⟧')~"_s},
         }},
    });
}

}  // namespace velmoras::catalog
