/*
 * Checks identity, equality, hashing and raw values of the records for installed apps,
 * uninstalling, duplicate search and file recovery. The records follow different rules: an
 * installed app is compared by its id alone, while duplicate files and recovered files can share
 * an id() and still be unequal because their dates differ. Enumerations are converted to raw
 * values and back, with near misses that must give no value. A table at the end maps file paths to
 * a recovery file kind.
 */
#include "Velmoras/model/DuplicateGroup.h"
#include "Velmoras/model/DuplicateScanOptions.h"
#include "Velmoras/model/InstalledApp.h"
#include "Velmoras/model/RecoveryDestinationVolume.h"
#include "Velmoras/model/RecoveryFoundFile.h"
#include "Velmoras/model/RecoverySource.h"
#include "Velmoras/model/RollbackEntry.h"
#include "Velmoras/model/UninstallCandidate.h"
#include "Velmoras/model/ZombieAppEntry.h"

#include <QSet>

#include <gtest/gtest.h>

#include <unordered_set>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Midnight in explicit UTC, so the dates do not shift with the time zone of the machine running
// the tests.
QDateTime utc(int y, int mo, int d) { return QDateTime(QDate(y, mo, d), QTime(0, 0), Qt::UTC); }

// Changes other fields first and the id last, to show that only the id decides equality and hash.
TEST(InstalledAppTest, EqualAndHashedByIdAlone) {
    InstalledApp a{u"app.1"_s,
                   u"Safari"_s,
                   u"/Applications/Safari.app"_s,
                   u"com.apple.Safari"_s,
                   u"18.0"_s,
                   1000,
                   std::nullopt,
                   InstalledAppInstallSource::regular(),
                   false};
    // Four fields are changed below while the id stays, and the two must still count as the same
    // app.
    InstalledApp b = a;
    b.name = u"Other"_s;
    b.sizeBytes = 5;
    b.installSource = InstalledAppInstallSource::homebrewCask(u"safari"_s);
    b.isRunning = true;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Equal values must have equal hashes, or a set would keep both. Here the second insert finds
    // the first and the size stays 1.
    EXPECT_EQ(std::unordered_set<InstalledApp>({a, b}).size(), 1u);
    // The other fields differed already, so it is this change that turns the result to unequal.
    b.id = u"app.2"_s;
    EXPECT_NE(a, b);
}

// A source is a case plus, for the Homebrew ones, a token. Both parts have to count in equality.
TEST(InstalledAppTest, InstallSourcesCompareCaseThenToken) {
    using S = InstalledAppInstallSource;
    EXPECT_EQ(S::regular(), S::regular());
    EXPECT_NE(S::homebrewCask(u"wget"_s), S::homebrewFormula(u"wget"_s));
    // Hashes of unequal values may collide in general. This asks for more: the case must be mixed
    // in, so that a cask and a formula with the same token do not land on one hash.
    EXPECT_NE(qHash(S::homebrewCask(u"wget"_s)), qHash(S::homebrewFormula(u"wget"_s)));
    EXPECT_EQ(S::homebrewFormula(u"wget"_s), S::homebrewFormula(u"wget"_s));
    EXPECT_NE(S::homebrewCask(u"a"_s), S::homebrewCask(u"b"_s));
    // Four values go in and regular appears twice, so three remain.
    EXPECT_EQ(QSet<S>({S::regular(), S::homebrewCask(u"x"_s), S::homebrewFormula(u"x"_s), S::regular()}).size(), 3);
}

TEST(UninstallRecordsTest, CandidatesByPathRollbackByBothFields) {
    EXPECT_EQ(UninstallCandidate{u"/a"_s}, UninstallCandidate{u"/a"_s});
    // Paths are compared with case, so /a and /A are two candidates even on a volume that treats
    // them as one file.
    EXPECT_NE(UninstallCandidate{u"/a"_s}, UninstallCandidate{u"/A"_s});
    EXPECT_EQ(UninstallCandidate{u"/a"_s}.id(), u"/a"_s);
    const RollbackEntry r{u"/Applications/X.app"_s, u"/backup/X.app"_s};
    // The id is the first path only. The entry compared two lines further down has this same id
    // but another backup path and is unequal, so id() can't stand in for equality.
    EXPECT_EQ(r.id(), u"/Applications/X.app"_s);
    // The outer parentheses are needed because the preprocessor would take the comma between the
    // braces as a separator of macro arguments.
    EXPECT_EQ(r, (RollbackEntry{u"/Applications/X.app"_s, u"/backup/X.app"_s}));
    EXPECT_NE(r, (RollbackEntry{u"/Applications/X.app"_s, u"/other/X.app"_s}));
}

