/*
 * Finds what is started with a Linux session or with the system, pairs each item with its running
 * process, and switches the user's own items on or off. An audit turns autostart entries and
 * enabled systemd services into candidates, takes one reading of the process table, and matches
 * the two by control group first and by command line second. Switching edits or creates a file in
 * the user's autostart folder, or runs systemctl for a user service. The text helpers serve both
 * sides: the marker keys written when an entry is switched off are what a later audit and the
 * switch back on recognise. Folders and outside calls come from the options, so both paths work on
 * the same locations.
 */
#include "Velmoras/monitor/engine/StartupItemsAuditor.h"

#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/monitor/engine/LinuxProcessReader.h"
#include "Velmoras/monitor/engine/SysfsFiles.h"
#include "Velmoras/platform/AtomicFile.h"
#include "Velmoras/platform/RunningApplicationsDesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

namespace {

constexpr QByteArrayView desktopGroup = "[Desktop Entry]";
// These two keys are the only trace an autostart switch leaves on disk. The first marks a whole
// file we created to mask a system entry, the second a user's own file that we edited. Files
// already written carry these spellings, so changing one would leave those entries switched off
// and no longer recognised as ours.
constexpr QByteArrayView ourOverrideKey = "X-Velmoras-Override";
constexpr QByteArrayView ourHiddenKey = "X-Velmoras-Hidden";

// Works in a single pass that consumes a backslash together with the character after it, so an
// escaped backslash never starts a second escape: `a\\sb` gives `a\sb`, while `a\sb` gives `a b`.
// An unknown escape such as `\q` keeps both characters, and so does a lone backslash at the very
// end.
QString unescapeValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar n = value.at(++i);
        if (n == u's') out += u' ';
        else if (n == u'n') out += u'\n';
        else if (n == u't') out += u'\t';
        else if (n == u'r') out += u'\r';
        else if (n == u'\\') out += u'\\';
        else { out += u'\\'; out += n; }
    }
    return out;
}

// The words of an ExecStart= value (double quotes and backslash escapes undone).
QStringList splitUnitArguments(const QString& line) {
    QStringList tokens;
    QString current;
    // `has` records that a word has begun, apart from whether it holds any text, so that `""`
    // still yields an empty argument: `/bin/a "b c" ""` gives three words, the last one empty.
    bool quoted = false, has = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Between double quotes a backslash escapes only a quote, a backquote, a dollar or
            // another backslash. Before any other character it is kept as text, unlike outside
            // quotes, where it is dropped and the next character taken as it is.
            if (c == u'\\' && i + 1 < line.size() && QStringView(u"\"`$\\").contains(line.at(i + 1))) current += line.at(++i);
            else if (c == u'"') quoted = false;
            else current += c;
        } else if (c == u' ' || c == u'\t') {
            if (has) tokens.append(current);
            current.clear();
            has = false;
        } else if (c == u'"') {
            // An opening quote does not end the current word: `a"b c"d` is the single word `ab
            // cd`.
            quoted = has = true;
        } else if (c == u'\\' && i + 1 < line.size()) {
            current += line.at(++i);
            has = true;
        } else {
            current += c;
            has = true;
        }
    }
    // The last word has no blank after it to close it. A quote left open ends here too, with what
    // was gathered so far.
    if (has) tokens.append(current);
    return tokens;
}

// Every other value, the empty one and "1" included, counts as false.
bool isTrue(const QString& value) { return value.trimmed().compare(u"true"_s, Qt::CaseInsensitive) == 0; }

// The lines of a file, each without its line feed, and whether the last one had one: written
// back with joinLines, an untouched file gives back its very bytes.
struct FileLines {
    QList<QByteArray> lines;
    // Kept apart because a split alone cannot be undone faithfully: without it, a file with no
    // line feed at its end would gain one when written back.
    bool finalLineFeed = true;
};

FileLines linesOf(const QByteArray& bytes) {
    FileLines f;
    f.lines = bytes.split('\n');
    f.finalLineFeed = bytes.endsWith('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty piece after the last line feed. That piece is
    // not a line, and joinLines puts its line feed back.
    if (f.finalLineFeed) f.lines.removeLast();
    return f;
}

QByteArray joinLines(const FileLines& f) {
    QByteArray out = f.lines.join('\n');
    if (f.finalLineFeed) out += '\n';
    return out;
}

// Empty when the line has no "=". A commented line "#Hidden=true" gives the key "#Hidden", so a
// comparison with "Hidden" skips it without a separate test for comments.
QByteArray keyOf(const QByteArray& line) {
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArray() : line.left(eq).trimmed();
}

// The range [begin, end) of the lines of the [Desktop Entry] group (begin is the header).
std::optional<std::pair<qsizetype, qsizetype>> desktopGroupRange(const QList<QByteArray>& lines) {
    // The first matching header wins and the group runs to the next line that starts with "[", or
    // to the end of the file. For the lines "[Desktop Entry]", "Name=A", "[Desktop Action x]" the
    // range is 0 to 2. Trimming lets a header that ends in a carriage return match.
    qsizetype begin = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray t = lines[i].trimmed();
        if (begin < 0) {
            if (t == desktopGroup) begin = i;
            continue;
        }
        if (t.startsWith('[')) return std::pair{begin, i};
    }
    if (begin < 0) return std::nullopt;
    return std::pair{begin, lines.size()};
}

// The name is appended to a folder path and then written or removed, so it must stay one plain
// component: no slash, no leading dot (which also rules out ".."), and the expected suffix after
// at least one character.
bool isSafeFileName(const QString& name, QStringView suffix) {
    return !name.isEmpty() && name.size() < 256 && !name.contains(u'/') && !name.startsWith(u'.') && name.endsWith(suffix) &&
           name.size() > suffix.size();
}

// Cuts at the last dot only, so "org.example.App.desktop" becomes "org.example.App".
QString withoutSuffix(const QString& name) { return name.left(name.lastIndexOf(u'.')); }

