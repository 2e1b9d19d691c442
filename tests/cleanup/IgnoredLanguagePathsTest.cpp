/*
 * Checks that ignored localisation paths are stored cleaned, sorted and without duplicates, that
 * later additions join earlier ones, and that a value of the wrong type reads as empty.
 */
#include "Velmoras/cleanup/CleanupDefaultsKeys.h"
#include "Velmoras/cleanup/engine/IgnoredLanguagePaths.h"
#include "Velmoras/core/files/PathNormalization.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras::ignoredlanguages {
namespace {

TEST(IgnoredLanguagePathsTest, StoredSortedNormalisedAndOnlyGrowing) {
    SettingsStore store(std::make_shared<MemorySettingsBackend>());
    addUnusedLanguagesIgnoredPaths(store, {u"  "_s, QString()});
    // Blank paths are dropped, and with nothing left the key is not even created.
    EXPECT_FALSE(store.contains(unusedLanguagesIgnoredPathsDefaultsKey));
    // The first and last are one path once cleaned, so three inputs store two.
    addUnusedLanguagesIgnoredPaths(store, {u"/b//x.lproj"_s, u"/a/y.lproj/"_s, u"/b/x.lproj"_s});
    EXPECT_EQ(store.stringListValue(unusedLanguagesIgnoredPathsDefaultsKey), (QStringList{u"/a/y.lproj"_s, u"/b/x.lproj"_s}));
    addUnusedLanguagesIgnoredPaths(store, {u"~/Applications/A.app/Contents/Resources/de.lproj"_s});
    EXPECT_TRUE(loadUnusedLanguagesIgnoredPaths(store).contains(standardizedHomeDirectory() +
                                                                u"/Applications/A.app/Contents/Resources/de.lproj"_s));
    // Two from before plus the one whose ~ was expanded.
    EXPECT_EQ(loadUnusedLanguagesIgnoredPaths(store).size(), 3);
    store.setString(unusedLanguagesIgnoredPathsDefaultsKey, u"not a list"_s);
    EXPECT_TRUE(loadUnusedLanguagesIgnoredPaths(store).isEmpty());
}

}  // namespace
}  // namespace velmoras::ignoredlanguages
