/*
 * Collects what identifies an application (bundle ids, names, executables, helper paths and
 * targets) into the shared State. identifyApp drives it: from the platform and the kind of path it
 * chooses the bundle, desktop entry, AppImage or folder reader, or searches the application
 * folders when only a pattern is given. Order matters, because identifiers found in secondary
 * places are compared with the first dotted bundle id already in State; the bundle's own id
 * therefore has to be read before its groups, entitlements and embedded helpers.
 */
#include "Velmoras/uninstall/engine/DeepUninstallNative.h"

#include "Velmoras/core/parser/TextReading.h"
#include "Velmoras/platform/PropertyList.h"
#include "Velmoras/uninstall/engine/AppNameKeys.h"
#include "Velmoras/uninstall/engine/DesktopEntryFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras::DeepUninstallNative {

namespace {

// Names of a folder in listing order, hidden ones left out; none when it cannot be listed.
QStringList visibleNames(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists()) return {};
    // Hidden and System widen the listing to entries QDir would otherwise leave out, such as
    // broken links; the next step then removes only the names that begin with a dot.
    QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString& n) { return n.startsWith(u'.'); }), names.end());
    return names;
}

// Compatibility decomposition splits an accented letter into base and mark, and the mark is then
// dropped: "Café" becomes "cafe". It also opens up ligatures, so a single "ﬁ" character matches
// "fi".
QString foldedForSearch(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        out.append(c);
    }
    return out.toCaseFolded();
}

// Identifiers read from a bundle only count when, without their family or team prefix, they
// begin with the first two components of the bundle's own identifier: a bundle cannot claim
// another vendor's identifiers (and with them their folders).
bool sharesPrimaryFamily(const QString& identifier, const State& state) {
    // With no ids collected yet, or none containing a dot, there is nothing to compare with and
    // every identifier is accepted. That is why callers add the main bundle id first.
    if (state.bundleIDs.isEmpty()) return true;
    QString primary;
    for (const QString& id : state.bundleIDs) {
        if (trimmed(id).count(u'.') >= 1) {
            primary = trimmed(id).toLower();
            break;
        }
    }
    if (primary.isEmpty()) return true;
    const QStringList pieces = primary.split(u'.', Qt::SkipEmptyParts);
    if (pieces.size() < 2) return true;
    // For "com.example.editor" the family is "com.example". "group.com.example.shared" is reduced
    // to "com.example.shared" and accepted, while "com.other.shared" is refused.
    const QString family = pieces.at(0) + u'.' + pieces.at(1);
    QString bare = identifier.toLower();
    // A team prefix is tried both before and after the family word is removed, since it can stand
    // on either side of it. At most one family word is taken off.
    if (const std::optional<QString> stripped = stripTeamPrefix(identifier)) bare = stripped->toLower();
    for (const QString& prefix : {u"group."_s, u"icloud."_s, u"ubiquity."_s, u"container."_s}) {
        if (bare.startsWith(prefix)) {
            bare = bare.mid(prefix.size());
            break;
        }
    }
    if (const std::optional<QString> stripped = stripTeamPrefix(bare)) bare = stripped->toLower();
    // The dot after the family is needed: without it "com.examples.tool" would pass as a member of
    // "com.example".
    return bare == family || bare.startsWith(family + u'.');
}

// New ids go to the end and the order is kept, because sharesPrimaryFamily takes the first dotted
// id as the primary one. Blank texts and exact repeats are ignored.
void appendIdentifier(const QString& text, State& state) {
    if (trimmed(text).isEmpty() || state.bundleIDs.contains(trimmed(text))) return;
    state.bundleIDs.append(trimmed(text));
}

// The per-text step of the identifier readers.
void addIdentifierText(const QString& text, State& state) {
    // A text from which no identifier can be extracted is dropped without a trace in State. The
    // form without team prefix needs no second family check, since the check already looks past
    // that prefix.
    const std::optional<QString> identifier = extractAppIdentifier(text);
    if (!identifier) return;
    if (!sharesPrimaryFamily(*identifier, state)) return;
    appendIdentifier(*identifier, state);
    if (const std::optional<QString> stripped = stripTeamPrefix(*identifier)) appendIdentifier(*stripped, state);
}

// An absent key gives nullopt, which stringValues turns into an empty list, so the readers can
// pass on every key without testing for it first.
std::optional<QVariant> valueOf(const QVariantMap& map, const QString& key) {
    const auto it = map.constFind(key);
    if (it == map.constEnd()) return std::nullopt;
    return *it;
}

