/*
 * Asks the `brew` command which casks and formulae are installed, merges them into the application
 * list, and gathers the paths one package has on disk. The two list functions turn command output
 * into entries; `mergeHomebrewCasks` and `appendHomebrewFormulaApps` then tag or append
 * applications, sharing a size cache keyed by lower-cased standardized paths. `homebrewTracePaths`
 * works separately from one token and queries `brew` again. When `brew` is absent the lists come
 * back empty instead of reporting an error.
 */
#include "Velmoras/uninstall/engine/Homebrew.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/parser/TextReading.h"
#include "Velmoras/uninstall/engine/AppNameKeys.h"
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::Homebrew {

namespace {

QStringList nonEmptyTrimmedLines(const QString& text) {
    QStringList lines;
    for (const QString& line : splitJournalLines(text)) {
        const QString t = OutputParser::trimWhitespace(line);
        if (!t.isEmpty()) lines.append(t);
    }
    return lines;
}

QString firstLine(const QString& text) {
    const QStringList lines = nonEmptyTrimmedLines(text);
    return lines.isEmpty() ? QString() : lines.first();
}

// Changes the text only: `cleanPath` resolves no links, so two routes to one folder remain two
// texts.
QString standardized(const QString& path) {
    if (path.isEmpty()) return {};
    return QDir::cleanPath(OutputParser::expandTilde(path));
}

QString quotedList(const QStringList& tokens) {
    QStringList quoted;
    for (const QString& token : tokens) quoted.append(quotedToken(token));
    return quoted.join(u' ');
}

// The leading slash is required because a relative path would be tested against the process's
// current folder.
bool isExistingAbsoluteFolder(const QString& path) {
    return path.startsWith(u'/') && QFileInfo(path).isDir();
}

QString lastComponent(const QString& path) { return OutputParser::lastPathComponent(path); }

// A dot in first place is not an extension: "Acme.app" gives "Acme", but ".app" stays whole.
QString withoutExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

// Lookups in this set must build their key the same way, standardized and then lower-cased, or
// known applications are appended twice.
QSet<QString> knownPaths(const QList<InstalledApp>& list) {
    QSet<QString> paths;
    for (const InstalledApp& app : list) paths.insert(standardized(app.path).toLower());
    return paths;
}

QSet<QString> knownIds(const QList<InstalledApp>& list) {
    QSet<QString> ids;
    for (const InstalledApp& app : list) ids.insert(app.id);
    return ids;
}

}  // namespace

// Makes one shell word of the token. Nothing is special inside single quotes except the quote
// itself, so each one closes the quoting, adds a double-quoted quote and opens it again: it's
// becomes 'it'"'"'s'.
QString quotedToken(const QString& token) {
    QString inner = token;
    inner.replace(u"'"_s, u"'\"'\"'"_s);
    return u"'"_s + inner + u"'"_s;
}

// Guesses a readable name: "acme-photo-tool" gives "Acme Photo Tool". Doubled hyphens add no empty
// word.
QString homebrewDisplayName(const QString& token) {
    QStringList pieces;
    for (const QString& piece : token.split(u'-', Qt::SkipEmptyParts)) pieces.append(piece.left(1).toUpper() + piece.mid(1).toLower());
    return pieces.join(u' ');
}

// The result follows the set's unspecified order and can hold repeats, since "Acme" and "Acme.app"
// both give "Acme.app"; the caller removes duplicates and sorts.
QStringList appBundleFileNames(const QSet<QString>& names) {
    QStringList result;
    for (const QString& name : names) {
        const QString t = OutputParser::trimWhitespace(name);
        const QString component = lastComponent(t);
        result.append(t.toLower().endsWith(u".app"_s) ? component : component + u".app"_s);
    }
    return result;
}

// Searches strings at any depth, because an artifact can be a plain string, a list or an object
// with options. From ["Acme.app", {"target": "Tools/Acme 2.app"}] it collects "Acme.app" and "Acme
// 2.app"; object keys are not looked at.
void collectAppArtifactNames(const QJsonValue& value, QStringList& names) {
    if (value.isString()) {
        const QString t = OutputParser::trimWhitespace(value.toString());
        if (!t.isEmpty() && t.toLower().endsWith(u".app"_s)) names.append(lastComponent(t));
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) collectAppArtifactNames(element, names);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) collectAppArtifactNames(it.value(), names);
    }
}

