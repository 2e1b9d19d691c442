/*
 * Decides which paths belong to the app being uninstalled and may become targets. makeState turns
 * an Identity and a Platform into a State, the add functions feed it more identifiers, names and
 * executables, and the matching rules read it. addTarget and addRemovalTarget send each candidate
 * through one gate, which wants a path that is unprotected, inside the allowed roots, owned by the
 * app and present on disk. Ownership rests on approved files, the app's own folder, bundle
 * identifiers in path components, direct names, helpers, and the programs that launch items start.
 * The path rules compare text, so paths must be standardised first.
 */
#include "Velmoras/uninstall/engine/DeepUninstallNative.h"

#include "Velmoras/core/parser/TextReading.h"
#include "Velmoras/platform/PropertyList.h"
#include "Velmoras/uninstall/engine/DesktopEntryFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras::DeepUninstallNative {

namespace {

// Words too common to tell one app from another. Entries are lower case, so callers must lower
// their word before asking. They keep an identifier such as com.google.desktop from being matched,
// since none of its pieces is distinctive.
const QSet<QString>& genericWords() {
    static const QSet<QString> words = {
        u"com"_s,       u"org"_s,      u"net"_s,        u"io"_s,       u"app"_s,       u"apps"_s,     u"group"_s,
        u"shared"_s,    u"agent"_s,    u"daemon"_s,     u"helper"_s,   u"service"_s,   u"client"_s,   u"server"_s,
        u"widget"_s,    u"extension"_s, u"extensions"_s, u"intent"_s,  u"intents"_s,   u"appex"_s,    u"xpc"_s,
        u"loginitem"_s, u"loginitems"_s, u"desktop"_s,  u"launcher"_s, u"updater"_s,   u"beta"_s,     u"release"_s,
        u"prod"_s,      u"production"_s, u"dogfood"_s,  u"apple"_s,    u"microsoft"_s, u"google"_s,   u"adobe"_s};
    return words;
}

// Folder names that mark a path as Apple's when they form a whole component; hasAppleComponent
// compares them without regard to case.
const QStringList& appleComponents() {
    static const QStringList names = {u"safari"_s, u"notes"_s,    u"calendar"_s,   u"reminders"_s,  u"siri"_s,  u"spotlight"_s,
                                      u"facetime"_s, u"screentime"_s, u"voicememos"_s, u"mail"_s, u"photos"_s, u"icloud"_s};
    return names;
}

// Whether the absolute path is already in standard form (no empty, "." or ".." component, no
// trailing separator), so standardising it would change nothing.
bool isStandardAbsolute(const QString& path) {
    if (path.size() < 1 || path.front() != u'/') return false;
    if (path.size() == 1) return true;
    if (path.back() == u'/') return false;
    // Walks the components between slashes. "/a//b" fails on a component of length 0 and "/a/../b"
    // on the double dot, while "/a/.config" passes because a leading dot alone is no reason to
    // refuse. After the last component start becomes size + 1, which ends the loop.
    qsizetype start = 1;
    while (start <= path.size()) {
        qsizetype end = path.indexOf(u'/', start);
        if (end < 0) end = path.size();
        const qsizetype length = end - start;
        if (length == 0) return false;
        if (path.at(start) == u'.' && (length == 1 || (length == 2 && path.at(start + 1) == u'.'))) return false;
        start = end + 1;
    }
    return true;
}

bool hasApplePrefix(const QString& lower) {
    return lower.startsWith(u"com.apple."_s) || lower.startsWith(u"group.com.apple."_s);
}

// Whether the path is the folder or lies below it.
bool isAtOrBelow(const QString& path, const QString& folder) {
    // The character after the prefix must be a slash, so /opt/App2 is not inside /opt/App. The
    // folder must come without a trailing slash, or the items below it are missed.
    return path.startsWith(folder) && (path.size() == folder.size() || path.at(folder.size()) == u'/');
}

// Strictly below: the folder itself does not count. The single-character test comes before the
// prefix comparison because it is cheaper and rules out many paths.
bool isBelow(const QString& path, const QString& folder) {
    return path.size() > folder.size() && path.at(folder.size()) == u'/' && path.startsWith(folder);
}

// Plain text prefixes. An entry without a closing slash also takes in siblings, as /opt/a does
// with /opt/ab.
bool hasAnyPrefix(const QString& text, const QStringList& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return text.startsWith(p); });
}

