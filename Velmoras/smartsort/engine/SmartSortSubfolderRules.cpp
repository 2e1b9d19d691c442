/*
 * Works out the destination folder of a sorted file and, when there is reason for one, a single
 * subfolder inside it. smartSortApplySubfolderDecision drives the rest: it asks for the base
 * folder, tries the user's typed subfolder, then the keyword rules, and otherwise leaves the file
 * in the base. The outcome is written back into the file item, whose destinationPath and
 * predictedSubfolder are read again on the next run to find the base. The decision's reason text
 * carries the chosen subfolder as a suffix, which is replaced or cut off as the choice changes.
 */
#include "Velmoras/smartsort/engine/SmartSortSubfolderRules.h"
#include "Velmoras/smartsort/engine/SmartSortPaths.h"

#include "Velmoras/model/smartsort/SmartSortText.h"
#include "Velmoras/smartsort/engine/SmartSortKeywordTables.h"
#include "Velmoras/smartsort/engine/SmartSortSafePaths.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderMatcher.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderRuleTable.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Both the writer and the remover of the suffix search for this exact text, spaces included, so a
// reason stored with another spelling would keep its old suffix.
const QString suffixMarker = u" | subfolder:"_s;

}  // namespace

// A prediction not listed here falls to the default and counts as a kind of document, which
// changes the parent folder of media files in smartSortPredictionDestination.
bool smartSortIsCategoryKindPrediction(SmartSortNamePrediction p) {
    using P = SmartSortNamePrediction;
    switch (p) {
    case P::scannedDocs:
    case P::screenshots:
    case P::photosByDate:
    case P::creativeProjects:
    case P::logos:
    case P::gameAssets:
    case P::wallpapers:
    case P::socialMedia:
    case P::webAssets:
    case P::memes:
    case P::references:
    case P::films:
    case P::gifsAnimations:
    case P::manualSort: return true;
    default: return false;
    }
}

namespace {

bool keepsCategoryParent(SmartSortNamePrediction p) { return smartSortIsCategoryKindPrediction(p); }

bool isMediaCategory(SmartSortFileCategory c) {
    return c == SmartSortFileCategory::images || c == SmartSortFileCategory::videos || c == SmartSortFileCategory::music;
}

// The word only selects one of two lists prepared once on first use; anything other than "lettre"
// gets the motivation list, so a third word needs its own branch.
const QList<SmartSortMatchKeyword>& single(const char16_t* word) {
    static const QList<SmartSortMatchKeyword> lettre = smartSortPrepareMatchKeywords({u"lettre"_s});
    static const QList<SmartSortMatchKeyword> motivation = smartSortPrepareMatchKeywords({u"motivation"_s});
    return QStringView(word) == u"lettre" ? lettre : motivation;
}

// Entry i belongs to entry i of smartSortInvoiceSuppliers(); the invoice rule indexes both lists
// with the same number, so the order and length must stay equal.
const QList<QList<SmartSortMatchKeyword>>& supplierAliases() {
    static const QList<QList<SmartSortMatchKeyword>> aliases = [] {
        QList<QList<SmartSortMatchKeyword>> list;
        for (const auto& supplier : smartSortInvoiceSuppliers()) list.append(smartSortPrepareMatchKeywords(supplier.aliases));
        return list;
    }();
    return aliases;
}

}  // namespace

QString smartSortPredictionDestination(SmartSortNamePrediction prediction, SmartSortFileCategory category,
                                       const QList<SmartSortPredictionOverride>& overrides,
                                       const HomeFolderPaths& folders) {
    // A disabled override or one with an unacceptable folder is passed over and the search goes
    // on. The folder found is returned as it stands, without the class's folder name appended.
    for (const auto& o : overrides)
        if (o.prediction == prediction && o.isEnabled && smartSortIsAcceptableStoredFolder(o.destinationFolder))
            return o.destinationFolder;
    const QString name = localizedFolderName(prediction);
    // An image predicted as screenshots stays under the images folder, while an image given a
    // document class goes under the home Documents folder. A file that is not an image, video or
    // music keeps its category's folder either way.
    const QString parent = !isMediaCategory(category) || keepsCategoryParent(prediction)
                               ? destinationPath(category, folders)
                               : folders[HomeFolder::documents];
    return parent + u'/' + name;
}

