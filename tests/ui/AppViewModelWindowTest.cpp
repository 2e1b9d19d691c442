// The main window as the program shows it: the real view model in the window's context.
#include "tests/support/QmlTestHelper.h"

#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"
#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/ui/app/VelmoraApp.h"

#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Loads the real QML main window over a real view model and drives it through object names,
// signals and properties, then checks that both sides agree. Each test exposes the view model, web
// client and app object to the QML context before it creates the window, because the bindings need
// them from the first evaluation. Those objects are declared before the engine helper and the
// window, so they outlive both. Changes run both ways: clicks and menu choices must reach the C++
// state, and model setters must reach the items.
TEST(AppViewModelWindowTest, MainWindowRunsOnTheViewModelWithoutWarnings) {
    SettingsStore::standard().setBool(u"eulaAccepted"_s, true);
    // No command runner: nothing the start-up probes could run reaches the system.
    AppViewModel vm;
    QNetworkAccessManager network;
    WebServiceClient client(&network);
    VelmoraApp app;
    QmlTestHelper qml;
    VelmoraApp::exposeToQml(*qml.engine().rootContext(), &vm, &client, &app);

    auto root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
    ASSERT_NE(root, nullptr);
    QmlTestHelper::processEvents(100);
    ASSERT_NE(qobject_cast<QQuickWindow*>(root.get()), nullptr);
    // The first tab's page is shown as it is, not faded in from nothing.
    QObject* firstPage = findByObjectName(root.get(), u"detailPage"_s);
    ASSERT_NE(firstPage, nullptr);
    EXPECT_EQ(firstPage->property("opacity").toReal(), 1.0);
    // Opacity alone would pass for an empty page, so the child count shows that real content was
    // loaded.
    EXPECT_NE(qobject_cast<QQuickItem*>(firstPage)->childItems().size(), 0) << "the active tab's page is loaded at once";

    QObject* content = findByObjectName(root.get(), u"contentView"_s);
    ASSERT_NE(content, nullptr);
    auto* view = content->property("view").value<ContentView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->viewModel(), &vm) << "the window must run on the view model";
    // The router holds its own view model pointer, so it is compared separately from the view's.
    EXPECT_EQ(view->router()->viewModel(), &vm);

    QObject* section = findByObjectName(root.get(), u"navigationSection"_s);
    ASSERT_NE(section, nullptr);
    QStringList rows;
    // The prefix has 11 characters, so "sidebarTab_logs" gives "logs". Children without the prefix
    // are skipped, and the comparison covers order as well as content.
    for (QQuickItem* child : qobject_cast<QQuickItem*>(section)->childItems())
        if (child->objectName().startsWith(u"sidebarTab_"_s)) rows.append(child->objectName().mid(11));
    EXPECT_EQ(rows, view->sidebarTabList());
    EXPECT_EQ(rows.size(), 13);

    const QString before = view->property("activeTab").toString();
    // The target must differ from the current tab, or the click would prove nothing: "system"
    // leads to "logs", and any other start leads to "system".
    const QString target = before == u"system"_s ? u"logs"_s : u"system"_s;
    QObject* button = findByObjectName(root.get(), u"sidebarTab_"_s + target);
    ASSERT_NE(button, nullptr);
    // Emits the signal directly, so the result does not depend on the button's position or on
    // mouse delivery.
    QMetaObject::invokeMethod(button, "clicked");
    QmlTestHelper::processEvents(100);
    EXPECT_EQ(view->property("activeTab").toString(), target);
    // Looked up again by name, so the check does not rely on the first page object surviving the
    // switch.
    QObject* page = findByObjectName(root.get(), u"detailPage"_s);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("tab").toString(), target);

    // The language setting of the view model reaches the sidebar at once.
    vm.language()->setAppLanguageSetting(u"french"_s);
    EXPECT_TRUE(view->isFrench());
    EXPECT_EQ(findByObjectName(button, u"title"_s)->property("text").toString(), view->tabTitle(target));
    EXPECT_EQ(findByObjectName(root.get(), u"sidebarTab_scan"_s)->property("text").toString(), u"Nettoyage Intelligent"_s);
    // The footer's language menu writes the same setting.
    QObject* menu = findByObjectName(root.get(), u"languageMenu"_s);
    ASSERT_NE(menu, nullptr);
    // Passes index 2, as if that menu entry had been picked; it must select English and undo the
    // French set above.
    QMetaObject::invokeMethod(menu, "activated", Q_ARG(int, 2));
    EXPECT_EQ(vm.language()->appLanguage(), AppLanguage::english);
    EXPECT_EQ(findByObjectName(root.get(), u"sidebarTab_scan"_s)->property("text").toString(), u"Smart Cleanup"_s);
    qml.expectNoWarnings();
    root.reset();
}

}  // namespace

namespace {

TEST(AppViewModelWindowTest, AVaultRequestFromOutsideAsksItsPasswordOverAnotherTab) {
    SettingsStore::standard().setBool(u"eulaAccepted"_s, true);
    AppViewModel vm;
    QNetworkAccessManager network;
    WebServiceClient client(&network);
    VelmoraApp app;
    QmlTestHelper qml;
    VelmoraApp::exposeToQml(*qml.engine().rootContext(), &vm, &client, &app);
    auto root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
    ASSERT_NE(root, nullptr);
    QmlTestHelper::processEvents(100);
    auto* view = findByObjectName(root.get(), u"contentView"_s)->property("view").value<ContentView*>();
    ASSERT_NE(view, nullptr);
    // Precondition: if the vault's own tab were active, the dialog would not prove that a request
    // shows over another tab.
    ASSERT_NE(view->property("activeTab").toString(), u"documentProtection"_s);

    DocumentProtectionModel* vault = vm.documentProtection();
    // Title and message are set before the visible flag, so the prompt has its texts when it
    // appears.
    vault->setDocumentProtectionPasswordPromptTitle(u"Finder: encrypt"_s);
    vault->setDocumentProtectionPasswordPromptMessage(u"Confirm your password to encrypt the Finder selection."_s);
    vault->setDocumentProtectionPasswordPromptVisible(true);
    QmlTestHelper::processEvents(100);
    QObject* dialog = findByObjectName(root.get(), u"documentProtectionOutsideDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("opened").toBool()) << "drawn without switching tabs";
    QObject* cancel = findByObjectName(dialog, u"dialogButton1"_s);
    ASSERT_NE(cancel, nullptr);
    QMetaObject::invokeMethod(cancel, "clicked");
    QmlTestHelper::processEvents(100);
    // Cancelling has to clear the flag in the model as well as close the dialog; checking just one
    // would miss the two drifting apart.
    EXPECT_FALSE(vault->documentProtectionPasswordPromptVisible());
    EXPECT_FALSE(dialog->property("opened").toBool());
    qml.expectNoWarnings();
    root.reset();
}

}  // namespace
