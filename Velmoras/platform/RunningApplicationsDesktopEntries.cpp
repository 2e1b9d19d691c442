/*
 * Indexes the desktop entries found below a list of folders and looks them up by id, by Flatpak
 * app id or by the program they start. refresh() walks the folders, lets parse() read files whose
 * stat data changed, and then rebuilds the lookup tables; before the first refresh() the lookups
 * find nothing. parse() sends the Exec= value through splitExec() and withoutEnvWrapper() and
 * resolves the program against the search path. One mutex guards the tables, and lookups return
 * copies, so a result outlives a later refresh().
 */
#include "Velmoras/platform/RunningApplicationsDesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <tuple>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// A longer file is not refused: readRegularFile stops at this size and parse() works on what was
// read so far.
constexpr qint64 maxDesktopFileBytes = 256 * 1024;

// Programs that start something else: their name says nothing about the application.
bool isLauncherProgram(const QString& fileName) {
    // Built once, on the first call. The lookup compares the whole file name and its case, so
    // callers must strip the folder first.
    static const QSet<QString> launchers{
        u"sh"_s,     u"bash"_s,   u"dash"_s,   u"zsh"_s,    u"ksh"_s,    u"fish"_s,  u"csh"_s,
        u"tcsh"_s,   u"env"_s,    u"flatpak"_s, u"snap"_s,  u"perl"_s,   u"ruby"_s,  u"java"_s,
        u"node"_s,   u"nodejs"_s, u"sudo"_s,   u"pkexec"_s, u"gksu"_s,   u"gksudo"_s, u"xdg-open"_s,
        u"wine"_s,   u"mono"_s,   u"gjs"_s,    u"exo-open"_s, u"gio"_s,  u"kioclient"_s, u"kioclient5"_s,
        u"dbus-launch"_s, u"dbus-send"_s, u"gdbus"_s, u"xterm"_s, u"x-terminal-emulator"_s, u"nohup"_s,
        u"nice"_s, u"ionice"_s, u"taskset"_s, u"systemd-run"_s, u"bwrap"_s, u"firejail"_s,
    };
    if (launchers.contains(fileName)) return true;
    // python, python3, python3.11...
    return fileName.startsWith(u"python"_s);
}

// True for NAME=value words: "FOO_1=x" passes, "1A=x" fails on its leading digit, "--opt=x" on the
// dash and "=x" on the empty name. Only the part before the first '=' is tested, so "A=b=c" passes
// too.
bool isEnvironmentAssignment(const QString& word) {
    const qsizetype equals = word.indexOf(u'=');
    if (equals <= 0) return false;
    for (qsizetype i = 0; i < equals; ++i) {
        const QChar c = word.at(i);
        const bool ok = c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                        (i > 0 && c >= u'0' && c <= u'9');
        if (!ok) return false;
    }
    return true;
}

// The string escapes of a desktop-entry value.
QString unescapeValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash that ends the value has no partner to read, so it is kept as an ordinary
        // character.
        if (c != u'\\' || i + 1 >= value.size()) {
            out.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        if (next == u's') out.append(u' ');
        else if (next == u'n') out.append(u'\n');
        else if (next == u't') out.append(u'\t');
        else if (next == u'r') out.append(u'\r');
        else if (next == u'\\') out.append(u'\\');
        else {
            // An unknown escape keeps its backslash, because Exec= has a second layer: a \" must
            // reach splitExec unchanged to be undone there as quoting.
            out.append(c);
            out.append(next);
        }
    }
    return out;
}

// Only lower-case "true" counts; a missing key arrives as an empty string and is false.
bool isTrue(const QString& value) { return value.trimmed() == u"true"_s; }

// canonicalFilePath() is empty for a path that does not exist, so the purely textual clean-up
// stands in. parse() and matchExecutable() both build their paths here, which is what makes the
// keys of byProgramPath_ comparable.
QString canonicalOrClean(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

}  // namespace

RunningApplicationsDesktopEntries::RunningApplicationsDesktopEntries(QStringList applicationFolders,
                                                                     QStringList executableSearchPath)
    : folders_(std::move(applicationFolders)), searchPath_(std::move(executableSearchPath)) {
    // cleanPath drops a trailing slash. refresh() and idForPath() cut folder.size() + 1 characters
    // from a path and would lose the first letter of the id if the slash were still there.
    for (QString& folder : folders_) folder = QDir::cleanPath(folder);
}

