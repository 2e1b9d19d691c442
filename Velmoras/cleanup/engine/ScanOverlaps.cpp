/*
 * Settles which category keeps a path when several claim it, folding one category at a time into
 * the results so far. The incoming list is first cleared of its own duplicates and nested items,
 * then compared by normalised path with the stored ones. That comparison only records which ids to
 * drop and which paths an outer item must give up; the lists are rewritten afterwards, and split
 * replaces an outer item by its unshared children. Identities are keyed by item id and change
 * along with the items. Ties favour what is already stored, so the order of add calls affects the
 * outcome.
 */
#include "Velmoras/cleanup/engine/ScanOverlaps.h"

#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/core/files/PathNormalization.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace sp = scanprimitives;

namespace {

// Items whose path does not start with a slash take no part in overlap handling and pass through
// add unchanged.
bool isFilePath(const QString& path) { return path.startsWith(u'/'); }

// The folders above `path`, nearest first ("/a/b/c" gives "/a/b", "/a").
QStringList ancestorsOf(const QString& path) {
    QStringList out;
    qsizetype end = path.lastIndexOf(u'/');
    // Stops at the leading slash, so the root itself is not listed and "/a" gives an empty list.
    while (end > 0) {
        out.append(path.left(end));
        end = path.lastIndexOf(u'/', end - 1);
    }
    return out;
}

}  // namespace

ScanOverlaps::ScanOverlaps(const ScanContext& context, std::function<bool(ScanCategory)> isBroad)
    : context_(context), isBroad_(std::move(isBroad)) {}

bool ScanOverlaps::contains(const QString& outer, const QString& inner) {
    if (outer.isEmpty() || inner.isEmpty()) return false;
    if (inner == outer) return true;
    // The root already ends in a slash, so the separator test below would look one character too
    // far: in "/a" the character at index 1 is "a".
    if (outer == u"/"_s) return inner.startsWith(u'/');
    // The separator test keeps siblings apart: "/a/bc" starts with "/a/b", but its character at
    // index 4 is "c", not a slash.
    return inner.size() > outer.size() && inner.startsWith(outer) && inner.at(outer.size()) == u'/';
}

QList<ScanItem> ScanOverlaps::split(const ScanItem& item, const QStringList& held) {
    QList<ScanItem> parts;
    const QString path = normalizedUserPath(item.path);
    if (!sp::isDirectory(path)) return parts;  // a file or link naming a held path: the held item has it
    const std::optional<QStringList> names = sp::listNames(path);
    // When the folder cannot be listed, no parts come back and the item disappears from its
    // category, rather than staying whole with a held path inside it.
    if (!names) return parts;
    QStringList sortedNames = *names;
    sortedNames.sort();
    for (const QString& name : std::as_const(sortedNames)) {
        if (context_.isCancelled()) break;
        const QString child = path + u'/' + name;
        // With item "/a" and "/a/x/y" held, child "/a/w" holds nothing and is measured whole,
        // "/a/x" is split again, and at the next level "/a/x/y" is skipped.
        QStringList heldHere;
        for (const QString& h : held)
            if (contains(child, h)) heldHere.append(h);
        if (heldHere.contains(child)) continue;  // belongs to the other category
        if (!heldHere.isEmpty()) {
            // The size of 0 is only a placeholder: split reads the path, category and selection of
            // its argument and measures the children itself.
            parts.append(split(ScanItem(child, 0, item.category, item.isSelected), heldHere));
            continue;
        }
        const qint64 size = sp::itemSizeBytes(context_, child);
        // Links, empty files and folders without countable content measure 0 and are left out.
        if (size < 1) continue;
        ScanItem part(child, size, item.category, item.isSelected);
        // The caller's identities describe the original item only, so each new part needs its own.
        // A part without one is still listed.
        if (const std::optional<FileIdentity> identity = FileIdentity::forRemoval(child)) identities_.insert(part.id, *identity);
        parts.append(part);
    }
    return parts;
}

