/*
 * Checks which files and folders PreviewPolicy::mayOpenForPreview lets through, using real items
 * in a temporary folder. The table test writes one file per PreviewCase and asks about its path,
 * so name, content and permissions can all count. The folder test covers what a single file cannot
 * show: plain and application folders, a link and a path that does not exist.
 */
#include "Velmoras/core/files/PreviewPolicy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

struct PreviewCase {
    const char* name;
    QString fileName;
    QByteArray content;
    // Whether the owner's execute bit is set; without it the file keeps the mode it was created
    // with.
    bool executable;
    bool mayOpen;
};

class PreviewPolicyTest : public testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewPolicyTest, OnlyDocumentsOpen) {
    const PreviewCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(c.fileName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.content);
    file.close();
    // Adds the bit to the permissions already there, so the file stays readable and the answer
    // turns on the execute bit alone.
    if (c.executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    EXPECT_EQ(PreviewPolicy::mayOpenForPreview(path), c.mayOpen);
}

// "install" and "payload" have neither a suffix nor an execute bit, so their first bytes alone
// must get them refused. The ELF literal is split after "\x7f" because the "E" would otherwise be
// read as a third hex digit; its length of 6 is 1 + 3 + 2 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, PreviewPolicyTest,
    testing::Values(PreviewCase{"text", u"notes.txt"_s, "hello", false, true},
                    PreviewCase{"pdf", u"report.pdf"_s, "%PDF-1.4", false, true},
                    PreviewCase{"executableBit", u"tool"_s, "data", true, false},
                    PreviewCase{"shebangWithoutBit", u"install"_s, "#!/bin/sh\nrm -rf ~\n", false, false},
                    PreviewCase{"elfWithoutBit", u"payload"_s, QByteArray("\x7f" "ELF\x02\x01", 6), false, false},
                    PreviewCase{"shellScript", u"run.sh"_s, "echo hi", false, false},
                    PreviewCase{"desktopLauncher", u"evil.desktop"_s, "[Desktop Entry]\nExec=sh\n", false, false},
                    PreviewCase{"sharedLibrary", u"libx.so"_s, "x", false, false},
                    PreviewCase{"versionedLibrary", u"libx.so.1.2"_s, "x", false, false},
                    PreviewCase{"upperCaseSuffix", u"SETUP.SH"_s, "x", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewPolicyFolders, PlainFoldersOpenApplicationFoldersAndLinksToProgramsDoNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir root(dir.path());
    ASSERT_TRUE(root.mkdir(u"Photos"_s));
    ASSERT_TRUE(root.mkdir(u"Tool.app"_s));
    EXPECT_TRUE(PreviewPolicy::mayOpenForPreview(root.filePath(u"Photos"_s)));
    EXPECT_FALSE(PreviewPolicy::mayOpenForPreview(root.filePath(u"Tool.app"_s)));

    QFile script(root.filePath(u"go.sh"_s));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("echo");
    script.close();
    // The link's own name has no suffix that could get it refused, so the answer must come from
    // its target, go.sh.
    ASSERT_TRUE(QFile::link(root.filePath(u"go.sh"_s), root.filePath(u"readme"_s)));
    EXPECT_FALSE(PreviewPolicy::mayOpenForPreview(root.filePath(u"readme"_s)));
    // A path with nothing behind it is refused, although the .txt suffix alone would pass.
    EXPECT_FALSE(PreviewPolicy::mayOpenForPreview(root.filePath(u"missing.txt"_s)));
}

}  // namespace
}  // namespace velmoras
