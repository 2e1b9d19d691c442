// The vault's prompts in the main window, clicked and typed as a user would, on a real model and
// vault (memory keychain, temporary folders): a locked vault opens its Unlock prompt on entering
// the tab; the sidebar still answers while it is up; a request from the file manager's entries
// takes its place (its confirmation, then its own password prompt, one at a time); answering or
// dismissing that prompt leaves the vault answering: Unlock opens the vault again and the
// sidebar switches tabs. In French and English. Any QML warning fails.
#include "tests/support/QmlTestHelper.h"
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/platform/Keychain.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"
#include "Velmoras/ui/UrlRouter.h"
#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "Velmoras/vault/screen/DocumentProtectionScreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <tuple>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

// What the window system interface delivers for a mouse button (QtGui's own entry, the one
// Qt's test library uses).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global, Qt::MouseButtons state,
                                      Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace {

// (French, the request's prompt answered rather than dismissed)
class DocumentProtectionPromptWindowTest : public ::testing::TestWithParam<std::tuple<bool, bool>> {
protected:
    void SetUp() override {
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.prompt.window.test");
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(home.filePath(u"docs"_s));
        QFile plain(document);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("tax return\n");
        plain.close();

        vault()->setVault(std::make_shared<DocumentProtectionVault>(home.filePath(u"support"_s), home.filePath(u"legacy"_s), keychain));
        // The start-up refresh may still hold the vault on a slow run: a set-up asked then would be refused.
        ASSERT_TRUE(waitFor([this] { return !vault()->documentProtectionBusy(); }));
        vault()->setupDocumentProtection(password, password);
        ASSERT_TRUE(waitFor([this] { return !vault()->documentProtectionBusy(); }));
        ASSERT_TRUE(vault()->documentProtectionConfigured());
        vault()->takeDocumentProtectionPendingRecoveryKey();
        vault()->lockDocumentProtection();
        vm->language()->setAppLanguageSetting(fr() ? u"french"_s : u"english"_s);

        SettingsStore::standard().setBool(u"eulaAccepted"_s, true);
        qml.setContextObject(u"vm"_s, vm.get());
        root = qml.create(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
        ASSERT_NE(root, nullptr);
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_NE(window, nullptr);
        window->resize(1400, 1600);  // every sidebar row on screen
        window->show();
        window->requestActivate();
        QmlTestHelper::processEvents(50);
        ASSERT_NE(view(), nullptr);
    }
    void TearDown() override {
        waitFor([this] { return !vault()->documentProtectionBusy(); });
        qml.expectNoWarnings();
        root.reset();
        qunsetenv("VLMR_DP_KEYCHAIN_SERVICE");
    }

    bool fr() const { return std::get<0>(GetParam()); }
    bool answersRequest() const { return std::get<1>(GetParam()); }
    QString pick(const char* french, const char* english) const { return QString::fromUtf8(fr() ? french : english); }
    DocumentProtectionModel* vault() const { return vm->documentProtection(); }
    ContentView* view() const {
        QObject* content = findByObjectName(root.get(), u"contentView"_s);
        return content ? content->property("view").value<ContentView*>() : nullptr;
    }
    DocumentProtectionScreen* screen() const { return view()->documentProtectionScreen(); }
    QObject* find(const QString& name) const { return findByObjectName(root.get(), name); }
    // The vault tab's dialog (the one of the main window stays closed while the tab is shown).
    QObject* tabDialog() const {
        QObject* tab = find(u"documentProtectionTab"_s);
        return tab ? findByObjectName(tab, u"documentProtectionDialog"_s) : nullptr;
    }
    static bool isOpen(QObject* popup) { return popup && popup->property("opened").toBool(); }
    bool tabDialogOpen() const { return isOpen(tabDialog()); }
    QObject* requestAlert() const { return find(u"externalProtectionAlert"_s); }
    QString dialogText(const QString& name) const {
        QObject* dialog = tabDialog();
        auto* content = dialog ? qvariant_cast<QQuickItem*>(dialog->property("contentItem")) : nullptr;
        QObject* item = content ? findByObjectName(content, name) : nullptr;
        return item ? item->property("text").toString() : u"<missing "_s + name + u">"_s;
    }
    QQuickItem* dialogItem(const QString& name) const {
        QObject* dialog = tabDialog();
        auto* content = dialog ? qvariant_cast<QQuickItem*>(dialog->property("contentItem")) : nullptr;
        return content ? qobject_cast<QQuickItem*>(findByObjectName(content, name)) : nullptr;
    }

    // The event loop runs until `condition` holds (the vault's worker answers off the GUI
    // thread); a minute at most.
    template <typename Condition>
    static bool waitFor(Condition condition) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!condition()) {
            if (elapsed.elapsed() > 60000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(1);
        }
        QmlTestHelper::processEvents(20);
        return true;
    }
    // A press and release of the left button at the middle of `item`, delivered through the
    // window system interface as a user's click is (popups that hold the window get it first).
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        ASSERT_TRUE(window->contentItem()->contains(window->contentItem()->mapFromScene(at))) << item->objectName().toStdString();
        const QPointF global = window->mapToGlobal(at);
        timestamp_ += 500;  // never a double click
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier, timestamp_);
        timestamp_ += 20;
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoModifier, timestamp_);
        QmlTestHelper::processEvents(30);
    }
    void click(const QString& name) { click(qobject_cast<QQuickItem*>(find(name))); }
    void press(Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &down);
        QCoreApplication::sendEvent(window, &up);
        QmlTestHelper::processEvents(30);
    }
    // Types the password in the open dialog's field and confirms it with its first button.
    void confirmPassword(const QString& typed) {
        QQuickItem* field = dialogItem(u"dialogField"_s);
        ASSERT_NE(field, nullptr);
        field->setProperty("text", typed);
        click(dialogItem(u"dialogButton0"_s));
    }
    QString unlockTitle() const { return pick("Déverrouiller Protection documents", "Unlock Document Protection"); }
    // The Unlock prompt is open on the locked vault's tab.
    void expectUnlockPrompt() {
        ASSERT_TRUE(waitFor([this] { return tabDialogOpen() && screen()->dialogKind() == u"password"_s; }));
        EXPECT_EQ(dialogText(u"dialogTitle"_s), unlockTitle());
        EXPECT_TRUE(isObjectShown(root.get(), u"documentProtectionDialogShield"_s)) << "the tab under the prompt takes no click";
    }

    const QString password = u"pass word 1"_s;
    QTemporaryDir home;
    QString document = home.filePath(u"docs/return.txt"_s);
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    // The licence is accepted before the view model reads it (no terms sheet comes later).
    struct LicenceAccepted {
        LicenceAccepted() { SettingsStore::standard().setBool(u"eulaAccepted"_s, true); }
    } licence;
    RecordingViewModel vm;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
    int timestamp_ = 1000;
};

}  // namespace