QString textOf(const QVariantMap& map, const QString& key) {
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// True for an empty string too; it tests the type, so a number or an array under the key is not
// converted to text.
bool hasText(const QVariantMap& map, const QString& key) { return map.value(key).typeId() == QMetaType::QString; }

}  // namespace

// Names are stored trimmed and lower-cased. Those under 3 characters and generic words are
// refused, because they would fit far too many unrelated files.
void addDirectName(const QString& name, State& state) {
    const QString lower = trimmed(name).toLower();
    if (characterLength(lower) < 3 || isGenericIdentifierWord(lower)) return;
    state.directNames.insert(lower);
}

// Property lists may hold one string or an array under the same key; both come out as a list.
// Elements of another type are left out, and any other value gives an empty list.
QStringList stringValues(const std::optional<QVariant>& value) {
    if (!value) return {};
    if (value->typeId() == QMetaType::QString) return {value->toString()};
    if (value->typeId() == QMetaType::QStringList) return value->toStringList();
    if (value->typeId() == QMetaType::QVariantList) {
        QStringList texts;
        for (const QVariant& element : value->toList()) {
            if (element.typeId() == QMetaType::QString) texts.append(element.toString());
        }
        return texts;
    }
    return {};
}

void addIdentifierValues(const std::optional<QVariant>& value, State& state) {
    for (const QString& text : stringValues(value)) addIdentifierText(text, state);
}

// The container identifiers are the keys of this dictionary, so its values are not read. The local
// copy is needed because both iterators must come from the same map.
void addUbiquitousContainerKeys(const std::optional<QVariant>& value, State& state) {
    if (!value || value->typeId() != QMetaType::QVariantMap) return;
    const QVariantMap map = value->toMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) addIdentifierText(it.key(), state);
}

// CFBundleIdentifier goes first and without a family check, as it sets the family for the group
// and container identifiers further down. A missing or unreadable property list leaves State as it
// was.
void readInfoPlistIdentity(const QString& bundlePath, State& state) {
    const std::optional<QVariantMap> plist = PropertyList::readDictionaryFile(bundlePath + u"/Contents/Info.plist"_s);
    if (!plist) return;
    if (hasText(*plist, u"CFBundleIdentifier"_s)) addBundleID(textOf(*plist, u"CFBundleIdentifier"_s), state);
    if (hasText(*plist, u"CFBundleExecutable"_s)) addExecutable(textOf(*plist, u"CFBundleExecutable"_s), state);
    for (const QString& key : {u"CFBundleName"_s, u"CFBundleDisplayName"_s, u"CFBundleSpokenName"_s}) {
        if (hasText(*plist, key)) addNameHint(textOf(*plist, key), state);
    }
    for (const QString& key :
         {u"AppGroupIdentifiers"_s, u"ApplicationGroupIdentifiers"_s, u"WidgetAppGroupIdentifiers"_s, u"Application-Group"_s,
          u"com.apple.security.application-groups"_s, u"com.apple.application-identifier"_s,
          u"com.apple.developer.ubiquity-container-identifiers"_s, u"com.apple.developer.icloud-container-identifiers"_s,
          u"LSApplicationIdentifier"_s}) {
        addIdentifierValues(valueOf(*plist, key), state);
    }
    addUbiquitousContainerKeys(valueOf(*plist, u"NSUbiquitousContainers"_s), state);
    // The keys of this dictionary are the labels of privileged helper tools; its values are
    // signing requirements and are not used.
    const QVariant privileged = plist->value(u"SMPrivilegedExecutables"_s);
    if (privileged.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = privileged.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) addIdentifierText(it.key(), state);
    }
}

// Entitlements come from an optional callback of the platform; where it is not set, or returns
// nothing, this step adds nothing.
void readEntitlementIdentity(const QString& bundlePath, State& state) {
    if (!state.platform->entitlements) return;
    const std::optional<QVariantMap> entitlements = state.platform->entitlements(bundlePath);
    if (!entitlements) return;
    for (const QString& key :
         {u"com.apple.security.application-groups"_s, u"com.apple.private.security.restricted-application-groups"_s,
          u"com.apple.security.exception.shared-preference.read-only"_s,
          u"com.apple.security.exception.shared-preference.read-write"_s,
          u"com.apple.developer.ubiquity-container-identifiers"_s, u"com.apple.developer.icloud-container-identifiers"_s,
          u"keychain-access-groups"_s}) {
        addIdentifierValues(valueOf(*entitlements, key), state);
    }
    const QVariant appIdentifier = entitlements->value(u"com.apple.application-identifier"_s);
    if (appIdentifier.typeId() == QMetaType::QString) {
        // The application identifier usually carries the team in front, so it is added both as
        // found and, when a prefix can be stripped, without it.
        if (const std::optional<QString> id = extractAppIdentifier(appIdentifier.toString())) {
            if (sharesPrimaryFamily(*id, state)) {
                addBundleID(*id, state);
                if (const std::optional<QString> stripped = stripTeamPrefix(*id)) addBundleID(*stripped, state);
            }
        }
    }
}

