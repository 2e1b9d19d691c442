/*
 * Turns given paths into scan items, in three ways: the direct children of some folders, a list of
 * known paths measured whole or child by child, and large files met while walking. Those three
 * leave out cloud storage paths and check for cancellation, after which the items found so far are
 * kept. A further walk for module caches adds to the developer tools category on macOS. The
 * categories decide which filters apply and whether an item starts out selected.
 */
#include "Velmoras/cleanup/engine/Scanners.h"

#include "Velmoras/cleanup/engine/CleanupPathRules.h"
#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/cleanup/engine/ScanWalk.h"
#include "Velmoras/core/files/PathNormalization.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace sp = scanprimitives;

// Names of cache folders that are not offered. An entry covers more than itself: isSparedCacheName
// also spares names that continue it after a dot.
const QSet<QString>& protectedUserCacheIdentifiers() {
    static const QSet<QString> identifiers{
        u"com.apple.AddressBook"_s, u"com.apple.contactsd"_s, u"com.apple.CalendarAgent"_s, u"com.apple.calaccessd"_s,
        u"com.apple.CloudKit"_s, u"com.apple.cloudd"_s, u"com.apple.bird"_s, u"com.apple.cloudphotod"_s,
        u"com.apple.iCloudHelper"_s, u"com.apple.clouddocs"_s, u"com.apple.MobileSMS"_s, u"com.apple.imagent"_s,
        u"com.apple.imservice.ids.FaceTime"_s, u"com.apple.Messages"_s, u"com.apple.mail"_s,
        u"com.apple.MailServiceAgent"_s, u"com.apple.notificationcenterui"_s, u"com.apple.usernoted"_s,
        u"com.apple.securityd"_s, u"com.apple.keychainaccess"_s, u"com.apple.Safari"_s, u"com.apple.SafariServices"_s,
        u"com.google.drivefs"_s, u"com.google.GoogleDrive"_s, u"com.google.drive"_s, u"com.microsoft.OneDrive"_s,
        u"com.microsoft.OneDrive-mac"_s, u"com.microsoft.OneDriveLauncher"_s, u"com.getdropbox.dropbox"_s,
        u"com.dropbox.DropboxMacUpdate"_s, u"com.box.desktop"_s, u"com.box.Box"_s, u"com.pcloud.pCloud"_s,
        u"mega.mac"_s, u"nz.mega.MEGAsync"_s, u"com.nextcloud.desktopclient"_s, u"com.owncloud.desktopclient"_s,
        u"com.synology.SynologyDrive"_s, u"com.resilio.Sync"_s, u"com.seafile.seafile-client"_s,
        u"com.apple.photoanalysisd"_s, u"com.apple.Photos"_s, u"com.apple.accountsd"_s,
        u"com.apple.AuthenticationServices"_s, u"com.apple.Spotlight"_s, u"com.apple.Siri"_s, u"com.apple.assistant"_s,
        u"com.apple.Notes"_s, u"com.apple.remindd"_s, u"com.apple.systempreferences"_s,
        u"com.apple.security.cloudkeychainproxy3"_s, u"com.apple.healthd"_s, u"com.velmoras"_s, u"com.ervik.velmora"_s};
    return identifiers;
}

namespace {

bool isSparedCacheName(const ScanContext& context, const QString& name) {
    const QSet<QString>& protectedIds = protectedUserCacheIdentifiers();
    if (protectedIds.contains(name) || name == context.ownBundleIdentifier) return true;
    // The application's own cache folder on Linux.
    if (name.compare(u"Velmoras"_s, Qt::CaseInsensitive) == 0) return true;
    // The added dot ends the match at a whole part of the name: "com.apple.mail.helper" is spared
    // through "com.apple.mail", while "com.apple.mailer" is not. This comparison ignores case.
    const QString lower = name.toLower();
    return std::any_of(protectedIds.begin(), protectedIds.end(),
                       [&](const QString& id) { return lower.startsWith(id.toLower() + u'.'); });
}

// A temporary entry the scan may offer: the user's own, untouched for 10 days, not a socket or
// FIFO, and (for a folder) holding none.
bool isOfferableTemporaryEntry(const ScanContext& context, const QString& path) {
    struct stat st {};
    // lstat looks at a link itself and not at its target, so the owner and age are those of the
    // link. An entry that cannot be read is not offered.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    if (st.st_uid != context.userId) return false;
    if (S_ISSOCK(st.st_mode) || S_ISFIFO(st.st_mode)) return false;
    const QDateTime now = context.currentTime();
    // Integer division drops the started day: 9 days and 23 hours give 9 and are too young. A
    // modification time in the future gives a value of 0 or less and is too young as well.
    const auto old = [&](const FileEntry& e) { return e.modified().secsTo(now) / 86400 >= 10; };
    // Only the time is filled in, which is all that old reads; the entry itself and the walked
    // ones are thus judged by the same rule.
    FileEntry self;
    self.modifiedMSecs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    if (!old(self)) return false;
    if (!S_ISDIR(st.st_mode)) return true;
    bool offerable = true;
    ScanWalkOptions options;
    // Hidden entries must be visited too, or a recent hidden file would not keep its folder from
    // being offered.
    options.skipHidden = false;
    scanWalk(context, path, options, [&](const FileEntry& e) {
        // One entry that is young, owned by someone else or of another type rules out the whole
        // folder, since the folder is offered as one item.
        if (e.type == FileType::other || e.ownerId != context.userId || !old(e)) {
            offerable = false;
            return WalkStep::stop;
        }
        return WalkStep::next;
    });
    // A cancelled walk has not seen everything, so its good result so far proves nothing and the
    // folder is held back.
    return offerable && !context.isCancelled();
}

}  // namespace