// The file of a unit ("a@b.service" is the template "a@.service") in the first folder holding it.
QString unitFile(const QString& unit, const QStringList& folders) {
    QString file = unit;
    const qsizetype at = unit.indexOf(u'@');
    if (at >= 0) file = unit.left(at + 1) + unit.mid(unit.lastIndexOf(u'.'));
    for (const QString& folder : folders)
        for (const QString& name : {unit, file})
            if (QFileInfo::exists(folder + u'/' + name)) return folder + u'/' + name;
    return {};
}

// The enabled services of a unit folder: the links of its "*.wants" folders.
QStringList enabledServices(const QString& folder) {
    // A unit wanted by several targets is kept once, at its first place in name order.
    // QDir::System is needed because without it QDir leaves out links whose target no longer
    // exists, and a service can stay enabled after its file is gone.
    QStringList units;
    for (const QString& wants : QDir(folder).entryList({u"*.wants"_s}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& unit : QDir(folder + u'/' + wants).entryList({u"*.service"_s}, QDir::Files | QDir::System, QDir::Name))
            if (!units.contains(unit)) units.append(unit);
    return units;
}

}  // namespace

// Returns nothing only when the [Desktop Entry] header is absent; a group with no known key gives
// the default fields. When a key is repeated, its last line wins. Reading stops at the end of the
// group, so the Name or Exec of an action group further down cannot replace the entry's own.
std::optional<DesktopEntryFields> parseDesktopEntry(const QByteArray& bytes) {
    const QList<QByteArray> lines = linesOf(bytes).lines;
    const auto range = desktopGroupRange(lines);
    if (!range) return std::nullopt;
    DesktopEntryFields f;
    QString frenchFrance;
    for (qsizetype i = range->first + 1; i < range->second; ++i) {
        const QByteArray& line = lines[i];
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || line.trimmed().startsWith('#')) continue;
        const QByteArray key = line.left(eq).trimmed();
        const QString raw = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        const QString value = unescapeValue(raw);
        // Two keys do not follow the usual true/false reading. X-GNOME-Autostart-enabled is stored
        // inverted, as a disabled flag. Our Hidden marker counts by its mere presence, because its
        // value holds the lines to restore. The desktop lists usually end with ";", hence the
        // dropped empty parts.
        if (key == "Name") f.name = value;
        else if (key == "Name[fr]") f.frenchName = value;
        else if (key == "Name[fr_FR]") frenchFrance = value;
        else if (key == "Exec") f.exec = raw;  // its escapes are undone with its quoting
        else if (key == "TryExec") f.tryExec = value;
        else if (key == "Hidden") f.hidden = isTrue(value);
        else if (key == "X-GNOME-Autostart-enabled") f.autostartDisabled = !isTrue(value);
        else if (key == ourOverrideKey) f.ourOverride = isTrue(value);
        else if (key == ourHiddenKey) f.ourHidden = true;
        else if (key == "OnlyShowIn") f.onlyShowIn = value.split(u';', Qt::SkipEmptyParts);
        else if (key == "NotShowIn") f.notShowIn = value.split(u';', Qt::SkipEmptyParts);
        else if (key == "X-GNOME-HiddenUnderSystemd") f.hiddenUnderSystemd = isTrue(value);
    }
    // The plain "fr" name is preferred whichever of the two comes first in the file, which is why
    // the other one waits in a local until the loop has ended.
    if (f.frenchName.isEmpty()) f.frenchName = frenchFrance;
    return f;
}

// `current` holds the session's desktop names, and one match in a list is enough. With {"ubuntu",
// "GNOME"}, an entry with OnlyShowIn=GNOME;Unity; starts and one with NotShowIn=GNOME; does not.
// When no desktop is known, an entry with OnlyShowIn never passes, while one with only NotShowIn
// does.
bool startsInSession(const DesktopEntryFields& entry, const QStringList& current) {
    const auto meets = [&current](const QStringList& desktops) {
        return std::any_of(desktops.begin(), desktops.end(), [&current](const QString& d) {
            return current.contains(d, Qt::CaseInsensitive);
        });
    };
    if (!entry.onlyShowIn.isEmpty() && !meets(entry.onlyShowIn)) return false;
    if (meets(entry.notShowIn)) return false;
    // The systemd flag counts only in a GNOME session; elsewhere the entry starts as if the key
    // were not there.
    return !(entry.hiddenUnderSystemd && current.contains(u"GNOME"_s, Qt::CaseInsensitive));
}

namespace {

// The words of the first non-empty ExecStart= of a unit's [Service] group, and whether it had
// the "@" prefix (its second word is then the process's first).
std::pair<QStringList, bool> unitExecWords(const QByteArray& unitFile) {
    // Every group header updates this flag, so an ExecStart= in another group is ignored and a
    // [Service] group that is opened a second time is read as well.
    bool inService = false;
    for (const QByteArray& raw : linesOf(unitFile).lines) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inService = line == "[Service]";
            continue;
        }
        if (!inService || keyOf(line) != "ExecStart") continue;
        QString value = QString::fromUtf8(line.mid(line.indexOf('=') + 1)).trimmed();
        bool ownFirstWord = false;
        // The prefixes may come in any number and order, so they are peeled off one at a time
        // while "@" is remembered. "-@/bin/sh sh -c x" leaves the words /bin/sh, sh, -c, x and a
        // true flag.
        while (!value.isEmpty() && QStringView(u"@-:+!").contains(value.front())) {
            ownFirstWord = ownFirstWord || value.front() == u'@';
            value.remove(0, 1);
        }
        const QStringList tokens = splitUnitArguments(value);
        // An empty ExecStart= gives no words, and the search goes on to the next one.
        if (!tokens.isEmpty()) return {tokens, ownFirstWord};
    }
    return {};
}

}  // namespace

// The program is the first word left once an env wrapper is removed. The whole list is kept as
// well, because matching compares it with a process's own words. An empty Exec gives an empty
// program and no words, since value(0) does not fail on an empty list.
StartupCommand desktopExecCommand(const QString& exec) {
    const QStringList words = RunningApplicationsDesktopEntries::withoutEnvWrapper(RunningApplicationsDesktopEntries::launchWords(exec));
    return {words.value(0), words};
}

