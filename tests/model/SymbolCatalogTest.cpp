/*
 * Checks which symbol names count as available and how that set changes. The catalogue is shared
 * by the whole process: registering adds names to it, while a scoped override replaces the visible
 * set until it is destroyed. Further tests read it from several threads during registration and
 * confirm that the icons wanted by the model's enum tables can be drawn with the built-in names.
 */
#include "Velmoras/model/SymbolCatalog.h"

#include "Velmoras/model/ActionCategory.h"
#include "Velmoras/model/ScanCategory.h"
#include "Velmoras/model/SymbolResolver.h"
#include "Velmoras/model/media/MediaScanFolderPreset.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using velmoras::isSymbolAvailable;
using velmoras::ScopedSymbolCatalog;
using velmoras::SymbolCatalog;

TEST(SymbolCatalogTest, BuiltInNamesHoldTheFallbacks) {
    for (const QString& name : {u"questionmark.circle"_s, u"circle"_s, u"trash.fill"_s, u"square.grid.2x2.fill"_s})
        EXPECT_TRUE(isSymbolAvailable(name)) << name.toStdString();
    // The empty name is never available, and matching is case-sensitive, so "Trash.Fill" does not
    // find "trash.fill".
    EXPECT_FALSE(isSymbolAvailable(u""));
    EXPECT_FALSE(isSymbolAvailable(u"Trash.Fill"));
}

TEST(SymbolCatalogTest, RegisteredNamesBecomeAvailable) {
    // The name must be absent beforehand for the later check to prove anything, so no other test
    // should register it.
    EXPECT_FALSE(isSymbolAvailable(u"test.registered.symbol"));
    // The empty string is passed along with a real name to show that registration drops it instead
    // of storing it.
    SymbolCatalog::registerNames({u"test.registered.symbol"_s, u""_s});
    EXPECT_TRUE(isSymbolAvailable(u"test.registered.symbol"));
    EXPECT_TRUE(SymbolCatalog::availableNames().contains(u"test.registered.symbol"_s));
    EXPECT_FALSE(SymbolCatalog::availableNames().contains(QString()));
}

TEST(SymbolCatalogTest, ScopedOverridesNestAndRestore) {
    {
        ScopedSymbolCatalog outer({u"only.outer"_s});
        EXPECT_TRUE(isSymbolAvailable(u"only.outer"));
        // An override replaces the catalogue and does not extend it, so even a built-in name
        // disappears while it is alive.
        EXPECT_FALSE(isSymbolAvailable(u"trash.fill"));
        {
            // An empty set is a real override that hides everything, not a request to fall back to
            // the outer or built-in names.
            ScopedSymbolCatalog inner({});
            EXPECT_FALSE(isSymbolAvailable(u"only.outer"));
            EXPECT_TRUE(SymbolCatalog::availableNames().isEmpty());
        }
        // Destroying the inner override brings back the outer set, not the built-in one, so
        // overrides must end in reverse order of creation, as block scope ensures.
        EXPECT_TRUE(isSymbolAvailable(u"only.outer"));
    }
    EXPECT_FALSE(isSymbolAvailable(u"only.outer"));
    EXPECT_TRUE(isSymbolAvailable(u"trash.fill"));
}

TEST(SymbolCatalogTest, ReadersAndARegistrarRunTogether) {
    std::vector<std::thread> threads;
    // Four readers make 2000 lookups each while one thread registers 200 names. "circle" is
    // present from the start, so a lookup must succeed at whatever point of the registration it
    // happens.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 2000; ++i) EXPECT_TRUE(isSymbolAvailable(u"circle"));
        });
    }
    threads.emplace_back([] {
        for (int i = 0; i < 200; ++i) SymbolCatalog::registerNames({u"concurrent.symbol."_s + QString::number(i)});
    });
    // Joining comes first so that the registrar has finished; 199 is the last index it adds.
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(isSymbolAvailable(u"concurrent.symbol.199"));
}

// A symbol a table wants is drawn as it is, unless it is one of the newer symbols that the
// replacement table stands in for.
bool drawnOrReplaced(const QString& name) {
    return isSymbolAvailable(name) || velmoras::symbolReplacements().contains(name);
}

TEST(SymbolCatalogTest, BuiltInNamesCoverTheModelTables) {
    for (auto category : velmoras::allCases<velmoras::ActionCategory>()) {
        const QString wanted = velmoras::wantedIconName(category);
        EXPECT_TRUE(drawnOrReplaced(wanted)) << wanted.toStdString();
    }
    for (auto category : velmoras::allCases<velmoras::ScanCategory>()) {
        const QString wanted = velmoras::wantedIconName(category);
        EXPECT_TRUE(drawnOrReplaced(wanted)) << wanted.toStdString();
    }
    for (auto preset : velmoras::allCases<velmoras::MediaScanFolderPreset>()) {
        const QString wanted = velmoras::preferredIconName(preset);
        // Presets are held to a stricter rule than the two tables above: the preferred symbol
        // itself must be available, with no replacement accepted, and iconName must return it
        // unchanged.
        EXPECT_TRUE(isSymbolAvailable(wanted)) << wanted.toStdString();
        EXPECT_EQ(velmoras::iconName(preset).toStdString(), wanted.toStdString());
    }
    // No smart-sort category wants the generic folder, so getting it means its symbol is missing.
    for (auto category : velmoras::allCases<velmoras::SmartSortFileCategory>()) {
        const QString drawn = velmoras::iconName(category);
        EXPECT_NE(drawn.toStdString(), "folder.fill") << velmoras::rawValue(category).toStdString();
        EXPECT_TRUE(isSymbolAvailable(drawn)) << drawn.toStdString();
    }
}

}  // namespace