const QString& homeOf(const State& state) { return state.identity.userHome; }

// The pointer is dereferenced unchecked; makeState fills it with Platform::current() when given
// none.
const Platform& tableOf(const State& state) { return *state.platform; }

bool isControlOrBlankEdged(const QString& path) {
    if (path.isEmpty()) return true;
    if (path.front().isSpace() || path.back().isSpace()) return true;
    return std::any_of(path.begin(), path.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool itemExists(const QString& path) {
    struct stat info {};
    const QByteArray encoded = QFile::encodeName(path);
    if (::lstat(encoded.constData(), &info) != 0) return false;
    if (S_ISLNK(info.st_mode)) return ::stat(encoded.constData(), &info) == 0;  // a dangling link is absent
    return true;
}

// Declared early because the two functions call each other: a launch item is judged by its
// programs, and a program by the general rules. followLaunchItems set to false ends that circle.
bool belongsToAppImpl(const QString& rawPath, const State& state, bool followLaunchItems);

bool launchItemBelongs(const QString& itemPath, const State& state) {
    const Platform& table = tableOf(state);
    if (table.kind == Platform::Kind::macOS) {
        const std::optional<QVariantMap> plist = PropertyList::readDictionaryFile(itemPath);
        // An unreadable item can still be judged by its own path.
        if (!plist) return pathMatchesBundleID(itemPath, true, state);
        const QVariant label = plist->value(u"Label"_s);
        if (label.typeId() == QMetaType::QString) {
            // The label is enough by itself: com.acme.tool.agent matches the identifier
            // com.acme.tool through its dotted suffix, whatever the file is called.
            for (const QString& id : matchableBundleIDs(state)) {
                if (identifierMatches(label.toString(), id, true)) return true;
            }
        }
    } else {
        const std::optional<DesktopEntryFile> entry = DesktopEntryFile::read(itemPath);
        if (!entry) return pathMatchesBundleID(itemPath, true, state) || matchesDirectName(itemPath, state);
    }
    const QStringList programs = launchdProgramPaths(itemPath, state);
    // The item's own name is the fallback verdict. A program that belongs to the app can turn a no
    // into a yes, but foreign programs do not turn a yes into a no.
    const bool pathRule = pathMatchesBundleID(itemPath, true, state) || matchesDirectName(itemPath, state);
    if (programs.isEmpty()) return pathRule;
    for (const QString& program : programs) {
        const QString standardized = standardizedPath(program);
        if (standardized.isEmpty()) continue;
        // A program that is itself a launch item is judged by the path rule alone: no recursion.
        if (isLaunchdPlistPath(standardized, state)) {
            if (pathMatchesBundleID(standardized, true, state)) return true;
            continue;
        }
        if (belongsToAppImpl(standardized, state, false) || matchesHelperPath(standardized, state)) return true;
    }
    return pathRule;
}

// The order of the tests matters. Approved files and the app's own folder are accepted first, so
// the later refusals cannot touch them. Then come the Apple exclusion and the special folders,
// each with its own rule, and only what is left reaches the general identifier and name match.
bool belongsToAppImpl(const QString& rawPath, const State& state, bool followLaunchItems) {
    const QString path = standardizedPath(rawPath);
    if (path.isEmpty()) return false;
    if (state.ownedFiles.contains(path)) return true;
    const QString& appPath = state.identity.appPath;
    if (!appPath.isEmpty()) {
        const QString app = standardizedPath(appPath);
        if (!app.isEmpty() && isAtOrBelow(path, app)) return true;
    }
    // Stops a third-party app from claiming Apple data merely because one of its identifiers or
    // names also appears in the path.
    if (isNonAppleIdentity(state) && hasAppleComponent(path)) return false;
    if (isLaunchdPlistPath(path, state)) {
        return followLaunchItems ? launchItemBelongs(path, state) : pathMatchesBundleID(path, true, state);
    }
    const RunFolders& folders = state.folders;
    const QString& helperPrefix = folders.privilegedHelperPrefix;
    if (!helperPrefix.isEmpty() && path.startsWith(helperPrefix)) return matchesHelperPath(path, state);
    // The app's own folder was accepted above, so anything else here is another application and is
    // refused even if its name matches.
    if (hasAnyPrefix(path, folders.applicationPrefixes)) return false;
    const QString& temporary = folders.temporaryFoldersPrefix;
    // In the temporary folder an identifier must fill the component, apart from the .plist and
    // .savedstate endings. There com.acme.tool matches, but com.acme.tool-123 does not.
    const bool allowAffix = temporary.isEmpty() || !path.startsWith(temporary);
    return pathMatchesBundleID(path, allowAffix, state) || matchesDirectName(path, state);
}

void gate(const QString& rawPath, State& state, OrderedTextSet& into) {
    // Paths the journal could not carry intact (line breaks, other controls, edge blanks) are
    // never targets.
    if (isControlOrBlankEdged(rawPath)) return;
    const QString path = standardizedPath(rawPath);
    // Text rules run before ownership, which may read launch items, and the disk check comes last.
    // A refused path is dropped silently; an accepted one is stored in standard form, so two
    // spellings of a path become the same text.
    if (path.isEmpty() || isProtectedPath(path, state) || !isInsideAllowedRoots(path, state) || !belongsToApp(path, state) ||
        !itemExists(path)) {
        return;
    }
    into.insert(path);
}

}  // namespace

// ---- Identity and state ------------------------------------------------------------------------

QString rawValue(ScanProfile profile) { return profile == ScanProfile::extended ? u"extended"_s : u"fast"_s; }

// Reads back what rawValue writes. The comparison is exact, so "Fast" or an empty text gives no
// profile instead of a default.
std::optional<ScanProfile> scanProfileFromRaw(const QString& raw) {
    if (raw == u"fast"_s) return ScanProfile::fast;
    if (raw == u"extended"_s) return ScanProfile::extended;
    return std::nullopt;
}

// Keys are standardised before comparing, as they may be spelled differently from the path. The
// first matching key decides, by asking its recorded identity whether it is still at that path. A
// path without a recorded identity is not approved.
bool isStillApprovedItem(const QString& path, const Identity& identity) {
    const QString wanted = standardizedPath(path);
    for (auto it = identity.approvedIdentities.cbegin(); it != identity.approvedIdentities.cend(); ++it) {
        if (standardizedPath(it.key()) != wanted) continue;
        return it->isStillAt(wanted);
    }
    return false;
}

State makeState(const Identity& identity, std::shared_ptr<const Platform> platform) {
    State state;
    state.identity = identity;
    state.platform = platform ? std::move(platform) : Platform::current();
    state.bundleIDs = identity.bundleIDs;
    // Approved targets become owned files, which belongsToApp accepts before any other rule. That
    // is why each must still pass its identity check here, and why an empty path and "/" are left
    // out.
    for (const QString& target : identity.approvedTargets) {
        const QString path = standardizedPath(target);
        if (path.isEmpty() || path == u"/"_s) continue;
        if (isStillApprovedItem(path, identity)) state.ownedFiles.insert(path);
    }
    const Platform& table = *state.platform;
    const QString& home = identity.userHome;
    // The folder lists depend only on the home, the profile and the platform, so they are fetched
    // once here and then reused for every path tested.
    state.folders.allowedRoots = table.allowedRoots(home, identity.scanProfile);
    state.folders.protectedPrefixes = table.protectedPrefixes(home);
    state.folders.photosContainers = table.photosContainers(home);
    state.folders.directNameRoots = table.directNameRoots(home);
    state.folders.applicationPrefixes = table.applicationPrefixes(home);
    state.folders.launchFolders = table.launchFolders(home);
    state.folders.systemApplicationPrefixes = table.systemApplicationPrefixes();
    state.folders.launchItemSuffix = table.launchItemSuffix();
    state.folders.privilegedHelperPrefix = table.privilegedHelperPrefix();
    state.folders.temporaryFoldersPrefix = table.temporaryFoldersPrefix();
    // The raw list was copied above; this adds the trimmed form where it differs. " com.acme.tool
    // " stays in the list and com.acme.tool joins it.
    for (const QString& entry : identity.bundleIDs) {
        const QString value = trimmed(entry);
        if (value.isEmpty() || state.bundleIDs.contains(value)) continue;
        state.bundleIDs.append(value);
    }
    return state;
}

// Appending changes the list's size, which is what makes matchableBundleIDs rebuild its cache.
void addBundleID(const QString& value, State& state) {
    const QString text = trimmed(value);
    if (!text.isEmpty() && !state.bundleIDs.contains(text)) state.bundleIDs.append(text);
}

void addExecutable(const QString& value, State& state) {
    const QString text = trimmed(value);
    if (!text.isEmpty()) state.executables.insert(text);
}

// Stores the lower-case hint and, if different, a form without spaces, underscores and hyphens:
// "My App_2" gives "my app_2" and "myapp2".
void addNameHint(const QString& value, State& state) {
    const QString text = trimmed(value);
    if (text.isEmpty()) return;
    const QString lower = text.toLower();
    state.nameHints.insert(lower);
    QString compact = lower;
    compact.remove(u' ');
    compact.remove(u'_');
    compact.remove(u'-');
    if (!compact.isEmpty() && compact != lower) state.nameHints.insert(compact);
}

// ---- Text helpers ------------------------------------------------------------------------------

QString trimmed(const QString& text) { return OutputParser::trimWhitespace(text); }

qsizetype characterLength(const QString& text) { return OutputParser::characterCount(text); }

// Works on code points, so letters outside the 16-bit range are classed correctly. Empty text
// yields true, so callers check the length as well.
bool isUppercaseAlphanumeric(const QString& text) {
    for (const char32_t scalar : text.toUcs4()) {
        const QChar::Category category = QChar::category(scalar);
        if (category != QChar::Letter_Uppercase && category != QChar::Letter_Titlecase && category != QChar::Number_DecimalDigit) {
            return false;
        }
    }
    return true;
}

// Every character that is neither letter nor digit ends a word, and runs of them make no empty
// words: "foo-bar2 (baz)" gives foo, bar2 and baz.
QStringList alphanumericWords(const QString& text) {
    QStringList words;
    QString current;
    for (const char32_t scalar : text.toUcs4()) {
        if (QChar::isLetterOrNumber(scalar)) {
            current.append(QString::fromUcs4(&scalar, 1));
        } else if (!current.isEmpty()) {
            words.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty()) words.append(current);
    return words;
}

// Splits on spaces and tabs alone. Empty pieces are dropped, so a run of blanks acts as one
// separator, but an empty column cannot be seen either.
QStringList splitColumns(const QString& text) {
    QStringList columns;
    for (const QString& piece : text.split(QRegularExpression(u"[ \t]"_s))) {
        if (!piece.isEmpty()) columns.append(piece);
    }
    return columns;
}

bool isGenericIdentifierWord(const QString& lowerWord) { return genericWords().contains(lowerWord); }

// ---- Path and identifier rules -----------------------------------------------------------------

QString standardizedPath(const QString& path) {
    // The common case returns early and unchanged. Otherwise a tilde takes the home of the current
    // process, a relative path is joined to the current folder, and empty input stays empty.
    // Cleaning works on the text alone: links are not resolved and the path need not exist.
    if (isStandardAbsolute(path)) return path;
    QString expanded = path;
    if (expanded == u"~"_s || expanded.startsWith(u"~/"_s)) expanded = QDir::homePath() + expanded.mid(1);
    if (expanded.isEmpty()) return {};
    if (!QDir::isAbsolutePath(expanded)) expanded = QDir::currentPath() + u'/' + expanded;
    return QDir::cleanPath(expanded);
}

bool isInsideAllowedRoots(const QString& path, const State& state) {
    const QString& home = homeOf(state);
    for (const QString& root : state.folders.allowedRoots) {
        if (isAtOrBelow(path, root)) return true;
    }
    // The extended profile also opens the hidden entries of the home. With home /home/a, position
    // 7 must be a slash and position 8 a dot, so /home/a/.foo/x is allowed and /home/a/Documents
    // is not.
    return state.identity.scanProfile == ScanProfile::extended && !home.isEmpty() && isBelow(path, home) &&
           path.size() > home.size() + 1 && path.at(home.size() + 1) == u'.';
}

// Overrides ownership: gate refuses a protected path even if it plainly belongs to the app.
bool isProtectedPath(const QString& path, const State& state) {
    const QString& home = homeOf(state);
    const Platform& table = tableOf(state);
    for (const QString& prefix : state.folders.protectedPrefixes) {
        if (path.startsWith(prefix)) return true;
    }
    // These containers are closed to everyone except an identity that is Photos itself.
    for (const QString& prefix : state.folders.photosContainers) {
        if (path.startsWith(prefix) && !isPhotosIdentity(state)) return true;
    }
    if (!home.isEmpty() && isBelow(path, home) && path.size() > home.size() + 1 && path.at(home.size() + 1) == u'.') {
        // Cuts out the first component below the home, so one protected name covers everything
        // beneath it. For /home/a/.Foo/x, start is 8 and end is 12, and the name looked up is
        // .foo.
        const qsizetype start = home.size() + 1;
        qsizetype end = path.indexOf(u'/', start);
        if (end < 0) end = path.size();
        if (table.protectedHiddenNames().contains(path.mid(start, end - start).toLower())) return true;
    }
    return false;
}

// Reads the full identifier list, not the matchable one, and the prefix is case-sensitive.
bool isPhotosIdentity(const State& state) {
    return std::any_of(state.bundleIDs.begin(), state.bundleIDs.end(),
                       [](const QString& id) { return id.startsWith(u"com.apple.Photos"_s); });
}

// Filters out identifiers too vague to search with, since a weak one would match foreign files.
// The trimmed text is returned in its original case.
std::optional<QString> matchableBundleID(const QString& identifier) {
    const QString text = trimmed(identifier);
    if (text.isEmpty() || !text.contains(u'.')) return std::nullopt;
    if (text.contains(u'/') || text.contains(u'\\') || text.contains(u':')) return std::nullopt;
    const QString lower = text.toLower();
    const qsizetype dots = lower.count(u'.');
    // These prefixes need two dots but no distinctive word: group.foo is refused, group.foo.bar is
    // kept.
    if (lower.startsWith(u"group."_s) || lower.startsWith(u"icloud."_s) || lower.startsWith(u"ubiquity."_s)) {
        return dots >= 2 ? std::optional<QString>(text) : std::nullopt;
    }
    if (dots < 2) return std::nullopt;
    // At least one piece must have four characters and not be generic. com.acme.tool passes on
    // acme; org.foo.app fails, as foo is too short and org and app are generic.
    for (const QString& piece : lower.split(u'.', Qt::SkipEmptyParts)) {
        if (characterLength(piece) >= 4 && !isGenericIdentifierWord(piece)) return text;
    }
    return std::nullopt;
}

QStringList matchableBundleIDs(const State& state) {
    // The cache is keyed by the number of identifiers alone. That holds as long as bundleIDs only
    // grows; replacing an entry without changing the count would leave the old result in use.
    if (state.matchableFor == state.bundleIDs.size()) return state.matchableCache;
    QStringList result;
    QSet<QString> seen;
    for (const QString& entry : state.bundleIDs) {
        const std::optional<QString> id = matchableBundleID(entry);
        if (!id) continue;
        const QString lower = id->toLower();
        if (seen.contains(lower)) continue;
        seen.insert(lower);
        result.append(*id);
    }
    state.matchableCache = result;
    state.matchableFor = state.bundleIDs.size();
    return result;
}

// Matches the whole name, the name with a .plist or .savedstate ending, or, if affixes are
// allowed, a continuation after a dot, hyphen or underscore. So com.acme.tool covers
// com.acme.tool.helper but not com.acme.toolbox.
bool identifierMatches(const QString& name, const QString& identifier, bool allowAffix) {
    const QString n = name.toLower();
    const QString id = identifier.toLower();
    if (n.isEmpty() || id.isEmpty()) return false;
    if (n == id || n == id + u".plist"_s || n == id + u".savedstate"_s) return true;
    return allowAffix && (n.startsWith(id + u'.') || n.startsWith(id + u'-') || n.startsWith(id + u'_'));
}

QStringList significantPathComponents(const QString& path) { return path.split(u'/', Qt::SkipEmptyParts); }

namespace {

// identifierMatches on a path component, case ignored, without copies.
bool componentMatches(QStringView component, const QString& id, bool allowAffix) {
    // Must stay in step with identifierMatches, or paths and bare tokens would be judged
    // differently. Once the prefix fits, only the rest decides: an empty rest is an exact match,
    // and its first character tells whether an affix begins there.
    if (id.isEmpty() || component.size() < id.size() || !component.startsWith(id, Qt::CaseInsensitive)) return false;
    const QStringView rest = component.mid(id.size());
    if (rest.isEmpty() || rest.compare(u".plist", Qt::CaseInsensitive) == 0 || rest.compare(u".savedstate", Qt::CaseInsensitive) == 0) {
        return true;
    }
    return allowAffix && (rest.front() == u'.' || rest.front() == u'-' || rest.front() == u'_');
}

}  // namespace

// One matching component at any depth is enough, so everything inside a folder named after the
// identifier belongs to the app too. Without a matchable identifier nothing matches.
bool pathMatchesBundleID(const QString& path, bool allowAffix, const State& state) {
    const QStringList ids = matchableBundleIDs(state);
    if (ids.isEmpty()) return false;
    for (const QStringView component : QStringView(path).tokenize(u'/', Qt::SkipEmptyParts)) {
        for (const QString& id : ids) {
            if (componentMatches(component, id, allowAffix)) return true;
        }
    }
    return false;
}

// True unless a matchable identifier has an Apple prefix or the app lies under a system
// application prefix. An identity with neither identifiers nor an app path therefore counts as
// non-Apple, which keeps the Apple exclusions switched on.
bool isNonAppleIdentity(const State& state) {
    for (const QString& id : matchableBundleIDs(state)) {
        if (hasApplePrefix(id.toLower())) return false;
    }
    if (state.identity.appPath.isEmpty()) return true;
    const QString app = standardizedPath(state.identity.appPath);
    return !hasAnyPrefix(app, state.folders.systemApplicationPrefixes);
}

bool hasAppleComponent(const QString& path) {
    for (const QStringView component : QStringView(path).tokenize(u'/', Qt::SkipEmptyParts)) {
        if (component.startsWith(u"com.apple.", Qt::CaseInsensitive) ||
            component.startsWith(u"group.com.apple.", Qt::CaseInsensitive)) {
            return true;
        }
        for (const QString& word : appleComponents()) {
            // The whole component has to be the word: a folder Mail counts as Apple's, MailMate
            // does not.
            if (component.size() == word.size() && component.compare(word, Qt::CaseInsensitive) == 0) return true;
        }
    }
    return false;
}

// Both the suffix and the folders come from the platform, so this also covers launch items that
// are not plists. Items in subfolders count too.
bool isLaunchdPlistPath(const QString& path, const State& state) {
    if (!path.endsWith(state.folders.launchItemSuffix)) return false;
    for (const QString& folder : state.folders.launchFolders) {
        if (isBelow(path, folder)) return true;
    }
    return false;
}

bool matchesHelperPath(const QString& rawPath, const State& state) {
    const QString path = standardizedPath(rawPath);
    const QString last = OutputParser::lastPathComponent(path).toLower();
    for (const QString& entry : state.helperPaths.list) {
        const QString helper = standardizedPath(entry);
        if (helper.isEmpty()) continue;
        if (path == helper || path.startsWith(helper + u'/')) return true;
        // The last component alone is also enough, in any folder and any case: a known helper
        // /opt/acme/AcmeHelper makes /usr/local/bin/acmehelper match.
        const QString helperLast = OutputParser::lastPathComponent(helper).toLower();
        if (!helperLast.isEmpty() && helperLast == last) return true;
    }
    return pathMatchesBundleID(path, true, state);
}

// Returns the absolute paths a launch item names, exactly as written, so callers standardise them.
// An empty list can mean an unreadable file or one without absolute paths, and launchItemBelongs
// then falls back on the item's own path.
QStringList launchdProgramPaths(const QString& itemPath, const State& state) {
    QStringList programs;
    if (tableOf(state).kind == Platform::Kind::macOS) {
        const std::optional<QVariantMap> plist = PropertyList::readDictionaryFile(itemPath);
        if (!plist) return {};
        const QVariant program = plist->value(u"Program"_s);
        if (program.typeId() == QMetaType::QString && program.toString().startsWith(u'/')) programs.append(program.toString());
        const QVariant arguments = plist->value(u"ProgramArguments"_s);
        if (arguments.typeId() == QMetaType::QVariantList) {
            // Every absolute argument is taken, not just the first, because the app's file may be
            // passed to an interpreter or shell.
            for (const QVariant& argument : arguments.toList()) {
                if (argument.typeId() == QMetaType::QString && argument.toString().startsWith(u'/')) {
                    programs.append(argument.toString());
                }
            }
        }
        return programs;
    }
    const std::optional<DesktopEntryFile> entry = DesktopEntryFile::read(itemPath);
    if (!entry) return {};
    for (const QString& word : entry->execWords()) {
        if (word.startsWith(u'/')) programs.append(word);
    }
    return programs;
}

bool launchdPlistBelongsToApp(const QString& itemPath, const State& state) { return launchItemBelongs(itemPath, state); }

// The public entry always follows launch items; the inner calls from launchItemBelongs do not.
bool belongsToApp(const QString& path, const State& state) { return belongsToAppImpl(path, state, true); }

bool matchesAppBundleID(const QString& token, const State& state) {
    const QString lower = trimmed(token).toLower();
    if (lower.isEmpty()) return false;
    // Comes before the matching so that an Apple token is refused for a third-party app whatever
    // its identifiers are.
    if (isNonAppleIdentity(state) && hasApplePrefix(lower)) return false;
    for (const QString& id : matchableBundleIDs(state)) {
        if (identifierMatches(lower, id, true)) return true;
    }
    return false;
}

// True for the home, everything below it, and everything below the platform's Applications folder.
// This looks at the path only, not at whether the item exists or belongs to the app.
bool isTrashEligiblePath(const QString& rawPath, const State& state) {
    const QString path = standardizedPath(rawPath);
    if (path.isEmpty()) return false;
    const QString home = standardizedPath(homeOf(state));
    if (!home.isEmpty()) {
        if (path == home || path.startsWith(home + u'/')) return true;
    }
    return path.startsWith(tableOf(state).system(u"/Applications/"_s));
}

// Names are weaker evidence than identifiers, so they count only for direct children of the listed
// roots, and a root is not a match itself. directNames has to hold lower-case names without the
// .desktop ending: Foo.desktop is looked up as foo.
bool matchesDirectName(const QString& path, const State& state) {
    if (state.directNames.isEmpty()) return false;
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash <= 0) return false;
    const QString parent = path.left(slash);
    const QStringList& roots = state.folders.directNameRoots;
    if (!roots.contains(parent) || roots.contains(path)) return false;
    QString name = path.mid(slash + 1).toLower();
    if (name.endsWith(u".desktop"_s)) name.chop(8);
    return state.directNames.contains(name);
}

void addTarget(const QString& path, State& state) { gate(path, state, state.targets); }

// Same checks as addTarget, but a separate set.
void addRemovalTarget(const QString& path, State& state) { gate(path, state, state.removeTargets); }

// Picks out text that looks like an app identifier and returns it trimmed, team prefix included;
// stripTeamPrefix can remove that.
std::optional<QString> extractAppIdentifier(const QString& input) {
    const QString text = trimmed(input);
    if (text.isEmpty() || text == u"*"_s) return std::nullopt;
    if (text.contains(u'/') || text.contains(u':') || text.contains(u'\\') || text.contains(u' ') || !text.contains(u'.')) {
        return std::nullopt;
    }
    const qsizetype length = characterLength(text);
    // Counted in characters: "a.b.c" has 5 and is refused.
    if (length < 6 || length > 180) return std::nullopt;
    const QString lower = text.toLower();
    // Has to run before the dot count, because com.apple.mail has two dots and would be accepted
    // there.
    for (const QString& prefix : {u"public."_s, u"dyn."_s, u"uttype."_s, u"apple."_s, u"com.apple."_s, u"group.com.apple."_s}) {
        if (lower.startsWith(prefix)) return std::nullopt;
    }
    const qsizetype dots = lower.count(u'.');
    if (dots >= 2) return text;
    if (lower.startsWith(u"group."_s) || lower.startsWith(u"icloud."_s) || lower.startsWith(u"ubiquity."_s) ||
        lower.startsWith(u"container."_s)) {
        return text;
    }
    // With a single dot left, only the team form qualifies. ABCDE12345.tool passes with a team of
    // 10 and a rest of 4; notes.txt fails, as its first part has 5 characters and is lower case.
    const qsizetype dot = text.indexOf(u'.');
    const QString team = text.left(dot);
    const QString rest = trimmed(text.mid(dot + 1));
    const qsizetype teamLength = characterLength(team);
    if (teamLength >= 8 && teamLength <= 12 && isUppercaseAlphanumeric(team) && characterLength(rest) >= 4) return text;
    return std::nullopt;
}

// Turns ABCDE12345.com.acme.tool into com.acme.tool. The rest must contain a dot of its own, so
// ABCDE12345.tool gives nothing, and a first part that is not 8 to 12 capitals or digits means
// there is no team to strip.
std::optional<QString> stripTeamPrefix(const QString& text) {
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0) return std::nullopt;
    const QString team = text.left(dot);
    const qsizetype teamLength = characterLength(team);
    if (teamLength < 8 || teamLength > 12 || !isUppercaseAlphanumeric(team)) return std::nullopt;
    const QString rest = trimmed(text.mid(dot + 1));
    if (rest.isEmpty() || !rest.contains(u'.') || rest.contains(u'/')) return std::nullopt;
    return rest;
}

