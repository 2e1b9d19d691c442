/*
 * Gathers classified files into one group per category and target folder, and prefers folders that
 * smart sort already manages. Items are first collected under a text key, then each collected set
 * is matched against the valid registry entries, which may redirect it to an existing folder.
 * Items end up newest first, and groups in category order with the larger ones first. The marker
 * decision at the end stands apart and uses none of this state.
 */
#include "Velmoras/smartsort/engine/SmartSortGroupBuilder.h"
#include "Velmoras/smartsort/engine/SmartSortPaths.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/model/smartsort/SmartSortStorage.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// A group in the making; base and folderName together give its target folder. Accumulators are
// kept in the order in which their first item appeared.
struct Accumulator {
    SmartSortFileCategory category;
    QString folderName;
    QString base;
    QList<SmartSortFileItem> items;
};

// The order of allCases is the order of the groups, so rearranging the enumeration's cases
// rearranges the result. 99 is the position of a category not found in that list.
int categoryPosition(SmartSortFileCategory category) {
    const auto all = allCases<SmartSortFileCategory>();
    const auto it = std::find(all.begin(), all.end(), category);
    return it == all.end() ? 99 : static_cast<int>(it - all.begin());
}

}  // namespace

// Keeps an entry only when its folder exists and the index inside agrees on name and category, so
// a different folder now at that path is not taken for the registered one. Rejected entries stay
// in the registry itself.
QHash<QString, SmartSortRegistryEntry> smartSortValidRegistryFolders(const std::optional<QString>& storeDirectory) {
    QHash<QString, SmartSortRegistryEntry> valid;
    if (!storeDirectory) return valid;
    const auto registry = SmartSortStorage(*storeDirectory).loadRegistry();
    if (!registry) return valid;
    for (const auto& entry : registry->folders) {
        if (!QFileInfo(entry.folderPath).isDir()) continue;
        const auto index = SmartSortStorage::readFolderIndex(entry.folderPath);
        if (index && index->folderName == entry.folderName && index->category == entry.category)
            valid.insert(entry.folderPath, entry);
    }
    return valid;
}