// Adds one item per direct child to the caller's list, in listing order and without clearing or
// sorting it.
void scanShallowRootItems(const ScanContext& context, const QStringList& roots, ScanCategory category,
                          QList<ScanItem>& items) {
    const CleanupPathRules rules(context);
    // Downloads and mail attachments may be files the user wants to keep, so they are listed but
    // left for the user to tick.
    const bool selected = category != ScanCategory::downloads && category != ScanCategory::mailAttachments;
    for (const QString& root : roots) {
        const std::optional<QStringList> names = sp::listNames(root);
        if (!names) continue;
        for (const QString& name : *names) {
            if (context.isCancelled()) return;
            if (category == ScanCategory::userCaches && isSparedCacheName(context, name)) continue;
            const QString path = root + u'/' + name;
            if (rules.isCloudStoragePath(path)) continue;
            if (category == ScanCategory::tempFiles && !isOfferableTemporaryEntry(context, path)) continue;
            const qint64 size = sp::itemSizeBytes(context, path);
            // Empty children, and those whose size comes back as 0, are not worth an item.
            if (size < 1) continue;
            items.append(ScanItem(path, size, category, selected));
        }
    }
}

QList<ScanItem> scanModuleCacheItems(const ScanContext& context) {
    QList<ScanItem> items;
    const QString base = context.system(u"/private/var/folders"_s);
    if (!sp::exists(base)) return items;
    QSet<QString> listed;
    ScanWalkOptions options;
    options.maxDepth = 8;
    scanWalk(context, base, options, [&](const FileEntry& e) {
        // Bounds the result to 120 items; the walk ends there even if larger folders would follow.
        if (items.size() >= 120) return WalkStep::stop;
        const QString path = sp::standardizedPath(e.path);
        // The name alone is not enough: a ModuleCache folder counts only below a clang folder, and
        // the code signing clone only below one named X.
        const bool candidate =
            (e.name == u"ModuleCache"_s && path.contains(u"/clang/ModuleCache"_s)) ||
            (e.name == u"com.google.Chrome.code_sign_clone"_s && path.contains(u"/X/com.google.Chrome.code_sign_clone"_s));
        if (!candidate || listed.contains(path)) return WalkStep::next;
        const qint64 size = sp::enumeratedSizeBytes(context, path);
        // The limit is 150 * 1024 * 1024 bytes. A candidate below it is still walked into, as the
        // walk goes on with the next entry.
        if (size < 157286400) return WalkStep::next;
        listed.insert(path);
        items.append(ScanItem(path, size, ScanCategory::devToolsCache, false));
        // The folder is already counted whole; going into it could list parts of it a second time.
        return WalkStep::skipDescendants;
    });
    sp::sortBySizeDescending(items);
    return items;
}

