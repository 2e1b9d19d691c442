// Which commands ask for the typed confirmation, and what confirms it.
#include "Velmoras/actions/engine/runner/SensitiveCommands.h"
#include "Velmoras/actions/engine/runner/ToggleStateReading.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

struct SensitiveCase {
    const char* name;
    QString command;
    bool sensitive;
};

class SensitiveCommandTest : public ::testing::TestWithParam<SensitiveCase> {};

TEST_P(SensitiveCommandTest, Recognised) {
    EXPECT_EQ(isSensitiveSecurityCommand(GetParam().command), GetParam().sensitive);
}

// Several cases come in pairs that mark a limit: nvram counts with something after it but not as
// the last word, launchctl counts for /System/Library/LaunchDaemons but not for
// /Library/LaunchDaemons, and tccutil counts for All but not for Camera. The upper-case line shows
// that letter case does not matter.
INSTANTIATE_TEST_SUITE_P(
    Fragments, SensitiveCommandTest,
    ::testing::Values(SensitiveCase{"NvramWithArguments", u"sudo nvram boot-args=-v"_s, true},
                      SensitiveCase{"NvramAtTheEnd", u"which nvram"_s, false},
                      SensitiveCase{"UpperCase", u"CSRUTIL DISABLE"_s, true},
                      SensitiveCase{"UserLaunchDaemon", u"launchctl unload -w /Library/LaunchDaemons/x.plist"_s, false},
                      SensitiveCase{"SystemLaunchDaemon", u"launchctl unload -w /System/Library/LaunchDaemons/x.plist"_s, true},
                      SensitiveCase{"Gatekeeper", u"sudo spctl --master-disable"_s, true},
                      SensitiveCase{"PrivacyReset", u"tccutil reset All"_s, true},
                      SensitiveCase{"PrivacyResetOneService", u"tccutil reset Camera"_s, false}),
    [](const ::testing::TestParamInfo<SensitiveCase>& info) { return std::string(info.param.name); });

// The language code selects the one phrase that is valid, so the English phrase is refused under
// "fr". The whole trimmed text must match: "I CONFIRMED" starts with the phrase and is still
// refused, and so is an empty text.
TEST(SecurityConfirmationPhraseTest, TrimmedAndCaseFreeInTheInterfaceLanguageOnly) {
    EXPECT_TRUE(isSecurityConfirmationPhrase(u"  je confirme \n"_s, u"fr"_s));
    EXPECT_FALSE(isSecurityConfirmationPhrase(u"I CONFIRM"_s, u"fr"_s));
    EXPECT_TRUE(isSecurityConfirmationPhrase(u"i confirm"_s, u"en"_s));
    EXPECT_FALSE(isSecurityConfirmationPhrase(QString(), u"en"_s));
    EXPECT_FALSE(isSecurityConfirmationPhrase(u"I CONFIRMED"_s, u"en"_s));
}

TEST(SecurityConfirmationPhraseTest, AlertTextsNameTheActionCommandAndPhrase) {
    const SecurityConfirmationTexts en = securityConfirmationTexts(u"Gatekeeper"_s, u"spctl --master-disable"_s, u"en"_s);
    EXPECT_EQ(en.message, u"Security confirmation required"_s);
    EXPECT_EQ(en.informativeText, u"This action changes a sensitive security setting.\n\nAction: Gatekeeper\nCommand: "
                                  u"spctl --master-disable\n\nType exactly \"I CONFIRM\" to continue."_s);
    EXPECT_EQ(en.continueButton, u"Continue"_s);
    // The action and command are single letters here because only the wording around them is
    // checked. The phrase field and the phrase quoted in the text must agree, or the user would be
    // told to type something that is not accepted.
    const SecurityConfirmationTexts fr = securityConfirmationTexts(u"G"_s, u"c"_s, u"fr"_s);
    EXPECT_EQ(fr.phrase, u"JE CONFIRME"_s);
    EXPECT_TRUE(fr.informativeText.endsWith(u"Saisissez exactement \"JE CONFIRME\" pour continuer."_s));
    EXPECT_EQ(fr.cancelButton, u"Annuler"_s);
}

// Outer blanks and letter case are ignored, as " YES\n" shows, and then the whole output must be
// one of the words. "1\n1" keeps its inner line break after trimming, so it is not on. Anything
// else, an empty output included, reads as not on.
TEST(ToggleStateReadingTest, OnlyTheThreeOnWordsReadAsOn) {
    EXPECT_TRUE(isToggleOutputOn(" YES\n"));
    EXPECT_TRUE(isToggleOutputOn("1"));
    EXPECT_TRUE(isToggleOutputOn("true\n"));
    EXPECT_FALSE(isToggleOutputOn("0"));
    EXPECT_FALSE(isToggleOutputOn("no"));
    EXPECT_FALSE(isToggleOutputOn("enabled"));
    EXPECT_FALSE(isToggleOutputOn(""));
    EXPECT_FALSE(isToggleOutputOn("1\n1"));
    // The literal is split because a hex escape takes every hex digit that follows: "\xff1" would
    // be one escape, not a byte and a digit. The byte 0xFF never occurs in valid UTF-8, and the 1
    // after it must not be picked out.
    EXPECT_FALSE(isToggleOutputOn("\xff" "1"));
}

}  // namespace
}  // namespace velmoras