QString homebrewCaskVersion(const QJsonObject& cask) {
    const QJsonValue installed = cask.value(u"installed"_s);
    if (installed.isArray()) {
        const QJsonArray array = installed.toArray();
        // `all_of` is true for an empty array, hence the separate test before `first`. An empty or
        // mixed array falls through to the cask's own `version`.
        if (!array.isEmpty() && std::all_of(array.begin(), array.end(), [](const QJsonValue& v) { return v.isString(); })) {
            return array.first().toString();
        }
    }
    if (installed.isString()) return installed.toString();
    const QJsonValue version = cask.value(u"version"_s);
    return version.isString() ? version.toString() : QString();
}

// Unreadable JSON and a missing `casks` array both give an empty list, which `listHomebrewCasks`
// and `homebrewTracePaths` take as the signal to fall back on guessed names. A cask without a
// token is skipped alone.
QList<HomebrewCaskEntry> parseHomebrewCaskApps(const QByteArray& json, const QMap<QString, QString>& versions) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return {};
    const QJsonValue casks = document.object().value(u"casks"_s);
    if (!casks.isArray()) return {};
    QList<HomebrewCaskEntry> entries;
    for (const QJsonValue& value : casks.toArray()) {
        if (!value.isObject()) continue;
        const QJsonObject cask = value.toObject();
        const QJsonValue tokenValue = cask.value(u"token"_s);
        if (!tokenValue.isString() || tokenValue.toString().isEmpty()) continue;
        HomebrewCaskEntry entry;
        entry.token = tokenValue.toString();
        QStringList names;
        collectAppArtifactNames(cask.value(u"artifacts"_s), names);
        QSet<QString> set(names.begin(), names.end());
        const QJsonValue name = cask.value(u"name"_s);
        if (name.isArray() && !name.toArray().isEmpty() && name.toArray().first().isString() &&
            !name.toArray().first().toString().isEmpty()) {
            entry.displayName = name.toArray().first().toString();
        } else if (name.isString() && !name.toString().isEmpty()) {
            entry.displayName = name.toString();
        } else {
            entry.displayName = homebrewDisplayName(entry.token);
        }
        // With no bundle among the artifacts, the name is guessed from the display name, so an
        // entry made here has at least one bundle name.
        if (set.isEmpty()) set.insert(entry.displayName + u".app"_s);
        QStringList bundles = appBundleFileNames(set);
        bundles.removeDuplicates();
        // Sorting gives a fixed order, which matters because `mergeHomebrewCasks` builds the path
        // from the first name.
        std::sort(bundles.begin(), bundles.end());
        entry.appBundleNames = bundles;
        // The version from the caller's listing wins over the one in the JSON.
        entry.version = versions.contains(entry.token) ? versions.value(entry.token) : homebrewCaskVersion(cask);
        entries.append(entry);
    }
    return entries;
}

QList<HomebrewCaskEntry> listHomebrewCasks(UninstallCommandRunner& runner) {
    const CommandResult listing =
        runner.runShell(u"command -v brew >/dev/null 2>&1 || exit 0; brew list --cask --versions 2>/dev/null"_s, 8);
    QStringList tokens;
    QMap<QString, QString> versions;
    for (const QString& line : nonEmptyTrimmedLines(listing.output)) {
        const QStringList words = line.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        tokens.append(words.first());
        // All words after the token are kept: "acme 1.2 1.3" gives the version "1.2 1.3".
        const QString version = words.mid(1).join(u' ');
        if (!version.isEmpty()) versions.insert(words.first(), version);
    }
    if (tokens.isEmpty()) return {};
    // Details are asked for up to 40 casks in one command. Beyond that, or when the answer fails
    // or holds no cask, the names are guessed below.
    if (tokens.size() <= 40) {
        const CommandResult info = runner.runShell(u"brew info --cask --json=v2 "_s + quotedList(tokens) + u" 2>/dev/null"_s, 12);
        if (info.exitCode == 0 && !OutputParser::trimWhitespace(info.output).isEmpty()) {
            const QList<HomebrewCaskEntry> parsed = parseHomebrewCaskApps(info.output.toUtf8(), versions);
            if (!parsed.isEmpty()) return parsed;
        }
    }
    QList<HomebrewCaskEntry> fallback;
    for (const QString& token : tokens) {
        const QString name = homebrewDisplayName(token);
        // Token "acme-photo" becomes "Acme Photo" with the bundle "Acme Photo.app", which need not
        // be the real file name.
        fallback.append({token, versions.value(token), name, {name + u".app"_s}});
    }
    return fallback;
}