TEST(ZombieAppSeverityTest, RawValuesAreExact) {
    EXPECT_EQ(rawValue(ZombieAppSeverity::high), u"high"_s);
    EXPECT_EQ(fromRaw<ZombieAppSeverity>(u"medium"), ZombieAppSeverity::medium);
    // Matching is exact: a capital letter gives no value, not a default severity.
    EXPECT_EQ(fromRaw<ZombieAppSeverity>(u"Low"), std::nullopt);
    // The order is part of the check, from high down to low.
    EXPECT_EQ(allCases<ZombieAppSeverity>(),
              (std::vector{ZombieAppSeverity::high, ZombieAppSeverity::medium, ZombieAppSeverity::low}));
    // Even default-constructed entries get an id each, so two blank ones can be told apart.
    EXPECT_NE(ZombieAppEntry().id, ZombieAppEntry().id);
}

TEST(DuplicateScanOptionsTest, TextRawValues) {
    EXPECT_EQ(allCases<DuplicateScanMode>(), (std::vector{DuplicateScanMode::fast, DuplicateScanMode::full}));
    EXPECT_EQ(rawValue(DuplicateScanMode::full), u"full"_s);
    EXPECT_EQ(fromRaw<DuplicateScanMode>(u"fast"), DuplicateScanMode::fast);
    EXPECT_EQ(fromRaw<DuplicateScanMode>(u"Fast"), std::nullopt);
    EXPECT_EQ(allCases<DuplicateLocationFilter>(),
              (std::vector{DuplicateLocationFilter::all, DuplicateLocationFilter::userDocuments,
                           DuplicateLocationFilter::excludeLibrary}));
    EXPECT_EQ(rawValue(DuplicateLocationFilter::userDocuments), u"userDocuments"_s);
    EXPECT_EQ(fromRaw<DuplicateLocationFilter>(u"excludeLibrary"), DuplicateLocationFilter::excludeLibrary);
    // The raw text keeps its inner capital, so the all-lower-case spelling is not recognised.
    EXPECT_EQ(fromRaw<DuplicateLocationFilter>(u"userdocuments"), std::nullopt);
}

// For this filter the raw value is the threshold in bytes, so converting between the two must not
// go through the position of the enumerator.
TEST(DuplicateScanOptionsTest, MinimumSizesAreByteCountsNotEnumerators) {
    // Units are powers of 1024: 100 KB is 100 * 1024 = 102400 and 10 MB is 10 * 1048576 =
    // 10485760.
    const std::vector<std::pair<DuplicateMinSizeFilter, qint64>> table{{DuplicateMinSizeFilter::kb1, 1024},
                                                                       {DuplicateMinSizeFilter::kb100, 102400},
                                                                       {DuplicateMinSizeFilter::mb1, 1048576},
                                                                       {DuplicateMinSizeFilter::mb10, 10485760},
                                                                       {DuplicateMinSizeFilter::mb50, 52428800}};
    // Collected from the table, so the rows have to stay in the order allCases() returns, smallest
    // first.
    std::vector<DuplicateMinSizeFilter> order;
    for (const auto& [filter, bytes] : table) {
        EXPECT_EQ(rawValue(filter), bytes);
        EXPECT_EQ(fromRaw<DuplicateMinSizeFilter>(bytes), filter);
        order.push_back(filter);
    }
    EXPECT_EQ(allCases<DuplicateMinSizeFilter>(), order);
    // Close to 1024 but not equal, so there is no rounding to the nearest filter.
    EXPECT_EQ(fromRaw<DuplicateMinSizeFilter>(1000), std::nullopt);
    // 0 to 4 are the values five enumerators would have if numbered from zero. Accepting one would
    // mean that a position had been read as a byte count.
    for (int enumerator = 0; enumerator < 5; ++enumerator)
        EXPECT_EQ(fromRaw<DuplicateMinSizeFilter>(enumerator), std::nullopt) << enumerator;
    EXPECT_EQ(QSet<DuplicateMinSizeFilter>({DuplicateMinSizeFilter::kb1, DuplicateMinSizeFilter::mb50}).size(), 2);
}

