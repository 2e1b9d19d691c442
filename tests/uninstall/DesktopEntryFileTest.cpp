// Reading a desktop entry's group and the program its Exec= line starts.
#include "Velmoras/uninstall/engine/DesktopEntryFile.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

// The action group has its own Name= and Exec=. Name stays "Viewer" and exec stays empty, so keys
// after the second header are not taken over.
TEST(DesktopEntryFile, ReadsOnlyTheDesktopEntryGroup) {
    const DesktopEntryFile entry = DesktopEntryFile::parse(
        "# comment\n[Desktop Entry]\nType=Application\nName=Viewer\nStartupWMClass=viewer-main\nNoDisplay=true\n"
        "[Desktop Action new]\nName=New window\nExec=other\n");
    EXPECT_EQ(entry.name, u"Viewer"_s);
    EXPECT_EQ(entry.startupWMClass, u"viewer-main"_s);
    EXPECT_TRUE(entry.exec.isEmpty());
    EXPECT_FALSE(entry.isShownApplication());
}

TEST(DesktopEntryFile, TheProgramSkipsEnvWrappersAndFlatpakRuns) {
    DesktopEntryFile entry;
    // program() passes over env, the assignment and -u together with its operand FOO. execWords()
    // keeps those words and drops just the field code %U.
    entry.exec = u"env GDK_BACKEND=x11 -u FOO /opt/tool/bin/tool --new %U"_s;
    EXPECT_EQ(entry.program(), u"/opt/tool/bin/tool"_s);
    EXPECT_EQ(entry.execWords(), QStringList({u"env"_s, u"GDK_BACKEND=x11"_s, u"-u"_s, u"FOO"_s, u"/opt/tool/bin/tool"_s, u"--new"_s}));
    // A Flatpak run names an application id and no program file, so the result is empty.
    entry.exec = u"/usr/bin/flatpak run --branch=stable org.example.Viewer %f"_s;
    EXPECT_TRUE(entry.program().isEmpty());
    // The quotes hold the blank inside one word and are stripped from the result.
    entry.exec = u"\"/opt/My Tool/tool\" %f"_s;
    EXPECT_EQ(entry.program(), u"/opt/My Tool/tool"_s);
}

}  // namespace
}  // namespace velmoras
