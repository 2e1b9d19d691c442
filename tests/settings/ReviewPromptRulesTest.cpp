// The review request's counters and rules over the user defaults, and the form's checks.
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/settings/SettingsDefaultsKeys.h"
#include "Velmoras/settings/engine/ReviewPromptRules.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The test main gives every test fresh in-memory defaults.
class ReviewRulesTest : public ::testing::Test {
protected:
    SettingsStore& defaults() { return SettingsStore::standard(); }
    qint64 stored(const QString& key) { return defaults().integerValue(key); }
};

// What a counted launch leaves behind, from whatever the defaults held.
struct LaunchCase {
    const char* name;
    std::optional<qint64> launchCount;
    std::optional<qint64> nextPromptAt;
    qint64 expectedCount;
    qint64 expectedNext;
    bool dueAfter;
};

class LaunchCountingTest : public ReviewRulesTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchCountingTest, CountsOneLaunch) {
    const LaunchCase& c = GetParam();
    if (c.launchCount) defaults().setInteger(reviewPromptLaunchCountDefaultsKey, *c.launchCount);
    if (c.nextPromptAt) defaults().setInteger(reviewPromptNextPromptAtDefaultsKey, *c.nextPromptAt);
    ReviewPromptRules rules(defaults());
    rules.registerLaunch();
    EXPECT_EQ(stored(reviewPromptLaunchCountDefaultsKey), c.expectedCount);
    EXPECT_EQ(stored(reviewPromptNextPromptAtDefaultsKey), c.expectedNext);
    EXPECT_EQ(rules.isDue(), c.dueAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, LaunchCountingTest,
    ::testing::Values(LaunchCase{"FirstLaunch", std::nullopt, std::nullopt, 1, 5, false},
                      LaunchCase{"StoredZero", 0, 0, 1, 5, false},
                      LaunchCase{"NegativeCountReadsAsZero", -3, std::nullopt, 1, 5, false},
                      LaunchCase{"NegativeNextIsReplaced", 4, -2, 5, 5, true},
                      LaunchCase{"FourthLaunch", 3, 5, 4, 5, false},
                      LaunchCase{"FifthLaunchIsDue", 4, 5, 5, 5, true},
                      LaunchCase{"PostponedToTenAtSix", 5, 10, 6, 10, false},
                      LaunchCase{"PostponedToTenAtTen", 9, 10, 10, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewRulesTest, FirstDueAtTheFifthCountedLaunch) {
    ReviewPromptRules rules(defaults());
    for (int launch = 1; launch <= 4; ++launch) {
        rules.registerLaunch();
        EXPECT_FALSE(rules.isDue()) << launch;
    }
    rules.registerLaunch();
    EXPECT_TRUE(rules.isDue());
}

TEST_F(ReviewRulesTest, LaterAtFiveReturnsAtTenNotSix) {
    ReviewPromptRules rules(defaults());
    for (int launch = 1; launch <= 5; ++launch) rules.registerLaunch();
    rules.postpone();
    EXPECT_EQ(stored(reviewPromptNextPromptAtDefaultsKey), 10);
    for (int launch = 6; launch <= 9; ++launch) {
        rules.registerLaunch();
        EXPECT_FALSE(rules.isDue()) << launch;
    }
    rules.registerLaunch();
    EXPECT_TRUE(rules.isDue());
}

TEST_F(ReviewRulesTest, PostponeReadsANegativeCountAsZero) {
    defaults().setInteger(reviewPromptLaunchCountDefaultsKey, -7);
    ReviewPromptRules(defaults()).postpone();
    EXPECT_EQ(stored(reviewPromptNextPromptAtDefaultsKey), 5);
}

// An unset next_prompt_at (stored below 1 without a counted launch) falls back to launch 5.
TEST_F(ReviewRulesTest, UnsetNextPromptFallsBackToFive) {
    defaults().setInteger(reviewPromptLaunchCountDefaultsKey, 5);
    defaults().setInteger(reviewPromptNextPromptAtDefaultsKey, 0);
    EXPECT_TRUE(ReviewPromptRules(defaults()).isDue());
    defaults().setInteger(reviewPromptLaunchCountDefaultsKey, 4);
    EXPECT_FALSE(ReviewPromptRules(defaults()).isDue());
}

TEST_F(ReviewRulesTest, NeverAndSentWinOverTheCounters) {
    defaults().setInteger(reviewPromptLaunchCountDefaultsKey, 50);
    defaults().setInteger(reviewPromptNextPromptAtDefaultsKey, 5);
    ReviewPromptRules rules(defaults());
    ASSERT_TRUE(rules.isDue());
    rules.setNeverRemind();
    EXPECT_FALSE(rules.isDue());

    defaults().remove(reviewPromptNeverRemindDefaultsKey);
    ASSERT_TRUE(rules.isDue());
    rules.markSubmitted();
    EXPECT_FALSE(rules.isDue());
    EXPECT_TRUE(defaults().boolValue(reviewPromptAlreadySubmittedDefaultsKey));
    EXPECT_TRUE(rules.isAlreadySubmitted());

    // Only the strong-identity flag counts as sent.
    defaults().remove(reviewPromptSubmittedStrongIdentityDefaultsKey);
    EXPECT_FALSE(rules.isAlreadySubmitted());
    EXPECT_TRUE(rules.isDue());
}

struct FormCase {
    const char* name;
    const char16_t* firstName;
    const char16_t* email;
    int rating;
    const char16_t* comment;
    std::optional<ReviewFormError> expected;
};

class ReviewFormValidationTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(ReviewFormValidationTest, FirstFailingCheckWins) {
    const FormCase& c = GetParam();
    EXPECT_EQ(validateReviewForm(QString::fromUtf16(c.firstName), QString::fromUtf16(c.email), c.rating,
                                 QString::fromUtf16(c.comment)),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Form, ReviewFormValidationTest,
    ::testing::Values(
        FormCase{"AllValid", u"Ana", u"ana@example.com", 5, u"Great tool", std::nullopt},
        FormCase{"OneLetterBetweenSpacesFailsFirst", u"  A  ", u"bad mail", 0, u"short", ReviewFormError::firstName},
        FormCase{"TwoCharacterName", u"Al", u"", 1, u"12345678", std::nullopt},
        FormCase{"EmptyEmailPasses", u"Ana", u"   ", 3, u"Nice app!", std::nullopt},
        FormCase{"EmailWithoutDotPasses", u"Ana", u"ana@local", 3, u"Nice app!", std::nullopt},
        FormCase{"EmailWithoutAt", u"Ana", u"ana.example.com", 3, u"Nice app!", ReviewFormError::email},
        FormCase{"EmailWithSpace", u"Ana", u"ana @example.com", 3, u"Nice app!", ReviewFormError::email},
        FormCase{"NoStarSelected", u"Ana", u"ana@example.com", 0, u"Nice app!", ReviewFormError::rating},
        FormCase{"SixStars", u"Ana", u"", 6, u"Nice app!", ReviewFormError::rating},
        FormCase{"SevenCharactersAndSpaces", u"Ana", u"", 4, u"  1234567  ", ReviewFormError::comment},
        FormCase{"EightCharacters", u"Ana", u"", 4, u" 12345678 ", std::nullopt},
        // Lengths count user-perceived characters: "é" written as e + combining accent is one.
        FormCase{"CombiningAccentIsOneCharacter", u"e\u0301", u"", 4, u"12345678", ReviewFormError::firstName},
        FormCase{"EmojiCommentOfSeven", u"Ana", u"", 4, u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600",
                 ReviewFormError::comment}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReviewStatusTest, OnlyTheThreeStatusesAreAccepted) {
    for (const QString& s : {u"created_pending"_s, u"updated_pending"_s, u"already_exists"_s})
        EXPECT_TRUE(isAcceptedReviewStatus(s)) << s.toStdString();
    for (const QString& s : {u""_s, u"Created_Pending"_s, u"rejected"_s, u"created_pending "_s})
        EXPECT_FALSE(isAcceptedReviewStatus(s)) << s.toStdString();
}

}  // namespace
