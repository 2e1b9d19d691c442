/*
 * Turns predictions, paths, confidences and file subtypes into the short strings and badges shown
 * beside them. The functions share no mutable state: the two tables kept in function statics are
 * filled on first use and only read afterwards. The three kind-badge functions build their results
 * through one helper, which keeps the French wording next to the displayed one. Where there is
 * nothing to show, the badge and percentage functions return an empty optional and leave the
 * fallback to their caller.
 */
#include "Velmoras/smartsort/review/SmartSortReviewTexts.h"

#include "Velmoras/model/RawEnum.h"
#include "Velmoras/smartsort/SmartSortScreenRules.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderRules.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString pair(bool french, const QString& fr, const QString& en) { return french ? fr : en; }

// The second field takes the French text whatever the language, so the colour key stays the same
// when the wording changes: an English screenshot badge holds "Screenshot" and "Capture d'écran".
std::optional<SmartSortKindBadge> badge(bool french, const QString& fr, const QString& en) {
    return SmartSortKindBadge{pair(french, fr, en), fr};
}

}  // namespace

// The order of this list is the row order of the destinations tab: SmartSortOverrideRowsModel and
// SmartSortSettingsState both index it by row, so a row number is only meaningful against this
// list and not against all the enum's cases.
const QList<SmartSortNamePrediction>& smartSortListedPredictions() {
    static const QList<SmartSortNamePrediction> listed = [] {
        QList<SmartSortNamePrediction> list;
        for (const auto p : allCases<SmartSortNamePrediction>())
            if (p != SmartSortNamePrediction::photosByDate && p != SmartSortNamePrediction::manualSort) list.append(p);
        return list;
    }();
    return listed;
}

QString smartSortPredictionKindCaption(SmartSortNamePrediction prediction, bool french) {
    if (smartSortIsCategoryKindPrediction(prediction)) return pair(french, u"Catégorie"_s, u"Category"_s);
    return u"Documents"_s;
}

QString smartSortTildePath(const QString& path, const QString& home) {
    // With an empty home the prefix tested below would be a bare "/", and every absolute path
    // would gain a "~".
    if (home.isEmpty() || home == u"/"_s) return path;
    if (path == home) return u"~"_s;
    // The slash added to the prefix keeps sibling folders out: with home "/home/u", "/home/u/Docs"
    // becomes "~/Docs" while "/home/u2/Docs" stays as it is. Cutting at home.size() keeps the
    // slash after the tilde.
    if (path.startsWith(home + u'/')) return u'~' + path.mid(home.size());
    return path;
}

QString smartSortFolderShortName(const QString& path, bool french, const QString& home, HomeFolderLayout layout) {
    if (layout != HomeFolderLayout::macOS) {
        const HomeFolderPaths folders = HomeFolders::resolve(layout, home);
        for (const HomeFolder folder : {HomeFolder::documents, HomeFolder::pictures, HomeFolder::movies,
                                        HomeFolder::music, HomeFolder::desktop, HomeFolder::downloads}) {
            const QString& standard = folders[folder];
            // The first match in the list above wins, so if one standard folder is nested in
            // another, the one listed earlier gives the name.
            if (path == standard || path.startsWith(standard + u'/')) return smartsortui::lastPathComponent(standard);
        }
        return smartsortui::lastPathComponent(path);
    }
    // Columns: the suffix below the home folder, the French caption, the English caption.
    static const std::array<std::array<QString, 3>, 6> rows{{
        {u"/Documents"_s, u"Documents"_s, u"Documents"_s},
        {u"/Pictures"_s, u"Images"_s, u"Images"_s},
        {u"/Movies"_s, u"Vidéos"_s, u"Videos"_s},
        {u"/Music"_s, u"Musique"_s, u"Music"_s},
        {u"/Desktop"_s, u"Bureau"_s, u"Desktop"_s},
        {u"/Downloads"_s, u"Téléchargements"_s, u"Downloads"_s},
    }};
    for (const auto& row : rows)
        if (path.startsWith(home + row[0])) return french ? row[1] : row[2];
    return smartsortui::lastPathComponent(path);
}

std::optional<int> smartSortTruncatedPercent(double confidence) {
    // The finite test must stay beside the range test: NaN compares false with both bounds and
    // would otherwise reach the cast to int, which is undefined for it.
    if (!std::isfinite(confidence) || confidence < 0 || confidence > 1) return std::nullopt;
    // Truncation never rounds up to the next percent: 0.876 gives 87 and 0.999 gives 99.
    return static_cast<int>(std::trunc(confidence * 100));
}

QString smartSortPredictionBadgeHelp(const SmartSortFileItem& item, const QString& folderName) {
    if (!item.classificationDecision) return folderName;
    const auto& d = *item.classificationDecision;
    const auto percent = smartSortTruncatedPercent(d.confidence);
    // The source is written as its raw value, not translated. A confidence that yields no
    // percentage leaves a dash in its place, so the reason still comes fourth.
    return folderName + u" • "_s + rawValue(d.source) + u" • "_s +
           (percent ? QString::number(*percent) + u"% • "_s : u"– • "_s) + d.reason;
}

std::optional<SmartSortKindBadge> smartSortImageKindBadge(const SmartSortFileItem& item, bool french) {
    // A semantic prediction suppresses the badge for pictures; the video and audio variants make
    // no such test.
    if (item.semanticPrediction || !item.imageSubtype) return std::nullopt;
    switch (*item.imageSubtype) {
    case SmartSortImageSubtype::photo: return badge(french, u"Photo"_s, u"Photo"_s);
    case SmartSortImageSubtype::screenshot: return badge(french, u"Capture d'écran"_s, u"Screenshot"_s);
    case SmartSortImageSubtype::downloaded: return badge(french, u"Téléchargée"_s, u"Downloaded"_s);
    case SmartSortImageSubtype::general: return badge(french, u"Image"_s, u"Image"_s);
    }
    return std::nullopt;
}

std::optional<SmartSortKindBadge> smartSortVideoKindBadge(const SmartSortFileItem& item, bool french) {
    if (!item.videoSubtype) return std::nullopt;
    switch (*item.videoSubtype) {
    case SmartSortVideoSubtype::filmed: return badge(french, u"Vidéo filmée"_s, u"Filmed Video"_s);
    case SmartSortVideoSubtype::downloaded: return badge(french, u"Vidéo téléchargée"_s, u"Downloaded Video"_s);
    // Unlike a general picture, which is labelled "Image", a general video gets no badge.
    case SmartSortVideoSubtype::general: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<SmartSortKindBadge> smartSortAudioKindBadge(const SmartSortFileItem& item, bool french) {
    if (!item.musicSubtype) return std::nullopt;
    switch (*item.musicSubtype) {
    case SmartSortMusicSubtype::voiceMemo: return badge(french, u"Mémo vocal"_s, u"Voice Memo"_s);
    case SmartSortMusicSubtype::recording: return badge(french, u"Enregistrement"_s, u"Recording"_s);
    case SmartSortMusicSubtype::music: return badge(french, u"Musique"_s, u"Music"_s);
    case SmartSortMusicSubtype::general: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace velmoras
