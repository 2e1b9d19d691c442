// Reading engine results (blocks, failure details, progress lines, ordered targets) and the
// name keys and identity of a trace search.
#include "Velmoras/uninstall/engine/AppNameKeys.h"
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

// Taken from the engine's own constants, so the journal texts built below use exactly the markers
// the readers look for.
const QString begin = DeepUninstallJournal::targetsBegin;
const QString end = DeepUninstallJournal::targetsEnd;

// The text holds two blocks. /c lies between them and is dropped, as is the blank line; the second
// block has no end marker, so it runs to the end of the text and still gives /d.
TEST(JournalBlocks, ReadsTrimmedEntriesBetweenExactMarkers) {
    const QString lf = u"x\n"_s + begin + u"\n /a \n\n/b\n"_s + end + u"\n/c\n"_s + begin + u"\n/d"_s;
    EXPECT_EQ(journalBlockEntries(lf, begin, end), QStringList({u"/a"_s, u"/b"_s, u"/d"_s}));
    QString crlf = lf;
    crlf.replace(u"\n"_s, u"\r\n"_s);
    EXPECT_EQ(journalBlockEntries(crlf, begin, end), journalBlockEntries(lf, begin, end));
    // Entries are trimmed but markers are not: an indented begin marker opens no block.
    EXPECT_EQ(journalBlockEntries(u" "_s + begin + u"\n/a"_s, begin, end), QStringList());
    // Likewise an indented end marker does not close the block. It becomes an entry, trimmed to
    // the marker's text, and the next exact one closes it.
    EXPECT_EQ(journalBlockEntries(begin + u"\n "_s + end + u"\n"_s + end, begin, end), QStringList({end}));
    EXPECT_TRUE(journalBlockEntries(begin + u"\n"_s + end, begin, end).isEmpty());
    EXPECT_EQ(splitJournalLines(u"a\u2028b\u0085c\vd\fe"_s), QStringList({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}));
}

// The text is chosen before it is trimmed: an error of blanks still wins over the output, then
// trims to nothing and leaves the bare code. Only an empty error lets the output through.
TEST(JournalFailureDetail, PicksTheErrorTextFirstAndCutsLongLines) {
    EXPECT_EQ(commandFailureDetail({1, u"message"_s, u"   "_s}, 280), u"code 1"_s);
    EXPECT_EQ(commandFailureDetail({1, u"\n  message  \n"_s, QString()}, 280), u"code 1: message"_s);
    const QString exact(280, u'x');
    // The limit counts the detail without its "code 2: " prefix: 280 characters pass untouched,
    // while 281 are cut to 280 and gain the ellipsis.
    EXPECT_EQ(commandFailureDetail({2, {}, exact}, 280), u"code 2: "_s + exact);
    EXPECT_EQ(commandFailureDetail({2, {}, exact + u"y"_s}, 280), u"code 2: "_s + exact + u"…"_s);
}

TEST(JournalProgressLines, KeepsOnlyTheProgressPrefixesAtTheStart) {
    EXPECT_EQ(journalProgressLine(u"  Phase 2/3: scan des traces  "_s), u"Phase 2/3: scan des traces"_s);
    EXPECT_EQ(journalProgressLine(u"===== DONE ====="_s), u"===== DONE ====="_s);
    EXPECT_FALSE(journalProgressLine(u"x Targets found: 3"_s));
    EXPECT_FALSE(journalProgressLine(u"Deep uninstall mode=scan pattern=x"_s));
    EXPECT_FALSE(journalProgressLine(u"===== SUMMARY ====="_s));
}

// The application's folder exists, so it leads the list although the block never names it. The
// rest sorts by character code, /Z/c before /z/a, and /z//a/ folds into /z/a.
TEST(JournalTargets, PutsTheExistingApplicationFirstAndFoldsPathSpellings) {
    test::FixtureTree tree;
    const QString app = tree.makeDir(u"Tool.app"_s);
    const QString out = begin + u"\n/z/b\n/z//a/\n/Z/c\n/z/a\n"_s + end;
    EXPECT_EQ(parseTargetsBlock(out, {}, app), QStringList({app, u"/Z/c"_s, u"/z/a"_s, u"/z/b"_s}));
    // Gone.app was never created, so it is not added.
    EXPECT_EQ(parseTargetsBlock(out, {}, tree.path(u"Gone.app"_s)), QStringList({u"/Z/c"_s, u"/z/a"_s, u"/z/b"_s}));
    EXPECT_EQ(parseTargetsBlock(begin + u"\n"_s + app + u"/\n"_s + end, {}, app + u"//"_s), QStringList({app}));
    // The third argument is the application's path. It comes first; when neither side equals it,
    // plain path order decides.
    EXPECT_TRUE(appPathFirstOrder(u"/a"_s, u"/a"_s, u"/a"_s));
    EXPECT_FALSE(appPathFirstOrder(u"/b"_s, u"/a"_s, u"/x"_s));
}

