/*
 * Turns each smart-sort base folder into a path, a display title, and back from a path to a
 * folder. A fixed suffix per folder is appended to the home directory, and the result goes through
 * HomeFolders::current().mapped(). Both directions build their text the same way, so what path()
 * returns for a folder is what the reverse lookup compares with.
 */
#include "Velmoras/model/smartsort/SmartSortBaseFolder.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString home() {
    // Trailing slashes go because the suffixes begin with one; a home of just "/" is kept, since
    // the loop stops at one character.
    QString h = QDir::homePath();
    while (h.size() > 1 && h.endsWith(u'/')) h.chop(1);
    return h;
}

const char16_t* subfolder(SmartSortBaseFolder folder) {
    switch (folder) {
    case SmartSortBaseFolder::documents: return u"/Documents";
    case SmartSortBaseFolder::pictures: return u"/Pictures";
    case SmartSortBaseFolder::movies: return u"/Movies";
    case SmartSortBaseFolder::music: return u"/Music";
    case SmartSortBaseFolder::desktop: return u"/Desktop";
    case SmartSortBaseFolder::downloads: return u"/Downloads";
    case SmartSortBaseFolder::custom: return nullptr;
    }
    return nullptr;
}

}  // namespace

std::optional<QString> path(SmartSortBaseFolder folder) {
    const char16_t* sub = subfolder(folder);
    // `custom` has no suffix, so the null pointer has to be caught before fromUtf16() and becomes
    // an empty optional.
    if (!sub) return std::nullopt;
    return HomeFolders::current().mapped(home() + QString::fromUtf16(sub));
}

QString localizedTitle(SmartSortBaseFolder folder) {
    switch (folder) {
    case SmartSortBaseFolder::documents: return pickLocalized(u"Documents"_s, u"Documents"_s);
    case SmartSortBaseFolder::pictures: return pickLocalized(u"Images"_s, u"Images"_s);
    case SmartSortBaseFolder::movies: return pickLocalized(u"Vidéos"_s, u"Videos"_s);
    case SmartSortBaseFolder::music: return pickLocalized(u"Musique"_s, u"Music"_s);
    case SmartSortBaseFolder::desktop: return pickLocalized(u"Bureau"_s, u"Desktop"_s);
    case SmartSortBaseFolder::downloads: return pickLocalized(u"Téléchargements"_s, u"Downloads"_s);
    case SmartSortBaseFolder::custom: return pickLocalized(u"Personnalisé"_s, u"Custom"_s);
    }
    return {};
}

SmartSortBaseFolder smartSortBaseFolderForPath(const QString& p) {
    const QString h = home();
    // Read once, so every comparison in the loop uses the same mapping.
    const HomeFolderPaths folders = HomeFolders::current();
    for (const auto folder : allCases<SmartSortBaseFolder>()) {
        const char16_t* sub = subfolder(folder);
        // The first match in the order of allCases wins; `custom` is passed over here and is only
        // the answer after the loop.
        if (sub && p.startsWith(folders.mapped(h + QString::fromUtf16(sub)))) return folder;
    }
    return SmartSortBaseFolder::custom;
}

}  // namespace velmoras
