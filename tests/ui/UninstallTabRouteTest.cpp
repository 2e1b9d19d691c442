// The main window's page for the uninstall tab: the uninstaller's screen on the view model, its
// pane width kept by the main view.
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QmlTestHelper.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"
#include "Velmoras/ui/app/VelmoraApp.h"

#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

TEST(UninstallTabRouteTest, TheUninstallTabShowsTheUninstallerOnTheViewModel) {
    SettingsStore::standard().setBool(u"eulaAccepted"_s, true);
    AppViewModel vm;
    // The inventory answers from here: nothing of this system is listed.
    int listings = 0;
    // The replacement scan operations are set before the window is created, so the first listing
    // the page asks for already comes from these functions.
    UninstallerModel::ScanOperations scan;
    scan.collectApplications = [&listings](BundleSizeCache&) {
        ++listings;
        InstalledApp app;
        app.id = u"org.example.editor"_s;
        app.name = u"Editor"_s;
        app.path = u"/opt/editor/editor.desktop"_s;
        return QList<InstalledApp>{app};
    };
    // Returning {0, 0} and leaving the list untouched adds nothing, so the page must end with
    // exactly the one app from above.
    scan.mergeHomebrew = [](QList<InstalledApp>&, BundleSizeCache&) { return std::pair<int, int>{0, 0}; };
    vm.uninstaller()->setScanOperations(scan);
    QNetworkAccessManager network;
    WebServiceClient client(&network);
    VelmoraApp app;
    QmlTestHelper qml;
    // The objects must be in the root context before qml.create() loads the window that binds to
    // them.
    VelmoraApp::exposeToQml(*qml.engine().rootContext(), &vm, &client, &app);
    auto root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
    ASSERT_NE(root, nullptr);
    QmlTestHelper::processEvents(50);
    auto* view = findByObjectName(root.get(), u"contentView"_s)->property("view").value<ContentView*>();
    ASSERT_NE(view, nullptr);

    view->setProperty("activeTab", u"uninstall"_s);
    QmlTestHelper::processEvents(50);
    EXPECT_EQ(findByObjectName(root.get(), u"placeholderPage_uninstall"_s), nullptr);
    ASSERT_NE(findByObjectName(root.get(), u"uninstallTab"_s), nullptr);
    // The list fills while events run, so the test polls; the list item may not exist yet, hence
    // the null check before reading its count.
    ASSERT_TRUE(waitUntil([&] {
        QmlTestHelper::processEvents(10);
        QObject* list = findByObjectName(root.get(), u"uninstallAppList"_s);
        return list && list->property("count").toInt() == 1;
    }));
    // Loading the window and opening the tab together cost one listing, not one each.
    EXPECT_EQ(listings, 1);

    // A stored width of 150 is narrower than the pane allows, so the pane is shown at 200.
    view->setProperty("storedUninstallListWidth", 150.0);
    QmlTestHelper::processEvents(10);
    EXPECT_DOUBLE_EQ(findByObjectName(root.get(), u"uninstallListPane"_s)->property("width").toDouble(), 200);
    qml.expectNoWarnings();
    // The window goes first, while the engine and the objects it uses still exist.
    root.reset();
}

}  // namespace
