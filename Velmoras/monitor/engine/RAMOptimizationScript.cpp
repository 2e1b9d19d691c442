/*
 * Assembles shell text and runs nothing itself. The preview script is a prologue, a process
 * listing that opens a loop, and a body that filters rows and closes the loop. The optimisation
 * script is a head, an optional kill loop and a tail, joined in that order because the tail calls
 * shell functions the head defines. Both run in strict mode, so commands that may fail without
 * harm end in a fallback such as "|| true".
 */
#include "Velmoras/monitor/engine/RAMOptimizationScript.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

namespace {

// Finder, Dock and the other shell processes, and this application under its two names.
constexpr auto excludedNames = R"(Finder|Dock|SystemUIServer|WindowServer|loginwindow|kernel_task|launchd|Velmora|Velmoras)";

// The name of a command line: the bundle's name inside an application bundle, else the base
// name of the first word without its surrounding quotes, else the whole line.
constexpr auto deriveNameFunction = R"(derive_name() {
cmdline="$1"
name=""
if /usr/bin/printf '%s\n' "$cmdline" | /usr/bin/grep -qE '\.app/Contents/MacOS/'; then
app_path="${cmdline%%.app/Contents/MacOS/*}.app"
name=$(/usr/bin/basename "$app_path")
name="${name%.app}"
else
exec_path=$(/usr/bin/printf '%s\n' "$cmdline" | /usr/bin/awk '{print $1}')
exec_path="${exec_path#\"}"
exec_path="${exec_path%\"}"
name=$(/usr/bin/basename "${exec_path:-$cmdline}")
fi
if [ -z "$name" ]; then name="$cmdline"; fi
/usr/bin/printf '%s' "$name" | /usr/bin/tr '|' ' '
}
)";

// Under sudo, USER is no longer the person at the screen, so SUDO_USER is preferred. Later pieces
// use target_user to filter processes and to send Apple events as that user, so this text must
// come first.
constexpr auto targetUser = R"(set -euo pipefail
target_user="${SUDO_USER:-$USER}"
if [ -z "$target_user" ]; then target_user="$USER"; fi
)";

// The result is empty when System Events does not answer. Later comparisons therefore test that
// front is not empty before they use it.
constexpr auto frontmost =
    R"(front=$(/usr/bin/sudo -u "$target_user" /usr/bin/osascript -e 'tell application "System Events" to name of first process whose frontmost is true' 2>/dev/null || true)
)";

// The listing reads every line (awk, not head) so that sort never ends on a broken pipe,
// which strict mode would turn into a failed run.
QString listing(int examined) {
    // awk keeps the user's rows, blanks the first three columns and prints pid, resident KiB and
    // the command line. The sort is by size, largest first, so the row limit keeps the heaviest.
    // The text ends inside an open "while ... do", which the caller must close with "done".
    return QStringLiteral(
               R"(/bin/ps -axo pid=,rss=,user=,command= | /usr/bin/awk -v u="$target_user" '$3==u { pid=$1; rss=$2; $1=""; $2=""; $3=""; sub(/^[[:space:]]+/, "", $0); print pid" "rss" "$0 }' | /usr/bin/sort -nrk2 | /usr/bin/awk 'NR<=%1' | while read -r pid rss cmdline; do
)")
        .arg(examined);
}

// The process names System Events lists, one per line, without the excluded ones.
QString systemEventsNames(const char* whose) {
    // AppleScript prints a list as "Mail, Notes", so commas become line breaks and sed trims the
    // spaces left over. The empty alternative in the grep pattern drops blank lines. grep fails
    // when no name is left, which "|| true" turns into an empty result.
    return QStringLiteral(
               R"($(/usr/bin/sudo -u "$target_user" /usr/bin/osascript -e 'tell application "System Events" to get name of every process whose %1' 2>/dev/null | /usr/bin/tr ',' '\n' | /usr/bin/sed 's/^ *//;s/ *$//' | /usr/bin/grep -Ev '^(Finder|Dock|SystemUIServer|WindowServer|loginwindow|Velmora|Velmoras|)$' || true))")
        .arg(QLatin1StringView(whose));
}

// Asks one application, named as data (an argument of the script), to quit; refusals ignored.
constexpr auto quitApp =
    R"(/usr/bin/sudo -u "$target_user" /usr/bin/osascript -e 'on run argv' -e 'try' -e 'tell application (item 1 of argv) to quit' -e 'end try' -e 'end run' "$app" >/dev/null 2>&1 || true
)";

}  // namespace