// Reduces the paths to existing ones of which none lies inside another, then measures each. For
// developer tool and npm caches, large children get items of their own.
QList<ScanItem> scanKnownPathItems(const ScanContext& context, ScanCategory category, const QStringList& paths,
                                   const QSet<QString>& protectedPaths) {
    const CleanupPathRules rules(context);
    QStringList existing;
    for (const QString& path : paths) {
        const QString standardized = sp::standardizedPath(path);
        if (sp::exists(standardized)) existing.append(standardized);
    }
    // A parent sorts before what lies below it, so a single pass can drop the covered paths. Other
    // names may fall in between, as in "/a", "/a-b", "/a/b", which is why each path is compared
    // with all kept roots and not just the last.
    std::sort(existing.begin(), existing.end());
    QStringList roots;
    for (const QString& path : existing) {
        const bool covered = std::any_of(roots.begin(), roots.end(), [&](const QString& kept) {
            return path == kept || path.startsWith(kept + u'/');
        });
        if (!covered) roots.append(path);
    }
    const bool notPreselected = category == ScanCategory::coreDuet || category == ScanCategory::launchServicesRebuild ||
                                category == ScanCategory::devToolsCache || category == ScanCategory::npmCache ||
                                category == ScanCategory::spotlightIndex;
    const bool perChild = category == ScanCategory::devToolsCache || category == ScanCategory::npmCache;
    QList<ScanItem> items;
    for (const QString& root : roots) {
        if (context.isCancelled()) break;
        const QString normalized = normalizedUserPath(root);
        if (rules.isCloudStoragePath(normalized)) continue;
        // Checked in both directions: a root is left out when it is a protected path, lies inside
        // one or contains one, since removing the parent would take the protected path with it.
        const bool holdsPicture = std::any_of(protectedPaths.begin(), protectedPaths.end(), [&](const QString& e) {
            return normalized == e || normalized.startsWith(e + u'/') || e.startsWith(normalized + u'/');
        });
        if (holdsPicture) continue;
        const bool rootSelected =
            !notPreselected && !normalized.contains(u"/Library/Application Support/com.apple.wallpaper/"_s);
        // True means that the root still has to be measured as a whole below. It stays true for
        // files, for folders that cannot be listed and for those whose children add up to nothing.
        bool measuredWhole = true;
        if (perChild && sp::isDirectory(root)) {
            if (const std::optional<QStringList> names = sp::listNames(root)) {
                qint64 total = 0;
                int measuredCount = 0;
                bool childItems = false;
                for (const QString& name : *names) {
                    if (context.isCancelled()) break;
                    const QString child = root + u'/' + name;
                    const qint64 size = sp::itemSizeBytes(context, child);
                    total += size;
                    ++measuredCount;
                    // Children of 200 and 20 MiB give one item for the 200 MiB child, and the
                    // small one is not offered. Two children of 100 MiB each stay under the limit
                    // and give one item for the root, with 200 MiB.
                    if (size >= 157286400) {
                        items.append(ScanItem(child, size, category, !notPreselected));
                        childItems = true;
                    }
                }
                if (childItems) {
                    measuredWhole = false;
                } else if (measuredCount > 0 && total > 0) {
                    items.append(ScanItem(root, total, category, rootSelected));
                    measuredWhole = false;
                }
            }
        }
        if (!measuredWhole) continue;
        const qint64 size = sp::itemSizeBytes(context, root);
        if (size > 0) items.append(ScanItem(root, size, category, rootSelected));
    }
    if (category == ScanCategory::devToolsCache && context.isMac()) {
        // The module cache walk may meet folders already listed from the known paths; comparing
        // standardized paths keeps them from being counted twice.
        QSet<QString> seen;
        for (const ScanItem& item : items) seen.insert(sp::standardizedPath(item.path));
        for (const ScanItem& item : scanModuleCacheItems(context)) {
            const QString path = sp::standardizedPath(item.path);
            if (seen.contains(path)) continue;
            seen.insert(path);
            items.append(item);
        }
    }
    // These two categories stand for an action, not for files. With no path found, an item of size
    // 0 under a maintenance pseudo-path keeps the action available, unselected.
    if ((category == ScanCategory::launchServicesRebuild || category == ScanCategory::bonjourRebuild) && items.isEmpty())
        items.append(ScanItem(maintenancePathPrefix.toString() + rawValue(category), 0, category, false));
    return items;
}

// Returns the first 50 matches in walk order, over all roots together; they are neither the 50
// largest nor sorted.
QList<ScanItem> scanLargeFileItems(const ScanContext& context, ScanCategory category, const QStringList& roots,
                                   qint64 minBytes, int maxDepth, const QStringList& excludes,
                                   const QSet<QString>& protectedPaths) {
    const CleanupPathRules rules(context);
    QStringList prefixes;
    // With a slash at the end of both sides, excluding "/home/a/Movies" covers the folder itself
    // and all below it, but not "/home/a/Movies2".
    for (const QString& e : excludes) prefixes.append(e.endsWith(u'/') ? e : e + u'/');
    QList<ScanItem> items;
    for (const QString& root : roots) {
        if (context.isCancelled() || items.size() >= 50) break;
        ScanWalkOptions options;
        options.maxDepth = maxDepth;
        scanWalk(context, root, options, [&](const FileEntry& e) {
            if (items.size() >= 50) return WalkStep::stop;
            if (rules.isCloudStoragePath(e.path)) return WalkStep::skipDescendants;
            const QString withSlash = e.path + u'/';
            if (std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return withSlash.startsWith(p); }))
                return WalkStep::skipDescendants;
            // Only this entry is passed over; if it is a folder, the walk still goes into it.
            if (protectedPaths.contains(e.path)) return WalkStep::next;
            if (!e.isRegular() || e.size < minBytes) return WalkStep::next;
            // section returns the whole name when there is no dot, so a file called just "mov"
            // would pass without the second test. "clip.MOV" is listed but not selected.
            const bool mov = e.name.section(u'.', -1).toLower() == u"mov"_s && e.name.contains(u'.');
            items.append(ScanItem(e.path, e.size, category, !mov));
            return WalkStep::next;
        });
    }
    return items;
}

}  // namespace velmoras
