/*
 * Compares tildeAbbreviatedPath with a table of paths, home folders and expected texts. Each
 * HomeCase row becomes one parameterized test, and the home folder is an argument, so the
 * expectations do not depend on the home of the account that runs them.
 */
#include "Velmoras/core/files/PathNormalization.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

struct HomeCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and use
    // only letters, digits or underscores.
    const char* name;
    QString path;
    QString home;
    QString shown;
};

class TildeAbbreviatedPathTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(TildeAbbreviatedPathTest, ShortensTheHomeFolderOnlyAsAWholeComponent) {
    EXPECT_EQ(tildeAbbreviatedPath(GetParam().path, GetParam().home), GetParam().shown);
}

// "/home/user2/x" begins with the text "/home/user" yet stays whole, since the next character is
// "2" and not a separator. A home of "/" is a prefix of any absolute path, so it must shorten
// nothing, as an empty home does.
INSTANTIATE_TEST_SUITE_P(
    Paths, TildeAbbreviatedPathTest,
    ::testing::Values(
        HomeCase{"HomeItself", u"/home/user"_s, u"/home/user"_s, u"~"_s},
        HomeCase{"BelowHome", u"/home/user/x"_s, u"/home/user"_s, u"~/x"_s},
        HomeCase{"DeepBelowHome", u"/home/user/.local/share/icons/a.png"_s, u"/home/user"_s,
                 u"~/.local/share/icons/a.png"_s},
        HomeCase{"SiblingWithLongerName", u"/home/user2/x"_s, u"/home/user"_s, u"/home/user2/x"_s},
        HomeCase{"SiblingFolderItself", u"/home/user2"_s, u"/home/user"_s, u"/home/user2"_s},
        HomeCase{"HomeWithTrailingSlash", u"/home/user/x"_s, u"/home/user/"_s, u"~/x"_s},
        HomeCase{"OutsideHome", u"/usr/share/applications/a.desktop"_s, u"/home/user"_s,
                 u"/usr/share/applications/a.desktop"_s},
        HomeCase{"ParentOfHome", u"/home"_s, u"/home/user"_s, u"/home"_s},
        HomeCase{"RootHomeShortensNothing", u"/etc/x"_s, u"/"_s, u"/etc/x"_s},
        HomeCase{"EmptyHomeShortensNothing", u"/home/user/x"_s, u""_s, u"/home/user/x"_s},
        HomeCase{"RelativeTextKept", u"home/user/x"_s, u"/home/user"_s, u"home/user/x"_s},
        HomeCase{"EmptyPathKept", u""_s, u"/home/user"_s, u""_s}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmoras
