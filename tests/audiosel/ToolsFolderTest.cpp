// The tools folder takes the built program: linked into Vendor/bin, its digest in the manifest,
// found and verified by name.
#include "Velmoras/core/shell/ToolLocator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(AudioselToolsFolder, TheBuiltProgramIsLinkedListedAndFound) {
    QTemporaryDir build;
    ASSERT_TRUE(build.isValid());
    ASSERT_TRUE(QDir(build.path()).mkpath(u"bin"_s));
    ASSERT_TRUE(QDir(build.path()).mkpath(u"Resources"_s));
    // canonicalFilePath gives an empty string when the file does not exist, so the next check
    // stops the test if the program was not built. It also resolves links, which the later
    // comparison with the linked file's canonical path relies on.
    const QString program = QFileInfo(QStringLiteral(AUDIOSEL_PROGRAM)).canonicalFilePath();
    ASSERT_FALSE(program.isEmpty());
    // The script is given just the Resources path, so the program has to stand in bin beside that
    // folder before the script starts.
    ASSERT_TRUE(QFile::link(program, build.filePath(u"bin/audiosel"_s)));

    QProcess script;
    script.start(u"bash"_s, {QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/../scripts/make-tools-folder"_s,
                             build.filePath(u"Resources"_s)});
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

    const QString linked = build.filePath(u"Resources/Vendor/bin/audiosel"_s);
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(QFileInfo(linked).canonicalFilePath(), program);

    QFile binary(program);
    ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(binary.readAll(), QCryptographicHash::Sha256).toHex());
    QFile manifest(build.filePath(u"Resources/Vendor/embedded_tools_manifest.tsv"_s));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(manifest.readAll()).split(u'\n');
    // The list lookup compares whole lines: the name, one tab and the digest in lower-case hex,
    // with nothing after it.
    EXPECT_TRUE(lines.contains(u"audiosel\t"_s + digest)) << lines.join(u'\n').toStdString();

    const QString resources = build.filePath(u"Resources"_s);
    velmoras::ToolLocator locator(velmoras::ToolLocator::Setup{resources, resources, {}, {}});
    const std::optional<QString> found = locator.resolveToolPath(u"audiosel"_s);
    ASSERT_TRUE(found.has_value());
    // The locator answers with the path inside the tools folder, not with the file the link points
    // to.
    EXPECT_EQ(*found, linked);

    QProcess tool;
    tool.start(*found, {u"-h"_s});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    // The usage line repeats the path the tool was started by, so the expected text is built from
    // the found path.
    const QByteArray expected = QByteArray("Usage: ") + found->toUtf8() + QByteArray(" [-a] [-c]");
    EXPECT_TRUE(tool.readAllStandardOutput().startsWith(expected));
}

TEST(AudioselToolsFolder, AChangedProgramIsRefused) {
    QTemporaryDir build;
    ASSERT_TRUE(build.isValid());
    ASSERT_TRUE(QDir(build.path()).mkpath(u"bin"_s));
    // A copy, not a link as in the test above: the append below would otherwise write through the
    // link and change the built program itself.
    ASSERT_TRUE(QFile::copy(QStringLiteral(AUDIOSEL_PROGRAM), build.filePath(u"bin/audiosel"_s)));
    QProcess script;
    script.start(u"bash"_s, {QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/../scripts/make-tools-folder"_s,
                             build.filePath(u"Resources"_s)});
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0);

    // The program changes after the folder was laid out: its digest no longer matches.
    QFile binary(build.filePath(u"bin/audiosel"_s));
    ASSERT_TRUE(binary.open(QIODevice::Append));
    binary.write("x");
    // Closing flushes the buffered byte. Without it the locator could still read the old content
    // and find the digest unchanged.
    binary.close();
    const QString resources = build.filePath(u"Resources"_s);
    velmoras::ToolLocator locator(velmoras::ToolLocator::Setup{resources, resources, {}, {}});
    // The manifest line is still there, so being listed by name is not enough: the content has to
    // match as well.
    EXPECT_FALSE(locator.resolveToolPath(u"audiosel"_s).has_value());
}