QString ramOptimizationPreviewScript() {
    QString s = QLatin1StringView(targetUser);
    s += QLatin1StringView(frontmost);
    s += QLatin1StringView(deriveNameFunction);
    s += listing(30);
    // Exclusions apply after the cut to 30, so a skipped process still uses one of those places.
    // ps reports KiB: 262144 is the 256 MiB floor, and dividing by 1024 gives the MiB field. Bars
    // in the command become spaces, to keep the fields apart.
    s += QStringLiteral(R"([ -z "${pid:-}" ] && continue
name=$(derive_name "$cmdline")
case "$name" in
%1) continue ;;
esac
[ -n "${front:-}" ] && [ "$name" = "$front" ] && continue
if [ "${rss:-0}" -ge 262144 ]; then
mb=$((rss/1024))
cmd_sanitized=$(/usr/bin/printf '%s' "$cmdline" | /usr/bin/tr '|' ' ')
echo "RAMOPT_PREVIEW|$pid|$mb|$name|$cmd_sanitized"
fi
done
)")
             .arg(QLatin1StringView(excludedNames));
    return s;
}

QString ramOptimizationScriptHead() {
    QString s = QLatin1StringView(targetUser);
    // The first measurement comes before any application is closed, so that the gain can be seen.
    // free_bytes adds free, speculative and purgeable pages and multiplies by the page size: 1000,
    // 500 and 200 pages of 16384 bytes give 27852800. vm_stat ends its counts with a dot, which
    // gsub removes before the sum.
    s += QLatin1StringView(R"(pagesize=$(/usr/bin/vm_stat | /usr/bin/awk '/page size of/ {gsub("\\.","",$8); print $8; exit}')
if [ -z "${pagesize:-}" ]; then pagesize=16384; fi
free_bytes() {
/usr/bin/vm_stat | /usr/bin/awk -v ps="$pagesize" '
/Pages free/ {gsub("\\.","",$3); free=$3}
/Pages speculative/ {gsub("\\.","",$3); spec=$3}
/Pages purgeable/ {gsub("\\.","",$3); pur=$3}
END {print (free+spec+pur)*ps}
'
}
before=$(free_bytes)
echo "RAMOPT_MARKER|PROGRESS|0.12"
echo "RAMOPT_MARKER|STATUS|MEASURE_BEFORE"
echo "RAMOPT_MARKER|BEFORE|$before"
swap_used_mb() {
/usr/sbin/sysctl -n vm.swapusage 2>/dev/null | /usr/bin/awk '/used/ {gsub("M",""); for(i=1;i<=NF;i++) if($(i)=="used") {gsub("[^0-9.]","",$(i+1)); printf "%.0f", $(i+1); exit}}'
}
swap_before=$(swap_used_mb)
echo "RAMOPT_MARKER|SWAP_BEFORE|${swap_before:-0}"
)");
    s += QLatin1StringView(frontmost);
    s += QLatin1StringView(R"(echo "RAMOPT_MARKER|PROGRESS|0.20"
echo "RAMOPT_MARKER|STATUS|CLOSE_HIDDEN_INACTIVE_APPS"
)");
    s += u"hidden_apps="_s + systemEventsNames("background only is false and visible is false") + u'\n';
    // Hidden applications are asked to quit with no further test. The name travels as a script
    // argument, never as part of the AppleScript source, so quotes in it cannot change the
    // command.
    s += QLatin1StringView(R"(if [ -n "$hidden_apps" ]; then
/usr/bin/printf '%s\n' "$hidden_apps" | while IFS= read -r app; do
[ -z "$app" ] && continue
)");
    s += QLatin1StringView(quitApp);
    s += QLatin1StringView("done\nfi\n");
    s += u"minimized_apps="_s + systemEventsNames("background only is false") + u'\n';
    // An application qualifies only if it has windows and all of them are minimised: three of
    // three gives yes, two of three or none at all gives no. A failed query also counts as no, and
    // the frontmost application is passed over.
    s += QLatin1StringView(R"(/usr/bin/printf '%s\n' "$minimized_apps" | while IFS= read -r app; do
[ -z "$app" ] && continue
[ -n "${front:-}" ] && [ "$app" = "$front" ] && continue
all_min=$(/usr/bin/sudo -u "$target_user" /usr/bin/osascript -e 'on run argv' -e 'try' -e 'tell application "System Events" to tell process (item 1 of argv)' -e 'set n to count of windows' -e 'set m to count of (windows whose value of attribute "AXMinimized" is true)' -e 'end tell' -e 'if n > 0 and n = m then return "yes"' -e 'end try' -e 'return "no"' -e 'end run' "$app" 2>/dev/null || echo no)
if [ "$all_min" = "yes" ]; then
)");
    s += QLatin1StringView(quitApp);
    // Only the applications named in this pattern can be closed by the idle step. It is anchored
    // at both ends, so a longer name that merely contains one of them does not match.
    s += QLatin1StringView(R"(fi
done
echo "RAMOPT_MARKER|PROGRESS|0.36"
echo "RAMOPT_MARKER|STATUS|CLOSE_IDLE_OPEN_APPS"
idle_whitelist='^(Safari|Mail|Messages|FaceTime|Photos|Music|TV|Podcasts|Notes|Calendrier|Calendar|Rappels|Reminders|Preview|Aperçu|QuickTime Player|App Store|System Settings|Réglages Système|Books|Freeform)$'
)");
    // Asked again rather than reused, since the earlier steps may have made some applications
    // quit.
    s += u"dock_open_apps="_s + systemEventsNames("background only is false") + u'\n';
    // A count of windows on screen other than 0 keeps the application open; an empty answer, no
    // and 0 go on to the processor test. That test rounds first, so 14.6 percent becomes 15 and
    // the application is kept, while 14.4 is closed.
    s += QLatin1StringView(R"(/usr/bin/printf '%s\n' "$dock_open_apps" | while IFS= read -r app; do
[ -z "$app" ] && continue
[ -n "${front:-}" ] && [ "$app" = "$front" ] && continue
echo "$app" | /usr/bin/grep -Eq "$idle_whitelist" || continue
shown=$(/usr/bin/sudo -u "$target_user" /usr/bin/osascript -e 'on run argv' -e 'try' -e 'tell application "System Events" to tell process (item 1 of argv)' -e 'if visible then return (count of (windows whose value of attribute "AXMinimized" is false)) as text' -e 'end tell' -e 'on error' -e 'return "no"' -e 'end try' -e 'return "0"' -e 'end run' "$app" 2>/dev/null || echo no)
case "$shown" in
''|no|0) ;;
*) continue ;;
esac
app_pid=$(/usr/bin/sudo -u "$target_user" /usr/bin/osascript -e 'on run argv' -e 'try' -e 'tell application "System Events" to return (unix id of first process whose name is (item 1 of argv)) as text' -e 'end try' -e 'return ""' -e 'end run' "$app" 2>/dev/null || true)
if [ -n "$app_pid" ]; then
cpu_now=$(/bin/ps -p "$app_pid" -o %cpu= 2>/dev/null | /usr/bin/awk '{v=$1+0; printf "%.0f", v}' || true)
if [ "${cpu_now:-0}" -ge 15 ]; then
continue
fi
fi
)");
    s += QLatin1StringView(quitApp);
    // The head ends with this status and a line break, so the status appears whether or not a kill
    // loop follows.
    s += QLatin1StringView(R"(done
echo "RAMOPT_MARKER|PROGRESS|0.52"
echo "RAMOPT_MARKER|STATUS|STOP_HEAVY_USER_PROCESSES"

)");
    return s;
}

