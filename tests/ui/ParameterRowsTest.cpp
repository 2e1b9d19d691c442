/*
 * Checks the helpers behind the parameter editors: which editor a parameter gets, and how its text
 * value is read and written back for times, weekday sets and bounded integers. Values stay text
 * throughout, so many cases feed in malformed text and pin down the fallback that must come out.
 * The table suites run one test body over rows of input and expected output, and no test leaves
 * state behind for another.
 */
#include "Velmoras/ui/ParameterRows.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

using Type = ActionParameter::ParameterType;

// Makes n distinct options so that a case can vary the count alone: options(2) gives "Option
// 0"/"v0" and "Option 1"/"v1", and 0 gives an empty list.
QList<ActionParameter::PickerOption> options(int n) {
    QList<ActionParameter::PickerOption> out;
    for (int i = 0; i < n; ++i) out.append({u"Option %1"_s.arg(i), u"v%1"_s.arg(i)});
    return out;
}

// The name becomes part of the test's name, so it must be unique within the suite and hold only
// letters, digits and underscores.
struct EditorCase {
    const char* name;
    ActionParameter parameter;
    QString expected;
};

class EditorChoiceTest : public ::testing::TestWithParam<EditorCase> {};

TEST_P(EditorChoiceTest, ByKindKeyAndOptionCount) {
    EXPECT_EQ(ParameterRows::editorKind(GetParam().parameter), GetParam().expected);
}

// The rows sit on the borders of the choice: three options are still segmented, four become a
// menu, and an empty picker counts as segmented. A DNS key beats the count in either letter case,
// but only for a picker: DNS_NAME with a text type stays "text".
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorChoiceTest,
    ::testing::Values(EditorCase{"DnsKeyGetsTheGrid", ActionParameter(u"DNS_PRIMARY"_s, u"x"_s, Type::picker(options(2)), {}), u"grid"_s},
                      EditorCase{"LowerCaseDnsKey", ActionParameter(u"dns_secondary"_s, u"x"_s, Type::picker(options(6)), {}), u"grid"_s},
                      EditorCase{"ThreeOptionsSegmented", ActionParameter(u"MODE"_s, u"x"_s, Type::picker(options(3)), {}), u"segmented"_s},
                      EditorCase{"FourOptionsMenu", ActionParameter(u"MODE"_s, u"x"_s, Type::picker(options(4)), {}), u"menu"_s},
                      EditorCase{"NoOptionsSegmented", ActionParameter(u"MODE"_s, u"x"_s, Type::picker({}), {}), u"segmented"_s},
                      EditorCase{"Stepper", ActionParameter(u"N"_s, u"x"_s, Type::intStepper(0, 9, 1, u"s"_s), {}), u"stepper"_s},
                      EditorCase{"Text", ActionParameter(u"DNS_NAME"_s, u"x"_s, Type::text(), {}), u"text"_s},
                      EditorCase{"Time", ActionParameter(u"T"_s, u"x"_s, Type::time(), {}), u"time"_s},
                      EditorCase{"Weekdays", ActionParameter(u"D"_s, u"x"_s, Type::weekdays(), {}), u"weekdays"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// The hour and minute are what is read from the text; afterHour9 is the same text once hour 9 is
// written into it, which shows the minute that survives.
struct TimeCase {
    const char* name;
    QString text;
    int hour;
    int minute;
    QString afterHour9;
};

class TimeReadTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeReadTest, PiecesAndWrites) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(ParameterRows::timeHour(c.text), c.hour);
    EXPECT_EQ(ParameterRows::timeMinute(c.text), c.minute);
    EXPECT_EQ(ParameterRows::timeWithHour(c.text, 9), c.afterHour9);
}

