/*
 * Checks the identity strings and the equality of troubleshooting events. An id is built from a
 * prefix for the kind of event and the subject it concerns, such as a step, a repair, a branch key
 * or a count, while titles and details stay out of it. Equality is stricter and compares the
 * payload as well, so two events can share an id and still be unequal. Escalations have no such
 * subject and take their id from the French message.
 */
#include "Velmoras/model/TroubleshootEvent.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using velmoras::ActionRisk;
using velmoras::TroubleshootEvent;

// The source texts differ in form, one in plain lower case and one with braces, while the expected
// texts below are upper case without braces. The ids must therefore come from a normalised form of
// the UUID and not from the text it was parsed from.
const QUuid stepId = QUuid::fromString(u"3f2504e0-4f89-11d3-9a0c-0305e82c3301"_s);
const QUuid repairId = QUuid::fromString(u"{a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d}"_s);
const QString stepText = u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"_s;
const QString repairText = u"A1B2C3D4-E5F6-4A7B-8C9D-0E1F2A3B4C5D"_s;

// Holds a ready-made event, so that one test body can cover factories with different parameters.
struct IdentityCase {
    const char* name;
    TroubleshootEvent event;
    QString expected;
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

class TroubleshootEventIdentityTest : public testing::TestWithParam<IdentityCase> {};

TEST_P(TroubleshootEventIdentityTest, DerivesFromCaseAndSubject) {
    EXPECT_EQ(GetParam().event.id(), GetParam().expected);
}

// Many rows share stepId on purpose: only the prefix keeps the events of one step apart, so a fix
// (afix-) and its result (afixr-), or a prompt and its answer, do not collide. A branch uses its
// key instead of a UUID, and remaining problems use the count in decimal, so 12 gives
// "summary-12". The two summaries without a count have fixed ids. Changing a prefix changes the
// identity of existing events, so it must stay distinct from the others.
INSTANTIATE_TEST_SUITE_P(
    Table, TroubleshootEventIdentityTest,
    testing::Values(
        IdentityCase{"stepStarted", TroubleshootEvent::stepStarted(stepId, u"Son"_s, u"Sound"_s), u"start-"_s + stepText},
        IdentityCase{"stepOK", TroubleshootEvent::stepOK(stepId, u"ok"_s), u"ok-"_s + stepText},
        IdentityCase{"stepProblem", TroubleshootEvent::stepProblem(stepId, u"muted"_s), u"prob-"_s + stepText},
        IdentityCase{"stepError", TroubleshootEvent::stepError(stepId, u"no output"_s), u"err-"_s + stepText},
        IdentityCase{"branchActivated", TroubleshootEvent::branchActivated(u"audio.muted"_s, u"Muet"_s, u"Muted"_s),
                     u"branch-audio.muted"_s},
        IdentityCase{"autoFixApplied", TroubleshootEvent::autoFixApplied(stepId, u"Réactive"_s, u"Unmutes"_s),
                     u"afix-"_s + stepText},
        IdentityCase{"autoFixResult", TroubleshootEvent::autoFixResult(stepId, true, u""_s), u"afixr-"_s + stepText},
        IdentityCase{"recheck", TroubleshootEvent::recheck(stepId, u"Son"_s, u"Sound"_s), u"rchk-"_s + stepText},
        IdentityCase{"recheckResult", TroubleshootEvent::recheckResult(stepId, false, u"still"_s),
                     u"rchkr-"_s + stepText},
        IdentityCase{"repairSuggested",
                     TroubleshootEvent::repairSuggested(repairId, u"Relancer"_s, u"Restart"_s, ActionRisk::advanced),
                     u"sug-"_s + repairText},
        IdentityCase{"repairApplied", TroubleshootEvent::repairApplied(repairId, u"Relancer"_s, u"Restart"_s),
                     u"rep-"_s + repairText},
        IdentityCase{"repairResult", TroubleshootEvent::repairResult(repairId, true, u"done"_s), u"repr-"_s + repairText},
        IdentityCase{"userPromptAsked", TroubleshootEvent::userPromptAsked(stepId, u"Entendez-vous ?"_s, u"Hear it?"_s),
                     u"prompt-"_s + stepText},
        IdentityCase{"userPromptAnswer", TroubleshootEvent::userPromptAnswer(stepId, true), u"prompta-"_s + stepText},
        IdentityCase{"userPromptChoice", TroubleshootEvent::userPromptChoice(stepId, u"Casque"_s, u"Headphones"_s),
                     u"promptc-"_s + stepText},
        IdentityCase{"summaryProblemsRemain", TroubleshootEvent::summaryProblemsRemain(3), u"summary-3"_s},
        IdentityCase{"summaryProblemsRemainMany", TroubleshootEvent::summaryProblemsRemain(12), u"summary-12"_s},
        IdentityCase{"summaryNoProblem", TroubleshootEvent::summaryNoProblem(), u"summary-noprob"_s},
        IdentityCase{"summaryAllClear", TroubleshootEvent::summaryAllClear(), u"summary-ok"_s}),
    [](const testing::TestParamInfo<IdentityCase>& info) { return std::string(info.param.name); });

TEST(TroubleshootEventTest, IdentityIgnoresTitlesButNotTheCase) {
    const auto a = TroubleshootEvent::stepStarted(stepId, u"Un"_s, u"One"_s);
    const auto b = TroubleshootEvent::stepStarted(stepId, u"Deux"_s, u"Two"_s);
    // The ids match because step and kind are the same, yet the events differ because the titles
    // are part of equality. Code that needs to notice a changed title has to compare events, not
    // ids.
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
    // The same step under another kind must give another id, here "start-" against "ok-".
    EXPECT_NE(a.id(), TroubleshootEvent::stepOK(stepId, u""_s).id());
    EXPECT_EQ(a, TroubleshootEvent::stepStarted(stepId, u"Un"_s, u"One"_s));
}

// The three events vary one language at a time: a and b differ only in English and share an id,
// while a and c differ only in French and do not.
TEST(TroubleshootEventTest, EscalationIdentityFollowsTheFrenchMessage) {
    const auto a = TroubleshootEvent::escalation(u"Contactez le support"_s, u"Contact support"_s);
    const auto b = TroubleshootEvent::escalation(u"Contactez le support"_s, u"Call support"_s);
    const auto c = TroubleshootEvent::escalation(u"Redémarrez le Mac"_s, u"Contact support"_s);
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a.id(), c.id());
    // Only the shape is pinned, a prefix followed by decimal digits, so the test does not depend
    // on the number derived from the message. A minus sign would fail the pattern, which means the
    // number must be unsigned.
    EXPECT_TRUE(QRegularExpression(u"^esc-[0-9]+$"_s).match(a.id()).hasMatch()) << a.id().toStdString();
}

TEST(TroubleshootEventTest, EqualityComparesPayloads) {
    EXPECT_EQ(TroubleshootEvent::summaryAllClear(), TroubleshootEvent::summaryAllClear());
    EXPECT_NE(TroubleshootEvent::summaryNoProblem(), TroubleshootEvent::summaryAllClear());
    // Both suggestions have the same repair and titles and differ only in risk, which must be
    // enough to make them unequal even though risk has no place in the id.
    EXPECT_NE(TroubleshootEvent::repairSuggested(repairId, u"a"_s, u"a"_s, ActionRisk::safe),
              TroubleshootEvent::repairSuggested(repairId, u"a"_s, u"a"_s, ActionRisk::aggressive));
    EXPECT_NE(TroubleshootEvent::summaryProblemsRemain(1), TroubleshootEvent::summaryProblemsRemain(2));
}

}  // namespace