std::optional<QByteArray> RunningApplicationsDesktopEntries::readRegularFile(const QString& path, qint64 maxBytes) {
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. Both matter because the file type is known only
    // after the open.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // The type is asked of the open descriptor, not of the path, so it describes the very file
    // that is read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray content;
    char buffer[16384];
    bool failed = false;
    // Reads until end of file instead of trusting a size from fstat, since /proc files report a
    // size of 0.
    while (content.size() < maxBytes) {
        // The last request shrinks to what is left: with maxBytes 20000 a full first read takes
        // 16384 bytes and the next asks for 3616.
        const auto wanted = static_cast<size_t>(std::min<qint64>(qint64(sizeof buffer), maxBytes - content.size()));
        const ssize_t got = ::read(fd, buffer, wanted);
        // A signal interrupted the read before it delivered data; the same request is simply made
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<qsizetype>(got));
    }
    ::close(fd);
    // Bytes read before the error are dropped, so a caller does not mistake a broken read for the
    // file's content. An empty file, by contrast, gives an empty array.
    if (failed) return std::nullopt;
    return content;
}

// Undoes two layers in a fixed order, string escapes first and quoting second: four backslashes
// inside quotes in the file become two in unescapeValue and one here. Quotes may open in the
// middle of a word, so a"b c"d is the single word "ab cd". Nothing is expanded as a shell would.
QStringList RunningApplicationsDesktopEntries::splitExec(const QString& exec) {
    const QString value = unescapeValue(exec);
    QStringList words;
    QString word;
    // Tracked apart from the word's text so that a quoted empty argument ("") still yields a word.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (quoted) {
            // Inside quotes blanks are plain text and a backslash takes the next character
            // literally. If the closing quote is missing, the rest of the value becomes one word.
            if (c == u'"') quoted = false;
            else if (c == u'\\' && i + 1 < value.size()) word.append(value.at(++i));
            else word.append(c);
        } else if (c == u'"') {
            quoted = true;
            inWord = true;
        } else if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            if (inWord) words.append(word);
            word.clear();
            inWord = false;
        } else if (c == u'\\' && i + 1 < value.size()) {
            word.append(value.at(++i));
            inWord = true;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    // The last word has no blank after it to close it.
    if (inWord) words.append(word);
    return words;
}

// For example, app --file=%f 100%% %U gives "app", "--file=" and "100%": a code inside a word
// leaves the rest of the word, while the word made only of %U disappears.
QStringList RunningApplicationsDesktopEntries::launchWords(const QString& exec) {
    QStringList words;
    for (const QString& word : splitExec(exec)) {
        QString out;
        // Starts false for an empty word, so an explicit "" argument survives the check at the
        // end.
        bool onlyCodes = !word.isEmpty();
        for (qsizetype i = 0; i < word.size(); ++i) {
            const QChar c = word.at(i);
            // A '%' at the end of the word has no code letter after it and is kept as text.
            if (c != u'%' || i + 1 == word.size()) {
                out.append(c);
                onlyCodes = false;
                continue;
            }
            const QChar code = word.at(++i);
            if (code == u'%') {
                out.append(u'%');
                onlyCodes = false;
            }
            // Any other code stands for files, an icon, a name or a location: none here.
        }
        if (!onlyCodes) words.append(out);
    }
    return words;
}

QStringList RunningApplicationsDesktopEntries::withoutEnvWrapper(QStringList words) {
    // The file name is compared, so /usr/bin/env counts as well as plain env.
    if (words.isEmpty() || QFileInfo(words.first()).fileName() != u"env"_s) return words;
    words.removeFirst();
    // Each pass removes at least one word, so the loop ends. With env -u LANG FOO=1 app --go it
    // removes -u with LANG, then FOO=1, and leaves "app", "--go". An env without a program leaves
    // an empty list.
    while (!words.isEmpty() && (isEnvironmentAssignment(words.first()) || words.first().startsWith(u'-'))) {
        // env's options that take the next word: -u NAME, -C FOLDER.
        const bool takesValue = words.first() == u"-u"_s || words.first() == u"--unset"_s || words.first() == u"-C"_s ||
                                words.first() == u"--chdir"_s;
        words.removeFirst();
        if (takesValue && !words.isEmpty()) words.removeFirst();
    }
    return words;
}

