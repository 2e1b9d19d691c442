/*
 * Answers the questions the settings tabs ask about keywords, overrides and base folders, without
 * keeping state of its own. An enabled override decides a prediction's destination; otherwise the
 * engine's own rule is asked with the file category such predictions usually have. The order of
 * the menu's base folders is shared by the row models and the settings state, which exchange
 * positions in it.
 */
#include "Velmoras/smartsort/settings/SmartSortSettingsRules.h"

#include "Velmoras/smartsort/engine/SmartSortSubfolderRules.h"
#include "Velmoras/smartsort/review/SmartSortReviewTexts.h"

namespace velmoras {

QString smartSortTrimmedKeyword(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text[start])) ++start;
    while (end > start && blank(text[end - 1])) --end;
    // Text made only of blanks moves start up to end, which leaves a length of zero and an empty
    // result.
    return text.mid(start, end - start);
}

QString smartSortEffectiveDestination(SmartSortNamePrediction prediction, const QList<SmartSortPredictionOverride>& overrides,
                                      const HomeFolderPaths& folders) {
    // Disabled records are passed over, so a later enabled record for the same prediction still
    // counts.
    for (const auto& o : overrides)
        if (o.prediction == prediction && o.isEnabled) return o.destinationFolder;
    using P = SmartSortNamePrediction;
    // Films and GIF animations are tested first, so they count as videos whatever the category
    // test says about them.
    const SmartSortFileCategory usual = prediction == P::films || prediction == P::gifsAnimations ? SmartSortFileCategory::videos
                                        : smartSortIsCategoryKindPrediction(prediction)          ? SmartSortFileCategory::images
                                                                                                 : SmartSortFileCategory::documents;
    return smartSortPredictionDestination(prediction, usual, {}, folders);
}

bool smartSortHasActiveOverride(SmartSortNamePrediction prediction, const QList<SmartSortPredictionOverride>& overrides) {
    for (const auto& o : overrides)
        if (o.prediction == prediction && o.isEnabled) return true;
    return false;
}

std::optional<QString> smartSortOverrideFolderFor(SmartSortBaseFolder base, SmartSortNamePrediction prediction) {
    const auto folder = path(base);
    // A base without a path of its own has no override folder.
    if (!folder) return std::nullopt;
    return *folder + u'/' + localizedFolderName(prediction);
}

// Menu items are identified by their position here, so reordering changes what a stored or passed
// index means.
const QList<SmartSortBaseFolder>& smartSortMenuBaseFolders() {
    static const QList<SmartSortBaseFolder> folders{SmartSortBaseFolder::documents, SmartSortBaseFolder::pictures,
                                                    SmartSortBaseFolder::movies,    SmartSortBaseFolder::music,
                                                    SmartSortBaseFolder::desktop,   SmartSortBaseFolder::downloads};
    return folders;
}

}  // namespace velmoras
