/*
 * Pins down the contract of Result<T, E>: it holds either a value or an error, and the side is
 * chosen by the factory that built it. ok() and the explicit bool conversion tell the side,
 * valueOr() reads either one, and value() and error() may only be called on their own side. The
 * death tests at the end check that breaking this rule ends the process.
 */
#include "Velmoras/core/Result.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;
using velmoras::Result;

namespace {

TEST(ResultTest, SuccessAndFailureHoldTheirOwnSide) {
    const auto success = Result<int, QString>::success(7);
    EXPECT_TRUE(success.ok());
    EXPECT_TRUE(static_cast<bool>(success));
    EXPECT_EQ(success.value(), 7);
    EXPECT_EQ(success.valueOr(-1), 7);

    const auto failure = Result<int, QString>::failure(u"disk full"_s);
    EXPECT_FALSE(failure.ok());
    EXPECT_FALSE(static_cast<bool>(failure));
    EXPECT_EQ(failure.error(), u"disk full"_s);
    EXPECT_EQ(failure.valueOr(-1), -1);
}

// With one type on both sides, the side is what success()/failure() said, not the value.
TEST(ResultTest, SameTypeOnBothSidesKeepsTheSide) {
    const auto success = Result<QString, QString>::success(u"x"_s);
    const auto failure = Result<QString, QString>::failure(u"x"_s);
    EXPECT_TRUE(success.ok());
    EXPECT_FALSE(failure.ok());
    EXPECT_EQ(failure.error(), u"x"_s);
    EXPECT_EQ(failure.valueOr(u"fallback"_s), u"fallback"_s);
}

TEST(ResultTest, MoveOnlyValuesMoveOut) {
    auto result = Result<std::unique_ptr<int>, QString>::success(std::make_unique<int>(3));
    // Calling value() on an rvalue moves the content out; a copy would not compile for a
    // unique_ptr.
    std::unique_ptr<int> taken = std::move(result).value();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 3);

    auto failure = Result<std::unique_ptr<int>, QString>::failure(u"none"_s);
    EXPECT_EQ(std::move(failure).valueOr(nullptr), nullptr);
}

// With void there is no value to read, but value() still exists and checks the side, so generic
// code can call it.
TEST(ResultTest, VoidResultCarriesOnlyTheError) {
    const auto success = Result<void, QString>::success();
    EXPECT_TRUE(success.ok());
    success.value();  // a success: no stop

    auto failure = Result<void, QString>::failure(u"denied"_s);
    EXPECT_FALSE(static_cast<bool>(failure));
    EXPECT_EQ(failure.error(), u"denied"_s);
    const QString moved = std::move(failure).error();
    EXPECT_EQ(moved, u"denied"_s);
}

// Reading the wrong side stops the process in every build, release included.
struct MisuseCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::function<void()> misuse;
};

// The DeathTest ending makes GoogleTest run this suite before the ordinary ones.
class ResultDeathTest : public testing::TestWithParam<MisuseCase> {};

TEST_P(ResultDeathTest, StopsTheProcess) {
    // The misuse runs in a child process, whose error output must contain this text; the test
    // process itself carries on.
    EXPECT_DEATH(GetParam().misuse(), "Result misuse");
}

INSTANTIATE_TEST_SUITE_P(
    Result, ResultDeathTest,
    testing::Values(
        MisuseCase{"valueOfFailure", [] { (void)Result<int, QString>::failure(u"e"_s).value(); }},
        MisuseCase{"errorOfSuccess", [] { (void)Result<int, QString>::success(1).error(); }},
        MisuseCase{"voidValueOfFailure", [] { Result<void, QString>::failure(u"e"_s).value(); }},
        MisuseCase{"voidErrorOfSuccess", [] { (void)Result<void, QString>::success().error(); }}),
    [](const testing::TestParamInfo<MisuseCase>& info) { return info.param.name; });

}  // namespace