std::optional<RunningApplicationsDesktopEntry> RunningApplicationsDesktopEntries::parse(const QString& path,
                                                                                        const QString& id) const {
    // No value is returned for an unreadable file, another Type or a hidden entry. An entry whose
    // program cannot be used is still returned, without program fields, and stays reachable by id.
    const std::optional<QByteArray> content = readRegularFile(path, maxDesktopFileBytes);
    if (!content) return std::nullopt;
    QHash<QString, QString> values;
    bool inMainGroup = false;
    for (const QByteArray& rawLine : content->split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            if (inMainGroup) break;  // keys of later groups (actions) are not the application's
            // Any other group name leaves the flag false, so groups placed before the main one are
            // skipped, not parsed.
            inMainGroup = line == u"[Desktop Entry]"_s;
            continue;
        }
        if (!inMainGroup) continue;
        const qsizetype equals = line.indexOf(u'=');
        // Only the first '=' separates key and value, which lets an Exec= value carry its own, as
        // in Exec=env A=b app.
        if (equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        // The first of duplicate keys wins. Translated keys such as Name[de] are stored under
        // their full text and not looked up, so the name taken is the untranslated one.
        if (!values.contains(key)) values.insert(key, line.mid(equals + 1).trimmed());
    }
    if (values.value(u"Type"_s) != u"Application"_s || isTrue(values.value(u"Hidden"_s))) return std::nullopt;

    RunningApplicationsDesktopEntry entry;
    entry.id = id;
    entry.path = path;
    entry.name = unescapeValue(values.value(u"Name"_s));
    entry.icon = unescapeValue(values.value(u"Icon"_s));
    entry.flatpakAppId = values.value(u"X-Flatpak"_s);
    entry.noDisplay = isTrue(values.value(u"NoDisplay"_s));

    // Exec= is passed raw because splitExec undoes the string escapes itself; doing it twice would
    // eat one level of backslashes.
    const QStringList words = withoutEnvWrapper(splitExec(values.value(u"Exec"_s)));
    const QString program = words.isEmpty() ? QString() : words.first();
    const QString programName = QFileInfo(program).fileName();
    if (program.isEmpty() || program.startsWith(u'%') || isLauncherProgram(programName)) return entry;

    QString resolved;
    // A relative path with a slash is not resolved, as its base folder is unknown; such an entry
    // can be matched by file name only.
    if (program.contains(u'/')) {
        if (QDir::isAbsolutePath(program)) resolved = canonicalOrClean(program);
    } else {
        // The first folder holding an executable file of that name wins, so the order of the
        // search path matters.
        for (const QString& folder : searchPath_) {
            const QFileInfo candidate(folder + u'/' + program);
            if (candidate.isFile() && candidate.isExecutable()) {
                resolved = canonicalOrClean(candidate.filePath());
                break;
            }
        }
    }
    // Taken from Exec= as written, before links are followed, so it can differ from the last part
    // of programPath.
    entry.programName = programName;
    // A link to a launcher (/snap/bin/x -> /usr/bin/snap) leaves only the program's name.
    if (!resolved.isEmpty() && !isLauncherProgram(QFileInfo(resolved).fileName())) entry.programPath = resolved;
    return entry;
}

void RunningApplicationsDesktopEntries::refresh() {
    // Held through the whole walk, file reads included, so lookups from other threads wait and see
    // either the old tables or the new ones.
    QMutexLocker lock(&mutex_);
    // Filled from scratch, so files that have vanished drop out of the cache when it replaces
    // files_.
    QHash<QString, CachedFile> files;
    QHash<QString, RunningApplicationsDesktopEntry> byId;
    // Kept apart from byId because a hidden or unusable file claims its id too, and must keep a
    // later folder's file of the same id out.
    QSet<QString> seenIds;
    for (const QString& folder : folders_) {
        QStringList paths;
        QDirIterator it(folder, {u"*.desktop"_s}, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) paths.append(it.next());
        // Makes the choice repeatable when two paths give one id: a/b.desktop and a-b.desktop both
        // become a-b.desktop, and the second wins because '-' sorts before '/'.
        paths.sort();
        for (const QString& path : paths) {
            // Below /usr/share/applications, the file kde/x.desktop gets the id kde-x.desktop.
            const QString id = path.mid(folder.size() + 1).replace(u'/', u'-');
            if (seenIds.contains(id)) continue;
            seenIds.insert(id);
            struct stat info {};
            if (::stat(QFile::encodeName(path).constData(), &info) != 0) continue;
            CachedFile file;
            file.mtimeNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
            file.size = info.st_size;
            file.inode = info.st_ino;
            const auto cached = files_.constFind(path);
            // The id is compared as well because, when one listed folder lies inside another, the
            // same path yields a different id for each of them.
            if (cached != files_.cend() && cached->mtimeNs == file.mtimeNs && cached->size == file.size &&
                cached->inode == file.inode && (!cached->entry || cached->entry->id == id)) {
                file.entry = cached->entry;
            } else {
                // Counts calls of parse(), including those that end without an entry.
                ++reads_;
                file.entry = parse(path, id);
            }
            if (file.entry) byId.insert(id, *file.entry);
            // Files without an entry are remembered too, so an unchanged hidden file is not read
            // again.
            files.insert(path, std::move(file));
        }
    }
    files_ = std::move(files);
    byId_ = std::move(byId);
    // These tables hold ids that point into byId_, so they must be rebuilt whenever it is
    // replaced.
    byFlatpak_.clear();
    byProgramPath_.clear();
    byProgramName_.clear();
    // QHash has no useful order. Walking sorted ids gives the lists the order matchExecutable()
    // relies on and makes the first id win for a shared Flatpak app id.
    QStringList ids = byId_.keys();
    ids.sort();
    for (const QString& id : ids) {
        const RunningApplicationsDesktopEntry& entry = byId_[id];
        if (!entry.flatpakAppId.isEmpty() && !byFlatpak_.contains(entry.flatpakAppId))
            byFlatpak_.insert(entry.flatpakAppId, id);
        if (!entry.programPath.isEmpty()) byProgramPath_[entry.programPath].append(id);
        if (!entry.programName.isEmpty()) byProgramName_[entry.programName].append(id);
    }
}

