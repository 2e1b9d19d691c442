/*
 * Lists folders for the trace scans, either as cached listings of one or two levels or as walks
 * bounded in depth and number. Both read directories through `listNames`, in file system order and
 * unsorted. `listEntries` stores its results in the run's `State`, and `lowerCaseEntries` derives
 * a second cache from them under the same keys; the walks keep nothing. `scanHomeDotFolders` uses
 * these helpers to offer hidden items of the home folder and the contents of its data folders to
 * `addTarget`.
 */
#include "Velmoras/uninstall/engine/DeepUninstallNative.h"

#include <QFile>
#include <QSet>

#include <dirent.h>
#include <sys/stat.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras::DeepUninstallNative {

namespace {

struct ListedName {
    QString name;
    bool isFolder = false;
};

// The names of a folder in the order the file system gives them ("." and ".." left out); none
// when it cannot be listed. Links are not followed: a link to a folder is not a folder here.
std::optional<QList<ListedName>> listNames(const QString& folder) {
    const QByteArray encoded = QFile::encodeName(folder);
    DIR* dir = ::opendir(encoded.constData());
    if (!dir) return std::nullopt;
    QList<ListedName> names;
    while (const dirent* entry = ::readdir(dir)) {
        const char* raw = entry->d_name;
        if ((raw[0] == '.' && raw[1] == '\0') || (raw[0] == '.' && raw[1] == '.' && raw[2] == '\0')) continue;
        ListedName listed{QFile::decodeName(raw), false};
        if (entry->d_type == DT_DIR) {
            listed.isFolder = true;
        } else if (entry->d_type == DT_UNKNOWN) {
            // Some file systems do not report the entry type, so `lstat` decides. The path is
            // built from the raw bytes, so a name that does not survive decoding is still found.
            struct stat info {};
            const QByteArray child = encoded + '/' + raw;
            listed.isFolder = ::lstat(child.constData(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        names.append(std::move(listed));
    }
    ::closedir(dir);
    return names;
}

// `stat` follows links, so a link whose destination is gone counts as missing.
bool exists(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

// Depth-first walk with an explicit stack. The root has depth 0: with `maxDepth` 2 its folders
// (depth 1) are entered, and what they hold (depth 2) is listed but not entered.
QStringList walk(const QString& root, int maxDepth, int maxItems, bool includeHidden) {
    QStringList result;
    const QString start = standardizedPath(root);
    if (maxDepth <= 0 || maxItems <= 0 || start.isEmpty() || !exists(start)) return result;
    QSet<QString> entered{start};
    QList<std::pair<QString, int>> stack{{start, 0}};
    while (!stack.isEmpty()) {
        // Taken by value, so the appends to `stack` below cannot disturb it. The folder found last
        // is entered first.
        const auto [folder, depth] = stack.takeLast();
        const std::optional<QList<ListedName>> names = listNames(folder);
        if (!names) continue;
        const int childDepth = depth + 1;
        for (const ListedName& listed : *names) {
            if (!includeHidden && listed.name.startsWith(u'.')) continue;
            // The folder is standardised and the name holds no separator: the join is too.
            const QString path = folder + u'/' + listed.name;
            result.append(path);
            // Stops at once, even in the middle of a folder; which entries made it into a cut list
            // depends on directory order.
            if (result.size() >= maxItems) return result;
            if (childDepth < maxDepth && listed.isFolder && !entered.contains(path)) {
                entered.insert(path);
                stack.append({path, childDepth});
            }
        }
    }
    return result;
}

}  // namespace

QStringList listEntries(const QString& folder, int depth, State* state) {
    if (depth <= 0) return {};
    // Depths above 1 share one key because this function goes no deeper than two levels. The
    // folder is keyed as written, so two spellings of one folder are cached apart.
    const QString key = QString::number(depth > 1 ? 2 : 1) + u'\n' + folder;
    if (state) {
        const auto cached = state->listingCache.constFind(key);
        if (cached != state->listingCache.constEnd()) return *cached;
    }
    QStringList result;
    const QString base = standardizedPath(folder);
    if (!base.isEmpty() && exists(folder)) {
        if (const std::optional<QList<ListedName>> names = listNames(folder)) {
            for (const ListedName& listed : *names) {
                if (listed.name.startsWith(u'.')) continue;
                const QString child = base + u'/' + listed.name;
                result.append(child);
                if (depth == 1) continue;
                // A child that is not a folder fails to open and adds nothing more. `opendir`
                // follows links, so unlike `walk` this lists the contents behind a link to a
                // folder.
                if (const std::optional<QList<ListedName>> inner = listNames(child)) {
                    for (const ListedName& grandChild : *inner) {
                        if (!grandChild.name.startsWith(u'.')) result.append(child + u'/' + grandChild.name);
                    }
                }
            }
        }
    }
    // A missing or unreadable folder is stored as an empty list and not tried again in this run.
    if (state) state->listingCache.insert(key, result);
    return result;
}

// The reference points into `state.lowerListingCache`; a later insertion there can invalidate it,
// so use it before asking for another folder.
const QStringList& lowerCaseEntries(const QString& folder, int depth, State& state) {
    const QString key = QString::number(depth > 1 ? 2 : 1) + u'\n' + folder;
    auto cached = state.lowerListingCache.find(key);
    if (cached == state.lowerListingCache.end()) {
        // A copy, so lowering the texts leaves `listingCache` in its original case, with count and
        // order unchanged.
        QStringList lower = listEntries(folder, depth, &state);
        for (QString& entry : lower) entry = entry.toLower();
        cached = state.lowerListingCache.insert(key, lower);
    }
    return *cached;
}

QStringList walkEntries(const QString& root, int maxDepth, int maxItems) { return walk(root, maxDepth, maxItems, false); }

QStringList walkEntriesIncludingHidden(const QString& root, int maxDepth, int maxItems) {
    return walk(root, maxDepth, maxItems, true);
}

void scanHomeDotFolders(State& state) {
    const QString home = standardizedPath(state.identity.userHome);
    if (home.isEmpty()) return;
    if (nameTokens(5, state).isEmpty()) return;
    // Compared with lower-cased names, so entries here must be lower case. `.local` is skipped as
    // a whole, while its `share` and `state` folders are walked below.
    static const QSet<QString> skipped = {
        u"."_s,         u".."_s,        u".trash"_s,   u".trashes"_s,  u".ssh"_s,      u".gnupg"_s,       u".aws"_s,
        u".azure"_s,    u".kube"_s,     u".docker"_s,  u".configstore"_s, u".zshrc"_s, u".zprofile"_s,    u".zlogin"_s,
        u".zlogout"_s,  u".zsh_history"_s, u".bashrc"_s, u".bash_profile"_s, u".profile"_s, u".gitconfig"_s, u".subversion"_s,
        u".netrc"_s,    u".pki"_s,      u".secrets"_s, u".keys"_s,     u".keychain"_s, u".local"_s};
    if (const std::optional<QList<ListedName>> names = listNames(home)) {
        for (const ListedName& listed : *names) {
            if (!listed.name.startsWith(u'.') || skipped.contains(listed.name.toLower())) continue;
            addTarget(home + u'/' + listed.name, state);
        }
    }
    const QStringList dataFolders = {QString(home + u"/.config"_s), QString(home + u"/.cache"_s), QString(home + u"/.local/share"_s),
                                     QString(home + u"/.local/state"_s)};
    for (const QString& folder : dataFolders) {
        if (!exists(folder)) continue;
        // Hidden names count here, unlike in `listEntries`, and the 12000 limit applies to each
        // folder separately.
        for (const QString& path : walkEntriesIncludingHidden(folder, 2, 12000)) addTarget(path, state);
    }
}

}  // namespace velmoras::DeepUninstallNative