QList<SmartSortGroup> smartSortBuildGroups(const QList<SmartSortFileItem>& items, SmartSortSortMode mode,
                                           const std::optional<QString>& storeDirectory, const HomeFolderPaths& folders) {
    if (items.isEmpty()) return {};
    QList<Accumulator> accumulators;
    QHash<QString, qsizetype> byKey;
    const QString noDate = pickLocalized(u"Sans date"_s, u"No date"_s);
    for (const SmartSortFileItem& item : items) {
        QString key;
        QString folderName;
        QString base;
        const QString categoryText = rawValue(item.category);
        if (mode == SmartSortSortMode::byDate) {
            // Uses local time, so a file changed shortly before midnight on the last day of a
            // month stays in that month for the user. A change in March 2024 gives the folder
            // 2024-03.
            const QString label = item.modifiedAt ? item.modifiedAt->toLocalTime().toString(u"yyyy-MM"_s) : noDate;
            key = categoryText + u'|' + label;
            folderName = label;
            base = destinationPath(item.category, folders);
        } else {
            const QString destination = item.destinationPath.isEmpty() ? destinationPath(item.category, folders) : item.destinationPath;
            // The category is part of the key, so two categories aimed at one folder stay separate
            // groups. A destination of /docs/Invoices splits into the name Invoices and the base
            // /docs.
            key = categoryText + u'|' + destination;
            folderName = smartSortLastComponent(destination);
            base = smartSortWithoutLastComponent(destination);
        }
        const auto found = byKey.constFind(key);
        if (found == byKey.cend()) {
            // Stores a position rather than a pointer, because appending may move the accumulators
            // in memory.
            byKey.insert(key, accumulators.size());
            accumulators.append({item.category, folderName, base, {item}});
        } else {
            accumulators[*found].items.append(item);
        }
    }

    const QHash<QString, SmartSortRegistryEntry> byPath = smartSortValidRegistryFolders(storeDirectory);
    QHash<QString, SmartSortRegistryEntry> byName;
    for (auto it = byPath.cbegin(); it != byPath.cend(); ++it) {
        const QString key = it->category + u'|' + it->folderName;
        // A stable choice between two entries of one name: the smaller path.
        const auto existing = byName.constFind(key);
        if (existing == byName.cend() || it->folderPath < existing->folderPath) byName.insert(key, *it);
    }

    QList<SmartSortGroup> groups;
    groups.reserve(accumulators.size());
    for (Accumulator& acc : accumulators) {
        QString folderPath = acc.folderName.isEmpty() ? acc.base : acc.base + u'/' + acc.folderName;
        std::optional<SmartSortFolderIndex> index;
        // Three cases, in order: the target is a valid registered folder; it has an index on disk
        // without being a valid entry; or a registered folder of the same name and category lies
        // elsewhere. In the last case the group moves there: a target /docs/Invoices becomes
        // /archive/Invoices if that one is registered.
        if (byPath.contains(folderPath)) {
            index = SmartSortStorage::readFolderIndex(folderPath);
        } else if (QFileInfo::exists(folderPath + u'/' + SmartSortFolderIndex::fileName)) {
            index = SmartSortStorage::readFolderIndex(folderPath);
        } else {
            const auto entry = byName.constFind(rawValue(acc.category) + u'|' + acc.folderName);
            if (entry != byName.cend() && entry->folderPath != folderPath && QFileInfo::exists(entry->folderPath)) {
                folderPath = entry->folderPath;
                // The items must follow the redirection, or their own destinations would disagree
                // with that of the group.
                for (SmartSortFileItem& item : acc.items) item.destinationPath = folderPath;
                index = SmartSortStorage::readFolderIndex(folderPath);
            }
        }
        std::stable_sort(acc.items.begin(), acc.items.end(), [](const SmartSortFileItem& a, const SmartSortFileItem& b) {
            // Undated files go last. Testing a first makes two undated files compare as equal,
            // which the strict ordering required by the sort demands.
            if (!a.modifiedAt) return false;
            if (!b.modifiedAt) return true;
            return *a.modifiedAt > *b.modifiedAt;
        });
        SmartSortGroup group;
        group.category = acc.category;
        group.suggestedFolderName = acc.folderName;
        // Taken from the final path, not from acc.base, because the group may have been redirected
        // above.
        group.destinationBase = smartSortWithoutLastComponent(folderPath);
        group.items = std::move(acc.items);
        group.existingFolderIndex = index;
        groups.append(std::move(group));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const SmartSortGroup& a, const SmartSortGroup& b) {
        const int pa = categoryPosition(a.category);
        const int pb = categoryPosition(b.category);
        if (pa != pb) return pa < pb;
        // Groups equal in category and size keep the order in which their first files came.
        return a.items.size() > b.items.size();
    });
    return groups;
}

std::optional<SmartSortClassificationDecision> smartSortMarkerDecision(const std::optional<QUuid>& customPredictionId,
                                                                       const std::optional<SmartSortNamePrediction>& prediction) {
    // A custom prediction takes precedence: with its id set, no decision is made here, even if a
    // built-in prediction is present too.
    if (customPredictionId || !prediction) return std::nullopt;
    SmartSortClassificationDecision d;
    d.prediction = *prediction;
    if (*prediction == SmartSortNamePrediction::manualSort) {
        // Both confidences are fixed values, not measurements; manual sorting gets the lower one,
        // 0.35 against 0.62.
        d.confidence = 0.35;
        d.reason = u"fallback-manual"_s;
        d.source = SmartSortClassificationSource::fallbackManual;
    } else {
        d.confidence = 0.62;
        d.reason = u"filename"_s;
        d.source = SmartSortClassificationSource::filename;
    }
    return d;
}

}  // namespace velmoras
