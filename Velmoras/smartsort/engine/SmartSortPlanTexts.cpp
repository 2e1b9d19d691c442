/*
 * Builds the lookup tables of localized names and destination folders that planning reads for each
 * file. make() settles the language first, then fills the single names, the per-category entries
 * and the prediction-by-category grid. detached() deep-copies a filled set so that planning
 * threads can each hold one of their own.
 */
#include "Velmoras/smartsort/engine/SmartSortPlanTexts.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderRules.h"

using namespace Qt::StringLiterals;

namespace velmoras {

SmartSortPlanTexts SmartSortPlanTexts::make(const QList<SmartSortPredictionOverride>& overrides,
                                            const HomeFolderPaths& folders) {
    SmartSortPlanTexts t;
    // Asks for the language once through a probe pair, so the eight names below cannot mix
    // languages.
    const bool french = pickLocalized(u"fr"_s, u"en"_s) == u"fr"_s;
    const auto pick = [french](const QString& fr, const QString& en) { return french ? fr : en; };
    t.filmedName = pick(u"Vidéos filmées"_s, u"Filmed Videos"_s);
    t.videosName = pick(u"Vidéos"_s, u"Videos"_s);
    t.manualSortName = pick(u"À trier manuellement"_s, u"Manual Sort"_s);
    t.downloadedName = pick(u"Téléchargées"_s, u"Downloaded"_s);
    t.voiceMemosName = pick(u"Mémos vocaux"_s, u"Voice Memos"_s);
    t.recordingsName = pick(u"Enregistrements"_s, u"Recordings"_s);
    t.miscName = pick(u"Divers"_s, u"Misc"_s);
    t.screenshotsName = pick(u"Captures d'écran"_s, u"Screenshots"_s);
    for (const auto c : allCases<SmartSortFileCategory>()) {
        t.categoryFolders[index(c)] = destinationPath(c, folders);
        t.categoryTitles[index(c)] = localizedTitle(c);
    }
    for (const auto p : allCases<SmartSortNamePrediction>()) {
        t.predictionFolderNames[index(p)] = localizedFolderName(p);
        // A prediction's destination depends on the category too, hence one entry per pair, with
        // the user's overrides already applied.
        for (const auto c : allCases<SmartSortFileCategory>())
            t.predictionDestinations[index(p)][index(c)] = smartSortPredictionDestination(p, c, overrides, folders);
    }
    return t;
}

SmartSortPlanTexts SmartSortPlanTexts::detached() const {
    // Building from pointer and size allocates a new buffer; a plain QString copy would share the
    // old one and its reference count.
    const auto own = [](const QString& text) { return QString(text.constData(), text.size()); };
    SmartSortPlanTexts t;
    // A QString field added to the struct must join this list too, or it stays empty in detached
    // copies.
    for (QString SmartSortPlanTexts::*name :
         {&SmartSortPlanTexts::filmedName, &SmartSortPlanTexts::videosName, &SmartSortPlanTexts::manualSortName,
          &SmartSortPlanTexts::downloadedName, &SmartSortPlanTexts::voiceMemosName, &SmartSortPlanTexts::recordingsName,
          &SmartSortPlanTexts::miscName, &SmartSortPlanTexts::screenshotsName})
        t.*name = own(this->*name);
    for (std::size_t c = 0; c < categoryCount; ++c) {
        t.categoryFolders[c] = own(categoryFolders[c]);
        t.categoryTitles[c] = own(categoryTitles[c]);
    }
    for (std::size_t p = 0; p < predictionCount; ++p) {
        t.predictionFolderNames[p] = own(predictionFolderNames[p]);
        for (std::size_t c = 0; c < categoryCount; ++c) t.predictionDestinations[p][c] = own(predictionDestinations[p][c]);
    }
    return t;
}

}  // namespace velmoras
