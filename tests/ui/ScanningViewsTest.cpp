/*
 * Pins down the plain values behind the scanning screens: percentages and status lines for each
 * tool, the step rows and file counter of the antimalware scan, and the hero animation as a
 * function of time. Inputs go in and texts, rows or frames come out, with no window or event loop.
 * The one state shared between calls is the clock of ScanningHeroWaves, which the last test
 * replaces and puts back; the frame checks pass their time explicitly.
 */
#include "Velmoras/antimalware/AntimalwareScanningStepState.h"
#include "Velmoras/kit/ScanningHeroWaves.h"
#include "Velmoras/kit/ScanningStepTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

TEST(ScanningStepTextsTest, PercentIsTruncatedAndNotClamped) {
    // The fraction of a percent is cut, not rounded: 0.999 is 99.9 and shows as 99%, so 100% needs
    // a full 1.0.
    EXPECT_EQ(ScanningStepTexts::percentText(0.999), u"99%"_s);
    EXPECT_EQ(ScanningStepTexts::percentText(1.0), u"100%"_s);
    EXPECT_EQ(ScanningStepTexts::percentText(1.2), u"120%"_s);
    // -0.005 is half a percent below zero; cutting toward zero gives 0% without a minus sign.
    EXPECT_EQ(ScanningStepTexts::percentText(-0.005), u"0%"_s);
    // NaN, infinity and 1e300 do not fit an integer, and converting such a double is undefined in
    // C++, so each must end as 0%.
    EXPECT_EQ(ScanningStepTexts::percentText(std::numeric_limits<double>::quiet_NaN()), u"0%"_s);
    EXPECT_EQ(ScanningStepTexts::percentText(std::numeric_limits<double>::infinity()), u"0%"_s);
    EXPECT_EQ(ScanningStepTexts::percentText(1e300), u"0%"_s);
}

TEST(ScanningStepTextsTest, DefaultStatusAndNotesPerMember) {
    // An empty status selects the default wording of the given member, and that wording differs
    // from one member to the next.
    EXPECT_EQ(ScanningStepTexts::statusText(u"media"_s, {}, u"fr"_s), u"Optimisation en cours…"_s);
    EXPECT_EQ(ScanningStepTexts::statusText(u"smartSort"_s, {}, u"en"_s), u"Scan in progress…"_s);
    EXPECT_EQ(ScanningStepTexts::statusText(u"recovery"_s, {}, u"en"_s), u"Analysis in progress…"_s);
    EXPECT_EQ(ScanningStepTexts::statusText(u"duplicates"_s, {}, u"fr"_s), u"Scan des doublons en cours…"_s);
    // Blanks are text.
    EXPECT_EQ(ScanningStepTexts::statusText(u"media"_s, u"  "_s, u"en"_s), u"  "_s);
    EXPECT_TRUE(ScanningStepTexts::noteText(u"media"_s, u"en"_s).isEmpty());
    EXPECT_EQ(ScanningStepTexts::noteText(u"recovery"_s, u"fr"_s),
              u"Scan des secteurs non alloués en cours. Peut durer plusieurs minutes."_s);
}

TEST(AntimalwareStepTest, OverallIsClampedAndTheCounterNeverShrinks) {
    EXPECT_EQ(AntimalwareScanningStepState::overallPercentText(-0.2), u"0%"_s);
    // The overall figure is held between 0 and 1, so 1.5 gives 100%, whereas percentText above
    // lets 1.2 through as 120%.
    EXPECT_EQ(AntimalwareScanningStepState::overallPercentText(1.5), u"100%"_s);
    EXPECT_EQ(AntimalwareScanningStepState::overallPercentText(std::numeric_limits<double>::quiet_NaN()), u"0%"_s);
    // A total smaller than the scanned count is raised to it: 12 of 0 reads 12/12, while 12 of 340
    // stays as given.
    EXPECT_EQ(AntimalwareScanningStepState::counterText(12, 0, u"en"_s), u"12/12 files scanned"_s);
    EXPECT_EQ(AntimalwareScanningStepState::counterText(12, 340, u"fr"_s), u"12/340 fichiers analysés"_s);
    EXPECT_EQ(AntimalwareScanningStepState::statusText({}, u"fr"_s), u"Scan en cours…"_s);
}

