/*
 * Checks how the marker words that commands print become a state, and how that state and the exit
 * code become success or failure. One table feeds output, error text and a clean-exit flag to the
 * parser and expects OK, KO or UNPARSEABLE; the other gives an exit code and a marker-required
 * flag to the success check. The cases share no state, so a new marker rule needs only a new row.
 */
#include "Velmoras/troubleshoot/engine/CommandStateMarkers.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

struct StateCase {
    const char* name;
    QString output;
    QString error;
    // Decides only when no known marker is found: MEM_PRESSURE=OK reads OK after a clean exit and
    // UNPARSEABLE after a failed one, while PING_OK reads OK either way.
    bool exitedCleanly;
    QString expected;
};

class ParseCommandStateMarkerTest : public testing::TestWithParam<StateCase> {};

TEST_P(ParseCommandStateMarkerTest, ClassifiesTheJoinedOutput) {
    const StateCase& c = GetParam();
    EXPECT_EQ(velmoras::parseCommandStateMarker(c.output, c.error, c.exitedCleanly), c.expected);
}

// Order matters in the parser. NOT_RUNNING contains RUNNING, so the failure words have to be tried
// first.
INSTANTIATE_TEST_SUITE_P(
    Markers, ParseCommandStateMarkerTest,
    testing::Values(
        StateCase{"spotlightStoreWithMissedSample",
                  u"SPOTLIGHT_STORE=OK\nSPOTLIGHT_STORE_PATH=NONE\nSPOTLIGHT_QUERY_SAMPLE=MISS"_s, {}, true, u"OK"_s},
        StateCase{"spotlightStoreWithoutSampleReadsNone", u"SPOTLIGHT_STORE=OK\nSPOTLIGHT_STORE_PATH=NONE"_s, {}, true,
                  u"KO"_s},
        StateCase{"pingOk", u"PING_OK"_s, {}, false, u"OK"_s},
        StateCase{"unknownMarkerCleanExit", u"MEM_PRESSURE=OK"_s, {}, true, u"OK"_s},
        StateCase{"unknownMarkerFailedExit", u"MEM_PRESSURE=OK"_s, {}, false, u"UNPARSEABLE"_s},
        StateCase{"emptyCleanExit", {}, {}, true, u"OK"_s},
        StateCase{"emptyFailedExit", {}, {}, false, u"UNPARSEABLE"_s},
        StateCase{"running", u"RUNNING"_s, {}, false, u"OK"_s},
        StateCase{"notRunningBeforeRunning", u"NOT_RUNNING"_s, {}, true, u"KO"_s},
        StateCase{"markerOnStandardError", {}, u"WRITE_FAIL"_s, true, u"KO"_s},
        StateCase{"lowerCaseMarker", u"repair=ok"_s, {}, false, u"OK"_s},
        StateCase{"failureWinsOverSuccess", u"REPAIR=OK\nCHECK=KO"_s, {}, true, u"KO"_s}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

struct SuccessCase {
    const char* name;
    QString output;
    QString error;
    int exitCode;
    // Separates silence from success: "done" with exit 0 passes when this is false and fails when
    // it is true.
    bool markerRequired;
    bool expected;
};

class IsCommandStateSuccessTest : public testing::TestWithParam<SuccessCase> {};

TEST_P(IsCommandStateSuccessTest, JudgesMarkersThenExitCode) {
    const SuccessCase& c = GetParam();
    EXPECT_EQ(velmoras::isCommandStateSuccess(c.output, c.error, c.exitCode, c.markerRequired), c.expected);
}

// A good marker does not rescue a failed exit, and a bad marker on either stream outweighs
// REPAIR=OK.
INSTANTIATE_TEST_SUITE_P(
    Markers, IsCommandStateSuccessTest,
    testing::Values(SuccessCase{"repairOkFailedExit", u"REPAIR=OK"_s, {}, 1, true, false},
                    SuccessCase{"repairOkCleanExit", u"REPAIR=OK"_s, {}, 0, true, true},
                    SuccessCase{"repairOkWithWriteFail", u"REPAIR=OK\nWRITE_FAIL"_s, {}, 0, false, false},
                    SuccessCase{"noMarkerNotRequired", u"done"_s, {}, 0, false, true},
                    SuccessCase{"noMarkerRequired", u"done"_s, {}, 0, true, false},
                    SuccessCase{"nullIsNoMarker", u"VALUE=NULL"_s, {}, 0, false, true},
                    SuccessCase{"offOnErrorStream", u"REPAIR=OK"_s, u"MUTE=OFF"_s, 0, false, false},
                    SuccessCase{"noMarkerFailedExit", {}, {}, 3, false, false}),
    [](const testing::TestParamInfo<SuccessCase>& info) { return std::string(info.param.name); });

}  // namespace