TEST(DuplicateRecordsTest, GroupIdentityAndOrderedEquality) {
    const DuplicateFileItem one{u"/a"_s, 10, utc(2024, 1, 1), utc(2024, 1, 2)};
    const DuplicateFileItem two{u"/b"_s, 10, std::nullopt, utc(2024, 1, 2)};
    const DuplicateGroup group{u"ab"_s, 10, {one, two}};
    // Digest and size joined by a colon: "ab" and 10 give "ab:10".
    EXPECT_EQ(group.id(), u"ab:10"_s);
    // A 64-character digest goes into the id in full, and a group without files still has one.
    const QString digest(64, u'f');
    EXPECT_EQ((DuplicateGroup{digest, 4096, {}}).id(), digest + u":4096"_s);
    EXPECT_EQ(group, (DuplicateGroup{u"ab"_s, 10, {one, two}}));
    EXPECT_EQ(qHash(group), qHash(DuplicateGroup{u"ab"_s, 10, {one, two}}));
    // The same two files in reverse order make another group, since the list is compared element
    // by element.
    EXPECT_NE(group, (DuplicateGroup{u"ab"_s, 10, {two, one}}));

    // Removing the optional creation time changes equality and hash but leaves id() as it was, so
    // the id survives a change in this metadata.
    DuplicateFileItem noCreation = one;
    noCreation.createdAt.reset();
    EXPECT_NE(one, noCreation);
    EXPECT_EQ(one.id(), noCreation.id());
    EXPECT_NE(qHash(one), qHash(noCreation));
}

// Each record is copied and one field changed, so an unequal result can only come from that field.
TEST(RecoveryRecordsTest, EqualityOverAllFields) {
    const RecoverySource s{u"disk2"_s, u"/dev/rdisk2"_s, u"USB"_s, u"/Volumes/USB"_s, u"ExFAT"_s};
    RecoverySource t = s;
    EXPECT_EQ(s, t);
    EXPECT_EQ(qHash(s), qHash(t));
    // Unlike an installed app, a source with nothing but a new display name is already a different
    // value.
    t.displayName = u"Other"_s;
    EXPECT_NE(s, t);

    const RecoveryDestinationVolume v{u"v"_s, u"disk3s1"_s, u"Backup"_s, u"/Volumes/Backup"_s, u"APFS"_s, 1, 2, true};
    RecoveryDestinationVolume w = v;
    EXPECT_EQ(v, w);
    w.isRemovable = false;
    EXPECT_NE(v, w);

    const RecoveryFoundFile f{u"/out/f1.JPG"_s, 5, std::nullopt};
    RecoveryFoundFile g = f;
    // Goes from no date to a date. The record changes, yet id() stays the same.
    g.modifiedAt = utc(2024, 1, 1);
    EXPECT_NE(f, g);
    EXPECT_EQ(f.id(), g.id());
}

// One path and the kind expected for it; the name becomes part of the test name.
struct KindCase {
    const char* name;
    QString path;
    RecoveryFileKind kind;
};

class RecoveryFileKindTest : public testing::TestWithParam<KindCase> {};

// Size and date are the same for all cases, which leaves the path as the only thing that can
// decide the kind.
TEST_P(RecoveryFileKindTest, FromTheLowerCasedExtension) {
    EXPECT_EQ((RecoveryFoundFile{GetParam().path, 0, std::nullopt}).fileKind(), GetParam().kind);
}

// JPG and M2TS show that letter case is ignored. Simply taking what follows the last dot would be
// wrong: /out/.png would become an image, whereas a leading dot marks a hidden name without
// extension and gives other. A dot in a folder name, as in /out/v1.2/file, does not count either.
INSTANTIATE_TEST_SUITE_P(Table, RecoveryFileKindTest,
                         testing::Values(KindCase{"upperCaseImage", u"/out/f1.JPG"_s, RecoveryFileKind::image},
                                         KindCase{"svgImage", u"/out/logo.svg"_s, RecoveryFileKind::image},
                                         KindCase{"doubleExtension", u"/out/archive.tar.gz"_s, RecoveryFileKind::other},
                                         KindCase{"noDot", u"/out/README"_s, RecoveryFileKind::other},
                                         KindCase{"trailingDot", u"/out/name."_s, RecoveryFileKind::other},
                                         KindCase{"hiddenName", u"/out/.png"_s, RecoveryFileKind::other},
                                         KindCase{"dotInFolderOnly", u"/out/v1.2/file"_s, RecoveryFileKind::other},
                                         KindCase{"aiffMusic", u"/out/track.aiff"_s, RecoveryFileKind::music},
                                         KindCase{"cafMusic", u"/out/sound.caf"_s, RecoveryFileKind::music},
                                         KindCase{"keynoteDocument", u"/out/slides.key"_s, RecoveryFileKind::document},
                                         KindCase{"plistDocument", u"/out/prefs.plist"_s, RecoveryFileKind::document},
                                         KindCase{"m2tsVideo", u"/out/clip.M2TS"_s, RecoveryFileKind::video},
                                         KindCase{"threeGpVideo", u"/out/old.3gp"_s, RecoveryFileKind::video}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
