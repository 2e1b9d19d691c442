#include "Velmoras/recovery/engine/RecoveryToolRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::recovery;

TEST(RecoveryToolCommand, EveryPathIsQuotedAndTheScopePicksTheMode) {
    EXPECT_EQ(recoveryToolCommandLine(u"/usr/bin/photorec"_s, u"/dev/sdb1"_s, u"/media/it's/.velmora-recovery/2025-03-07T14-05-09"_s, false),
              u"cd '/media/it'\"'\"'s/.velmora-recovery' && '/usr/bin/photorec' /log /d "
              "'/media/it'\"'\"'s/.velmora-recovery/2025-03-07T14-05-09' /cmd '/dev/sdb1' partition_none,options,freespace,search"_s);
    EXPECT_TRUE(recoveryToolCommandLine(u"t"_s, u"/dev/sdb"_s, u"/a/b"_s, true).endsWith(u"options,wholespace,search"_s));
}

TEST(RecoveryToolCommand, OnlyDevicesAndAllowedImagesReachTheTool) {
    QTemporaryDir dir;
    const QString image = dir.filePath(u"disk.img"_s);
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(checkedRecoveryDevice(u"/dev/null"_s, false), u"/dev/null"_s);
    EXPECT_EQ(checkedRecoveryDevice(image, true), image);
    EXPECT_EQ(checkedRecoveryDevice(image, false), std::nullopt);
    EXPECT_EQ(checkedRecoveryDevice(u"relative/sdb"_s, true), std::nullopt);
    EXPECT_EQ(checkedRecoveryDevice(u"/dev/../etc/passwd"_s, true), std::nullopt);
    EXPECT_EQ(checkedRecoveryDevice(u"/dev/-rf"_s, true), std::nullopt);
    EXPECT_EQ(checkedRecoveryDevice(u"/dev/sd\nb"_s, true), std::nullopt);
}

struct AttemptCase {
    const char* name;
    int exitCode;
    QString output;
    QString error;
    bool failed;
};
class AttemptClassification : public testing::TestWithParam<AttemptCase> {};
TEST_P(AttemptClassification, FromExitCodeAndWords) {
    const AttemptCase& c = GetParam();
    EXPECT_EQ(recoveryAttemptFailed({c.exitCode, c.output, c.error}), c.failed);
}
INSTANTIATE_TEST_SUITE_P(
    Table, AttemptClassification,
    testing::Values(AttemptCase{"nonZeroExit", 1, {}, {}, true},
                    AttemptCase{"cleanExit", 0, u"PhotoRec 7.1"_s, {}, false},
                    AttemptCase{"noSuchFileAnyCase", 0, u"No Such File Or Directory"_s, {}, true},
                    AttemptCase{"unableToOpen", 0, {}, u"Unable to open file or device /x.img"_s, true},
                    AttemptCase{"invalidCommand", 0, u"Invalid syntax in command"_s, {}, true},
                    AttemptCase{"permissionWithWorkDone", 0, u"permission denied\n1 file found"_s, {}, false},
                    AttemptCase{"permissionAlone", 0, u"Permission denied"_s, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct MessageCase {
    const char* name;
    std::optional<CommandResult> result;
    QString message;
};
class FailureMessage : public testing::TestWithParam<MessageCase> {};
TEST_P(FailureMessage, OneSentence) {
    EXPECT_EQ(recoveryFailureMessage(GetParam().result, false, CommandPolicy::System::macOS), GetParam().message);
}
INSTANTIATE_TEST_SUITE_P(
    Table, FailureMessage,
    testing::Values(
        MessageCase{"noResult", std::nullopt, u"unknown error"_s},
        MessageCase{"noLines", CommandResult{1, {}, {}}, u"unknown error"_s},
        MessageCase{"bannerThenError",
                    CommandResult{1, u"PhotoRec 7.1, Data Recovery Utility, July 2019\nChristophe GRENIER <grenier@cgsecurity.org>\n"
                                     "https://www.cgsecurity.org\nsomething else\nread error at sector 5"_s, {}},
                    u"read error at sector 5"_s},
        MessageCase{"firstLineWithoutInformativeOne", CommandResult{1, u"  first  \nsecond"_s, {}}, u"first"_s},
        MessageCase{"operationNotPermittedAnyCase", CommandResult{1, u"done"_s, u"OPERATION NOT PERMITTED"_s},
                    u"Permission denied on raw device. Enable 'Full Disk Access' for Velmoras and Xcode (if launched from Xcode), then retry."_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailureMessageOnLinux, PermissionSaysAdministratorRights) {
    EXPECT_TRUE(recoveryFailureMessage(CommandResult{1, {}, u"Permission denied"_s}, false, CommandPolicy::System::other)
                    .contains(u"administrator rights"_s));
    EXPECT_TRUE(recoveryToolMissingText(true, CommandPolicy::System::other).contains(u"testdisk"_s));
}

TEST(RecoveryToolOutput, EscapesAndRedrawsBecomePlainLines) {
    const QString curses = u"\x1b[H\x1b[2J\x1b[?25lPhotoRec 7.1\r\x1b[7mPass 1 - Reading sector   1000/16384\x1b[0m\r\x1b(B   \x07\r\n"_s;
    EXPECT_EQ(sanitizedRecoveryToolLines(curses),
              (QStringList{u"PhotoRec 7.1"_s, u"Pass 1 - Reading sector 1000/16384"_s}));
    EXPECT_TRUE(sanitizedRecoveryToolLines(u"\x1b]0;title\x07   \r  "_s).isEmpty());
}

TEST(RecoveryToolOutput, StandardOutputIsThinnedStandardErrorNever) {
    RecoveryOutputThrottle throttle(100.0);
    EXPECT_FALSE(throttle.admit(false, 100.10));  // within 0.15 s of the start
    EXPECT_TRUE(throttle.admit(false, 100.16));
    EXPECT_FALSE(throttle.admit(false, 100.20));
    EXPECT_TRUE(throttle.admit(true, 100.21));
    EXPECT_TRUE(throttle.admit(true, 100.22));
    EXPECT_FALSE(throttle.admit(false, 100.30));
    EXPECT_TRUE(throttle.admit(false, 100.40));
}

TEST(RecoveryProgress, LogarithmicNeverBackwardsAndCapped) {
    EXPECT_GE(recoveryProgressAfterTick(0.01, 9), 0.2);
    EXPECT_GE(recoveryProgressAfterTick(0.01, 99), 0.4);
    EXPECT_GE(recoveryProgressAfterTick(0.01, 999), 0.6);
    EXPECT_DOUBLE_EQ(recoveryProgressAfterTick(0.5, 9), 0.5);
    EXPECT_DOUBLE_EQ(recoveryProgressAfterTick(0.1, 100'000'000), 0.97);
    EXPECT_DOUBLE_EQ(recoveryProgressAfterTick(0.01, 0), 0.015);
    EXPECT_DOUBLE_EQ(recoveryProgressAfterTick(0.899, 0), 0.9);
}
