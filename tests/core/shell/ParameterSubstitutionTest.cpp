/*
 * Checks how values are put into the {{name}} slots of a shell line and which slots are then
 * reported as open. A table compares the text that substituteParameters builds in different
 * quoting contexts, two tests cover placeholderNames, and the last one runs the built lines in a
 * real zsh, which must be on the search path. The two functions differ on names: substitution
 * takes whatever stands between the braces, while placeholderNames lists just names of letters,
 * digits and underscores.
 */
#include "Velmoras/core/shell/ParameterSubstitution.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using velmoras::placeholderNames;
using velmoras::substituteParameters;

namespace {

// Holds both kinds of quote, a space and a command substitution, so a slip in quoting splits the
// value, breaks the syntax or creates the file PWNED.
const QString hostile = u"a'b\"c$(touch PWNED)"_s;

struct SubstitutionCase {
    const char* name;
    QString command;
    QMap<QString, QString> parameters;
    QString expected;
};

class SubstituteParametersTest : public testing::TestWithParam<SubstitutionCase> {};

TEST_P(SubstituteParametersTest, QuotesForTheContextOfEachPlaceholder) {
    const SubstitutionCase& c = GetParam();
    EXPECT_EQ(substituteParameters(c.command, c.parameters), c.expected);
}

// A bare slot gets its own single quotes; a slot already inside quotes gets just the escapes. A
// single quote can't be escaped within single quotes, so it's becomes 'it'"'"'s': close, put the
// apostrophe in double quotes, reopen. In {{{A}}} the name read from the first brace is {A, which
// has no value, so the search moves on one character, finds {{A}} and yields {'v'}.
INSTANTIATE_TEST_SUITE_P(
    Contexts, SubstituteParametersTest,
    testing::Values(
        SubstitutionCase{"bareBecomesOneWord", u"ls {{P}}"_s, {{u"P"_s, u"my dir"_s}}, u"ls 'my dir'"_s},
        SubstitutionCase{"bareQuoteClosedAndReopened", u"ls {{P}}"_s, {{u"P"_s, u"it's"_s}}, u"ls 'it'\"'\"'s'"_s},
        SubstitutionCase{"insideSingleQuotes", u"TARGET='{{P}}';"_s, {{u"P"_s, u"a'b"_s}}, u"TARGET='a'\"'\"'b';"_s},
        SubstitutionCase{"insideDoubleQuotes", u"df \"{{P}}\""_s, {{u"P"_s, u"$x`y`\"\\"_s}},
                         u"df \"\\$x\\`y\\`\\\"\\\\\""_s},
        SubstitutionCase{"commandSubstitutionInsideDoubleQuotesIsBare", u"echo \"$(ls {{P}})\""_s,
                         {{u"P"_s, u"a b"_s}}, u"echo \"$(ls 'a b')\""_s},
        SubstitutionCase{"missingValueStays", u"cp {{A}} {{B}}"_s, {{u"A"_s, u"x"_s}}, u"cp 'x' {{B}}"_s},
        SubstitutionCase{"sameNameEveryOccurrence", u"{{P}} '{{P}}'"_s, {{u"P"_s, u"v"_s}}, u"'v' 'v'"_s},
        SubstitutionCase{"commentLeftAlone", u"true # {{P}}"_s, {{u"P"_s, u"v"_s}}, u"true # {{P}}"_s},
        SubstitutionCase{"ansiCStringLeftAlone", u"echo $'{{P}}'"_s, {{u"P"_s, u"v"_s}}, u"echo $'{{P}}'"_s},
        SubstitutionCase{"backquotesLeftAlone", u"echo `ls {{P}}`"_s, {{u"P"_s, u"v"_s}}, u"echo `ls {{P}}`"_s},
        SubstitutionCase{"escapedQuoteDoesNotOpen", u"echo \\' {{P}}"_s, {{u"P"_s, u"v w"_s}}, u"echo \\' 'v w'"_s},
        SubstitutionCase{"awkBracesAreNoPlaceholder", u"awk '{print $1}' {{P}}"_s, {{u"P"_s, u"f"_s}},
                         u"awk '{print $1}' 'f'"_s},
        SubstitutionCase{"anyNameBetweenTheBraces", u"echo {{a-b}} '{{x y}}'"_s,
                         {{u"a-b"_s, u"1"_s}, {u"x y"_s, u"2"_s}}, u"echo '1' '2'"_s},
        SubstitutionCase{"unknownNameLetsTheNextBraceStart", u"echo {{{A}}}"_s, {{u"A"_s, u"v"_s}}, u"echo {'v'}"_s},
        SubstitutionCase{"nameEndsAtTheFirstClosingPair", u"echo {{A}}}}"_s, {{u"A"_s, u"v"_s}}, u"echo 'v'}}"_s},
        SubstitutionCase{"emptyNameIsAName", u"echo {{}}"_s, {{u""_s, u"v"_s}}, u"echo 'v'"_s},
        SubstitutionCase{"wordsGlueToWhatFollows", u"pmset repeat shutdown {{DAYS}} {{SHUTDOWN_TIME}}:00"_s,
                         {{u"DAYS"_s, u"MWF"_s}, {u"SHUTDOWN_TIME"_s, u"22:30"_s}},
                         u"pmset repeat shutdown 'MWF' '22:30':00"_s},
        SubstitutionCase{"singleBracesStay", u"echo {P} {{P}"_s, {{u"P"_s, u"v"_s}}, u"echo {P} {{P}"_s}),
    [](const testing::TestParamInfo<SubstitutionCase>& info) { return std::string(info.param.name); });

TEST(PlaceholderNamesTest, DistinctSortedNamesOfLettersDigitsAndUnderscores) {
    // Z_1 occurs twice and comes out once, after A; the empty name and those with a space or a
    // hyphen are dropped.
    EXPECT_EQ(placeholderNames(u"a {{Z_1}} {{A}} '{{Z_1}}' {{not a name}} {{}} {{B-C}}"_s),
              (QStringList{u"A"_s, u"Z_1"_s}));
    EXPECT_TRUE(placeholderNames(u"echo ${HOME} {print}"_s).isEmpty());
}

TEST(PlaceholderNamesTest, ReportsWhatSubstitutionCouldNotFill) {
    // P stays open because it stands in $'...', R because it has no value; Q is filled and so is
    // not reported.
    const QString filled = substituteParameters(u"echo $'{{P}}' {{Q}} {{R}}"_s, {{u"P"_s, u"v"_s}, {u"Q"_s, u"w"_s}});
    EXPECT_EQ(placeholderNames(filled), (QStringList{u"P"_s, u"R"_s}));
}

// The substituted value reaches the program intact in every quoting context, and nothing in it
// runs.
TEST(ParameterSubstitutionZshTest, HostileValueRoundTripsAsOneWord) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList commands{
        u"printf '%s\\n' {{V}}"_s,
        u"printf '%s\\n' '{{V}}'"_s,
        u"printf '%s\\n' \"{{V}}\""_s,
        u"printf '%s\\n' \"$(printf '%s' {{V}})\""_s,
        u"X='pre{{V}}post'; printf '%s\\n' \"${X#pre}\" | sed 's/post$//'"_s,
        u"printf '%s\\n' {{key-with.dots}}"_s,
    };
    for (const QString& command : commands) {
        const QString line = substituteParameters(command, {{u"V"_s, hostile}, {u"key-with.dots"_s, hostile}});
        // placeholderNames passes over key-with.dots because of its hyphen and dot, so for the
        // last command an unfilled slot would show up in the output check instead.
        ASSERT_TRUE(placeholderNames(line).isEmpty()) << line.toStdString();
        QProcess zsh;
        zsh.setWorkingDirectory(dir.path());
        // The -f option keeps zsh from reading the user's startup files, which could change the
        // output.
        zsh.start(u"zsh"_s, {u"-f"_s, u"-c"_s, line});
        ASSERT_TRUE(zsh.waitForFinished(20000));
        EXPECT_EQ(zsh.exitCode(), 0) << line.toStdString();
        // printf repeats its format for extra arguments, so a value split at its space would print
        // more than one line and fail here.
        EXPECT_EQ(QString::fromUtf8(zsh.readAllStandardOutput()), hostile + u'\n') << line.toStdString();
        // touch gets a relative path, so a file it made would land in the working directory set
        // above.
        EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(u"PWNED"_s))) << line.toStdString();
    }
}

}  // namespace