// A piece that is no number falls back to hour 8 or minute 0. In ":30" the empty piece before the
// colon does not count, so 30 is read as the hour and the minute falls back to 0. Signs are
// accepted and nothing is clamped, so "+7:-5" reads as 7 and -5. Writing pads to two characters: 5
// becomes "05", while "-5" is already wide enough.
INSTANTIATE_TEST_SUITE_P(Cases, TimeReadTest,
                         ::testing::Values(TimeCase{"Regular", u"07:30"_s, 7, 30, u"09:30"_s},
                                           TimeCase{"Empty", u""_s, 8, 0, u"09:00"_s},
                                           TimeCase{"OddMinuteKept", u"7:5"_s, 7, 5, u"09:05"_s},
                                           TimeCase{"OnlyMinutes", u":30"_s, 30, 0, u"09:00"_s},
                                           TimeCase{"Garbage", u"ab:cd"_s, 8, 0, u"09:00"_s},
                                           TimeCase{"SignedPieces", u"+7:-5"_s, 7, -5, u"09:-5"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeWriteTest, MinutePickerKeepsTheHourRead) {
    EXPECT_EQ(ParameterRows::timeWithMinute(u"22:00"_s, 45), u"22:45"_s);
    // An empty text supplies the default hour 8, so picking minute 15 writes a complete time.
    EXPECT_EQ(ParameterRows::timeWithMinute(u""_s, 15), u"08:15"_s);
}

struct WeekdayCase {
    const char* name;
    QString text;
    QString code;
    QString expected;
};

class WeekdayToggleTest : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(WeekdayToggleTest, RebuiltInTableOrder) {
    EXPECT_EQ(ParameterRows::toggleWeekday(GetParam().text, GetParam().code), GetParam().expected);
}

// The result is rebuilt from the day table, not edited in place: "FM" with W switched on becomes
// "MWF", and the dash in "M-F" is lost because it is no day code. Switching off the only day
// leaves an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, WeekdayToggleTest,
                         ::testing::Values(WeekdayCase{"AddSaturday", u"MTWRF"_s, u"S"_s, u"MTWRFS"_s},
                                           WeekdayCase{"RemoveMonday", u"MWF"_s, u"M"_s, u"WF"_s},
                                           WeekdayCase{"OutOfOrder", u"FM"_s, u"W"_s, u"MWF"_s},
                                           WeekdayCase{"LastDayOff", u"U"_s, u"U"_s, u""_s},
                                           WeekdayCase{"OtherCharactersDropped", u"M-F"_s, u"T"_s, u"MTF"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WeekdayChosenTest, SubstringTestAndDayTable) {
    EXPECT_TRUE(ParameterRows::weekdayChosen(u"FM"_s, u"M"_s));
    EXPECT_TRUE(ParameterRows::weekdayChosen(u"M-F"_s, u"F"_s));
    // "M-F" is not a range: only the letters present count, so T is not chosen.
    EXPECT_FALSE(ParameterRows::weekdayChosen(u"M-F"_s, u"T"_s));
    const QVariantList days = ParameterRows::dayCodes();
    // Stops the test here on a wrong size, since first() and last() must not be called on an empty
    // list.
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days.first().toMap().value(u"label"_s).toString(), u"Lun"_s);
    EXPECT_EQ(days.last().toMap().value(u"code"_s).toString(), u"U"_s);
}

TEST(IntegerReadTest, OnlySignAndDigitsWithin64Bits) {
    EXPECT_EQ(ParameterRows::intFromText(u""_s, 3), 3);
    // The whole text has to be a number; a leading 12 is not salvaged from "12abc".
    EXPECT_EQ(ParameterRows::intFromText(u"12abc"_s, 3), 3);
    EXPECT_EQ(ParameterRows::intFromText(u" 5"_s, 3), 3);
    EXPECT_EQ(ParameterRows::intFromText(u"-"_s, 3), 3);
    EXPECT_EQ(ParameterRows::intFromText(u"+5"_s, 3), 5);
    EXPECT_EQ(ParameterRows::intFromText(u"-3"_s, 3), -3);
    EXPECT_EQ(ParameterRows::intFromText(u"9223372036854775807"_s, 0), std::numeric_limits<qint64>::max());
    // One above the largest signed 64-bit value returns the fallback 7 instead of wrapping round.
    EXPECT_EQ(ParameterRows::intFromText(u"9223372036854775808"_s, 7), 7);
    EXPECT_EQ(ParameterRows::stepperLabel(u"x"_s, 10, u"min"_s), u"10 min"_s);
}

TEST(StepperTest, StepsWithinTheRangeAndFromTheNearestBound) {
    // The last argument gives the direction, true for up. A step that would pass a bound stops on
    // it: 9 + 2 = 11 becomes 10, and 1 - 2 = -1 becomes 0.
    EXPECT_EQ(ParameterRows::stepped(u"5"_s, 0, 10, 2, true), u"7"_s);
    EXPECT_EQ(ParameterRows::stepped(u"9"_s, 0, 10, 2, true), u"10"_s);
    EXPECT_EQ(ParameterRows::stepped(u"1"_s, 0, 10, 2, false), u"0"_s);
    // An unreadable text starts from min.
    EXPECT_EQ(ParameterRows::stepped(u"abc"_s, 4, 10, 1, true), u"5"_s);
    // Out of range: from the nearest bound.
    EXPECT_EQ(ParameterRows::stepped(u"50"_s, 0, 10, 2, false), u"8"_s);
    EXPECT_EQ(ParameterRows::stepped(u"-50"_s, 0, 10, 2, true), u"2"_s);
    // 50 is first brought to 10, and 10 + 2 is then cut back to 10.
    EXPECT_EQ(ParameterRows::stepped(u"50"_s, 0, 10, 2, true), u"10"_s);
    // min above max: disabled, nothing written.
    EXPECT_FALSE(ParameterRows::stepperEnabled(10, 0));
    EXPECT_EQ(ParameterRows::stepped(u"5"_s, 10, 0, 1, true), u"5"_s);
}

}  // namespace
