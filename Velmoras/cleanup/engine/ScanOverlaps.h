#pragma once

#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/model/ScanCategoryResult.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <functional>

namespace velmoras {

// The results of a scan as they grow, kept so that every path belongs to one category only and
// every byte is counted once: an item that lies inside another category's item (or names the
// same path) belongs to the more specific of the two.
//  - The deeper path wins: a folder holding another category's item is replaced by its
//    children, the held item left out, down to the level where nothing is shared.
//  - The same path in two categories stays in the one that looks for it on purpose (a category
//    with its own paths or scanner) rather than in a broad one (a folder's children, the large
//    files); between two of the same kind, in the first.
//  - Inside one category, an item held by another of its items is dropped (the outer one takes
//    it along).
class ScanOverlaps final {
public:
    // `isBroad` tells the categories that list whatever lies in their folders.
    ScanOverlaps(const ScanContext& context, std::function<bool(ScanCategory)> isBroad);

    // Adds one category's items (with their identities) and settles its overlaps with what is
    // there; the category's `isSelected` follows its items.
    void add(ScanCategoryResult result, const QHash<QUuid, FileIdentity>& identities);

    const QList<ScanCategoryResult>& results() const { return results_; }
    const QHash<QUuid, FileIdentity>& identities() const { return identities_; }

    // Whether `inner` is `outer` or lies below it (normalised paths).
    static bool contains(const QString& outer, const QString& inner);

private:
    // The children of `item` that stand for it, leaving out `held` (paths inside it that belong
    // elsewhere) and splitting again where a child holds one of them.
    QList<ScanItem> split(const ScanItem& item, const QStringList& held);
    void dropEmptyResults();

    const ScanContext& context_;
    std::function<bool(ScanCategory)> isBroad_;
    QList<ScanCategoryResult> results_;
    QHash<QUuid, FileIdentity> identities_;
};

}  // namespace velmoras