// With the "@" prefix the first word is the file to run, and the process sees only the words after
// it: /bin/sh, sh, -c, x gives the program /bin/sh and the command line sh, -c, x. Keeping /bin/sh
// in front would make every later word comparison off by one. With a single word the prefix
// changes nothing.
StartupCommand unitExecCommand(const QByteArray& unitFile) {
    const auto [words, ownFirstWord] = unitExecWords(unitFile);
    if (ownFirstWord && words.size() >= 2) return {words.first(), words.mid(1)};
    return {words.value(0), words};
}

QString desktopExecProgram(const QString& exec) { return desktopExecCommand(exec).program; }
QString unitExecProgram(const QByteArray& unitFile) { return unitExecCommand(unitFile).program; }

// Takes the first bytes of a file and returns an empty list, the interpreter alone, or the
// interpreter and one argument. "#!/bin/sh -e -u" gives "/bin/sh" and "-e -u", the second kept
// whole. The head may have been cut before its first line feed, in which case all of it is taken
// as the line.
QStringList interpreterLineOf(const QByteArray& head) {
    if (!head.startsWith("#!")) return {};
    const qsizetype end = head.indexOf('\n');
    // The kernel takes the first word as the interpreter and the rest of the line as one argument.
    const QString line = QString::fromUtf8(head.mid(2, end < 0 ? -1 : end - 2)).trimmed();
    const qsizetype blank = std::find_if(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; }) - line.begin();
    if (line.isEmpty()) return {};
    if (blank == line.size()) return {line};
    const QString argument = line.mid(blank + 1).trimmed();
    return argument.isEmpty() ? QStringList{line.left(blank)} : QStringList{line.left(blank), argument};
}

// Reads lines of the form "number:controllers:path". The unified hierarchy ("0::path") wins at
// once, then the "name=systemd" one, then the first path found: "12:cpu:/a" followed by
// "1:name=systemd:/b" gives "/b". Only the first two colons separate, so a path may contain more
// of them. The result is empty when no line has that form.
QString controlGroupPath(const QByteArray& cgroupFile) {
    QString legacy, first;
    for (const QByteArray& line : cgroupFile.split('\n')) {
        const qsizetype a = line.indexOf(':');
        const qsizetype b = a < 0 ? -1 : line.indexOf(':', a + 1);
        if (b < 0) continue;
        const QString path = QString::fromUtf8(line.mid(b + 1)).trimmed();
        const QByteArray controllers = line.mid(a + 1, b - a - 1);
        if (line.left(a) == "0" && controllers.isEmpty()) return path;
        if (controllers == "name=systemd") legacy = path;
        if (first.isEmpty()) first = path;
    }
    return legacy.isEmpty() ? first : legacy;
}

// The first character may not be a dash, so a name cannot pass for a command option. Backslashes
// are allowed because escaped names such as "foo\x2dbar.service" need them. At most one "@" is
// accepted, and only services.
bool isValidUnitName(const QString& unit) {
    static const QRegularExpression pattern(u"^[A-Za-z0-9:_.\\\\][A-Za-z0-9:_.\\\\-]*(@[A-Za-z0-9:_.\\\\-]*)?\\.service$"_s);
    return unit.size() < 256 && pattern.match(unit).hasMatch();
}

// Switching off writes, first in the [Desktop Entry] group, our marker line and then, when the
// entry had no Hidden key, "Hidden=true"; existing Hidden lines become "Hidden=true" and the
// marker keeps each of them as it was written ("lines:" and the percent-encoded lines, separated
// by spaces). Switching back on puts those lines back and removes the two lines we added, so the
// file is byte for byte what it was. The older marker forms ("absent", "was:<value>") are read too.
std::optional<QByteArray> hideDesktopEntryText(const QByteArray& bytes) {
    FileLines file = linesOf(bytes);
    QList<QByteArray>& lines = file.lines;
    const auto range = desktopGroupRange(lines);
    if (!range) return std::nullopt;
    QList<QByteArray> originals;
    for (qsizetype i = range->first + 1; i < range->second; ++i) {
        const QByteArray key = keyOf(lines[i]);
        // An entry that already carries one of our keys is refused. Hiding it again would record
        // our own "Hidden=true" as the original and lose the user's line for good.
        if (key == ourHiddenKey || key == ourOverrideKey) return std::nullopt;
        if (key == "Hidden") {
            // Percent-encoding also covers spaces, so a space can separate the saved lines in the
            // marker. "Hidden=false" is saved as "Hidden%3Dfalse" and the marker's value becomes
            // "lines:Hidden%3Dfalse".
            originals.append(lines[i].toPercentEncoding());
            lines[i] = "Hidden=true";
        }
    }
    const QByteArray marker = originals.isEmpty() ? QByteArray("absent") : "lines:" + originals.join(' ');
    // Both insertions use the same position, so the later one ends up on top: the marker first,
    // then "Hidden=true". They come after the loop because inserting earlier would shift the lines
    // the range still points to.
    if (originals.isEmpty()) lines.insert(range->first + 1, "Hidden=true");
    lines.insert(range->first + 1, ourHiddenKey.toByteArray() + '=' + marker);
    return joinLines(file);
}

// Reverses hideDesktopEntryText on the text as it is now, so edits made to other lines in the
// meantime survive. Returns nothing when there is no [Desktop Entry] group or no marker of ours,
// which the caller reports as an entry we did not switch off.
std::optional<QByteArray> unhideDesktopEntryText(const QByteArray& bytes) {
    FileLines file = linesOf(bytes);
    QList<QByteArray>& lines = file.lines;
    const auto range = desktopGroupRange(lines);
    if (!range) return std::nullopt;
    qsizetype markerAt = -1;
    QByteArray marker;
    // Positions are kept in file order. hideDesktopEntryText saved the original lines in that same
    // order, so the two lists are paired by index.
    QList<qsizetype> hiddenAt;
    for (qsizetype i = range->first + 1; i < range->second; ++i) {
        const QByteArray key = keyOf(lines[i]);
        if (key == ourHiddenKey && markerAt < 0) {
            markerAt = i;
            marker = lines[i].mid(lines[i].indexOf('=') + 1).trimmed();
        } else if (key == "Hidden") {
            hiddenAt.append(i);
        }
    }
    if (markerAt < 0) return std::nullopt;
    QList<qsizetype> removed{markerAt};
    if (marker.startsWith("lines:")) {
        const QList<QByteArray> originals = marker.mid(6).split(' ');
        for (qsizetype n = 0; n < hiddenAt.size(); ++n) {
            if (n < originals.size()) lines[hiddenAt[n]] = QByteArray::fromPercentEncoding(originals[n]);
            else removed.append(hiddenAt[n]);
        }
    } else if (marker.startsWith("was:")) {
        for (qsizetype at : std::as_const(hiddenAt)) lines[at] = "Hidden=" + marker.mid(4);
    } else {
        removed.append(hiddenAt);  // "absent": the Hidden line is ours
    }
    // Removal goes from the highest index down, because taking out a line shifts those after it.
    // For a marker at 1 and our Hidden line at 2, removing 1 first would make index 2 point to the
    // user's next line.
    std::sort(removed.begin(), removed.end(), std::greater<>());
    for (qsizetype at : std::as_const(removed)) lines.removeAt(at);
    return joinLines(file);
}

