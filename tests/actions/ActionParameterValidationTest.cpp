// Validation and normalisation of the values a user enters for an action's parameters.
#include "Velmoras/actions/engine/runner/ActionParameterValidation.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using Type = ActionParameter::ParameterType;

// Each row gives one parameter type, one entered text and the result. An expected value of
// std::nullopt means the text must be refused; otherwise expected is the normalised text, which
// may differ from what was entered. The name becomes part of the test's name, so it must be unique
// in the table and use only letters and digits.
struct ValueCase {
    const char* name;
    Type type;
    QString value;
    std::optional<QString> expected;
};

class ParameterValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ParameterValueTest, NormalisesOrRefuses) {
    const ValueCase& c = GetParam();
    // The default is left empty and the row's value is passed in directly, so a row such as
    // WeekdaysEmpty tests the entered text itself and not a fallback.
    const ActionParameter parameter(u"KEY"_s, u"Key"_s, c.type, QString());
    // Comparing optionals keeps a refusal apart from an accepted empty text.
    EXPECT_EQ(validatedParameterValue(c.value, parameter), c.expected);
}

// Each pair holds the label first and the stored value second. Only the second one is accepted, in
// its exact case, so "Low" and "LOW" are both refused although "low" is a choice.
const Type picker = Type::picker({{u"Low"_s, u"low"_s}, {u"High"_s, u"high value"_s}});
// The bounds -5 and 10 are themselves accepted. The third argument does not restrict entered
// values: "+07" passes as "7", which counting by fives from -5 would never reach.
const Type stepper = Type::intStepper(-5, 10, 5, u"min"_s);
// The bounds are as wide as int, which separates two refusals: twenty nines do not fit in 64 bits
// at all, while 9223372036854775807 does fit but lies above the int maximum.
const Type wide = Type::intStepper(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1, QString());

