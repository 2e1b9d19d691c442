/*
 * Gives each file category its title, destination folder, colour, icon and extensions, and finds
 * the category for an extension. Two structures are built from the same declared lists on first
 * use: a table that maps an extension to exactly one category, and one set per category that keeps
 * everything the category declares. They can therefore disagree on an extension listed twice, and
 * the table is the one that classifies files.
 */
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/model/smartsort/SmartSortText.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QDir>
#include <QHash>

#if __has_include("Velmoras/model/SymbolResolver.h")
#include "Velmoras/model/SymbolResolver.h"
#define VELMORAS_HAS_SYMBOL_RESOLVER 1
#endif

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Which branch is compiled depends on whether the resolver header exists at build time. Without it
// the name is used as it is, and the fallback only replaces an empty name.
QString smartSortResolvedSymbol(const QString& name, const QString& fallback) {
#ifdef VELMORAS_HAS_SYMBOL_RESOLVER
    return resolvedSymbolName(name, fallback);
#else
    return name.isEmpty() ? fallback : name;
#endif
}

const QHash<QString, SmartSortFileCategory>& extensionTable() {
    static const QHash<QString, SmartSortFileCategory> table = [] {
        QHash<QString, SmartSortFileCategory> map;
        // A later category in this order wins an extension listed twice.
        constexpr SmartSortFileCategory order[] = {
            SmartSortFileCategory::other,    SmartSortFileCategory::design3D, SmartSortFileCategory::ebooks,
            SmartSortFileCategory::fonts,    SmartSortFileCategory::archives, SmartSortFileCategory::code,
            SmartSortFileCategory::documents, SmartSortFileCategory::music,   SmartSortFileCategory::videos,
            SmartSortFileCategory::images,
        };
        // insert() replaces the value of an existing key, which is what lets the later category
        // win: `ts` is first stored as code, then overwritten by videos.
        for (const auto category : order)
            for (const char16_t* extension : smartSortDeclaredExtensions(category))
                map.insert(QString::fromUtf16(extension), category);
        // The order above already gives these four the same categories; the explicit inserts keep
        // them fixed should the order change. They must stay after the loop to have the last word.
        map.insert(u"svg"_s, SmartSortFileCategory::images);
        map.insert(u"hdr"_s, SmartSortFileCategory::images);
        map.insert(u"exr"_s, SmartSortFileCategory::images);
        map.insert(u"rb"_s, SmartSortFileCategory::code);
        return map;
    }();
    return table;
}

}  // namespace

QString localizedTitle(SmartSortFileCategory category) {
    switch (category) {
    case SmartSortFileCategory::images: return pickLocalized(u"Images"_s, u"Images"_s);
    case SmartSortFileCategory::videos: return pickLocalized(u"Vidéos"_s, u"Videos"_s);
    case SmartSortFileCategory::music: return pickLocalized(u"Musique"_s, u"Music"_s);
    case SmartSortFileCategory::documents: return pickLocalized(u"Documents"_s, u"Documents"_s);
    case SmartSortFileCategory::archives: return pickLocalized(u"Archives"_s, u"Archives"_s);
    case SmartSortFileCategory::code: return pickLocalized(u"Code"_s, u"Code"_s);
    case SmartSortFileCategory::fonts: return pickLocalized(u"Polices"_s, u"Fonts"_s);
    case SmartSortFileCategory::design3D: return pickLocalized(u"3D & Design"_s, u"3D & Design"_s);
    case SmartSortFileCategory::ebooks: return pickLocalized(u"eBooks"_s, u"eBooks"_s);
    case SmartSortFileCategory::other: return pickLocalized(u"À trier"_s, u"Unsorted"_s);
    }
    return {};
}

// Uses the current home folders; the overload below takes them as an argument, so a caller can
// work out paths for another set or reuse one for many files.
QString destinationPath(SmartSortFileCategory category) { return destinationPath(category, HomeFolders::current()); }