// Runs only for a macOS bundle with a known path. Bundles found by pattern leave appPath empty, so
// their embedded helpers are not read.
void readEmbeddedHelpers(State& state) {
    const QString& appPath = state.identity.appPath;
    if (appPath.isEmpty() || state.platform->kind != Platform::Kind::macOS) return;
    for (const QString& relative : {u"/Contents/Library/LoginItems"_s, u"/Contents/XPCServices"_s, u"/Contents/PlugIns"_s}) {
        const QString folder = appPath + relative;
        for (const QString& entry : visibleNames(folder)) {
            if (!entry.endsWith(u".app"_s) && !entry.endsWith(u".xpc"_s) && !entry.endsWith(u".appex"_s)) continue;
            const QString full = folder + u'/' + entry;
            if (!QFileInfo(full).isDir()) continue;
            // The nested property list is read here and not through readInfoPlistIdentity, which
            // adds the bundle id without a family check. An embedded component from another vendor
            // would otherwise bring that vendor's id into State.
            if (const std::optional<QVariantMap> plist = PropertyList::readDictionaryFile(full + u"/Contents/Info.plist"_s)) {
                if (hasText(*plist, u"CFBundleIdentifier"_s)) {
                    const QString id = textOf(*plist, u"CFBundleIdentifier"_s);
                    if (sharesPrimaryFamily(id, state)) addBundleID(id, state);
                }
                // Only the id is held to the family check; executable and names of the component
                // are passed on whatever its vendor.
                if (hasText(*plist, u"CFBundleExecutable"_s)) addExecutable(textOf(*plist, u"CFBundleExecutable"_s), state);
                if (hasText(*plist, u"CFBundleName"_s)) addNameHint(textOf(*plist, u"CFBundleName"_s), state);
                if (hasText(*plist, u"CFBundleDisplayName"_s)) addNameHint(textOf(*plist, u"CFBundleDisplayName"_s), state);
            }
            // Only the last extension goes: "Sync.Agent.xpc" gives the hint "Sync.Agent".
            const qsizetype dot = entry.lastIndexOf(u'.');
            addNameHint(dot > 0 ? entry.left(dot) : entry, state);
            readEntitlementIdentity(full, state);
        }
    }
    // Entries of these two folders are taken as they are, with no test of extension or type. Each
    // gives a helper path, an executable name and a name hint, but no bundle id.
    for (const QString& relative : {u"/Contents/Library/LaunchServices"_s, u"/Contents/Library/PrivilegedHelperTools"_s}) {
        const QString folder = appPath + relative;
        for (const QString& entry : visibleNames(folder)) {
            const QString full = standardizedPath(folder + u'/' + entry);
            if (!full.isEmpty()) state.helperPaths.insert(full);
            const QString name = trimmed(entry);
            if (!name.isEmpty()) state.executables.insert(name);
            addNameHint(entry, state);
        }
    }
}

// The file name alone already yields an id, so State gains something even when the entry cannot be
// read: "org.example.Viewer.desktop" gives "org.example.Viewer". The parsed entry is returned so
// that the caller can go on to its files without reading it twice.
std::optional<DesktopEntryFile> readDesktopEntryNames(const QString& entryPath, State& state) {
    QString id = OutputParser::lastPathComponent(entryPath);
    if (id.endsWith(u".desktop"_s)) id.chop(8);
    addBundleID(id, state);
    addDirectName(id, state);
    const std::optional<DesktopEntryFile> entry = DesktopEntryFile::read(entryPath);
    if (!entry) return entry;
    if (!entry->startupWMClass.isEmpty()) {
        addBundleID(entry->startupWMClass, state);
        addDirectName(entry->startupWMClass, state);
    }
    if (!entry->flatpakAppId.isEmpty()) {
        addBundleID(entry->flatpakAppId, state);
        addDirectName(entry->flatpakAppId, state);
    }
    const QString program = entry->program();
    // Only the program's last component counts as the executable: "/opt/viewer/bin/viewer" gives
    // "viewer".
    if (!program.isEmpty()) addExecutable(OutputParser::lastPathComponent(program), state);
    if (!entry->name.isEmpty()) addNameHint(entry->name, state);
    return entry;
}