std::optional<QString> smartSortSanitizedSubfolderName(const std::optional<QString>& name) {
    return smartSortCleanFolderComponent(name);
}

QString smartSortSubfolderBaseFolder(const SmartSortFileItem& item, const QList<SmartSortPredictionOverride>& overrides,
                                     const HomeFolderPaths& folders) {
    // A photo by date keeps the dated folder its plan gave it (the class's own folder would drop
    // the date the plan just worked out).
    if (item.semanticPrediction && *item.semanticPrediction != SmartSortNamePrediction::photosByDate)
        return smartSortPredictionDestination(*item.semanticPrediction, item.category, overrides, folders);
    // destinationPath may already end in the subfolder of an earlier run. Removing it keeps
    // repeated runs from nesting: with predictedSubfolder "Trips", "/a/2024/Trips" gives
    // "/a/2024". A last component with another name is left alone.
    QString base = item.destinationPath;
    if (item.predictedSubfolder && !item.predictedSubfolder->isEmpty() && smartSortLastComponent(base) == *item.predictedSubfolder)
        base = smartSortWithoutLastComponent(base);
    return base.isEmpty() ? destinationPath(item.category, folders) : base;
}

QString smartSortReasonWithSubfolder(const QString& reason, const QString& name) {
    // Everything from the first marker on is dropped, so "keyword | subfolder:Old" with the name
    // "New" becomes "keyword | subfolder:New".
    const qsizetype at = reason.indexOf(suffixMarker);
    const QString rest = at < 0 ? reason : reason.left(at).trimmed();
    if (rest.isEmpty()) return u"subfolder:"_s + name;
    return rest + suffixMarker + name;
}

std::optional<SmartSortSubfolderDecision> smartSortSubfolderRuleDecision(
    SmartSortNamePrediction prediction, const QString& fileName, const QString& fileExtension,
    const std::optional<SmartSortClassificationDecision>& decision, const std::optional<SmartSortSpotlightMeta>& meta) {
    const QList<SmartSortSubfolderRule>& rules = smartSortSubfolderRules(prediction);
    if (rules.isEmpty()) return std::nullopt;
    // Name, extension, decision reason and metadata form one text, so a keyword counts the same
    // wherever it occurs. Absent or empty optional parts are left out.
    QStringList parts{fileName, fileExtension};
    if (decision && !decision->reason.isEmpty()) parts.append(decision->reason);
    if (meta) {
        if (meta->creator && !meta->creator->isEmpty()) parts.append(*meta->creator);
        if (meta->contentType && !meta->contentType->isEmpty()) parts.append(*meta->contentType);
        if (meta->whereFroms && !meta->whereFroms->isEmpty()) parts.append(meta->whereFroms->join(u' '));
    }
    const QString contextText = smartSortFolded(parts.join(u' '));
    if (contextText.isEmpty()) return std::nullopt;
    const SmartSortMatchText context = smartSortPrepareMatchText(contextText);

    QList<SmartSortSubfolderDecision> candidates;
    for (const SmartSortSubfolderRule& rule : rules) {
        bool holds = false;
        switch (rule.kind) {
        case SmartSortSubfolderRuleKind::keywords: holds = smartSortTextMatchesKeywords(context, rule.prepared); break;
        case SmartSortSubfolderRuleKind::lettreWithoutMotivation:
            holds = smartSortTextMatchesKeywords(context, single(u"lettre")) &&
                    !smartSortTextMatchesKeywords(context, single(u"motivation"));
            break;
        case SmartSortSubfolderRuleKind::lettreWithMotivation:
            holds = smartSortTextMatchesKeywords(context, single(u"lettre")) &&
                    smartSortTextMatchesKeywords(context, single(u"motivation"));
            break;
        case SmartSortSubfolderRuleKind::webIconOrKeywords:
            holds = smartSortLooksLikeWebIcon(fileName, meta ? meta->pixelWidth : std::nullopt,
                                              meta ? meta->pixelHeight : std::nullopt) ||
                    smartSortTextMatchesKeywords(context, rule.prepared);
            break;
        case SmartSortSubfolderRuleKind::invoiceSuppliers: {
            // The invoice words must be in the file name itself, while a supplier may be found
            // anywhere in the context. This break leaves only the switch, with holds still false,
            // so no candidate is added.
            if (!smartSortTextMatchesKeywords(smartSortPrepareMatchText(smartSortFolded(fileName)), rule.prepared)) break;
            const auto& suppliers = smartSortInvoiceSuppliers();
            for (qsizetype i = 0; i < suppliers.size(); ++i) {
                if (!smartSortTextMatchesKeywords(context, supplierAliases()[i])) continue;
                candidates.append({suppliers[i].displayName, rule.identifier + smartSortFolded(suppliers[i].displayName),
                                   rule.confidence});
            }
            // Moves on to the next rule, since the supplier candidates are already in the list and
            // the general append below must not run for this kind.
            continue;
        }
        }
        if (holds) candidates.append({rule.subfolderName, rule.identifier, rule.confidence});
    }
    if (candidates.isEmpty()) return std::nullopt;
    const QString& first = candidates.first().subfolderName;
    // Candidates that disagree cancel each other whatever their confidence: two different
    // suppliers found in one invoice give no subfolder.
    for (const auto& c : candidates)
        if (c.subfolderName != first) return std::nullopt;
    // All names are equal by now, so confidence only decides which reason is reported. With 0.7,
    // 0.9 and 0.9 the second candidate wins, because a tie keeps the earlier rule.
    const SmartSortSubfolderDecision* best = &candidates.first();
    for (const auto& c : candidates)
        if (c.confidence > best->confidence) best = &c;
    return *best;
}