std::optional<RunningApplicationsDesktopEntry> RunningApplicationsDesktopEntries::byId(const QString& id) const {
    QMutexLocker lock(&mutex_);
    const auto it = byId_.constFind(id);
    if (it == byId_.cend()) return std::nullopt;
    return *it;
}

std::optional<RunningApplicationsDesktopEntry> RunningApplicationsDesktopEntries::byFlatpakAppId(
    const QString& appId) const {
    QMutexLocker lock(&mutex_);
    QString id = byFlatpak_.value(appId);
    // Without an X-Flatpak key that matches, an entry file named after the app id is accepted.
    if (id.isEmpty() && byId_.contains(appId + u".desktop"_s)) id = appId + u".desktop"_s;
    if (id.isEmpty()) return std::nullopt;
    return byId_.value(id);
}

std::optional<RunningApplicationsDesktopEntry> RunningApplicationsDesktopEntries::matchExecutable(
    const QString& executablePath) const {
    if (executablePath.isEmpty()) return std::nullopt;
    // Resolving the path touches the file system, so it is done before the mutex is taken.
    const QString canonical = canonicalOrClean(executablePath);
    const QString fileName = QFileInfo(executablePath).fileName();
    QMutexLocker lock(&mutex_);
    QStringList candidates = byProgramPath_.value(canonical);
    // The file name is only a fallback: one entry with the same canonical path is enough to rule
    // out entries that merely share the name.
    if (candidates.isEmpty()) candidates = byProgramName_.value(fileName);
    if (candidates.isEmpty()) return std::nullopt;
    const QString namedId = fileName + u".desktop"_s;
    // Lower is better: (0,0) is shown and named after the program, (0,1) shown, (1,0) NoDisplay
    // but named after it, (1,1) neither. It reads byId_, so it needs the lock held here.
    const auto rank = [&](const QString& id) {
        const RunningApplicationsDesktopEntry& e = byId_[id];
        return std::make_tuple(e.noDisplay ? 1 : 0, id == namedId ? 0 : 1);
    };
    // The lists are in id order, so the first of equal rank is the alphabetical first.
    const auto best = std::min_element(candidates.cbegin(), candidates.cend(),
                                       [&](const QString& a, const QString& b) { return rank(a) < rank(b); });
    return byId_.value(*best);
}

QString RunningApplicationsDesktopEntries::idForPath(const QString& path) const {
    // Works on the text alone, so the file need not exist. No lock is taken because folders_ does
    // not change after the constructor.
    const QString clean = QDir::cleanPath(path);
    for (const QString& folder : folders_) {
        // The added slash keeps the folder /a/apps from claiming /a/apps2/x.desktop.
        if (clean.startsWith(folder + u'/')) return clean.mid(folder.size() + 1).replace(u'/', u'-');
    }
    return QFileInfo(clean).fileName();
}

int RunningApplicationsDesktopEntries::fileReadCount() const {
    QMutexLocker lock(&mutex_);
    return reads_;
}

QList<RunningApplicationsDesktopEntry> RunningApplicationsDesktopEntries::all() const {
    QMutexLocker lock(&mutex_);
    QList<RunningApplicationsDesktopEntry> entries = byId_.values();
    // The hash yields entries in arbitrary order; sorting by id makes the result stable.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return entries;
}

}  // namespace velmoras