TEST(AppNameKeys, KeysWordsAndAlphanumerics) {
    EXPECT_EQ(alphanumericOnly(u"Café 🚀-1"_s), u"Café1"_s);
    EXPECT_EQ(appNameKey(u"Visual Studio Code.app"_s), u"visualstudiocode"_s);
    EXPECT_EQ(appNameKey(u"visual-studio-code"_s), u"visualstudiocode"_s);
    // ".app" is removed wherever it stands and in any case, not just as a suffix: My.APP.Thing
    // becomes My.Thing, then mything.
    EXPECT_EQ(appNameKey(u"My.APP.Thing"_s), u"mything"_s);
    EXPECT_TRUE(appNameKey(u".app"_s).isEmpty());
    EXPECT_TRUE(appNameKey(u"---"_s).isEmpty());
    EXPECT_EQ(nameWords(u"Foo-Bar_2 Pro"_s), QStringList({u"Foo"_s, u"Bar"_s, u"2"_s, u"Pro"_s}));
    EXPECT_TRUE(nameWords(QString()).isEmpty());
}

struct TraceIdentityCase {
    const char* name;
    const char* query;
    const char* pattern;
    std::vector<const char*> firstVariants;
    int variantCount;  // -1: not checked
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// failures then show the case name instead of raw bytes.
void PrintTo(const TraceIdentityCase& c, std::ostream* os) { *os << c.name; }

class TraceSearchIdentity : public ::testing::TestWithParam<TraceIdentityCase> {};

TEST_P(TraceSearchIdentity, FollowsTheKeyAndVariantRules) {
    const TraceIdentityCase& c = GetParam();
    const DeepUninstallNative::Identity identity = makeTraceSearchIdentity(QString::fromUtf8(c.query), u"/home/u"_s);
    EXPECT_EQ(identity.pattern, QString::fromUtf8(c.pattern));
    for (size_t i = 0; i < c.firstVariants.size(); ++i) {
        // value() gives an empty string past the end, so a list that is too short fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(identity.bundleIDs.value(static_cast<qsizetype>(i)), QString::fromUtf8(c.firstVariants[i])) << i;
    }
    if (c.variantCount >= 0) {
        EXPECT_EQ(identity.bundleIDs.size(), c.variantCount);
    }
    EXPECT_TRUE(identity.appPath.isEmpty());
    EXPECT_EQ(identity.appName, QString::fromUtf8(c.query));
    EXPECT_TRUE(identity.strictIdentity);
    EXPECT_EQ(identity.scanProfile, DeepUninstallNative::ScanProfile::extended);
}

// The pattern loses ".app" before its punctuation, which is how my.application becomes mylication
// and com.Example.App becomes comexample. The lowercased query leads the variants only when it is
// a dotted identifier not already generated.
INSTANTIATE_TEST_SUITE_P(
    Examples, TraceSearchIdentity,
    ::testing::Values(
        TraceIdentityCase{"Words", "Sound Mixer Pro", "soundmixerpro",
                          {"com.soundmixerpro", "com.soundmixerpro.app", "com.soundmixerpro.desktop", "group.com.soundmixerpro",
                           "com.sound"},
                          16},
        TraceIdentityCase{"RawIdentifierFirst", "com.Acme.Tool", "comacmetool", {"com.acme.tool", "com.comacmetool"}, -1},
        TraceIdentityCase{"RawAlreadyAVariant", "com.Example.App", "comexample", {"com.comexample"}, -1},
        // The raw form goes first: the identity's algorithm, not the shortened table.
        TraceIdentityCase{"ApplicationWord", "my.application", "mylication", {"my.application", "com.mylication"}, -1},
        TraceIdentityCase{"Diacritics", "Café", "cafe", {"com.cafe"}, 4},
        TraceIdentityCase{"TooShort", "ab", "ab", {}, 0}),
    [](const ::testing::TestParamInfo<TraceIdentityCase>& info) { return std::string(info.param.name); });

TEST(TraceSearchKey, RefusesTooShortQueriesAndFoldsTheRest) {
    EXPECT_TRUE(traceSearchKey(u"ab"_s).isEmpty());
    // The hyphen counts towards the minimum length and stays in the key, unlike in appNameKey.
    EXPECT_EQ(traceSearchKey(u"a-b"_s), u"a-b"_s);
    EXPECT_EQ(traceSearchKey(u"Foo.app"_s), traceSearchKey(u"foo"_s));
    EXPECT_EQ(traceSearchKey(u"Café"_s), u"cafe"_s);
    const DeepUninstallNative::Identity identity = makeTraceSearchIdentity(u"com.Example.App"_s, u"/h"_s);
    // The raw identifier is already a generated variant, so it keeps its place at index 13 instead
    // of moving to the front.
    EXPECT_EQ(identity.bundleIDs.indexOf(u"com.example.app"_s), 13);
}

}  // namespace
}  // namespace velmoras