// Builds lower-case search words from the name hints, the identifiers and the user's pattern. A
// minimum below 2 gives an empty list, since single characters would match almost anything.
QStringList nameTokens(int minLength, const State& state) {
    if (minLength < 2) return {};
    QSet<QString> tokens;
    for (const QString& hint : state.nameHints.list) {
        const QString lower = hint.toLower();
        // The full hint is kept even if generic; only its separate words go through the generic
        // filter.
        if (characterLength(lower) >= minLength) tokens.insert(lower);
        for (const QString& word : alphanumericWords(lower)) {
            if (characterLength(word) >= minLength && !isGenericIdentifierWord(word)) tokens.insert(word);
        }
    }
    for (const QString& id : state.bundleIDs) {
        const QStringList pieces = id.toLower().split(u'.', Qt::SkipEmptyParts);
        for (const QString& piece : pieces) {
            if (characterLength(piece) >= minLength && !isGenericIdentifierWord(piece)) tokens.insert(piece);
        }
        if (pieces.size() >= 2) {
            // With a minimum of 4, com.acme.tool yields acme, tool and acme.tool, while com is too
            // short. The joined tail skips the generic filter, because the pair says more than
            // either word: com.foo.app still gives foo.app.
            const QString tail = pieces.at(pieces.size() - 2) + u'.' + pieces.last();
            if (characterLength(tail) >= minLength) tokens.insert(tail);
        }
    }
    const QString pattern = trimmed(state.identity.pattern.toLower());
    if (characterLength(pattern) >= minLength && !pattern.contains(u' ')) tokens.insert(pattern);
    QStringList sorted(tokens.begin(), tokens.end());
    // QSet has no fixed order, so sorting gives the same list for the same input on every run.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace velmoras::DeepUninstallNative