QString destinationPath(SmartSortFileCategory category, const HomeFolderPaths& folders) {
    // Six of the categories have no home folder of their own and become subfolders of this one.
    const QString& documents = folders[HomeFolder::documents];
    switch (category) {
    case SmartSortFileCategory::images: return folders[HomeFolder::pictures];
    case SmartSortFileCategory::videos: return folders[HomeFolder::movies];
    case SmartSortFileCategory::music: return folders[HomeFolder::music];
    case SmartSortFileCategory::documents: return documents;
    case SmartSortFileCategory::archives: return documents + u"/Archives"_s;
    case SmartSortFileCategory::code: return documents + u"/Code"_s;
    // The folder name goes through pickLocalized(), so the path can differ between languages,
    // unlike the fixed names around it.
    case SmartSortFileCategory::fonts: return documents + u'/' + pickLocalized(u"Polices"_s, u"Fonts"_s);
    case SmartSortFileCategory::design3D: return documents + u"/3D & Design"_s;
    case SmartSortFileCategory::ebooks: return documents + u"/eBooks"_s;
    // This name is longer than the category's title, so the path can't be built from
    // localizedTitle().
    case SmartSortFileCategory::other: return documents + u'/' + pickLocalized(u"À trier manuellement"_s, u"Manual Sort"_s);
    }
    return {};
}

AccentColor color(SmartSortFileCategory category) {
    switch (category) {
    case SmartSortFileCategory::images: return AccentColor::system(SystemColor::blue);
    case SmartSortFileCategory::videos: return AccentColor::system(SystemColor::red);
    case SmartSortFileCategory::music: return AccentColor::system(SystemColor::pink);
    case SmartSortFileCategory::documents: return AccentColor::system(SystemColor::orange);
    case SmartSortFileCategory::archives: return AccentColor::system(SystemColor::yellow);
    case SmartSortFileCategory::code: return AccentColor::system(SystemColor::green);
    case SmartSortFileCategory::fonts: return AccentColor::system(SystemColor::purple);
    case SmartSortFileCategory::design3D: return AccentColor::system(SystemColor::cyan);
    case SmartSortFileCategory::ebooks: return AccentColor::system(SystemColor::indigo);
    case SmartSortFileCategory::other: return AccentColor::system(SystemColor::gray);
    }
    return AccentColor::system(SystemColor::gray);
}

static QString categorySymbol(SmartSortFileCategory category) {
    switch (category) {
    case SmartSortFileCategory::images: return u"photo.on.rectangle.angled"_s;
    case SmartSortFileCategory::videos: return u"film.stack"_s;
    case SmartSortFileCategory::music: return u"music.note.list"_s;
    case SmartSortFileCategory::documents: return u"doc.text.fill"_s;
    case SmartSortFileCategory::archives: return u"archivebox.fill"_s;
    case SmartSortFileCategory::code: return u"chevron.left.forwardslash.chevron.right"_s;
    case SmartSortFileCategory::fonts: return u"textformat"_s;
    case SmartSortFileCategory::design3D: return u"cube.fill"_s;
    case SmartSortFileCategory::ebooks: return u"book.fill"_s;
    case SmartSortFileCategory::other: return u"questionmark.folder.fill"_s;
    }
    return u"folder.fill"_s;
}

// Sends the category's symbol through the resolver with a plain folder as the fallback, the same
// symbol categorySymbol() returns for an unknown value.
QString iconName(SmartSortFileCategory category) {
    return smartSortResolvedSymbol(categorySymbol(category), u"folder.fill"_s);
}

// An extension declared by two categories is in both sets, so finding `ts` in the code set does
// not mean that such a file is sorted as code. Ask smartSortCategoryForExtension() for that.
const QSet<QString>& extensions(SmartSortFileCategory category) {
    static const std::array<QSet<QString>, caseCount<SmartSortFileCategory>()> sets = [] {
        std::array<QSet<QString>, caseCount<SmartSortFileCategory>()> all;
        for (const auto c : allCases<SmartSortFileCategory>())
            for (const char16_t* e : smartSortDeclaredExtensions(c)) all[static_cast<std::size_t>(c)].insert(QString::fromUtf16(e));
        return all;
    }();
    // The enum value is the index, so the categories must be numbered from 0 without gaps. The
    // reference stays valid, as the array is static.
    return sets[static_cast<std::size_t>(category)];
}

// Expects the extension without its dot, as in the lists. "PNG" is lowercased to "png" and gives
// images; an unknown or empty extension gives `other`.
SmartSortFileCategory smartSortCategoryForExtension(const QString& extension) {
    const auto& table = extensionTable();
    const auto it = table.constFind(smartSortLowercased(extension));
    return it == table.cend() ? SmartSortFileCategory::other : *it;
}

// Counts distinct extensions, so one listed under two categories counts once and the result is
// smaller than the sum of the lists.
qsizetype smartSortExtensionTableSize() { return extensionTable().size(); }

}  // namespace velmoras