QList<HomebrewFormulaEntry> listHomebrewFormulae(UninstallCommandRunner& runner) {
    // `brew leaves` names the formulae that no other installed formula depends on, so mere
    // dependencies do not appear as applications.
    const QStringList leaves =
        nonEmptyTrimmedLines(runner.runShell(u"command -v brew >/dev/null 2>&1 || exit 0; brew leaves 2>/dev/null"_s, 8).output);
    // Stops here because `brew list` without names would list every formula.
    if (leaves.isEmpty()) return {};
    const CommandResult listing =
        runner.runShell(u"brew list --formula --versions "_s + quotedList(leaves) + u" 2>/dev/null"_s, 12);
    QMap<QString, QString> versions;
    for (const QString& line : nonEmptyTrimmedLines(listing.output)) {
        const QStringList words = line.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
        if (words.size() < 2) continue;
        versions.insert(words.first(), words.mid(1).join(u' '));
    }
    QList<HomebrewFormulaEntry> entries;
    // The leaves decide what is returned; one without a version line keeps an empty version.
    for (const QString& leaf : leaves) entries.append({leaf, versions.value(leaf), homebrewDisplayName(leaf)});
    return entries;
}

QStringList homebrewPrefixes(UninstallCommandRunner& runner) {
    const QString reported =
        firstLine(runner.runShell(u"command -v brew >/dev/null 2>&1 || exit 0; brew --prefix 2>/dev/null"_s, 8).output);
    QStringList result;
    const QString candidate = standardized(reported);
    // The reported prefix counts only if it really holds `bin/brew`. The built-in prefixes below
    // are added unchecked, so the result is not empty and callers must test the paths they build
    // from it.
    if (isExistingAbsoluteFolder(candidate) && QFileInfo(candidate + u"/bin/brew"_s).exists()) result.append(candidate);
    for (const QString& builtIn : {u"/opt/homebrew"_s, u"/usr/local"_s}) {
        if (!result.contains(builtIn)) result.append(builtIn);
    }
    return result;
}