// Some rows fix the order of the checks. "MTWRFSUM" is refused although "UUM" becomes "MU", so the
// length is judged before repeats are dropped. "name\n" is refused although outer blanks are
// trimmed, so line breaks are looked for before trimming. Weekdays come back in week order, each
// once: "SUMM" holds S, U and M twice and gives "MSU".
INSTANTIATE_TEST_SUITE_P(
    Rules, ParameterValueTest,
    ::testing::Values(
        ValueCase{"TimeOneDigitHour", Type::time(), u"7:05"_s, std::nullopt},
        ValueCase{"TimeMidnightOverflow", Type::time(), u"24:00"_s, std::nullopt},
        ValueCase{"TimeLastMinute", Type::time(), u"23:59"_s, u"23:59"_s},
        ValueCase{"TimeWithSeconds", Type::time(), u"08:00:00"_s, std::nullopt},
        ValueCase{"WeekdaysLowerCase", Type::weekdays(), u"mtw"_s, std::nullopt},
        ValueCase{"WeekdaysRange", Type::weekdays(), u"M-F"_s, std::nullopt},
        ValueCase{"WeekdaysEightLetters", Type::weekdays(), u"MTWRFSUM"_s, std::nullopt},
        ValueCase{"WeekdaysRepeatsDropped", Type::weekdays(), u"UUM"_s, u"MU"_s},
        ValueCase{"WeekdaysReordered", Type::weekdays(), u"FM"_s, u"MF"_s},
        ValueCase{"WeekdaysSumm", Type::weekdays(), u"SUMM"_s, u"MSU"_s},
        ValueCase{"WeekdaysEmpty", Type::weekdays(), QString(), std::nullopt},
        ValueCase{"IntLeadingSpace", stepper, u" 5"_s, std::nullopt},
        ValueCase{"IntDecimal", stepper, u"5.0"_s, std::nullopt},
        ValueCase{"IntNegativeZero", stepper, u"-0"_s, u"0"_s},
        ValueCase{"IntPlusLeadingZero", stepper, u"+07"_s, u"7"_s},
        ValueCase{"IntMinimum", stepper, u"-5"_s, u"-5"_s},
        ValueCase{"IntMaximum", stepper, u"10"_s, u"10"_s},
        ValueCase{"IntAboveMaximum", stepper, u"11"_s, std::nullopt},
        ValueCase{"IntArabicIndicDigits", stepper, u"\u0665"_s, std::nullopt},
        ValueCase{"IntBeyond64Bits", wide, u"99999999999999999999"_s, std::nullopt},
        ValueCase{"IntOutsideBoundsIn64Bits", wide, u"9223372036854775807"_s, std::nullopt},
        ValueCase{"PickerExactValue", picker, u"high value"_s, u"high value"_s},
        ValueCase{"PickerOtherCase", picker, u"LOW"_s, std::nullopt},
        ValueCase{"PickerLabelIsNotAValue", picker, u"Low"_s, std::nullopt},
        ValueCase{"TextOnlySpaces", Type::text(), u"   "_s, std::nullopt},
        ValueCase{"TextTrimmed", Type::text(), u"  name \t"_s, u"name"_s},
        ValueCase{"TextTabInsideStays", Type::text(), u"a\tb"_s, u"a\tb"_s},
        ValueCase{"TextLineFeed", Type::text(), u"a\nb"_s, std::nullopt},
        ValueCase{"TextTrailingNewline", Type::text(), u"name\n"_s, std::nullopt},
        ValueCase{"TextNextLine", Type::text(), u"a\u0085b"_s, std::nullopt},
        ValueCase{"TextLineSeparator", Type::text(), u"a\u2028b"_s, std::nullopt},
        ValueCase{"TextNul", Type::text(), QString(u"a\0b"_s), std::nullopt}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(ParameterValueTest, TextLengthCountsCharactersAsReadersSeeThem) {
    EXPECT_TRUE(sanitizedTextParameter(QString(4096, u'x')));
    EXPECT_FALSE(sanitizedTextParameter(QString(4097, u'x')));
    // This text has 4100 code units; the four outer spaces are trimmed before counting, which
    // leaves exactly the 4096 allowed.
    EXPECT_TRUE(sanitizedTextParameter(u"  "_s + QString(4096, u'x') + u"  "_s));
    // 4096 letters with a combining accent each: 8192 code units, 4096 characters.
    QString accented;
    for (int i = 0; i < 4096; ++i) accented += u"e\u0301"_s;
    EXPECT_TRUE(sanitizedTextParameter(accented));
    // 4097 emoji (surrogate pairs) are refused, 4096 pass.
    QString emoji;
    for (int i = 0; i < 4096; ++i) emoji += u"\U0001F600"_s;
    EXPECT_TRUE(sanitizedTextParameter(emoji));
    EXPECT_FALSE(sanitizedTextParameter(emoji + u"\U0001F600"_s));
    // The cut falls between whole characters: two accented letters are kept as four code units,
    // and no accent is parted from its letter.
    EXPECT_EQ(characterPrefix(u"e\u0301e\u0301e"_s, 2), u"e\u0301e\u0301"_s);
    EXPECT_EQ(characterPrefix(u"ab"_s, 160), u"ab"_s);
}

OptimizerAction actionWith(QList<ActionParameter> parameters) {
    return OptimizerAction(u"A"_s, QString(), ActionCategory::power, ActionRisk::safe,
                           {CommandStep(u"S"_s, u"true"_s, false)}, std::nullopt, std::nullopt, std::move(parameters));
}

TEST(ValidateParameterValuesTest, DefaultsFillMissingKeysAndAreValidatedToo) {
    const OptimizerAction action = actionWith({ActionParameter(u"DAYS"_s, u"Jours"_s, Type::weekdays(), u"MTWRF"_s),
                                               ActionParameter(u"TIME"_s, u"Heure"_s, Type::time(), u"22:00"_s)});
    // DAYS is missing and takes its default, TIME uses the entered text, and OTHER, which no
    // parameter declares, is left out of the result.
    const ParameterValidation ok = validateParameterValues(action, {{u"TIME"_s, u"06:30"_s}, {u"OTHER"_s, u"x"_s}}, u"/home/u"_s);
    ASSERT_TRUE(ok.values);
    EXPECT_EQ(*ok.values, (ActionParameterValues{{u"DAYS"_s, u"MTWRF"_s}, {u"TIME"_s, u"06:30"_s}}));

    // An entered empty text counts as entered: refused, not replaced by the default.
    const ParameterValidation empty = validateParameterValues(action, {{u"DAYS"_s, QString()}}, u"/home/u"_s);
    EXPECT_FALSE(empty.values);
    // The refusal reports the label shown to the user, not the key DAYS.
    EXPECT_EQ(empty.refusedLabel, u"Jours"_s);

    // Nothing is entered here, so the refusal comes from the default itself: "8:00" lacks the
    // two-digit hour.
    const OptimizerAction broken = actionWith({ActionParameter(u"TIME"_s, u"Heure"_s, Type::time(), u"8:00"_s)});
    EXPECT_FALSE(validateParameterValues(broken, {}, u"/home/u"_s).values);
}

TEST(ValidateParameterValuesTest, HomePrefixOfPathTextsBecomesTheHomeFolder) {
    // TARGET_PATH and NAME share the type and the default, so only the parameter's identity can
    // explain why one is expanded and the other stays as typed.
    const OptimizerAction action = actionWith({ActionParameter(u"TARGET_PATH"_s, u"Dossier"_s, Type::text(), u"~/Docs"_s),
                                               ActionParameter(u"NAME"_s, u"Nom"_s, Type::text(), u"~/Docs"_s),
                                               ActionParameter(u"OTHER_PATH"_s, u"Autre"_s, Type::text(), u"~user/x"_s)});
    // The home folder is passed with a trailing slash, and the joined path must still hold a
    // single one: "/home/u/Docs".
    const ParameterValidation result = validateParameterValues(action, {}, u"/home/u/"_s);
    ASSERT_TRUE(result.values);
    EXPECT_EQ(result.values->value(u"TARGET_PATH"_s), u"/home/u/Docs"_s);
    EXPECT_EQ(result.values->value(u"NAME"_s), u"~/Docs"_s);
    EXPECT_EQ(result.values->value(u"OTHER_PATH"_s), u"~user/x"_s);
}

}  // namespace
}  // namespace velmoras
