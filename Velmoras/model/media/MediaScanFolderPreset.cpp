/*
 * Gives each scan folder its title and its symbol for display. Titles are picked between a French
 * and an English text at call time. The symbol takes two steps: a preferred name chosen per
 * folder, then a lookup that is handed that name together with a shared fallback.
 */
#include "Velmoras/model/media/MediaScanFolderPreset.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/model/SymbolResolver.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QString localizedTitle(MediaScanFolderPreset preset) {
    switch (preset) {
    case MediaScanFolderPreset::images:
        return pickLocalized(u"Images"_s, u"Images"_s);
    case MediaScanFolderPreset::documents:
        return pickLocalized(u"Documents"_s, u"Documents"_s);
    case MediaScanFolderPreset::videos:
        return pickLocalized(u"Videos"_s, u"Videos"_s);
    case MediaScanFolderPreset::downloads:
        return pickLocalized(u"Telechargements"_s, u"Downloads"_s);
    case MediaScanFolderPreset::desktop:
        return pickLocalized(u"Bureau"_s, u"Desktop"_s);
    case MediaScanFolderPreset::music:
        return pickLocalized(u"Musique"_s, u"Music"_s);
    }
    // Reached only by a value outside the six cases, such as one cast from an integer. Without a
    // default label, the compiler can warn when a new case is left out of the switch.
    return rawValue(preset);
}

QString preferredIconName(MediaScanFolderPreset preset) {
    switch (preset) {
    case MediaScanFolderPreset::images:
        return u"photo.on.rectangle.angled"_s;
    case MediaScanFolderPreset::documents:
        return u"doc.text"_s;
    case MediaScanFolderPreset::videos:
        return u"film.stack"_s;
    case MediaScanFolderPreset::downloads:
        return u"arrow.down.circle"_s;
    case MediaScanFolderPreset::desktop:
        return u"desktopcomputer"_s;
    case MediaScanFolderPreset::music:
        return u"music.note"_s;
    }
    return fallbackIconName(preset);
}

QString fallbackIconName(MediaScanFolderPreset) {
    return u"folder.fill"_s;
}

QString iconName(MediaScanFolderPreset preset) {
    // Callers that draw should use this name, since preferredIconName alone does not check that
    // the symbol exists.
    return resolvedSymbolName(preferredIconName(preset), fallbackIconName(preset));
}

}  // namespace velmoras