TEST(AntimalwareStepTest, RowsInDeclaredOrderWithTheirStates) {
    QMap<AntimalwareScanStep, double> progress;
    progress.insert(AntimalwareScanStep::initialization, 1.0);
    // These two values sit on either side of the threshold for done: 0.9989 stays pending although
    // its text already says 99%, and 0.999 counts as done.
    progress.insert(AntimalwareScanStep::rulesUpdate, 0.9989);
    progress.insert(AntimalwareScanStep::databaseIndexing, 0.999);
    progress.insert(AntimalwareScanStep::scan, 1.0);
    progress.insert(AntimalwareScanStep::behavioral, -0.4);
    const auto rows = AntimalwareScanningStepState::stepRows(AntimalwareScanStep::scan, progress);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].state, u"done"_s);
    EXPECT_EQ(rows[1].state, u"pending"_s);
    EXPECT_EQ(rows[1].percentText, u"99%"_s);
    EXPECT_EQ(rows[2].state, u"done"_s);
    // The running step never shows as done, however far it is.
    EXPECT_EQ(rows[3].state, u"current"_s);
    EXPECT_EQ(rows[3].percentText, u"100%"_s);
    EXPECT_EQ(rows[4].fraction, 0.0);
    EXPECT_EQ(rows[4].percentText, u"0%"_s);
    // Missing from the map: 0, pending.
    EXPECT_EQ(rows[5].step, AntimalwareScanStep::report);
    EXPECT_EQ(rows[5].state, u"pending"_s);
    // With no progress at all the requested step is still current, so that state comes from the
    // step argument and not from the map.
    const auto current = AntimalwareScanningStepState::stepRows(AntimalwareScanStep::report, {});
    EXPECT_EQ(current[5].state, u"current"_s);
    EXPECT_EQ(current[5].percentText, u"0%"_s);
}

class HeroWavesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HeroWavesTest, BoundedAndPureInTime) {
    const QString kind = QString::fromLatin1(GetParam());
    const auto base = ScanningHeroWaves::frame(kind, 0.0);
    for (double t = 0; t < 60; t += 0.037) {
        const auto f = ScanningHeroWaves::frame(kind, t);
        EXPECT_GE(f.pulse, 0.91 - 1e-12);
        EXPECT_LE(f.pulse, 1.01 + 1e-12);
        ASSERT_EQ(f.satellites.size(), base.satellites.size());
        for (const auto& s : f.satellites) EXPECT_LE(std::abs(s.angle), 10.0 + 1e-12);
        // Same instant, same frame.
        const auto again = ScanningHeroWaves::frame(kind, t);
        // Exact equality is intended: a frame may depend on its kind and time alone, so a second
        // call must not drift from the first.
        EXPECT_EQ(again.pulse, f.pulse);
        EXPECT_EQ(again.satellites.first().x, f.satellites.first().x);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeroWavesTest, ::testing::Values("duplicates", "recovery", "smartSort"));

TEST(HeroWavesTest, SatellitesStayNearTheirBaseAndTheRecoveryRingTurnsEveryNineSeconds) {
    for (double t = 0; t < 30; t += 0.05) {
        const auto f = ScanningHeroWaves::frame(u"duplicates"_s, t);
        // The first satellite rests at (-66, -34), so x may run from -71 to -61 and y from -38 to
        // -30.
        EXPECT_LE(std::abs(f.satellites[0].x + 66), 5.0 + 1e-9);
        EXPECT_LE(std::abs(f.satellites[0].y + 34), 4.0 + 1e-9);
    }
    // One turn in nine seconds is 40 degrees a second: 4.5 s gives 180, and 9 s wraps to 0 instead
    // of reaching 360.
    EXPECT_NEAR(ScanningHeroWaves::frame(u"recovery"_s, 4.5).ringAngle, 180.0, 1e-9);
    EXPECT_NEAR(ScanningHeroWaves::frame(u"recovery"_s, 9.0).ringAngle, 0.0, 1e-9);
    ScanningHeroWaves::setClock([] { return 12.5; });
    EXPECT_EQ(ScanningHeroWaves::now(), 12.5);
    // An empty function brings back the real clock; without this line later callers in the same
    // process would keep reading 12.5.
    ScanningHeroWaves::setClock({});
    // Seconds since 2001-01-01: well past 25 years' worth.
    EXPECT_GT(ScanningHeroWaves::now(), 7.8e8);
}

}  // namespace
