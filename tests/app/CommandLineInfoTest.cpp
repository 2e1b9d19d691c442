/*
 * Checks which command lines the program answers with text and an exit code, and which give no
 * answer. A table of argument lists feeds one parameterised test, which compares the result with
 * the usage text, the version line or an unknown-option error. A separate test reads the usage
 * text in English and French.
 */
#include "Velmoras/app/CommandLineInfo.h"
#include "Velmoras/core/AppInfo.h"
#include "Velmoras/platform/PreferredLanguages.h"


#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The kinds of result a row can expect; none means outputFor returns no value, not an empty text.
enum class Answer { none, usage, version, unknownOption };

struct OptionCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    QStringList arguments;
    Answer answer;
};

class CommandLineInfoTest : public testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineInfoTest, AnswersOnlyTheInformationalOptions) {
    const OptionCase& c = GetParam();
    const std::optional<CommandLineInfo::Answer> output = CommandLineInfo::outputFor(c.arguments, u"Velmoras"_s);
    using Printed = CommandLineInfo::Answer;
    switch (c.answer) {
        case Answer::none: EXPECT_FALSE(output.has_value()); break;
        case Answer::usage: EXPECT_EQ(output, (Printed{CommandLineInfo::usage(u"Velmoras"_s), 0})); break;
        case Answer::version: EXPECT_EQ(output, (Printed{u"Velmoras "_s + AppInfo::version() + u'\n', 0})); break;
        case Answer::unknownOption:
            ASSERT_TRUE(output.has_value());
            // An unknown option ends with code 2, while usage and version end with 0.
            EXPECT_EQ(output->exitCode, 2);
            EXPECT_TRUE(output->isError());
            // The message is compared with the row's last argument, so a row expecting
            // unknownOption must put the unknown option last.
            EXPECT_TRUE(output->text.startsWith(u"Velmoras: unknown option: "_s + c.arguments.constLast() + u'\n'))
                << output->text.toStdString();
            // The usage text follows the error line, so the user sees the valid options at once.
            EXPECT_TRUE(output->text.endsWith(CommandLineInfo::usage(u"Velmoras"_s)));
            break;
    }
}

// The order of arguments does not decide the answer: an unknown option beats help, and help beats
// version. So --version --help prints the usage, while --help -x is an error. Whatever follows --
// is a path, even --help, and a lone dash is a path too. Options of the Qt toolkit pass without an
// answer, and one that takes a value uses up the next argument: in -name -odd --version, -odd is
// the value of -name, so the version is still printed.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineInfoTest,
    testing::Values(OptionCase{"no_arguments", {}, Answer::none},
                    OptionCase{"help", {u"--help"_s}, Answer::usage},
                    OptionCase{"short_help", {u"-h"_s}, Answer::usage},
                    OptionCase{"version", {u"--version"_s}, Answer::version},
                    OptionCase{"short_version", {u"-V"_s}, Answer::version},
                    OptionCase{"help_wins_over_version", {u"--version"_s, u"--help"_s}, Answer::usage},
                    OptionCase{"after_an_address", {u"velmoras://open?tab=scan"_s, u"--version"_s}, Answer::version},
                    OptionCase{"address_only", {u"velmoras://open?tab=scan"_s}, Answer::none},
                    OptionCase{"verb_with_paths", {u"--scan"_s, u"/tmp/a"_s}, Answer::none},
                    // What the file managers' hand-off starts the program with.
                    OptionCase{"background_address", {u"--background"_s, u"velmoras://security-scan?action=scan-file&payload=WyIvYSJd&silent=1"_s}, Answer::none},
                    OptionCase{"background_then_help", {u"--background"_s, u"--help"_s}, Answer::usage},
                    OptionCase{"background_is_no_prefix", {u"--backgrounds"_s}, Answer::unknownOption},
                    OptionCase{"after_the_end_of_options", {u"--scan"_s, u"--"_s, u"--help"_s}, Answer::none},
                    OptionCase{"not_an_option_prefix", {u"--helpful"_s}, Answer::unknownOption},
                    OptionCase{"unknown_flag", {u"--bogus-flag"_s}, Answer::unknownOption},
                    OptionCase{"unknown_wins_over_help", {u"--help"_s, u"-x"_s}, Answer::unknownOption},
                    OptionCase{"unknown_after_paths", {u"--scan"_s, u"/tmp/a"_s, u"--bogus"_s}, Answer::unknownOption},
                    OptionCase{"toolkit_options_pass", {u"-platform"_s, u"offscreen"_s, u"--style=Basic"_s, u"-reverse"_s}, Answer::none},
                    OptionCase{"toolkit_value_is_not_an_option", {u"-name"_s, u"-odd"_s, u"--version"_s}, Answer::version},
                    OptionCase{"dash_alone_is_a_path", {u"--scan"_s, u"-"_s}, Answer::none},
                    OptionCase{"dashed_path_after_the_end", {u"--scan"_s, u"--"_s, u"-file"_s}, Answer::none}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineUsageTest, NamesTheAddressFormsAndTheVerbsInBothLanguages) {
    for (const QString& language : {u"en-US"_s, u"fr-FR"_s}) {
        // Lives for one turn of the loop, so each language is set for its own usage text only.
        const ScopedPreferredLanguages preferred({language});
        const QString usage = CommandLineInfo::usage(u"Velmoras"_s);
        // Addresses and option names are the same in both languages; only the words around them
        // are translated.
        for (const QString& part : {u"velmoras://open?tab="_s, u"velmoras://document-protection?action=encrypt|decrypt"_s,
                                    u"velmoras://security-scan?action=scan-file"_s, u"--encrypt"_s, u"--decrypt"_s,
                                    u"--scan"_s, u"--background"_s, u"--help"_s, u"--version"_s})
            EXPECT_TRUE(usage.contains(part)) << part.toStdString();
        // The opening word shows that the text follows the preferred language, which the
        // untranslated parts above cannot show.
        EXPECT_TRUE(usage.startsWith(language.startsWith(u"fr"_s) ? u"Utilisation:"_s : u"Usage:"_s));
        // One scan per request: the help says which path is taken and what becomes of the others.
        EXPECT_TRUE(usage.contains(language.startsWith(u"fr"_s)
                                       ? u"analyse un seul fichier ou dossier"_s
                                       : u"scan one file or folder with the antimalware engine: the first existing file, "
                                         "else the first folder; the other paths are logged as not scanned"_s));
    }
}

}  // namespace