void smartSortApplySubfolderDecision(SmartSortFileItem& item, const QList<SmartSortPredictionOverride>& overrides,
                                     const HomeFolderPaths& folders) {
    // Must come before any write to the item, because the base is derived from the old
    // predictedSubfolder and destinationPath.
    const QString base = smartSortSubfolderBaseFolder(item, overrides, folders);
    std::optional<QString> manual = smartSortSanitizedSubfolderName(item.manualSubfolderOverride);
    // A typed name that would leave the base (through a link of that name) is dropped.
    std::optional<QString> joined = manual ? smartSortContainedJoin(base, *manual) : std::nullopt;
    // joined is also empty when no name was typed, so this one test covers both cases. The cleaned
    // name, or none, then replaces the stored override, and a rejected name is not tried again on
    // the next run.
    if (!joined) manual.reset();
    item.manualSubfolderOverride = manual;
    if (manual) {
        item.predictedSubfolder = manual;
        item.subfolderReason = u"manual-subfolder"_s;
        item.destinationPath = *joined;
        if (item.classificationDecision)
            item.classificationDecision->reason = smartSortReasonWithSubfolder(item.classificationDecision->reason, *manual);
        return;
    }
    if (item.semanticPrediction && *item.semanticPrediction != SmartSortNamePrediction::photosByDate &&
        *item.semanticPrediction != SmartSortNamePrediction::manualSort) {
        if (const auto d = smartSortSubfolderRuleDecision(*item.semanticPrediction, item.fileName, item.fileExtension,
                                                          item.classificationDecision, item.spotlightMeta)) {
            item.predictedSubfolder = d->subfolderName;
            item.subfolderReason = d->reason;
            item.destinationPath = base + u'/' + d->subfolderName;
            if (item.classificationDecision)
                item.classificationDecision->reason =
                    smartSortReasonWithSubfolder(item.classificationDecision->reason, d->subfolderName);
            return;
        }
    }
    // Neither source gave a subfolder, so the traces of an earlier choice are cleared: both
    // fields, the path and the suffix in the reason.
    item.predictedSubfolder.reset();
    item.subfolderReason.reset();
    item.destinationPath = base;
    if (item.classificationDecision) {
        QString& reason = item.classificationDecision->reason;
        const qsizetype at = reason.indexOf(suffixMarker);
        if (at >= 0) reason = reason.left(at).trimmed();
    }
}

}  // namespace velmoras
