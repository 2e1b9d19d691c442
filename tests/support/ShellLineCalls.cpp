/*
 * Reads shell lines as text, without running them, and tells which programs they call, with which
 * options, and whether each call is guarded against the program being absent. A line is first
 * simplified, then cut into segments, and programCalls turns the segments into calls; that order
 * matters, since a separator inside quotes would otherwise cut a command in two. Two checks build
 * on those calls: one compares them with tables of builtins, Debian packages and base packages,
 * the other looks the options up in help output, manual pages and shell completions. The tables
 * are built on first use and do not change afterwards.
 */
#include "tests/support/ShellLineCalls.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

using namespace Qt::StringLiterals;

namespace velmoras::test {

namespace {

// The line with everything that is not a command word or an option blanked out: quoted text,
// expansions, arithmetic, case patterns, for-lists, escaped parentheses, placeholders and the
// redirections that carry an '&'.
QString simplified(QString line) {
    // Quotes go first, so the later patterns and the cutting never see a separator that was
    // quoted: "awk '{print $1}' f | sort" becomes "awk '' f | sort". The '' left behind is known
    // to isNoCommand() and to the word stripping in programCalls().
    line.replace(QRegularExpression(uR"~('[^']*')~"_s), u"''"_s);
    // A backslash takes the next character with it, so an escaped quote does not end the string.
    line.replace(QRegularExpression(uR"~("(?:[^"\\]|\\.)*")~"_s), u"''"_s);
    // Has to run before the cutting, where "$(" opens a command substitution: "$((n+1))" becomes
    // "0" instead of a call of "n+1".
    line.replace(QRegularExpression(uR"~(\$\(\([^)]*\)\))~"_s), u"0"_s);
    line.replace(QRegularExpression(uR"~(\$\{[^}]*\})~"_s), u"v"_s);
    // The head of a case and its first pattern become one separator, so "case '' in start)
    // systemctl start a" leaves "; systemctl start a". The word after "case" is matched as one run
    // without spaces, which relies on quotes and braces being replaced already.
    line.replace(QRegularExpression(uR"~(\bcase\s+\S+\s+in\s+\(?[^)]*\))~"_s), u";"_s);
    // The pattern of each further branch goes the same way; otherwise "stop)" would be read as a
    // call of "stop".
    line.replace(QRegularExpression(uR"~(;;\s*(?!esac)\(?[^);]*\))~"_s), u";"_s);
    // The words of the list are data, not commands: "for f in a b; do rm $f" leaves "; do rm $f",
    // and "do" is dropped later as a keyword.
    line.replace(QRegularExpression(uR"~(\bfor\s+\w+\s+in\b[^;]*;)~"_s), u";"_s);
    // Escaped parentheses group find's tests; left in, they would look like a subshell.
    line.replace(QRegularExpression(uR"~(\\[()])~"_s), u" "_s);
    line.replace(QRegularExpression(uR"~(\{\{\w+\}\})~"_s), u"x"_s);
    // The '&' of "2>&1" or "&>" would end the command, and the parentheses of the glob qualifier
    // "(N)" would open a subshell.
    line.replace(QRegularExpression(uR"~([0-9]*>&[0-9]|&>|\(N\))~"_s), u" "_s);
    // find's "{}" and its "\;" / "+" ends.
    line.replace(QRegularExpression(uR"~(\{\}\s*(\\;|\+))~"_s), u" "_s);
    return line;
}

// What ended a segment. programCalls() acts on pipe and orElse; the other values just end the
// pipeline being read.
enum class Separator { none, sequence, andThen, orElse, pipe, open, close };

struct Segment {
    QString text;
    Separator after = Separator::none;
};

// Cuts the simplified line at the shell's separators, each segment with the one that ends it.
QList<Segment> segments(const QString& line) {
    // For example "a | b || c" gives "a " with pipe, " b " with orElse and " c" with none.
    QList<Segment> list;
    QString current;
    // Appends even when the text is empty, as between two neighbouring separators; such a segment
    // has no words and yields no call.
    const auto cut = [&](Separator separator) {
        list.append({current, separator});
        current.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // A null character at the end of the line, so looking ahead never reads past it.
        const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
        // The two-character operators are tested before the single ones, or "||" would count as
        // two pipes and its guard would be lost. The extra step of i skips the second character.
        if (c == u'|' && next == u'|') {
            cut(Separator::orElse);
            ++i;
        } else if (c == u'&' && next == u'&') {
            cut(Separator::andThen);
            ++i;
        } else if (c == u'|') {
            cut(Separator::pipe);
        } else if (c == u';' || c == u'\n' || c == u'&') {
            cut(Separator::sequence);
        } else if (c == u'$' && next == u'(') {
            // A substitution is cut out as a segment of its own, so "x=$(uname -r)" gives the
            // assignment "x=" and the call "uname -r".
            cut(Separator::open);
            ++i;
        } else if (c == u'(' || c == u'`') {
            cut(Separator::open);
        } else if (c == u')') {
            cut(Separator::close);
        } else if ((c == u'{' || c == u'}') && (i == 0 || line.at(i - 1).isSpace() || line.at(i - 1) == u';') &&
                   (next.isNull() || next.isSpace() || next == u';')) {
            // A brace groups commands only when it stands alone, as in "{ a; b; }"; one inside a
            // word, as in "a{1,2}", is kept as text.
            cut(c == u'{' ? Separator::open : Separator::close);
        } else if (c == u'<') {
            // In a process substitution such as "comm <(ls a) <(ls b)" the '(' follows and opens a
            // segment, so both ls calls are found.
            cut(Separator::sequence);
        } else {
            current.append(c);
        }
    }
    // The rest of the line, possibly empty, so the list has at least one segment.
    cut(Separator::none);
    return list;
}

// True for ">", "2>" and ">>", and also with the file attached, as in "2>/dev/null". The pattern
// is tied to the start of the word.
bool isRedirection(const QString& token) {
    static const QRegularExpression pattern(u"^[0-9]*>"_s);
    return pattern.match(token).hasMatch();
}

// Recognises the "LC_ALL=C" in front of a command. An option such as "--color=auto" does not
// match, since a name cannot start with a dash.
bool isAssignment(const QString& token) {
    static const QRegularExpression pattern(u"^[A-Za-z_][A-Za-z0-9_]*="_s);
    return pattern.match(token).hasMatch();
}

// Words that stand in command position without being a command.
bool isNoCommand(const QString& word) {
    return word.startsWith(u'-') || word.startsWith(u'.') || word.startsWith(u"/dev/"_s) || word == u"+"_s ||
           word == u"0"_s || word == u"v"_s || word == u"x"_s || word == u"''"_s || word == u"done"_s ||
           word == u"fi"_s || word == u"esac"_s || (word.startsWith(u'/') && word.contains(u'$'));
}

// The programs that run the command after their own options.
bool isWrapper(const QString& program) {
    static const QSet<QString> wrappers = {u"sudo"_s, u"setsid"_s, u"timeout"_s, u"nice"_s, u"xargs"_s,
                                           u"systemd-inhibit"_s, u"ionice"_s};
    // Compares the file name, so "/usr/bin/sudo" counts as "sudo".
    return wrappers.contains(QFileInfo(program).fileName());
}

// How many words after the wrapper's options belong to it (timeout's duration; nice's -n value).
int wrapperArguments(const QString& program, const QString& option) {
    // Only values written as a separate word are counted: "-n 10" gives 1, while "-n10" is one
    // word and gives 0. The duration of timeout follows no option, so programCalls() skips it
    // itself.
    const QString name = QFileInfo(program).fileName();
    if (name == u"nice"_s && option == u"-n"_s) return 1;
    if (name == u"xargs"_s && (option == u"-I"_s || option == u"-n"_s || option == u"-P"_s)) return 1;
    return 0;
}

// "--output=json" becomes "--output", the form in which documentation is searched. A word that
// starts with '=' stays whole.
QString optionWord(const QString& token) {
    const qsizetype equals = token.indexOf(u'=');
    return equals > 0 ? token.left(equals) : token;
}

}  // namespace

// Gives the calls in the order of the line, a wrapper and the command it runs as separate calls:
// "sudo timeout 5 smartctl -a" gives sudo, timeout and smartctl, the last with "-a". The guards
// are settled in two steps, per pipeline while reading and per program name at the end.
QList<ProgramCall> programCalls(const QString& line) {
    const QString simple = simplified(line);
    const QList<Segment> parts = segments(simple);
    QList<ProgramCall> calls;
    // The calls of the pipeline being read; a "||" after it guards them all.
    QList<qsizetype> pipeline;
    // Set by a condition keyword in front of any segment of the pipeline and kept across pipes, so
    // in "if a | b; then" both a and b belong to the condition.
    bool pipelineIsCondition = false;
    // Programs whose call is the condition of an if or a loop: the branches after it run them
    // only when they answered.
    QSet<QString> tested;
    // Each of these is also in the keywords below, which is what lets the stripping loop reach the
    // test for them.
    static const QSet<QString> conditions = {u"if"_s, u"elif"_s, u"while"_s, u"until"_s};
    static const QSet<QString> keywords = {u"if"_s, u"then"_s, u"else"_s, u"elif"_s, u"do"_s, u"while"_s, u"until"_s, u"!"_s};
    for (const Segment& segment : parts) {
        QStringList tokens = segment.text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
        while (!tokens.isEmpty()) {
            const QString& token = tokens.constFirst();
            // Strips what may stand before the command, so "if ! LC_ALL=C systemctl" starts at
            // systemctl. The first other word ends the loop.
            if (!keywords.contains(token) && !isAssignment(token) && !isRedirection(token) && token != u"''"_s) break;
            if (conditions.contains(token)) pipelineIsCondition = true;
            tokens.removeFirst();
        }
        // Runs again only after a wrapper or find's -exec, whose command is still waiting in
        // tokens. A word that is no command ends the reading of the segment.
        while (!tokens.isEmpty() && !isNoCommand(tokens.constFirst())) {
            ProgramCall call;
            call.program = tokens.takeFirst();
            bool wrapped = false;
            // After "--" a word starting with a dash is an argument, not an option.
            bool afterDashes = false;
            const bool wrapper = isWrapper(call.program);
            const bool isTimeout = QFileInfo(call.program).fileName() == u"timeout"_s;
            bool durationSeen = false;
            bool argumentSeen = false;
            while (!tokens.isEmpty()) {
                const QString token = tokens.takeFirst();
                if (isRedirection(token)) {
                    // "> file": the file is no argument worth reading.
                    if (token.endsWith(u'>') && !tokens.isEmpty()) tokens.removeFirst();
                    continue;
                }
                if (token == u"--"_s) {
                    afterDashes = true;
                    // For a wrapper the dashes end its own options, so the next word is the
                    // command: "xargs -- rm" goes on with rm.
                    if (wrapper) {
                        wrapped = true;
                        break;
                    }
                    continue;
                }
                // A lone "-" is an argument, and a dash with a digit is left to the next test.
                if (!afterDashes && token.size() > 1 && token.startsWith(u'-') && !token.at(1).isDigit()) {
                    call.options.append(optionWord(token));
                    // Drops the value of the wrapper's option, so that "nice -n 10 du" goes on
                    // with du and not with "10".
                    if (wrapper)
                        for (int skip = wrapperArguments(call.program, token); skip > 0 && !tokens.isEmpty(); --skip)
                            tokens.removeFirst();
                    continue;
                }
                // Only one digit counts as an option. A longer number, as in "head -20", passes on
                // and is treated as an argument.
                if (!afterDashes && token.size() > 1 && token.startsWith(u'-') &&
                    QRegularExpression(u"^-[0-9]$"_s).match(token).hasMatch()) {
                    call.options.append(token);  // "-4", "-6"
                    continue;
                }
                if (wrapper) {
                    // The first plain word of timeout is its duration: in "timeout 5 curl" the 5
                    // is passed over and curl becomes the command.
                    if (isTimeout && !durationSeen) {
                        durationSeen = true;
                        continue;
                    }
                    // Put back so that the outer loop takes it as the next program and gathers its
                    // options separately.
                    tokens.prepend(token);
                    wrapped = true;
                    break;
                }
                // find's -exec runs a command of its own.
                if (QFileInfo(call.program).fileName() == u"find"_s && (call.options.endsWith(u"-exec"_s) || call.options.endsWith(u"-execdir"_s))) {
                    // The last option seen being -exec means this word is a command: "find . -exec
                    // rm -f" gives find with "-exec" and rm with "-f".
                    tokens.prepend(token);
                    wrapped = true;
                    break;
                }
                // Only the first argument is considered. If it is no plain word, such as a path or
                // a blanked string, firstArgument stays empty and no later word takes its place.
                if (!argumentSeen) {
                    argumentSeen = true;
                    static const QRegularExpression plain(u"^[A-Za-z][A-Za-z0-9_.-]*$"_s);
                    if (plain.match(token).hasMatch()) call.firstArgument = token;
                }
            }
            // The index the call is about to get. Indexes stay valid while calls grows, where
            // pointers to its items might not.
            pipeline.append(calls.size());
            calls.append(call);
            if (!wrapped) break;
        }
        // Keeps the pipeline open. In "a | b || c" the calls a and b are both guarded once "||" is
        // reached, and c starts a new pipeline without that guard.
        if (segment.after == Separator::pipe) continue;
        if (segment.after == Separator::orElse || pipelineIsCondition)
            for (qsizetype index : pipeline) calls[index].guarded = true;
        // Remembered by name for the branches: in "if systemctl is-active a; then systemctl stop
        // a; fi" the second systemctl is guarded through the first.
        if (pipelineIsCondition)
            for (qsizetype index : pipeline) tested.insert(calls.at(index).program);
        pipeline.clear();
        pipelineIsCondition = false;
    }
    // A program the line looks for with `command -v` before calling it.
    static const QRegularExpression asked(uR"~(command\s+-v\s+([A-Za-z0-9_.+-]+))~"_s);
    QSet<QString> checked;
    // Searches the line as given, not the simplified one, so a lookup inside a quoted script
    // counts too.
    for (auto it = asked.globalMatch(line); it.hasNext();) checked.insert(it.next().captured(1));
    // Done last, when all names are known. The file name is compared as well, so "command -v iw"
    // also guards "/usr/sbin/iw".
    for (ProgramCall& call : calls)
        if (checked.contains(call.program) || checked.contains(QFileInfo(call.program).fileName()) ||
            tested.contains(call.program))
            call.guarded = true;
    return calls;
}

// Words the shell handles itself, and a few treated like them; both checks skip these. "command"
// is among them, so the "command -v" of a lookup is not reported as a program.
const QSet<QString>& shellBuiltins() {
    static const QSet<QString> words = {u"echo"_s, u"printf"_s, u"print"_s, u"read"_s, u"exit"_s, u"true"_s, u"false"_s,
                                        u"["_s, u"[["_s, u"command"_s, u"case"_s, u"esac"_s, u"if"_s, u"then"_s,
                                        u"else"_s, u"fi"_s, u"for"_s, u"do"_s, u"done"_s, u"while"_s, u"continue"_s,
                                        u"break"_s, u"cd"_s, u"kill"_s, u"test"_s, u"wait"_s, u"return"_s,
                                        u"export"_s, u"local"_s, u"set"_s, u"shift"_s, u"trap"_s, u"unset"_s,
                                        u"setopt"_s, u"eval"_s, u"exec"_s, u"type"_s, u"which"_s, u"umask"_s};
    return words;
}

// Looked up with the word exactly as the line writes it, so a program called by its full path
// needs a row of its own, like "/usr/sbin/iw". A program without a row is reported as unknown by
// checkCallsNamed().
const QHash<QString, QString>& debianPackageOf() {
    static const QHash<QString, QString> programs = [] {
        QHash<QString, QString> table;
        const QList<std::pair<const char*, const char*>> rows = {
            // Essential and required
            {"apt", "apt"}, {"apt-get", "apt"}, {"dpkg", "dpkg"}, {"dpkg-query", "dpkg"}, {"awk", "mawk"}, {"sed", "sed"},
            {"grep", "grep"}, {"find", "findutils"}, {"xargs", "findutils"}, {"cat", "coreutils"}, {"ls", "coreutils"},
            {"du", "coreutils"}, {"df", "coreutils"}, {"sort", "coreutils"}, {"head", "coreutils"}, {"tail", "coreutils"},
            {"cut", "coreutils"}, {"tr", "coreutils"}, {"wc", "coreutils"}, {"comm", "coreutils"}, {"mkdir", "coreutils"},
            {"rm", "coreutils"}, {"touch", "coreutils"}, {"stat", "coreutils"}, {"date", "coreutils"}, {"sleep", "coreutils"},
            {"env", "coreutils"}, {"uname", "coreutils"}, {"numfmt", "coreutils"}, {"basename", "coreutils"},
            {"timeout", "coreutils"}, {"sync", "coreutils"}, {"id", "coreutils"}, {"chmod", "coreutils"},
            {"chown", "coreutils"}, {"seq", "coreutils"}, {"nice", "coreutils"}, {"mv", "coreutils"}, {"cp", "coreutils"},
            {"ln", "coreutils"}, {"readlink", "coreutils"}, {"realpath", "coreutils"}, {"dirname", "coreutils"},
            {"logname", "coreutils"}, {"nproc", "coreutils"}, {"tee", "coreutils"}, {"uniq", "coreutils"},
            {"getconf", "libc-bin"}, {"ldconfig", "libc-bin"}, {"getent", "libc-bin"}, {"setsid", "util-linux"},
            {"lsblk", "util-linux"}, {"lscpu", "util-linux"}, {"findmnt", "util-linux"}, {"swapon", "util-linux"},
            {"/usr/sbin/swapon", "util-linux"}, {"zramctl", "util-linux"}, {"/usr/sbin/zramctl", "util-linux"},
            {"rtcwake", "util-linux"}, {"fstrim", "util-linux"}, {"renice", "util-linux"}, {"last", "util-linux"},
            {"rfkill", "util-linux"}, {"ionice", "util-linux"}, {"dmesg", "util-linux"}, {"logger", "bsdutils"},
            {"run-parts", "debianutils"}, {"tune2fs", "e2fsprogs"}, {"gzip", "gzip"}, {"sudo", "sudo"},
            // important and below: the lines name them
            {"free", "procps"}, {"vmstat", "procps"}, {"ps", "procps"}, {"pgrep", "procps"}, {"pkill", "procps"},
            {"pmap", "procps"}, {"slabtop", "procps"}, {"top", "procps"}, {"uptime", "procps"}, {"sysctl", "procps"},
            {"ip", "iproute2"}, {"ss", "iproute2"}, {"nstat", "iproute2"}, {"ping", "iputils-ping"}, {"curl", "curl"},
            {"hostnamectl", "systemd"}, {"systemctl", "systemd"}, {"journalctl", "systemd"},
            {"systemd-inhibit", "systemd"}, {"systemd-analyze", "systemd"}, {"loginctl", "systemd"},
            {"resolvectl", "systemd-resolved"}, {"coredumpctl", "systemd-coredump"}, {"smartctl", "smartmontools"},
            {"iostat", "sysstat"}, {"fc-cache", "fontconfig"}, {"gsettings", "libglib2.0-bin"}, {"dconf", "dconf-cli"},
            {"nmcli", "network-manager"}, {"iw", "iw"}, {"/usr/sbin/iw", "iw"}, {"avahi-browse", "avahi-utils"},
            {"speedtest-cli", "speedtest-cli"}, {"ethtool", "ethtool"}, {"/usr/sbin/ethtool", "ethtool"},
            {"upower", "upower"}, {"powerprofilesctl", "power-profiles-daemon"}, {"btrfs", "btrfs-progs"},
            {"snapper", "snapper"}, {"ufw", "ufw"}, {"nft", "nftables"}, {"mokutil", "mokutil"}, {"openssl", "openssl"},
            {"gpg", "gpg"}, {"getfattr", "attr"}, {"tracker3", "tracker"}, {"nautilus", "nautilus"},
            {"gnome-extensions", "gnome-shell"}, {"pactl", "pulseaudio-utils"}, {"paplay", "pulseaudio-utils"},
            {"pulseaudio", "pulseaudio"}, {"aplay", "alsa-utils"}, {"fuser", "psmisc"}, {"logrotate", "logrotate"},
            {"freshclam", "clamav-freshclam"}, {"update-desktop-database", "desktop-file-utils"},
            {"update-mime-database", "shared-mime-info"}, {"crontab", "cron"}, {"atq", "at"},
            {"gtk-update-icon-cache", "libgtk-3-bin"}, {"sensors", "lm-sensors"}, {"dkms", "dkms"}, {"depmod", "kmod"},
            {"lsmod", "kmod"}, {"modinfo", "kmod"}, {"update-initramfs", "initramfs-tools"}, {"lspci", "pciutils"},
            {"lsusb", "usbutils"}, {"boltctl", "bolt"}, {"fatrace", "fatrace"}, {"flatpak", "flatpak"},
            {"nethogs", "nethogs"}, {"trace-cmd", "trace-cmd"}, {"lsof", "lsof"}, {"sqlite3", "sqlite3"},
            {"timeshift", "timeshift"}, {"ccache", "ccache"}, {"brew", "(Homebrew, where installed)"},
            {"pip3", "python3-pip"}, {"gem", "ruby"}, {"npm", "npm"}, {"lpstat", "cups-client"},
            {"cancel", "cups-client"}, {"cupsenable", "cups-client"}, {"cupsaccept", "cups-client"},
            {"lpadmin", "cups-client"}, {"bluetoothctl", "bluez"}, {"xrandr", "x11-xserver-utils"},
            {"gnome-control-center", "gnome-control-center"}, {"gnome-disks", "gnome-disk-utility"},
            {"baobab", "baobab"}, {"gnome-session-quit", "gnome-session-bin"}, {"udevadm", "udev"},
            {"mokutil", "mokutil"}, {"aa-status", "apparmor"}, {"deja-dup", "deja-dup"}, {"e2fsck", "e2fsprogs"},
        };
        // Inserting a program twice keeps the later row.
        for (const auto& [program, package] : rows) table.insert(QString::fromUtf8(program), QString::fromUtf8(package));
        return table;
    }();
    return programs;
}

// A call from one of these packages passes checkCallsNamed() without being named or guarded.
const QSet<QString>& basePackages() {
    static const QSet<QString> packages = {u"apt"_s,     u"dpkg"_s,        u"mawk"_s,     u"sed"_s,      u"grep"_s,
                                           u"findutils"_s, u"coreutils"_s, u"libc-bin"_s, u"util-linux"_s,
                                           u"bsdutils"_s, u"debianutils"_s, u"e2fsprogs"_s, u"gzip"_s,    u"mount"_s,
                                           // every administrator line already runs through it
                                           u"sudo"_s};
    return packages;
}

bool programInstalled(const QString& program) {
    // A full path is tested as it stands, with no search elsewhere.
    if (program.startsWith(u'/')) return QFileInfo(program).isExecutable();
    if (!QStandardPaths::findExecutable(program).isEmpty()) return true;
    // The administrator folders are often not in a user's PATH, so they are searched as well.
    return !QStandardPaths::findExecutable(program, {u"/usr/sbin"_s, u"/sbin"_s, u"/usr/local/sbin"_s}).isEmpty();
}

namespace {

// Gives everything the program printed, or an empty string when it does not start. The exit code
// is not looked at, since a program may print its help and still report failure.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps the output untranslated, whatever the language of the machine.
    env.insert(u"LC_ALL"_s, u"C"_s);
    env.insert(u"PAGER"_s, u"cat"_s);
    env.insert(u"SYSTEMD_PAGER"_s, QString());
    // Graphical programs print their help without a display.
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    process.setProcessEnvironment(env);
    // Some programs print their help to the error channel, so both are read as one.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A program that reads its input gets the end of file at once instead of waiting for the time
    // limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) return {};
    // After 15 seconds the program is killed, then given up to 2 seconds to end; what it printed
    // until then is still returned.
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished(2000);
    }
    return QString::fromUtf8(process.readAll());
}

// The manual page's text with the roff markup that hides option names taken out.
QString roffText(QString text) {
    // Removes font changes in their three forms, "\fB", "\f(CW" and "\f[BI]". Together with the
    // next step "\fB\-\-all\fR" becomes "--all", which a plain search can find.
    text.replace(QRegularExpression(uR"~(\\f(\[[^\]]*\]|\(..|.))~"_s), QString());
    text.replace(u"\\-"_s, u"-"_s);
    text.replace(u"\\(hy"_s, u"-"_s);
    text.replace(u"\\(en"_s, u"-"_s);
    // These escapes print no character but would split a word for the search.
    text.replace(QRegularExpression(uR"~(\\[&|^%])~"_s), QString());
    // Option lines of the mdoc macros: ".Fl x" is "-x".
    text.replace(QRegularExpression(uR"~(\bFl\s+)~"_s), u"-"_s);
    return text;
}

}  // namespace

// Joins all the documentation found into one text, empty when there is none. With an empty
// unpackedRoot the program itself is asked for its help and the system's folders are read; with a
// root only files below it are read, and the program is not run.
QString programOptionDocs(const QString& program, const QString& unpackedRoot) {
    const QString name = QFileInfo(program).fileName();
    QString docs;
    if (unpackedRoot.isEmpty()) {
        QString path = program.startsWith(u'/') ? program : QStandardPaths::findExecutable(name);
        if (path.isEmpty()) path = QStandardPaths::findExecutable(name, {u"/usr/sbin"_s, u"/sbin"_s, u"/usr/local/sbin"_s});
        if (!path.isEmpty()) docs += run(path, {u"--help"_s});
    }
    for (const QString& section : {u"1"_s, u"8"_s}) {
        const QDir folder(unpackedRoot + u"/usr/share/man/man"_s + section);
        // The first filter takes the program's own page, compressed or not; the second takes pages
        // of its commands, such as "btrfs-scrub.8.gz" for btrfs.
        for (const QString& page : folder.entryList({name + u"."_s + section + u"*"_s, name + u"-*."_s + section + u"*"_s}, QDir::Files)) {
            const QString file = folder.filePath(page);
            // Compressed pages are unpacked through gzip's output, leaving the file as it is. A
            // page that cannot be opened adds no text.
            docs += u'\n' + roffText(page.endsWith(u".gz"_s) ? run(u"gzip"_s, {u"-dc"_s, file}) : [&] {
                QFile plain(file);
                return plain.open(QIODevice::ReadOnly) ? QString::fromUtf8(plain.readAll()) : QString();
            }());
        }
    }
    QFile completion(unpackedRoot + u"/usr/share/bash-completion/completions/"_s + name);
    if (completion.open(QIODevice::ReadOnly)) docs += u'\n' + QString::fromUtf8(completion.readAll());
    return docs;
}

// For these the first argument is a command, such as "status", and checkOptions() looks it up like
// an option.
const QSet<QString>& programsWithCommands() {
    static const QSet<QString> programs = {u"resolvectl"_s, u"coredumpctl"_s, u"systemctl"_s, u"gsettings"_s,
                                           u"flatpak"_s, u"ufw"_s};
    return programs;
}

bool docsKnowOption(const QString& docs, const QString& option) {
    const auto mentions = [&docs](const QString& word) {
        // The word must not touch a letter, digit, underscore or dash on either side, so "--all"
        // is not found in "--all-files" nor "-n" in "--no". Escaping keeps special characters in
        // the word literal.
        const QRegularExpression pattern(u"(?<![\\w-])"_s + QRegularExpression::escape(word) + u"(?![\\w-])"_s);
        return pattern.match(docs).hasMatch();
    };
    if (mentions(option)) return true;
    // A long option has to be found whole, and a dash with one letter has nothing left to split.
    if (option.startsWith(u"--"_s) || option.size() < 3) return false;
    // A cluster of short options, the last of which may carry its value ("-k2", "-F:").
    for (qsizetype i = 1; i < option.size(); ++i) {
        const QChar letter = option.at(i);
        // With "-k2" the k is looked up as "-k", then the 2 ends the cluster as its value and the
        // answer is true. With "-10" the first character is already no letter, so the answer is
        // false. "-rf" needs both "-r" and "-f".
        if (!letter.isLetter()) return i > 1;
        if (!mentions(u"-"_s + letter)) return false;
    }
    return true;
}

// Sorts out the calls a line makes without telling the user which program it needs. The results
// read like "where: nmcli (network-manager)".
CallCheck checkCallsNamed(const QList<LineToCheck>& lines) {
    CallCheck check;
    for (const LineToCheck& line : lines) {
        for (const ProgramCall& call : programCalls(line.line)) {
            if (shellBuiltins().contains(call.program)) continue;
            const QString package = debianPackageOf().value(call.program);
            // Tested before the guard, so a guarded program missing from the table is still
            // reported.
            if (package.isEmpty()) {
                check.unknown.append(line.where + QStringLiteral(": ") + call.program);
                continue;
            }
            // Such a call may go unnamed: the program belongs to the base system, or the line
            // copes with its absence.
            if (basePackages().contains(package) || call.guarded) continue;
            if (!line.names(call.program))
                check.unnamed.append(line.where + QStringLiteral(": ") + call.program + QStringLiteral(" (") + package + u')');
        }
    }
    // A line that calls the same program several times is reported once.
    check.unknown.removeDuplicates();
    check.unnamed.removeDuplicates();
    return check;
}

// Works in two passes: first the options of all lines are gathered by program, then each program's
// documentation is fetched once and searched for all of them. A program used without options or a
// checked command does not appear in the result.
OptionCheck checkOptions(const QList<std::pair<QString, QString>>& lines, const QHash<QString, QString>& notInstalledHere,
                         const QString& unpackedRoot) {
    // program → option (or command) → where
    std::map<QString, std::map<QString, QStringList>> options;
    // Creates the entries as needed and keeps each place once. The sorted maps give the table the
    // same order on each run.
    const auto note = [&options](const QString& program, const QString& word, const QString& where) {
        QStringList& places = options[program][word];
        if (!places.contains(where)) places.append(where);
    };
    for (const auto& [where, line] : lines)
        for (const ProgramCall& call : programCalls(line)) {
            if (shellBuiltins().contains(call.program)) continue;
            for (const QString& option : call.options) note(call.program, option, where);
            if (!call.firstArgument.isEmpty() && programsWithCommands().contains(QFileInfo(call.program).fileName()))
                note(call.program, call.firstArgument, where);
        }
    OptionCheck result;
    for (const auto& [program, used] : options) {
        QStringList names;
        for (const auto& [option, where] : used) names.append(option);
        result.table.append(program + u": "_s + names.join(u' '));
        const QString name = QFileInfo(program).fileName();
        // Asked before looking for the program, so one listed here is skipped with its given
        // reason even where it is installed.
        if (notInstalledHere.contains(name)) {
            result.skipped.append(program + u": "_s + notInstalledHere.value(name));
            continue;
        }
        QString docs;
        if (programInstalled(program)) {
            // The unpacked root is tried only when the program is not installed. If it holds no
            // documentation either, the program is listed as not installed and its options are not
            // counted.
            docs = programOptionDocs(program);
        } else if (!unpackedRoot.isEmpty() && !(docs = programOptionDocs(program, unpackedRoot)).isEmpty()) {
            result.unpacked.append(program);
        } else {
            result.notInstalled.append(program + u" ("_s + debianPackageOf().value(program) + u')');
            continue;
        }
        for (const auto& [option, where] : used) {
            // Counts each pair of program and option once, however many lines use it.
            ++result.checked;
            if (!docsKnowOption(docs, option)) result.unknown.append(program + u' ' + option + u" ("_s + where.join(u", "_s) + u')');
        }
    }
    return result;
}

}  // namespace velmoras::test