namespace {

// "\x2d" and the like undone: systemd escapes a unit name's special characters that way.
QString unescapedUnitName(const QString& name) {
    if (!name.contains(u"\\x"_s)) return name;
    // Decoding is done on bytes and converted at the end, since one non-ASCII character is escaped
    // as several: "\xc3\xa9" is a single "é" only once both bytes are side by side.
    QByteArray out;
    const QByteArray bytes = name.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The size test makes sure two characters follow the "x". An escape that is cut short or
        // is not hexadecimal is copied unchanged.
        if (bytes[i] == '\\' && i + 3 < bytes.size() && bytes[i + 1] == 'x') {
            bool ok = false;
            const int value = bytes.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        out += bytes[i];
    }
    return QString::fromUtf8(out);
}

// Whether a control-group component is the unit or scope a session made for the desktop entry
// `id`: "app-<id>@….service" (systemd's autostart generator, KDE), "app-<launcher>-<id>-<n>.scope"
// (GNOME), "app-<id>.scope", "app-<id>.service". The session writes the id's own dashes escaped
// ("\x2d"), so a literal dash only ever separates the launcher and the number: the scope of
// "foo-sleep" is never taken for the one of "sleep".
bool isUnitOfEntry(const QString& component, const QString& id) {
    if (!component.startsWith(u"app-"_s) || id.isEmpty()) return false;
    // Each accepted form is reduced to one or two candidate names, tested at the end both whole
    // and without a launcher. "app-gnome-foo\x2dsleep-1234.scope" gives "gnome-foo\x2dsleep-1234"
    // and "gnome-foo\x2dsleep"; the second, less "gnome-" and unescaped, is "foo-sleep".
    const QStringView body = QStringView(component).mid(4);
    QList<QStringView> names;  // what may stand for "<launcher>-<id>" or "<id>"
    const qsizetype at = body.indexOf(u'@');
    if (at >= 0) {
        if (body.endsWith(u".service")) names.append(body.left(at));
    } else if (body.endsWith(u".scope")) {
        const QStringView stem = body.chopped(6);
        names.append(stem);
        const qsizetype dash = stem.lastIndexOf(u'-');
        const QStringView number = dash > 0 ? stem.mid(dash + 1) : QStringView();
        // The trailing part counts as a number when it is made of ASCII letters and digits with at
        // least one digit, so "1234" and "a1b2" are dropped but "sleep" stays part of the name.
        const bool isNumber = !number.isEmpty() &&
                              std::all_of(number.begin(), number.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }) &&
                              std::any_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
        if (isNumber) names.append(stem.left(dash));
    } else if (body.endsWith(u".service")) {
        names.append(body.chopped(8));
    }
    for (const QStringView n : std::as_const(names)) {
        if (unescapedUnitName(n.toString()) == id) return true;
        // The launcher is cut off at the first literal dash before anything is unescaped. In the
        // opposite order the id's own dashes would look like separators.
        const qsizetype dash = n.indexOf(u'-');
        if (dash > 0 && unescapedUnitName(n.mid(dash + 1).toString()) == id) return true;
    }
    return false;
}

// The uid of the user manager a control-group path lies under ("user@1000.service"); -1 outside.
qint64 userManagerOf(const QStringList& components) {
    for (const QString& c : components)
        if (c.startsWith(u"user@"_s) && c.endsWith(u".service"_s)) {
            bool ok = false;
            const qint64 uid = c.mid(5, c.size() - 13).toLongLong(&ok);
            if (ok) return uid;
        }
    return -1;
}

// canonicalFilePath is empty for a path that does not exist; the path as given then still allows a
// plain text comparison.
QString canonicalOrSame(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

}  // namespace