// Tags the applications a cask matches by name, or appends a new entry when none matches. Returns
// the number of applications tagged plus those appended.
int mergeHomebrewCasks(const QList<HomebrewCaskEntry>& casks, QList<InstalledApp>& list, BundleSizeCache& cache,
               const HomebrewInventoryEnvironment& environment) {
    if (casks.isEmpty()) return 0;
    // Maps a name key to positions in `list`. The positions stay valid because the list only grows
    // at its end; entries appended below are not indexed.
    QHash<QString, QList<qsizetype>> index;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString component = lastComponent(list.at(i).path);
        // One application is found by its display name, its bundle file name and that name without
        // extension. These often give the same key, hence the test before appending.
        const QStringList keys = {appNameKey(list.at(i).name), appNameKey(component), appNameKey(withoutExtension(component))};
        for (const QString& key : keys) {
            if (!key.isEmpty() && !index.value(key).contains(i)) index[key].append(i);
        }
    }
    QSet<QString> ids = knownIds(list);
    QSet<QString> paths = knownPaths(list);
    int count = 0;
    for (const HomebrewCaskEntry& cask : casks) {
        QStringList keys = {appNameKey(cask.token), appNameKey(cask.displayName)};
        for (const QString& bundle : cask.appBundleNames) keys << appNameKey(bundle) << appNameKey(withoutExtension(bundle));
        QList<qsizetype> positions;
        for (const QString& key : keys) {
            if (key.isEmpty()) continue;
            for (const qsizetype position : index.value(key)) {
                if (!positions.contains(position)) positions.append(position);
            }
        }
        if (!positions.isEmpty()) {
            for (const qsizetype position : positions) {
                InstalledApp& app = list[position];
                // An application that already has another source keeps it, so the first cask to
                // claim it wins. It still counts as a match, and the cask gets no entry of its
                // own.
                if (app.installSource.kind != InstalledAppInstallSource::Kind::regular) continue;
                app.installSource = InstalledAppInstallSource::homebrewCask(cask.token);
                ++count;
            }
            continue;
        }
        if (cask.appBundleNames.isEmpty()) continue;
        QString bundle = cask.appBundleNames.first();
        if (!bundle.toLower().endsWith(u".app"_s)) bundle += u".app"_s;
        const QString path = environment.applicationsFolder + u'/' + bundle;
        // The same form as in `knownPaths`; this key also serves the size cache.
        const QString key = standardized(path).toLower();
        if (paths.contains(key)) continue;
        InstalledApp entry;
        // A bundle that is not on disk is still listed, without icon or measured size.
        if (QFileInfo::exists(path)) {
            entry.icon = path;
            // Measuring happens only when the cache has no size; without a `measure` function the
            // size is 0, and that value is cached as well.
            entry.sizeBytes = cache.contains(key) ? cache.value(key) : (environment.measure ? environment.measure(path) : 0);
            cache.insert(key, entry.sizeBytes);
        }
        const QString id = u"homebrew-cask-"_s + cask.token;
        if (ids.contains(id)) continue;
        ids.insert(id);
        entry.id = id;
        // The bundle file name is preferred, so the entry is called as the application appears on
        // disk; the cask's display name is used only if that leaves nothing.
        entry.name = withoutExtension(cask.appBundleNames.first());
        if (entry.name.isEmpty()) entry.name = cask.displayName;
        entry.path = path;
        entry.bundleID = u"homebrew.cask."_s + cask.token;
        entry.version = cask.version;
        entry.installSource = InstalledAppInstallSource::homebrewCask(cask.token);
        list.append(entry);
        // Recorded at once so that a later cask with the same bundle path is not appended again.
        paths.insert(key);
        ++count;
    }
    return count;
}

int appendHomebrewFormulaApps(const QList<HomebrewFormulaEntry>& formulae, const QStringList& prefixList, QList<InstalledApp>& list,
                      BundleSizeCache& cache, const HomebrewInventoryEnvironment& environment) {
    if (formulae.isEmpty()) return 0;
    QSet<QString> ids = knownIds(list);
    QSet<QString> paths = knownPaths(list);
    int count = 0;
    for (const HomebrewFormulaEntry& formula : formulae) {
        QStringList candidates;
        for (const QString& prefix : prefixList) {
            // For each prefix the Cellar folder comes before the `opt` link, and prefixes keep
            // their order; the first path that exists is taken.
            candidates << prefix + u"/Cellar/"_s + formula.token << prefix + u"/opt/"_s + formula.token;
        }
        if (candidates.isEmpty()) continue;
        // Kept when no candidate exists: the formula is then listed under this path, with no size
        // measured.
        QString folder = candidates.first();
        for (const QString& candidate : candidates) {
            if (QFileInfo::exists(candidate)) {
                folder = candidate;
                break;
            }
        }
        // Follows the `opt` link to the real folder; the result is empty for a missing path, hence
        // the fallback.
        QString resolved = QFileInfo(folder).canonicalFilePath();
        if (resolved.isEmpty()) resolved = folder;
        const QString key1 = standardized(folder).toLower();
        const QString key2 = standardized(resolved).toLower();
        // Both spellings are checked, and both recorded below, because the link and its
        // destination are the same package.
        if (paths.contains(key1) || paths.contains(key2)) continue;
        const QString id = u"homebrew-formula-"_s + formula.token;
        if (ids.contains(id)) continue;
        ids.insert(id);
        InstalledApp entry;
        if (QFileInfo::exists(resolved)) {
            entry.sizeBytes = cache.contains(key2) ? cache.value(key2) : (environment.measure ? environment.measure(resolved) : 0);
            cache.insert(key2, entry.sizeBytes);
        }
        entry.id = id;
        entry.name = formula.displayName.isEmpty() ? formula.token : formula.displayName;
        entry.path = resolved;
        entry.bundleID = u"homebrew.formula."_s + formula.token;
        entry.version = formula.version;
        entry.icon = environment.formulaIcon;
        entry.installSource = InstalledAppInstallSource::homebrewFormula(formula.token);
        list.append(entry);
        paths.insert(key1);
        paths.insert(key2);
        ++count;
    }
    return count;
}

