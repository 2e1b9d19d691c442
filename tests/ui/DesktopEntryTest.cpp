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