// Looks first for processes in the item's own control group, and compares command lines only when
// there are none. Of the processes that qualify, the one started first is returned, with its name
// taken from its executable. Returns nothing when the item is not running.
std::optional<StartupProcess> matchLinuxStartupProcess(const StartupCandidate& c, bool systemUnit,
                                                       const QList<LinuxStartupProcess>& processes, qint64 userId) {
    const bool isUnit = c.kind == StartupItemKind::userUnit || c.kind == StartupItemKind::sharedUnit;
    // A path of one character is just the root "/", which tells nothing about a process. A single
    // longer path shows that control groups can be relied on here.
    const bool cgroupsKnown = std::any_of(processes.begin(), processes.end(), [](const LinuxStartupProcess& p) {
        return p.cgroup.size() > 1;
    });
    const QString entryId = c.itemId.endsWith(u".desktop"_s) ? c.itemId.chopped(8) : c.itemId;
    const auto inOwnGroup = [&](const LinuxStartupProcess& p) {
        const QStringList components = p.cgroup.split(u'/', Qt::SkipEmptyParts);
        if (isUnit) {
            if (!components.contains(c.itemId)) return false;
            // The same unit name can run under the system manager and under several user managers.
            // A system unit must therefore lie outside any "user@<uid>.service", and a user unit
            // under this user's own.
            const qint64 manager = userManagerOf(components);
            return systemUnit ? manager < 0 : manager == userId;
        }
        return p.uid == userId && std::any_of(components.begin(), components.end(),
                                              [&](const QString& part) { return isUnitOfEntry(part, entryId); });
    };

    // A process started from the item's own command line: the same words after the first, which
    // names the program (as written, or its path); or, for a script, the interpreter of its "#!"
    // line, then the script's path and the same words.
    const QStringList& want = c.commandLine;
    // `written` is the word from the item and `found` the path it resolved to, so "/usr/bin/tool"
    // matches an item that only says "tool", and links to the same file count as equal. A word
    // that is not an absolute path is compared only as written, since what it would resolve to for
    // that process is unknown.
    const auto namesProgram = [](const QString& word, const QString& written, const QString& found) {
        if (word == written) return true;
        if (!word.startsWith(u'/') || found.isEmpty()) return false;
        return word == found || canonicalOrSame(word) == canonicalOrSame(found);
    };
    // Compares `have` from index `from` on with `wanted` less its first word. `wanted` must not be
    // empty. The sizes are compared first, which also keeps std::equal from reading past the end
    // of `have`.
    const auto sameWords = [](const QStringList& have, qsizetype from, const QStringList& wanted) {
        return have.size() - from == wanted.size() - 1 && std::equal(wanted.begin() + 1, wanted.end(), have.begin() + from);
    };
    QList<QStringList> interpreterForms;  // what the kernel puts before the script's path
    if (!c.interpreterLine.isEmpty()) {
        interpreterForms.append(c.interpreterLine);
        // "#!/usr/bin/env python3": env runs python3, which is what stays.
        if (QStringView(c.interpreterLine.first()).endsWith(u"/env") && c.interpreterLine.size() == 2)
            interpreterForms.append(c.interpreterLine.mid(1));
    }
    // A process in the unit or scope a launcher made for another desktop entry was started from
    // that one, whatever its command line.
    const auto startedForAnother = [&](const LinuxStartupProcess& p) {
        const QStringList components = p.cgroup.split(u'/', Qt::SkipEmptyParts);
        return std::any_of(components.begin(), components.end(), [&](const QString& part) {
            return part.startsWith(u"app-"_s) && (part.endsWith(u".scope"_s) || part.endsWith(u".service"_s)) &&
                   !isUnitOfEntry(part, entryId);
        });
    };
    const auto runsCommandLine = [&](const LinuxStartupProcess& p) {
        // The empty tests must come before the comparisons, which take the first word of both
        // lists.
        if (p.uid != userId || want.isEmpty() || p.commandLine.isEmpty() || startedForAnother(p)) return false;
        const QStringList& have = p.commandLine;
        if (sameWords(have, 1, want) && namesProgram(have.first(), want.first(), c.commandProgram)) return true;
        for (const QStringList& form : std::as_const(interpreterForms)) {
            // n counts the interpreter words, so the script stands at index n and its arguments
            // from n + 1. For {"/usr/bin/python3"}, the item {"/opt/tool", "--tray"} matches the
            // process {"/usr/bin/python3", "/opt/tool", "--tray"}: n is 1 and one argument is left
            // on each side.
            const qsizetype n = form.size();
            if (have.size() <= n || !sameWords(have, n + 1, want)) continue;
            if (!namesProgram(have.first(), form.first(), form.first())) continue;
            if (!std::equal(form.begin() + 1, form.end(), have.begin() + 1)) continue;
            if (namesProgram(have.at(n), want.first(), c.commandProgram)) return true;
        }
        return false;
    };

    const LinuxStartupProcess* best = nullptr;
    // The earliest start picks the process that was launched rather than the helpers it started
    // later. The lower pid settles a tie, so the choice does not depend on the order of the list.
    const auto consider = [&best](const LinuxStartupProcess& p) {
        if (!best || p.startTime < best->startTime || (p.startTime == best->startTime && p.pid < best->pid)) best = &p;
    };
    for (const LinuxStartupProcess& p : processes)
        if (inOwnGroup(p)) consider(p);
    // When control groups are known, a unit with no process in its group is not running, and a
    // look-alike command line must not be taken for it. A desktop entry always gets this second
    // pass, as a session need not give it a group of its own.
    if (!best && (!isUnit || !cgroupsKnown))
        for (const LinuxStartupProcess& p : processes)
            if (runsCommandLine(p)) consider(p);
    if (!best) return std::nullopt;
    StartupProcess out;
    out.pid = best->pid;
    const QString exe = best->executable.isEmpty() ? best->commandLine.value(0) : best->executable;
    out.name = exe.mid(exe.lastIndexOf(u'/') + 1).toLower();
    out.memoryMB = best->memoryMB;
    out.cpuPercent = best->cpuPercent;
    return out;
}

LinuxStartupItemsOptions LinuxStartupItemsOptions::forCurrentUser() {
    LinuxStartupItemsOptions o;
    const QString home = QDir::homePath();
    // A variable that is set but empty is treated like one that is unset.
    const auto env = [](const char* name, const QString& fallback) {
        const QString v = qEnvironmentVariable(name);
        return v.isEmpty() ? fallback : v;
    };
    o.configHome = env("XDG_CONFIG_HOME", home + u"/.config"_s);
    o.configDirs = env("XDG_CONFIG_DIRS", u"/etc/xdg"_s).split(u':', Qt::SkipEmptyParts);
    const QString dataHome = env("XDG_DATA_HOME", home + u"/.local/share"_s);
    o.applicationFolders.append(dataHome + u"/applications"_s);
    for (const QString& dir : env("XDG_DATA_DIRS", u"/usr/local/share:/usr/share"_s).split(u':', Qt::SkipEmptyParts))
        o.applicationFolders.append(dir + u"/applications"_s);
    o.applicationFolders << dataHome + u"/flatpak/exports/share/applications"_s << u"/var/lib/flatpak/exports/share/applications"_s
                         << u"/var/lib/snapd/desktop/applications"_s;
    // The user's own folder must stay first: audit gives the units enabled there the kind that can
    // be switched, and the kind shared by every user to those of the other folders.
    o.userUnitFolders = {o.configHome + u"/systemd/user"_s, u"/etc/systemd/user"_s, u"/usr/local/lib/systemd/user"_s,
                         u"/usr/lib/systemd/user"_s, u"/lib/systemd/user"_s};
    // audit takes enabled system services from the first folder only; the others serve to find a
    // unit's file.
    o.systemUnitFolders = {u"/etc/systemd/system"_s, u"/usr/local/lib/systemd/system"_s, u"/usr/lib/systemd/system"_s,
                           u"/lib/systemd/system"_s};
    o.executableSearchPath = qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
    o.currentDesktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    o.run = [](const QString& program, const QStringList& arguments, double seconds) {
        return ShellExecutor::runProcessSync(program, arguments, seconds);
    };
    return o;
}