// Collects candidate paths first and checks them against the disk only at the end, so the
// insertions before that may be guesses. The set removes repeats that standardizing brings to the
// same text.
QStringList homebrewTracePaths(InstalledAppInstallSource::Kind kind, const QString& token, const QString& appPath,
                       const QString& appName, UninstallCommandRunner& runner, const QString& home) {
    QSet<QString> set;
    auto insert = [&set](const QString& path) {
        const QString s = standardized(path);
        if (!s.isEmpty()) set.insert(s);
    };
    const QString app = standardized(appPath);
    if (!app.isEmpty()) insert(app);
    const QStringList prefixList = homebrewPrefixes(runner);
    for (const QString& prefix : prefixList) {
        if (kind == InstalledAppInstallSource::Kind::homebrewFormula) {
            insert(prefix + u"/Cellar/"_s + token);
            insert(prefix + u"/opt/"_s + token);
        } else if (kind == InstalledAppInstallSource::Kind::homebrewCask) {
            insert(prefix + u"/Caskroom/"_s + token);
        }
    }
    // The download cache is shared by every package: only this package's own entries are
    // residuals ("<token>--<version>" links, "<hash>--<token>--..." downloads).
    QStringList caches;
    const QString reported = standardized(
        firstLine(runner.runShell(u"command -v brew >/dev/null 2>&1 || exit 0; brew --cache 2>/dev/null"_s, 8).output));
    // The reported cache is used only if it is an existing absolute folder; the usual locations
    // under `home` are searched in either case.
    if (isExistingAbsoluteFolder(reported)) caches << reported << reported + u"/downloads"_s << reported + u"/Cask"_s;
    caches << home + u"/Library/Caches/Homebrew"_s << home + u"/Library/Caches/Homebrew/downloads"_s
           << home + u"/Library/Caches/Homebrew/Cask"_s;
    caches.removeDuplicates();
    const QString lowerToken = token.toLower();
    // With an empty token the patterns would shrink to bare hyphens and match entries of other
    // packages.
    if (!lowerToken.isEmpty()) {
        for (const QString& cacheFolder : caches) {
            // `QDir::System` keeps broken links in the listing, so a cache link whose download is
            // gone is still found.
            const QStringList names = QDir(cacheFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
            for (const QString& name : names) {
                const QString lower = name.toLower();
                // For "acme" this takes "acme--1.2.zip" and "3f9a--acme--1.2.zip" but leaves
                // "acme-pro--2.0.zip", because the double hyphen must follow the token directly.
                if (lower.startsWith(lowerToken + u"--"_s) || lower.contains(u"--"_s + lowerToken + u"--"_s)) {
                    insert(cacheFolder + u'/' + name);
                }
            }
        }
    }
    if (kind == InstalledAppInstallSource::Kind::homebrewCask) {
        const QList<HomebrewCaskEntry> parsed =
            parseHomebrewCaskApps(runner.runShell(u"brew info --cask --json=v2 "_s + quotedToken(token) + u" 2>/dev/null"_s, 20).output.toUtf8(), {});
        if (!parsed.isEmpty()) {
            for (const QString& name : parsed.first().appBundleNames) {
                insert(u"/Applications/"_s + name);
                insert(home + u"/Applications/"_s + name);
            }
        } else {
            insert(u"/Applications/"_s + appName + u".app"_s);
            insert(home + u"/Applications/"_s + appName + u".app"_s);
        }
    }
    QStringList result;
    for (const QString& path : set) {
        // `exists` follows links and is false for a broken one, so the link test keeps those as
        // residuals.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) result.append(path);
    }
    // A set has no stable order; sorting gives the same list for the same paths.
    std::sort(result.begin(), result.end(), [&](const QString& a, const QString& b) { return appPathFirstOrder(a, b, app); });
    return result;
}

}  // namespace velmoras::Homebrew