// Owned files are looked up only when the entry could be parsed; otherwise just the names taken
// from its file name remain.
void readDesktopEntryIdentity(const QString& entryPath, State& state) {
    if (const std::optional<DesktopEntryFile> entry = readDesktopEntryNames(entryPath, state))
        readDesktopEntryOwnedFiles(*entry, {standardizedPath(entryPath)}, state);
}

void identifyApp(State& state) {
    const Identity& identity = state.identity;
    const Platform& table = *state.platform;
    const QString& home = identity.userHome;
    if (!identity.appName.isEmpty()) addNameHint(identity.appName, state);
    // This covers a strict search by typed name on Linux: with no path to read from, the pattern
    // itself becomes a direct name.
    if (table.kind == Platform::Kind::freedesktop && identity.strictIdentity && identity.appPath.isEmpty()) {
        addDirectName(identity.pattern, state);
    }
    if (!identity.appPath.isEmpty()) {
        QString last = OutputParser::lastPathComponent(identity.appPath);
        if (table.kind == Platform::Kind::macOS) {
            last.remove(u".app"_s);
        } else if (last.endsWith(u".desktop"_s)) {
            last.chop(8);
        } else if (last.endsWith(u".AppImage"_s, Qt::CaseInsensitive)) {
            last.chop(9);
        }
        // The hint is added before the existence test, so an application whose file is already
        // gone can still be traced by its name.
        addNameHint(last, state);
        // exists() follows links and is false for a dangling one, so isSymLink is asked as well; a
        // broken link can then still become a target.
        if (QFileInfo::exists(identity.appPath) || QFileInfo(identity.appPath).isSymLink()) {
            addTarget(identity.appPath, state);
            if (table.kind == Platform::Kind::macOS) {
                // The property list has to come before the entitlements: it supplies the primary
                // id against which their identifiers are checked.
                readInfoPlistIdentity(identity.appPath, state);
                readEntitlementIdentity(identity.appPath, state);
            } else if (identity.appPath.endsWith(u".desktop"_s)) {
                readDesktopEntryIdentity(identity.appPath, state);
            } else if (identity.appPath.endsWith(u".AppImage"_s, Qt::CaseInsensitive)) {
                readAppImageIdentity(identity.appPath, state);
            } else if (QFileInfo(identity.appPath).isDir()) {
                // A Flatpak deploy folder is named after its app id.
                const QString id = OutputParser::lastPathComponent(standardizedPath(identity.appPath));
                // The inventory forms a Flatpak's path as installation folder, slash and app id,
                // so the last component is the id. Any directory that reaches this branch is read
                // in that way.
                addBundleID(id, state);
                addDirectName(id, state);
            }
        }
    } else if (table.kind == Platform::Kind::macOS) {
        // The bundle's own name is searched, normalised like the pattern: a pattern that only
        // occurs in the folder's path (a part of the home folder's name) matches nothing.
        const QString key = appNameKey(foldedForSearch(trimmed(identity.pattern)));
        for (const QString& folder : table.applicationSearchFolders(home)) {
            for (const QString& entry : visibleNames(folder)) {
                // The test for an empty key is essential: a pattern made only of punctuation
                // normalises to nothing, and contains() is true for an empty string, so every
                // application would become a target.
                if (!entry.endsWith(u".app"_s) || key.isEmpty()) continue;
                const QString full = folder + u'/' + entry;
                // Both sides are normalised alike, and a part is enough: the pattern "Éditor"
                // gives "editor", which occurs in "photoeditor" from "Photo Editor.app". Each
                // match becomes a target, so one pattern can select several applications.
                if (!appNameKey(foldedForSearch(entry)).contains(key)) continue;
                addTarget(full, state);
                QString hint = entry;
                hint.remove(u".app"_s);
                addNameHint(hint, state);
                readInfoPlistIdentity(full, state);
            }
        }
    }
    // Helpers come last because their ids are accepted only if they fit the family of the ids
    // gathered above.
    readEmbeddedHelpers(state);
}

}  // namespace velmoras::DeepUninstallNative
