// The desktop entry registration: the entry names the installed icon and the window's class.
#include "Velmoras/core/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DesktopEntryTest, RegistersTheEntryWithItsIconsAndWindowClass) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    QProcess script;
    script.setProcessEnvironment(env);
    script.start(u"bash"_s, {QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/../scripts/register-desktop-entry"_s, u"/bin/sh"_s});
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

    const QString entry = home.filePath(u"data/applications/velmoras.desktop"_s);
    ASSERT_TRUE(QFileInfo::exists(entry));
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(u"Desktop Entry"_s);
    EXPECT_EQ(desktop.value(u"Icon"_s).toString(), u"velmoras"_s);
    // Qt's X11 windows carry the application name as their class.
    EXPECT_EQ(desktop.value(u"StartupWMClass"_s).toString(), velmoras::AppInfo::applicationName());

    for (int pixels : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString size = QString::number(pixels) + u'x' + QString::number(pixels);
        const QImage icon(home.filePath(u"data/icons/hicolor/"_s + size + u"/apps/velmoras.png"_s));
        EXPECT_EQ(icon.size(), QSize(pixels, pixels)) << size.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(home.filePath(u"data/icons/hicolor/scalable/apps/velmoras.svg"_s)));
}

namespace {

// The program of an Exec value read back as the desktop entry rules say: the string escapes first
// (a doubled backslash is one), then the first argument, quoted or not, then %% for "%".
QString programOfExec(const QString& exec) {
    QString unescaped;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] == u'\\' && i + 1 < exec.size()) {
            const QChar next = exec[++i];
            unescaped += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
        } else {
            unescaped += exec[i];
        }
    }
    QString program;
    if (unescaped.startsWith(u'"')) {
        for (qsizetype i = 1; i < unescaped.size() && unescaped[i] != u'"'; ++i)
            program += unescaped[i] == u'\\' && i + 1 < unescaped.size() ? unescaped[++i] : unescaped[i];
    } else {
        program = unescaped.section(u' ', 0, 0);
    }
    return program.replace(u"%%"_s, u"%"_s);
}

struct ExecCase {
    const char* name;
    QString folder;   // the folder the program lies in, below a temporary one
    bool quoted;      // whether the entry needs quotes for it
};

class DesktopEntryExecTest : public testing::TestWithParam<ExecCase> {};

// The program's path is quoted only when it holds a reserved character: a plain path stays as it
// is, so that readers which take the first word as the program (xdg-open without a desktop
// session) can start it; and every path reads back as itself.
TEST_P(DesktopEntryExecTest, QuotesTheProgramOnlyWhenItMustAndReadsBackAsItself) {
    const ExecCase& c = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(u"bin/"_s + c.folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + u"/Velmoras"_s;
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    QProcess script;
    script.setProcessEnvironment(env);
    script.start(u"bash"_s, {QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/../scripts/register-desktop-entry"_s, program});
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

    const QString entry = home.filePath(u"data/applications/velmoras.desktop"_s);
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString exec;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.startsWith(u"Exec="_s)) exec = line.mid(5);
    ASSERT_TRUE(exec.endsWith(u" %U"_s)) << exec.toStdString();
    EXPECT_EQ(exec.startsWith(u'"'), c.quoted) << exec.toStdString();
    EXPECT_EQ(programOfExec(exec), program) << exec.toStdString();
    if (!c.quoted) {
        EXPECT_EQ(exec, QString(program).replace(u"%"_s, u"%%"_s) + u" %U"_s);
    }
    // The freedesktop validator agrees, where it is installed.
    if (const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s); !validator.isEmpty()) {
        QProcess validate;
        validate.start(validator, {entry});
        ASSERT_TRUE(validate.waitForFinished(30000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString() << exec.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DesktopEntryExecTest,
    testing::Values(ExecCase{"Plain", u"opt/velmoras-1.2_x86-64"_s, false},
                    ExecCase{"Percent", u"a 100%"_s.mid(2), false},
                    ExecCase{"Space", u"Mes applications"_s, true},
                    ExecCase{"Dollar", u"$HOME"_s, true},
                    ExecCase{"Quotes", u"l'\"appli\""_s, true},
                    ExecCase{"Backslash", u"back\\slash"_s, true},
                    ExecCase{"Backtick", u"tick`s"_s, true},
                    ExecCase{"Tilde", u"~old"_s, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
