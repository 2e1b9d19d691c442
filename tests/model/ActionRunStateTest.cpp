/*
 * Checks equality between run states and reading their payloads back. Two states are equal when
 * they are the same case and carry the same values; the table varies one of these at a time. The
 * last test covers typed access and the questions isFinished and isIdle.
 */
#include "Velmoras/model/ActionRunState.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using velmoras::ActionRunState;

struct EqualityCase {
    const char* name;
    // A default-constructed state is idle, as the first row of the table shows.
    ActionRunState a;
    ActionRunState b;
    bool equal;
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const EqualityCase& c, std::ostream* os) { *os << c.name; }

class ActionRunStateEqualityTest : public testing::TestWithParam<EqualityCase> {};

TEST_P(ActionRunStateEqualityTest, ComparesCaseAndPayload) {
    const EqualityCase& c = GetParam();
    EXPECT_EQ(c.a == c.b, c.equal);
    // Asked in both directions, so that equality can't depend on which state stands on the left.
    EXPECT_EQ(c.b == c.a, c.equal);
}

// Each differing row changes a single thing: two failures titled "Purge" differ by exit codes 1
// and 2, two running states by step 1 and 2. Negative exit codes such as -9 compare like the
// others.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionRunStateEqualityTest,
    testing::Values(
        EqualityCase{"idleEqualsIdle", ActionRunState::idle(), ActionRunState(), true},
        EqualityCase{"failureExitCodesDiffer", ActionRunState::failure(u"Purge"_s, 1),
                     ActionRunState::failure(u"Purge"_s, 2), false},
        EqualityCase{"failureSame", ActionRunState::failure(u"Purge"_s, -9), ActionRunState::failure(u"Purge"_s, -9),
                     true},
        EqualityCase{"failureTitlesDiffer", ActionRunState::failure(u"A"_s, 1), ActionRunState::failure(u"B"_s, 1),
                     false},
        EqualityCase{"runningSame", ActionRunState::running(2, u"Step"_s), ActionRunState::running(2, u"Step"_s), true},
        EqualityCase{"runningIndexDiffers", ActionRunState::running(1, u"Step"_s),
                     ActionRunState::running(2, u"Step"_s), false},
        EqualityCase{"successDurationsAsNumbers", ActionRunState::success(1.5), ActionRunState::success(1.50), true},
        EqualityCase{"successDurationsDiffer", ActionRunState::success(1.5), ActionRunState::success(1.25), false},
        EqualityCase{"casesDiffer", ActionRunState::success(0), ActionRunState::idle(), false}),
    [](const testing::TestParamInfo<EqualityCase>& info) { return std::string(info.param.name); });

TEST(ActionRunStateTest, PayloadsReadBack) {
    const ActionRunState failure = ActionRunState::failure(u"Reindex"_s, 124);
    // as returns a pointer, so it is asserted before the next line reads through it.
    ASSERT_NE(failure.as<ActionRunState::Failure>(), nullptr);
    EXPECT_EQ(failure.as<ActionRunState::Failure>()->exitCode, 124);
    EXPECT_TRUE(failure.isFinished());
    // Step index 0 is already a running state, neither idle nor finished.
    EXPECT_FALSE(ActionRunState::running(0, u"x"_s).isFinished());
    EXPECT_TRUE(ActionRunState().isIdle());
}

}  // namespace
