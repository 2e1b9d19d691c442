// The platform words: macOS texts on macOS, this desktop's counterparts elsewhere.
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The words follow the policy shared by the whole process, so a test that changes its system has
// to put the build's own back.
class PlatformWordsTest : public ::testing::Test {
protected:
    // Runs after a failed check too, so a forced system does not leak into later tests.
    void TearDown() override { CommandPolicy::shared().setSystem(CommandPolicy::currentSystem()); }
};

TEST_F(PlatformWordsTest, TheSystemOfThePolicyPicks) {
    const struct {
        CommandPolicy::System system;
        bool macOS;
        QString revealFr;
        QString revealEn;
        QString picked;
    } cases[] = {
        {CommandPolicy::System::macOS, true, u"Voir dans le Finder"_s, u"Show in Finder"_s, u"Finder"_s},
        {CommandPolicy::System::other, false, u"Voir dans le gestionnaire de fichiers"_s, u"Show in file manager"_s,
         u"file manager"_s},
    };
    for (const auto& c : cases) {
        // The functions below take no system and read it from the shared policy; the flag of
        // revealInFileManagerText picks French when true.
        CommandPolicy::shared().setSystem(c.system);
        EXPECT_EQ(textsNameMacOS(), c.macOS);
        EXPECT_EQ(revealInFileManagerText(true), c.revealFr);
        EXPECT_EQ(revealInFileManagerText(false), c.revealEn);
        EXPECT_EQ(platformText(u"Finder"_s, u"file manager"_s), c.picked);
    }
}

}  // namespace