void ScanOverlaps::add(ScanCategoryResult incoming, const QHash<QUuid, FileIdentity>& identities) {
    const bool incomingBroad = isBroad_ && isBroad_(incoming.category);

    // Inside the category: the first of equal paths stays, an item below another goes.
    {
        // All paths are collected before any item is judged, so a nested item is dropped even when
        // it comes earlier in the list than the folder holding it.
        QHash<QString, QUuid> first;
        for (const ScanItem& item : std::as_const(incoming.items)) {
            if (!isFilePath(item.path)) continue;
            const QString path = normalizedUserPath(item.path);
            if (!first.contains(path)) first.insert(path, item.id);
        }
        QList<ScanItem> kept;
        for (const ScanItem& item : std::as_const(incoming.items)) {
            if (isFilePath(item.path)) {
                const QString path = normalizedUserPath(item.path);
                if (first.value(path) != item.id) continue;
                const QStringList above = ancestorsOf(path);
                if (std::any_of(above.cbegin(), above.cend(), [&](const QString& a) { return first.contains(a); }))
                    continue;
            }
            kept.append(item);
        }
        incoming.items = std::move(kept);
    }

    // What the other categories hold, by path, and their paths in order for the look-up below.
    QHash<QString, QUuid> existing;
    QHash<QUuid, ScanCategory> categoryOf;
    QStringList existingPaths;
    for (const ScanCategoryResult& result : std::as_const(results_)) {
        for (const ScanItem& item : result.items) {
            if (!isFilePath(item.path)) continue;
            const QString path = normalizedUserPath(item.path);
            existing.insert(path, item.id);
            categoryOf.insert(item.id, result.category);
            existingPaths.append(path);
        }
    }
    // Sorting puts all paths sharing a prefix next to each other, which the lower_bound walk below
    // depends on.
    existingPaths.sort();

    QHash<QUuid, QStringList> splitHeld;  // item id -> the paths inside it that belong elsewhere
    QSet<QUuid> dropped;
    for (const ScanItem& item : std::as_const(incoming.items)) {
        if (!isFilePath(item.path)) continue;
        const QString path = normalizedUserPath(item.path);
        if (const auto same = existing.constFind(path); same != existing.cend()) {
            // The incoming item takes over only when the stored holder is broad and the incoming
            // category is not. In every other case it is dropped, and the continue keeps it from
            // splitting anything.
            if (isBroad_ && isBroad_(categoryOf.value(*same)) && !incomingBroad) {
                dropped.insert(*same);
            } else {
                dropped.insert(item.id);
                continue;
            }
        }
        for (const QString& above : ancestorsOf(path)) {
            if (const auto outer = existing.constFind(above); outer != existing.cend() && !dropped.contains(*outer))
                splitHeld[*outer].append(path);
        }
        // The trailing slash limits the walk to real descendants: for "/a/b" it starts at "/a/b/",
        // past "/a/b" itself and "/a/b-c", and ends before "/a/bc".
        const QString below = path == u"/"_s ? path : path + u'/';
        for (auto it = std::lower_bound(existingPaths.cbegin(), existingPaths.cend(), below);
             it != existingPaths.cend() && it->startsWith(below); ++it) {
            const QUuid inner = existing.value(*it);
            if (!dropped.contains(inner)) splitHeld[item.id].append(*it);
        }
    }

    // Appended before the rewrite so that one loop serves both directions: stored items that hold
    // incoming ones, and incoming items that hold stored ones.
    results_.append(std::move(incoming));
    for (ScanCategoryResult& result : results_) {
        bool changed = false;
        QList<ScanItem> items;
        items.reserve(result.items.size());
        for (const ScanItem& item : std::as_const(result.items)) {
            if (dropped.contains(item.id)) {
                changed = true;
                continue;
            }
            const auto held = splitHeld.constFind(item.id);
            if (held == splitHeld.cend()) {
                items.append(item);
                continue;
            }
            changed = true;
            // The identity belonged to the whole folder, which is no longer offered as one item;
            // split records those of its replacements.
            identities_.remove(item.id);
            items.append(split(item, *held));
        }
        if (changed) result.items = std::move(items);
    }
    for (const QUuid& id : std::as_const(dropped)) identities_.remove(id);
    // Read after the rewrite, so identities of dropped or split incoming items are not copied. It
    // must also come before dropEmptyResults, which may erase this last entry.
    const ScanCategoryResult& added = results_.last();
    for (const ScanItem& item : added.items)
        if (const auto identity = identities.constFind(item.id); identity != identities.cend())
            identities_.insert(item.id, *identity);
    for (ScanCategoryResult& result : results_)
        result.isSelected = std::any_of(result.items.cbegin(), result.items.cend(), [](const ScanItem& i) { return i.isSelected; });
    dropEmptyResults();
}

// Dropping and splitting can leave a category with no items at all, so this runs as the last step
// of add.
void ScanOverlaps::dropEmptyResults() {
    results_.erase(std::remove_if(results_.begin(), results_.end(),
                                  [](const ScanCategoryResult& r) { return r.items.isEmpty(); }),
                   results_.end());
}

}  // namespace velmoras
