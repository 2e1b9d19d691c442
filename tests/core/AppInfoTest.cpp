/*
 * Pins the application name and bundle identifier to exact strings, and the version to three
 * groups of digits joined by dots.
 */
#include "Velmoras/core/AppInfo.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(AppInfoTest, NamesAndVersion) {
    EXPECT_EQ(velmoras::AppInfo::applicationName(), QStringLiteral("Velmoras"));
    EXPECT_EQ(velmoras::AppInfo::bundleIdentifier(), QStringLiteral("com.velmoras.app"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(velmoras::AppInfo::version()).hasMatch());
}