LinuxStartupItemsAuditor::LinuxStartupItemsAuditor(LinuxStartupItemsOptions options) : options_(std::move(options)) {}

QString LinuxStartupItemsAuditor::userAutostartFolder() const { return options_.configHome + u"/autostart"_s; }

QList<LinuxStartupProcess> LinuxStartupItemsAuditor::readProcessTable() const {
    QList<LinuxStartupProcess> table;
    QList<qint64> pids;
    for (const QString& name : sysfs::entries(options_.procRoot)) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (ok && pid > 0) pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());
    const double hz = static_cast<double>(::sysconf(_SC_CLK_TCK));
    const auto uptimeText = sysfs::readFile(options_.procRoot + u"/uptime"_s, 256);
    // The first number of uptime is the seconds since boot. When it cannot be read, 0 makes every
    // elapsed time below zero or nil, and the processor share comes out as 0 for all.
    const double uptime = uptimeText ? uptimeText->split(' ').value(0).toDouble() : 0;
    for (qint64 pid : std::as_const(pids)) {
        const QString folder = options_.procRoot + u'/' + QString::number(pid);
        LinuxStartupProcess p;
        p.pid = pid;
        if (const auto exe = sysfs::linkTarget(folder + u"/exe"_s)) {
            p.executable = *exe;
            // The kernel adds this 10-character suffix when the running file was removed or
            // replaced, as happens in an update. Without the cut, neither the path nor the name
            // would match the item.
            if (p.executable.endsWith(u" (deleted)"_s)) p.executable.chop(10);
        }
        if (const auto cmdline = sysfs::readFile(folder + u"/cmdline"_s, 8192)) {
            QByteArray bytes = *cmdline;
            // Each word ends with a null byte. Only the final one is dropped, so that a last
            // argument that is empty still counts as a word.
            if (bytes.endsWith('\0')) bytes.chop(1);
            if (!bytes.isEmpty())
                for (const QByteArray& word : bytes.split('\0')) p.commandLine.append(QString::fromUtf8(word));
        }
        if (p.executable.isEmpty() && p.commandLine.isEmpty()) continue;  // a kernel thread
        const auto status = sysfs::readFile(folder + u"/status"_s, 16384);
        const auto statLine = sysfs::readFile(folder + u"/stat"_s, 4096);
        // A process can end between two of these reads; it is then left out rather than listed
        // with half its values.
        if (!status || !statLine) continue;
        const auto stat = parseProcStat(*statLine);
        if (!stat) continue;
        for (const QByteArray& line : status->split('\n')) {
            // VmRSS is given in kB, so 20480 becomes 20 MB. The first of the numbers after "Uid:"
            // is the real user id.
            if (line.startsWith("VmRSS:")) p.memoryMB = line.mid(6).simplified().split(' ').value(0).toLongLong() / 1024;
            else if (line.startsWith("Uid:")) p.uid = line.mid(4).simplified().split(' ').value(0).toLongLong();
        }
        if (const auto cgroup = sysfs::readFile(folder + u"/cgroup"_s, 16384)) p.cgroup = controlGroupPath(*cgroup);
        p.startTime = stat->startTime;
        // Start time and processor time are in clock ticks, so the share is an average over the
        // whole life of the process. With 100 ticks a second, an uptime of 1000 s, a start at tick
        // 90000 and 500 ticks used, 5 s over 100 s gives 5 %. The lower bound avoids dividing by
        // almost nothing for a process just started.
        const double elapsed = uptime - static_cast<double>(stat->startTime) / hz;
        p.cpuPercent = elapsed > 0.01 ? (static_cast<double>(stat->cpuTicks) / hz) / elapsed * 100.0 : 0.0;
        table.append(p);
    }
    return table;
}

// No value means the folder could not be read, as for another user's processes, which is not the
// same as zero open files. QDir::System keeps the links to sockets and pipes in the count, since
// their targets are not paths that exist.
std::optional<qint64> LinuxStartupItemsAuditor::openFileCount(qint64 pid) const {
    QDir fd(options_.procRoot + u'/' + QString::number(pid) + u"/fd"_s);
    if (!fd.isReadable() || !fd.exists()) return std::nullopt;
    return fd.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
}

