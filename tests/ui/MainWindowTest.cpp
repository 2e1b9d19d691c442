/*
 * Loads the main window from its QML resource and checks its title and smallest allowed size, then
 * runs a tiny item that warns on purpose, to show that the helper really catches QML warnings.
 */
#include "tests/support/QmlTestHelper.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

TEST(MainWindowTest, OpensTitledWindowWithoutWarnings) {
    velmoras::test::QmlTestHelper qml;
    auto root = qml.create(QUrl(QStringLiteral("qrc:/qt/qml/Velmoras/Ui/Main.qml")));
    ASSERT_NE(root, nullptr);
    // The cast yields null when the QML root is not a window.
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), QStringLiteral("Velmoras"));
    EXPECT_GE(window->minimumWidth(), 920);
    EXPECT_GE(window->minimumHeight(), 640);
}

TEST(MainWindowTest, HelperReportsQmlErrors) {
    velmoras::test::QmlTestHelper qml;
    auto obj = qml.createFromSource("import QtQuick\nItem { Component.onCompleted: console.warn('boom') }\n");
    ASSERT_NE(obj, nullptr);
    const QStringList warnings = qml.takeWarnings();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("boom")));
}