QString ramOptimizationListTarget(const QList<qint64>& pids) {
    QStringList numbers;
    for (qint64 pid : pids)
        if (pid > 1) numbers.append(QString::number(pid));
    if (numbers.isEmpty()) return {};
    // A process that has already exited makes kill fail, which must not end the script. The text
    // stops at "done" without a line break.
    return u"for pid in "_s + numbers.join(u' ') + QLatin1StringView(R"(; do
[ -z "${pid:-}" ] && continue
/bin/kill -TERM "$pid" 2>/dev/null || true
/bin/sleep 0.08
done)");
}

QString ramOptimizationScriptTail() {
    // The leading line break ends the kill loop's last line, so it must stay. The one-second sleep
    // gives signalled processes time to exit before memory is measured again with the head's
    // free_bytes.
    return QLatin1StringView(R"(

/bin/sleep 1
/usr/bin/sync || true
if /usr/bin/command -v purge >/dev/null 2>&1; then
echo "RAMOPT_MARKER|STATUS|PURGE_INACTIVE_PAGES"
purge >/dev/null 2>&1 || true
fi
echo "RAMOPT_MARKER|PROGRESS|0.86"
echo "RAMOPT_MARKER|STATUS|MEASURE_AFTER"
after=$(free_bytes)
swap_after=$(swap_used_mb)
echo "RAMOPT_MARKER|AFTER|$after"
echo "RAMOPT_MARKER|SWAP_AFTER|${swap_after:-0}"
echo "RAMOPT_MARKER|PROGRESS|1.0"
echo "RAMOPT_MARKER|STATUS|OPTIMIZATION_COMPLETE"
)");
}

QString ramOptimizationScript(const QList<qint64>& pids) {
    return ramOptimizationScriptHead() + ramOptimizationListTarget(pids) + ramOptimizationScriptTail();
}

}  // namespace velmoras::monitor
