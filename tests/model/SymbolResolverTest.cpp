/*
 * Checks how a wanted symbol name is turned into one that can be drawn, and pins the replacement
 * table used on the way. Each resolver case installs its own catalogue through a scoped override,
 * so the outcome depends only on the names listed in that row. The table tests then compare the
 * replacements with a full expected list and run each of them through the resolver against the
 * built-in catalogue.
 */
#include "Velmoras/model/SymbolCatalog.h"
#include "Velmoras/model/SymbolResolver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using velmoras::resolvedSymbolName;
using velmoras::ScopedSymbolCatalog;

// The available set is the entire catalogue for the case, so a name left out of it, built-in or
// not, counts as missing.
struct ResolveCase {
    const char* name;
    QString wanted;
    QString fallback;
    QSet<QString> available;
    QString expected;
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

class ResolvedSymbolNameTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolvedSymbolNameTest, FollowsTheFourSteps) {
    const ResolveCase& c = GetParam();
    // The override has to stay alive until the resolver has been called, since resolution looks
    // names up in the current catalogue.
    ScopedSymbolCatalog catalog(c.available);
    EXPECT_EQ(resolvedSymbolName(c.wanted, c.fallback), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResolvedSymbolNameTest,
    testing::Values(
        ResolveCase{"wantedAvailable", u"doc.zipper"_s, u"trash.fill"_s, {u"doc.zipper"_s, u"doc.fill"_s}, u"doc.zipper"_s},
        ResolveCase{"tableWinsOverFallback", u"doc.zipper"_s, u"trash.fill"_s,
                    {u"doc.fill"_s, u"trash.fill"_s, u"questionmark.circle"_s}, u"doc.fill"_s},
        ResolveCase{"listedNameNeverTakesFallback", u"doc.zipper"_s, u"trash.fill"_s,
                    {u"trash.fill"_s, u"questionmark.circle"_s}, u"questionmark.circle"_s},
        ResolveCase{"unlistedNameTakesFallback", u"no.such.symbol"_s, u"trash.fill"_s,
                    {u"trash.fill"_s, u"questionmark.circle"_s}, u"trash.fill"_s},
        // The empty name is never available, even when the set holds an empty entry.
        ResolveCase{"emptyNameTakesFallback", u""_s, u"trash.fill"_s, {u""_s, u"trash.fill"_s}, u"trash.fill"_s},
        ResolveCase{"emptyFallbackGoesToQuestionMark", u"no.such.symbol"_s, u""_s,
                    {u""_s, u"questionmark.circle"_s}, u"questionmark.circle"_s},
        ResolveCase{"allMissingGivesQuestionMark", u"no.such.symbol"_s, u"also.missing"_s,
                    {u"questionmark.circle"_s, u"circle"_s}, u"questionmark.circle"_s},
        ResolveCase{"questionMarkMissingGivesCircle", u"no.such.symbol"_s, u"also.missing"_s, {}, u"circle"_s},
        ResolveCase{"circleEvenWhenUnavailable", u"doc.zipper"_s, u"trash.fill"_s, {u"triangle"_s}, u"circle"_s},
        ResolveCase{"namesCompareExactly", u"Doc.Zipper"_s, u"trash.fill"_s,
                    {u"doc.zipper"_s, u"doc.fill"_s, u"trash.fill"_s}, u"trash.fill"_s}),
    [](const testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

// A change to the replacement table has to be mirrored here, both in the list and in the count.
TEST(SymbolReplacementsTest, HoldsTheTwentyThreeReplacements) {
    const std::vector<std::pair<QString, QString>> expected{
        {u"photo.badge.magnifyingglass.fill"_s, u"photo.on.rectangle.angled"_s},
        {u"arrow.triangle.2.circlepath.camera.fill"_s, u"arrow.triangle.2.circlepath"_s},
        {u"sparkle.magnifyingglass"_s, u"magnifyingglass"_s},
        {u"play.rectangle.on.rectangle"_s, u"play.rectangle"_s},
        {u"waveform.and.mic"_s, u"waveform"_s},
        {u"app.badge.checkmark"_s, u"app.badge"_s},
        {u"globe.badge.chevron.backward"_s, u"globe"_s},
        {u"externaldrive.badge.person.crop"_s, u"externaldrive"_s},
        {u"externaldrive.badge.questionmark"_s, u"externaldrive"_s},
        {u"externaldrive.connected.to.line.below.fill"_s, u"externaldrive.fill"_s},
        {u"wifi.router"_s, u"wifi"_s},
        {u"square.stack.3d.down.forward.fill"_s, u"square.stack.3d.down.forward"_s},
        {u"arrow.triangle.2.circlepath.circle.fill"_s, u"arrow.triangle.2.circlepath"_s},
        {u"doc.zipper"_s, u"doc.fill"_s},
        {u"brain.head.profile"_s, u"brain"_s},
        {u"questionmark.folder.fill"_s, u"questionmark.folder"_s},
        {u"text.badge.checkmark"_s, u"checkmark.seal"_s},
        {u"lock.document.fill"_s, u"lock.fill"_s},
        {u"clock.arrow.trianglehead.counterclockwise.rotate.90"_s, u"clock.arrow.circlepath"_s},
        {u"arrow.trianglehead.2.counterclockwise"_s, u"arrow.triangle.2.circlepath"_s},
        {u"arrow.clockwise.shield"_s, u"lock.shield"_s},
        {u"captions.bubble"_s, u"text.bubble"_s},
        {u"captions.bubble.fill"_s, u"text.bubble.fill"_s},
    };
    const auto& table = velmoras::symbolReplacements();
    // The size check catches extra entries, which the loop below cannot see because it only looks
    // up the expected names. Together they require the two tables to be identical.
    EXPECT_EQ(table.size(), 23);
    // QHash::value returns an empty string for an absent key, so a missing entry fails the
    // comparison and is reported by its name.
    for (const auto& [wanted, replacement] : expected) EXPECT_EQ(table.value(wanted), replacement) << wanted.toStdString();
}

// With the built-in catalogue, every newer symbol of the table is missing and comes out as its
// replacement, so that no icon is blank.
TEST(SymbolReplacementsTest, BuiltInCatalogueDrawsEveryReplacement) {
    // This ties the table to the built-in catalogue: adding a listed symbol to the built-in names
    // fails the first check, and a replacement that is not built in fails the second.
    const auto& table = velmoras::symbolReplacements();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        EXPECT_FALSE(velmoras::isSymbolAvailable(it.key())) << it.key().toStdString();
        // trash.fill is not a replacement for anything in the table, so a result that came from
        // the fallback would show up as a mismatch.
        EXPECT_EQ(resolvedSymbolName(it.key(), u"trash.fill"_s), it.value()) << it.key().toStdString();
    }
}

}  // namespace
