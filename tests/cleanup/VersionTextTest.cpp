/*
 * Checks how version numbers are found in file names and compared, and how a failed command's
 * output is shortened to one line.
 */
#include "Velmoras/cleanup/engine/VersionText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras::versiontext {
namespace {

struct VersionCase {
    const char* name;
    QString fileName;
    std::optional<QString> expected;
};

class VersionInFileNameTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionInFileNameTest, Finds) {
    EXPECT_EQ(versionStringInFileName(GetParam().fileName), GetParam().expected);
}

// At least two number groups are needed, and those after the fifth are dropped. Hyphens between
// groups become dots: 10-2 reads as 10.2.
INSTANTIATE_TEST_SUITE_P(Cases, VersionInFileNameTest,
                         ::testing::Values(VersionCase{"Underscores", u"App_2.4.1_Installer.dmg"_s, u"2.4.1"_s},
                                           VersionCase{"Hyphens", u"Tool-10-2.pkg"_s, u"10.2"_s},
                                           VersionCase{"SingleGroup", u"Setup 3.pkg"_s, std::nullopt},
                                           VersionCase{"AtMostFiveGroups", u"a1.2.3.4.5.6.zip"_s, u"1.2.3.4.5"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VersionCompareTest, ComparesPositionByPosition) {
    EXPECT_TRUE(isVersionNewer({1, 10}, {1, 9}));
    // Missing positions count as 0, so 1.2 and 1.2.0 are equal and neither is newer.
    EXPECT_FALSE(isVersionNewer({1, 2}, {1, 2, 0}));
    EXPECT_FALSE(isVersionNewer({1, 2, 0}, {1, 2}));
    EXPECT_TRUE(isVersionNewer({0, 1}, {}));
    EXPECT_FALSE(isVersionNewer({}, {}));
    EXPECT_EQ(versionNumberComponents(u"12b3"_s), (QList<qint64>{12, 3}));
    // The middle group does not fit in 64 bits and is skipped, which moves 2 up to second place.
    EXPECT_EQ(versionNumberComponents(u"1.99999999999999999999.2"_s), (QList<qint64>{1, 2}));
    EXPECT_TRUE(versionNumberComponents(std::nullopt).isEmpty());
}

TEST(CommandFailureExcerptTest, JoinsTwoLinesAndCaps) {
    // The second text leads, and step 2 falls away after two lines.
    EXPECT_EQ(commandFailureExcerpt(u"step 1\nstep 2"_s, u"permission denied"_s), u"permission denied | step 1"_s);
    EXPECT_EQ(commandFailureExcerpt(QString(), QString()), std::nullopt);
    EXPECT_EQ(commandFailureExcerpt(u"  \n\n"_s, u"\n"_s), std::nullopt);
    const QString longLine(300, u'x');
    // 260 characters are kept, then the ellipsis is added.
    EXPECT_EQ(commandFailureExcerpt(longLine, QString()), QString(260, u'x') + u"…"_s);
}

}  // namespace
}  // namespace velmoras::versiontext