// The order matters: user autostart entries come before system ones and user units before system
// units, because the first item of a given name keeps its place. The process table is read once,
// after all candidates are known, so that every item is judged against the same reading.
QList<StartupItem> LinuxStartupItemsAuditor::audit() {
    QSet<QString> installed;
    const auto addIds = [&installed](const QString& folder) {
        for (const QString& name : QDir(folder).entryList({u"*.desktop"_s}, QDir::Files, QDir::Name))
            installed.insert(withoutSuffix(name).toLower());
    };
    for (const QString& folder : options_.applicationFolders) addIds(folder);
    // Entries a package put in the system's autostart folders belong to installed software.
    for (const QString& dir : options_.configDirs) addIds(dir + u"/autostart"_s);

    const auto found = [this](const QString& program) {
        // A bare name that is not on the search path comes back unchanged. The missing slash is
        // how `resolve` below tells that no file was found.
        if (program.isEmpty() || program.contains(u'/')) return program;
        const QString path = QStandardPaths::findExecutable(program, options_.executableSearchPath);
        return path.isEmpty() ? program : path;
    };
    const auto resolve = [&found](const QString& program, StartupCandidate& c) {
        c.executablePath = found(program);
        c.executableExists = c.executablePath.contains(u'/') && QFileInfo::exists(c.executablePath);
    };
    // The command line the item's process is started with, and the interpreter of a script.
    const auto setCommand = [&found](const StartupCommand& command, StartupCandidate& c) {
        c.commandLine = command.commandLine;
        c.commandProgram = found(command.program);
        if (c.commandProgram.startsWith(u'/'))
            if (const auto head = RunningApplicationsDesktopEntries::readRegularFile(c.commandProgram, 256))
                c.interpreterLine = interpreterLineOf(*head);
    };
    // An entry's names and command line.
    const auto resolveEntry = [&](const DesktopEntryFields& f, StartupCandidate& c) {
        c.name = f.name;
        c.frenchName = f.frenchName;
        const StartupCommand command = desktopExecCommand(f.exec);
        // TryExec, when given, decides which file must exist, while the running process is still
        // looked for by the words of Exec.
        resolve(f.tryExec.isEmpty() ? command.program : f.tryExec, c);
        setCommand(command, c);
        c.listedWhenIdle = true;
    };

    QList<StartupCandidate> candidates;
    QSet<QString> seen;
    const auto systemEntry = [this](const QString& name) -> std::pair<QString, std::optional<DesktopEntryFields>> {
        for (const QString& dir : options_.configDirs) {
            const QString path = dir + u"/autostart/"_s + name;
            // The first folder with a readable file of that name decides, even if its text cannot
            // be parsed; later folders are not consulted.
            if (const auto bytes = AtomicFile::read(path)) return {path, parseDesktopEntry(*bytes)};
        }
        return {{}, std::nullopt};
    };
    for (const QString& name : QDir(userAutostartFolder()).entryList({u"*.desktop"_s}, QDir::Files, QDir::Name)) {
        // Recorded before the file is read or judged, because a user file masks the system entry
        // of the same name whatever it says. Otherwise an entry the user has hidden would reappear
        // from the system folder.
        seen.insert(name);
        const QString path = userAutostartFolder() + u'/' + name;
        const auto bytes = AtomicFile::read(path);
        const auto fields = bytes ? parseDesktopEntry(*bytes) : std::nullopt;
        if (!fields) continue;
        StartupCandidate c;
        c.path = path;
        c.label = withoutSuffix(name);
        c.kind = StartupItemKind::autostartEntry;
        c.itemId = name;
        c.canToggle = true;
        if (fields->ourOverride) {
            // Our switch over a system entry: the program is the system entry's.
            const auto [systemPath, systemFields] = systemEntry(name);
            // With no readable system entry left under that name, our override masks nothing, so
            // there is nothing to list.
            if (!systemFields) continue;
            // The path shown is the system file's, while itemId remains the file name, from which
            // setAutostartEnabled finds our override in the user folder.
            c.path = systemPath;
            c.orphanTestApplies = false;
            c.disabled = true;
            resolveEntry(*systemFields, c);
        } else {
            // Our marker is tested first because an entry we switched off also says Hidden=true.
            // It stays listed as disabled so that it can be switched back on; an entry hidden by
            // other means is left out.
            if (fields->ourHidden) c.disabled = true;
            else if (fields->hidden || fields->autostartDisabled || !startsInSession(*fields, options_.currentDesktops)) continue;
            resolveEntry(*fields, c);
        }
        candidates.append(c);
    }
    for (const QString& dir : options_.configDirs) {
        const QString folder = dir + u"/autostart"_s;
        for (const QString& name : QDir(folder).entryList({u"*.desktop"_s}, QDir::Files, QDir::Name)) {
            // The same rule holds between the system folders: the earlier one in the list masks
            // the later ones.
            if (seen.contains(name)) continue;
            seen.insert(name);
            const auto bytes = AtomicFile::read(folder + u'/' + name);
            const auto fields = bytes ? parseDesktopEntry(*bytes) : std::nullopt;
            if (!fields || fields->hidden || fields->autostartDisabled || !startsInSession(*fields, options_.currentDesktops))
                continue;
            StartupCandidate c;
            c.path = folder + u'/' + name;
            c.label = withoutSuffix(name);
            c.kind = StartupItemKind::autostartEntry;
            c.itemId = name;
            c.canToggle = true;
            c.orphanTestApplies = false;
            resolveEntry(*fields, c);
            candidates.append(c);
        }
    }

    QSet<QString> units;
    // User units from the shared folders and system units have the same kind, so this set is what
    // tells the matcher which manager a unit belongs to.
    QSet<QString> systemUnits;
    // User units (the user's own and those enabled for every user) start with the user's session
    // and are all listed; system units only when they deserve attention.
    const auto addUnit = [&](const QString& unit, const QStringList& searchFolders, StartupItemKind kind, bool disabled,
                             bool systemUnit) {
        // The first call for a name wins: the user's own folder, then the shared ones, then units
        // recorded as disabled, then system units.
        if (units.contains(unit)) return;
        units.insert(unit);
        if (systemUnit) systemUnits.insert(unit);
        StartupCandidate c;
        c.path = unitFile(unit, searchFolders);
        c.label = withoutSuffix(unit);
        c.kind = kind;
        c.itemId = unit;
        c.disabled = disabled;
        // Must agree with setItemEnabled, which refuses units shared by every user.
        c.canToggle = kind == StartupItemKind::userUnit;
        c.orphanTestApplies = kind == StartupItemKind::userUnit;
        c.listedWhenIdle = !systemUnit;
        const auto bytes = c.path.isEmpty() ? std::nullopt : AtomicFile::read(c.path);
        // A unit whose file is not found or not readable is still added, with an empty command and
        // therefore no existing executable.
        const StartupCommand command = bytes ? unitExecCommand(*bytes) : StartupCommand{};
        resolve(command.program, c);
        setCommand(command, c);
        candidates.append(c);
    };
    for (qsizetype i = 0; i < options_.userUnitFolders.size(); ++i)
        for (const QString& unit : enabledServices(options_.userUnitFolders[i]))
            addUnit(unit, options_.userUnitFolders, i == 0 ? StartupItemKind::userUnit : StartupItemKind::sharedUnit, false, false);
    // Disabling a unit removes its links, so the folders no longer show it and only this recorded
    // list can bring it back to the screen. It comes after the enabled units: one that has been
    // enabled again since is listed as enabled.
    if (options_.disabledUserUnits)
        for (const QString& unit : options_.disabledUserUnits())
            if (isValidUnitName(unit)) addUnit(unit, options_.userUnitFolders, StartupItemKind::userUnit, true, false);
    if (!options_.systemUnitFolders.isEmpty())
        for (const QString& unit : enabledServices(options_.systemUnitFolders.first()))
            addUnit(unit, options_.systemUnitFolders, StartupItemKind::sharedUnit, false, true);

    const QList<LinuxStartupProcess> processes = readProcessTable();
    // A negative userId stands for the user running this process.
    const qint64 uid = options_.userId >= 0 ? options_.userId : static_cast<qint64>(::getuid());
    const StartupProcessMatcher processOf = [&](const StartupCandidate& c) {
        const bool systemUnit = (c.kind == StartupItemKind::userUnit || c.kind == StartupItemKind::sharedUnit) &&
                                systemUnits.contains(c.itemId);
        return matchLinuxStartupProcess(c, systemUnit, processes, uid);
    };
    return auditStartupCandidates(candidates, installed, processOf, [this](qint64 pid) { return openFileCount(pid); });
}