TEST_P(DocumentProtectionPromptWindowTest, ARequestOverTheUnlockPromptLeavesTheVaultAndTheSidebarAnswering) {
    // Entering the tab of the locked vault opens its Unlock prompt.
    click(u"sidebarTab_documentProtection"_s);
    ASSERT_EQ(view()->activeTabRaw(), u"documentProtection"_s);
    expectUnlockPrompt();

    // The sidebar answers while the prompt is up; the prompt goes with the tab and comes back with it.
    click(u"sidebarTab_scan"_s);
    EXPECT_EQ(view()->activeTabRaw(), u"scan"_s);
    EXPECT_TRUE(screen()->dialogKind().isEmpty());
    EXPECT_FALSE(isOpen(find(u"documentProtectionOutsideDialog"_s)));
    click(u"sidebarTab_documentProtection"_s);
    ASSERT_EQ(view()->activeTabRaw(), u"documentProtection"_s);
    expectUnlockPrompt();

    // A request from the file manager's entries takes the Unlock prompt's place: its
    // confirmation alone is shown.
    view()->router()->routeServiceRequest(u"encrypt"_s, {document});
    QmlTestHelper::processEvents(50);
    ASSERT_TRUE(isOpen(requestAlert()));
    EXPECT_EQ(requestAlert()->property("title").toString(), pick("Chiffrer les éléments reçus ?", "Encrypt the received items?"));
    EXPECT_FALSE(tabDialogOpen());
    EXPECT_TRUE(screen()->dialogKind().isEmpty());
    auto* alertContent = qvariant_cast<QQuickItem*>(requestAlert()->property("contentItem"));
    ASSERT_NE(alertContent, nullptr);
    click(qobject_cast<QQuickItem*>(findByObjectName(alertContent, u"alertAccept"_s)));

    // Then the request's own password prompt, alone.
    ASSERT_TRUE(waitFor([this] { return tabDialogOpen() && vault()->documentProtectionPasswordPromptVisible(); }));
    EXPECT_FALSE(isOpen(requestAlert()));
    EXPECT_EQ(dialogText(u"dialogTitle"_s), pick("Gestionnaire de fichiers: chiffrer", "File manager: encrypt"));

    if (answersRequest()) {
        // The right password opens the vault and encrypts the file.
        confirmPassword(password);
        ASSERT_TRUE(waitFor([this] {
            return QFileInfo::exists(document + u".vlmrcrypt"_s) && !vault()->documentProtectionBusy();
        }));
        EXPECT_FALSE(QFileInfo::exists(document));
        EXPECT_TRUE(vault()->documentProtectionUnlocked());
        EXPECT_FALSE(tabDialogOpen());
        EXPECT_FALSE(vault()->documentProtectionPasswordPromptVisible());
        // Closed again for the rest.
        click(u"operationDoneButton"_s);
        click(u"lockButton"_s);
        ASSERT_TRUE(waitFor([this] { return !vault()->documentProtectionUnlocked(); }));
    } else {
        // Esc dismisses the prompt and drops the request; nothing else is left open.
        press(Qt::Key_Escape);
        EXPECT_FALSE(tabDialogOpen());
        EXPECT_FALSE(isOpen(requestAlert()));
        EXPECT_FALSE(vault()->documentProtectionPasswordPromptVisible());
        EXPECT_TRUE(screen()->dialogKind().isEmpty());
        EXPECT_TRUE(QFileInfo::exists(document));
        EXPECT_FALSE(vault()->documentProtectionUnlocked());
    }

    // Unlock answers again: dismissed with Esc, opened again, and the right password opens the vault.
    click(u"unlockButton"_s);
    expectUnlockPrompt();
    press(Qt::Key_Escape);
    EXPECT_FALSE(tabDialogOpen());
    EXPECT_TRUE(screen()->dialogKind().isEmpty());
    click(u"unlockButton"_s);
    expectUnlockPrompt();
    confirmPassword(password);
    ASSERT_TRUE(waitFor([this] { return vault()->documentProtectionUnlocked() && !vault()->documentProtectionBusy(); }));
    EXPECT_FALSE(tabDialogOpen());
    EXPECT_TRUE(isObjectShown(root.get(), u"documentProtectionUnlockedLibrary"_s));

    // And the sidebar switches tabs.
    click(u"sidebarTab_logs"_s);
    EXPECT_EQ(view()->activeTabRaw(), u"logs"_s);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndAnswers, DocumentProtectionPromptWindowTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "French" : "English") +
                                    (std::get<1>(info.param) ? "RequestAnswered" : "RequestDismissed");
                         });
