// The locale search: composed and decomposed forms alike, case folded by the locale's rules,
// accents significant.
#include "Velmoras/model/LocaleTextSearch.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

// The name becomes the suffix of the generated test name, so it must be unique and hold only
// letters, digits and underscores.
struct SearchCase {
    const char* name;
    QString text;
    QString query;
    QString locale;
    bool matches;
};
class LocaleTextSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(LocaleTextSearchTest, Matches) {
    const SearchCase& c = GetParam();
    // Query and locale are given at construction and the text at each call, so swapping the query
    // and text columns would test containment the wrong way round.
    EXPECT_EQ(LocaleTextSearch(c.query, c.locale).matches(c.text), c.matches);
}

// Each é here is a plain e followed by U+0301, two code units where the composed queries have one,
// so comparing raw code units would miss it.
const QString decomposed = u"/Volumes/Backup/Re\u0301cupe\u0301ration/photo.jpg"_s;

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleTextSearchTest,
    ::testing::Values(
        SearchCase{"decomposed_path_composed_query", decomposed, u"récupération"_s, u"fr_FR"_s, true},
        SearchCase{"decomposed_path_composed_capitals", decomposed, u"RÉCUPÉRATION"_s, u"fr_FR"_s, true},
        SearchCase{"composed_path_decomposed_query", u"/home/u/Récupération/a.txt"_s, u"re\u0301cupe\u0301r"_s, u"en_US"_s, true},
        SearchCase{"accents_stay_significant", decomposed, u"recuperation"_s, u"fr_FR"_s, false},
        SearchCase{"an_accent_is_not_its_base_letter", u"/home/u/Recuperation"_s, u"récupération"_s, u"fr_FR"_s, false},
        SearchCase{"ascii_any_case", u"/home/u/Documents/Report.PDF"_s, u"report.pdf"_s, u"en_US"_s, true},
        SearchCase{"turkish_capital_dotted_i", u"/home/u/İzmir.jpg"_s, u"izmir"_s, u"tr_TR"_s, true},
        SearchCase{"turkish_capital_i_is_dotless", u"/home/u/ISPARTA.jpg"_s, u"isparta"_s, u"tr_TR"_s, false},
        SearchCase{"capital_i_outside_turkish", u"/home/u/ISPARTA.jpg"_s, u"isparta"_s, u"fr_FR"_s, true},
        SearchCase{"german_sharp_s_lower_case", u"/home/u/Straße.txt"_s, u"STRAßE"_s, u"de_DE"_s, true},
        SearchCase{"empty_query", u"/x"_s, QString(), u"fr_FR"_s, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Five code units go in and three come out, lower case.
TEST(LocaleTextSearch, FoldedFormIsComposed) {
    EXPECT_EQ(LocaleTextSearch::folded(u"E\u0301TE\u0301"_s, u"fr_FR"_s), u"été"_s);
    EXPECT_TRUE(LocaleTextSearch(QString(), {}).isEmpty());
}

}  // namespace