// Returns nothing on success and a message to show otherwise, as do the two methods it calls.
std::optional<QString> LinuxStartupItemsAuditor::setItemEnabled(const StartupItem& item, bool enabled) {
    switch (item.kind) {
        case StartupItemKind::autostartEntry:
            return setAutostartEnabled(item.itemId, item.name.isEmpty() ? item.entry.label : item.name, enabled);
        case StartupItemKind::userUnit: return setUserUnitEnabled(item.itemId, enabled);
        case StartupItemKind::sharedUnit:
        case StartupItemKind::launchdItem: break;
    }
    return pickLocalized(u"Cet élément est partagé par tous les utilisateurs : il ne se modifie pas ici."_s,
                         u"This item is shared by every user: it cannot be changed here."_s);
}

// Switching off either creates an override in the user folder or edits the user's existing file;
// switching on removes the override or restores the edited lines. Files in the system folders are
// never written. Asking for a state that already holds succeeds without a write.
std::optional<QString> LinuxStartupItemsAuditor::setAutostartEnabled(const QString& fileName, const QString& label, bool enabled) {
    if (!isSafeFileName(fileName, u".desktop")) return pickLocalized(u"Nom d'entrée invalide."_s, u"Invalid entry name."_s);
    const QString path = userAutostartFolder() + u'/' + fileName;
    const QFileInfo info(path);
    // The link test stands apart because exists() follows links and is false for one that leads
    // nowhere; such a link would otherwise be treated as a missing file.
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        return pickLocalized(u"L'entrée utilisateur n'est pas un fichier ordinaire : "_s, u"The user entry is not a regular file: "_s) + path;
    const auto writeFile = [&path](const QByteArray& bytes) -> std::optional<QString> {
        QString error;
        if (AtomicFile::write(path, bytes, &error)) return std::nullopt;
        return pickLocalized(u"Écriture impossible : "_s, u"Unable to write: "_s) + path + u" (" + error + u')';
    };
    const auto current = info.exists() ? AtomicFile::read(path) : std::nullopt;
    // Without this test an existing but unreadable file would pass for an absent one, and
    // switching off would write our override over it.
    if (info.exists() && !current) return pickLocalized(u"Lecture impossible : "_s, u"Unable to read: "_s) + path;
    const auto fields = current ? parseDesktopEntry(*current) : std::nullopt;
    if (!enabled) {
        if (!current) {
            QString name = label;
            // A line break in the label would end the Name line and turn the rest of the label
            // into lines of their own in the entry.
            name.replace(u'\n', u' ').replace(u'\r', u' ');
            return writeFile("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nHidden=true\n" +
                             ourOverrideKey.toByteArray() + "=true\n");
        }
        if (fields && (fields->ourOverride || fields->ourHidden)) return std::nullopt;  // already off
        const auto hidden = hideDesktopEntryText(*current);
        if (!hidden) return pickLocalized(u"Entrée illisible : "_s, u"Unreadable entry: "_s) + path;
        return writeFile(*hidden);
    }
    if (!current) return std::nullopt;  // nothing of ours to undo
    if (fields && fields->ourOverride) {
        // The whole file is ours, so removing it is enough for the system entry of the same name
        // to count again.
        if (!QFile::remove(path)) return pickLocalized(u"Suppression impossible : "_s, u"Unable to remove: "_s) + path;
        AtomicFile::syncDirectory(userAutostartFolder());
        return std::nullopt;
    }
    const auto restored = unhideDesktopEntryText(*current);
    if (!restored)
        return pickLocalized(u"Cette entrée n'a pas été désactivée par Velmoras."_s, u"This entry was not switched off by Velmoras."_s);
    return writeFile(*restored);
}

// Changes whether the unit starts with the next session: enable and disable do not start or stop
// it by themselves. systemctl is looked for only on the configured search path.
std::optional<QString> LinuxStartupItemsAuditor::setUserUnitEnabled(const QString& unit, bool enabled) {
    if (!isValidUnitName(unit)) return pickLocalized(u"Nom de service invalide."_s, u"Invalid service name."_s);
    const QString systemctl = QStandardPaths::findExecutable(u"systemctl"_s, options_.executableSearchPath);
    if (systemctl.isEmpty() || !options_.run) return pickLocalized(u"systemctl introuvable."_s, u"systemctl not found."_s);
    const CommandResult result =
        options_.run(systemctl, {u"--user"_s, enabled ? u"enable"_s : u"disable"_s, u"--"_s, unit}, 20);
    if (result.exitCode != 0) {
        const QString detail = result.error.trimmed().isEmpty() ? u"code "_s + QString::number(result.exitCode) : result.error.trimmed();
        return u"systemctl --user "_s + (enabled ? u"enable "_s : u"disable "_s) + unit + u": "_s + detail;
    }
    // Recorded only once systemctl has succeeded, so the list does not name a unit that is still
    // enabled. The name is removed before it is added, which keeps it there once even when the
    // unit is disabled twice.
    if (options_.disabledUserUnits && options_.setDisabledUserUnits) {
        QStringList recorded = options_.disabledUserUnits();
        recorded.removeAll(unit);
        if (!enabled) recorded.append(unit);
        options_.setDisabledUserUnits(recorded);
    }
    return std::nullopt;
}

}  // namespace velmoras::monitor
