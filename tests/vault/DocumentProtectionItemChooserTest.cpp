// The menu-bar window's Encrypt and Decrypt: the vault's panel of files and folders (its texts in
// both languages, its list filled through the desktop's chooser or the panel's own dialogs, its
// answers), the model's quick actions that open it and hand the choice to the request handler
// of the file manager, and the panel drawn offscreen.
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "Velmoras/vault/screen/DocumentProtectionItemChooser.h"
#include "tests/support/FakeFolderPicker.h"
#include "tests/support/QmlTestHelper.h"
#include "tests/vault/VaultTestSupport.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace velmoras::vaulttest;
using namespace Qt::StringLiterals;

namespace {

// One action in one language, with the texts expected for it. The texts are UTF-8 and go through
// QString::fromUtf8 before a comparison. The name becomes the test's suffix, so it has to be
// unique and made of letters, digits or underscores.
struct LanguageCase {
    const char* name;
    bool french;
    bool encrypt;
    const char* message;
    const char* acceptLabel;
};

const LanguageCase languageCases[] = {
    {"EncryptEnglish", false, true, "Select files or folders to encrypt.", "Encrypt"},
    {"EncryptFrench", true, true, "Sélectionnez des fichiers ou dossiers à chiffrer.", "Chiffrer"},
    {"DecryptEnglish", false, false, "Select .vlmrcrypt files or folders containing encrypted files.", "Decrypt"},
    {"DecryptFrench", true, false, "Sélectionnez des fichiers .vlmrcrypt ou des dossiers contenant des fichiers chiffrés.",
     "Déchiffrer"},
};

// Sets the application language for a scope. The destructor goes back to English, not to the
// earlier value. The fixtures declare it before the model and the chooser, so the language is in
// place before those are built and is reset after they are gone.
class InLanguage {
public:
    explicit InLanguage(bool french) {
        SettingsStore::standard().setString(appLanguageDefaultsKey, french ? u"french"_s : u"english"_s);
    }
    ~InLanguage() { SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s); }
};

// A model whose chooser is the test's and whose request handler records what reaches it.
class QuickActionTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        DocumentProtectionModel::Operations operations;
        operations.handleFinderDocumentProtectionRequest = [this](const QString& action, const QStringList& paths) {
            requests.append({action, paths});
        };
        model.setOperations(operations);
        // Stores the callback instead of calling it, so the panel counts as open until the test
        // answers through done.
        model.setItemChooser([this](const DocumentProtectionItemChoice& c, std::function<void(std::optional<QStringList>)> d) {
            choices.append(c);
            done = std::move(d);
        });
    }
    void choose() {
        if (GetParam().encrypt) model.chooseDocumentProtectionItemsToEncrypt();
        else model.chooseDocumentProtectionItemsToDecrypt();
    }
    QString action() const { return GetParam().encrypt ? u"encrypt"_s : u"decrypt"_s; }

    // Has to stay the first member, so that the model below is built with the language already
    // set.
    InLanguage language{GetParam().french};
    DocumentProtectionModel model{FeatureContext{[](const QString&, bool) {}, {}, nullptr}};
    QList<DocumentProtectionItemChoice> choices;
    std::function<void(std::optional<QStringList>)> done;
    QList<QPair<QString, QStringList>> requests;
};

}  // namespace

TEST_P(QuickActionTest, TheChoiceReachesTheRequestHandlerNormalisedAndACancelReachesNothing) {
    choose();
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices[0].action, action());
    EXPECT_EQ(choices[0].message, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(choices[0].acceptLabel, QString::fromUtf8(GetParam().acceptLabel));

    // Cancelled, or nothing usable chosen: no request.
    std::exchange(done, {})(std::nullopt);
    choose();
    // Blank and null paths vanish in the normalisation. The empty list that remains counts as a
    // cancel, so the check below covers both answers.
    std::exchange(done, {})(QStringList{u"  "_s, QString()});
    EXPECT_TRUE(requests.isEmpty());

    // Chosen: the paths in their order, normalised, as one request of the file manager's.
    choose();
    const QString home = QDir::homePath();
    // The tilde becomes the home folder, the outer space and line break are trimmed and the double
    // slash is folded: " /srv//shared/folder \n" arrives as "/srv/shared/folder". The test creates
    // none of these files, so the cleaning works on the text of the paths.
    std::exchange(done, {})(QStringList{u"~/Documents/taxes.pdf"_s, u" /srv//shared/folder \n"_s, u"/srv/a.txt"_s});
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].first, action());
    EXPECT_EQ(requests[0].second, (QStringList{home + u"/Documents/taxes.pdf"_s, u"/srv/shared/folder"_s, u"/srv/a.txt"_s}));
}

INSTANTIATE_TEST_SUITE_P(Languages, QuickActionTest, ::testing::ValuesIn(languageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole road on a real vault: the menu-bar Encrypt, the panel answered with a folder and a
// file, the password prompt of a file-manager request, and both encrypted.
TEST(QuickActionRoadTest, ChosenFilesAndFoldersAreEncryptedAfterTheRequestsPasswordPrompt) {
    QTemporaryDir home;
    const QString support = home.filePath(u"support"_s), docs = home.filePath(u"docs"_s);
    // Set before the vault is built and removed at the end of the test, so that later tests in the
    // same process do not see these values.
    qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.quick.action.test");
    qputenv("VLMR_DP_SUPPORT_DIR", support.toUtf8());
    QDir().mkpath(docs + u"/folder"_s);
    ASSERT_TRUE(writeAll(docs + u"/a.txt"_s, "alpha"));
    ASSERT_TRUE(writeAll(docs + u"/folder/b.txt"_s, "beta"));
    DocumentProtectionModel model{FeatureContext{[](const QString&, bool) {}, {}, nullptr}};
    model.setVault(std::make_shared<DocumentProtectionVault>(support, home.filePath(u"legacy"_s), std::make_shared<MemoryKeychain>()));
    const QString password = u"pass word 1"_s;
    model.setupDocumentProtection(password, password);
    ASSERT_TRUE(waitUntilIdle(model));
    // The vault is configured but locked when the request arrives, the state in which the test
    // expects a password prompt.
    model.lockDocumentProtection();
    ASSERT_TRUE(model.documentProtectionConfigured());

    // Answers at once, inside the call that opens the panel, so the model has to cope with a
    // chooser that does not wait. The folder comes before the file.
    model.setItemChooser([&](const DocumentProtectionItemChoice&, std::function<void(std::optional<QStringList>)> done) {
        done(QStringList{docs + u"/folder"_s, docs + u"/a.txt"_s});
    });
    model.chooseDocumentProtectionItemsToEncrypt();
    ASSERT_TRUE(waitUntilIdle(model));
    // An idle model can still have an event posted to it. Handling that event may start new work,
    // hence the second wait before the prompt is checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitUntilIdle(model));
    ASSERT_TRUE(model.documentProtectionPasswordPromptVisible()) << model.documentProtectionLastError().toStdString();
    EXPECT_EQ(model.documentProtectionPasswordPromptTitle(), u"File manager: encrypt"_s);
    model.answerDocumentProtectionPasswordPrompt(password);
    ASSERT_TRUE(waitUntilIdle(model));
    EXPECT_TRUE(QFile::exists(docs + u"/a.txt.vlmrcrypt"_s));
    EXPECT_TRUE(QFile::exists(docs + u"/folder/b.txt.vlmrcrypt"_s));
    // The folder stands for the files in it: b.txt is encrypted in place and becomes an item, the
    // folder does not, so the count is 2.
    EXPECT_EQ(model.documentProtectionItems().size(), 2);
    qunsetenv("VLMR_DP_KEYCHAIN_SERVICE");
    qunsetenv("VLMR_DP_SUPPORT_DIR");
}

namespace {

// Drives the chooser without a window. The test keeps a share of the fake desktop picker, so it
// can look at the requests the chooser made and answer them by hand; answers gathers what the
// callbacks of successive panels receive.
class ItemChooserTest : public ::testing::Test {
protected:
    void SetUp() override { chooser.setFolderPicker(picker); }
    // The message and the label stay the same for "decrypt" as well, because the tests that use
    // this fixture check the action and not these texts.
    void open(const QString& action = u"encrypt"_s) {
        chooser.begin({action, u"Select files or folders to encrypt."_s, u"Encrypt"_s},
                      [this](std::optional<QStringList> chosen) { answers.append(chosen); });
    }

    // The answers outlive the chooser: a panel still open when it goes answers "nothing".
    QList<std::optional<QStringList>> answers;
    std::shared_ptr<FakeFolderPicker> picker = std::make_shared<FakeFolderPicker>();
    DocumentProtectionItemChooser chooser;
};

}  // namespace

TEST_F(ItemChooserTest, FilesAndFoldersJoinOneListThatIsAnsweredInTheOrderChosen) {
    open();
    EXPECT_TRUE(chooser.isOpen());
    EXPECT_FALSE(chooser.acceptEnabled()) << "nothing chosen yet";
    chooser.addFiles();
    ASSERT_EQ(picker->requests.size(), 1);
    EXPECT_TRUE(picker->requests[0].files);
    EXPECT_TRUE(picker->requests[0].multiple);
    EXPECT_EQ(picker->requests[0].title, u"Add files"_s);
    // The file request is still unanswered, so this call is ignored rather than queued: after the
    // answer, folders have to be asked for again.
    chooser.addFolders();
    EXPECT_EQ(picker->requests.size(), 1) << "one desktop chooser at a time";
    picker->answer(FolderPicker::Outcome::chosen, {u"/srv/a.txt"_s, u"/srv/b.pdf"_s});
    chooser.addFolders();
    ASSERT_EQ(picker->requests.size(), 2);
    EXPECT_FALSE(picker->requests[1].files);
    EXPECT_EQ(picker->requests[1].title, u"Add folders"_s);
    // "/srv//a.txt" is cleaned to "/srv/a.txt", already in the list, so two answers of two paths
    // each give three rows.
    picker->answer(FolderPicker::Outcome::chosen, {u"/srv/folder"_s, u"/srv//a.txt"_s});  // a repeat is one item
    ASSERT_EQ(chooser.rows().size(), 3);
    EXPECT_EQ(chooser.rows()[2].toMap()[u"name"_s].toString(), u"folder"_s);
    EXPECT_EQ(chooser.rows()[2].toMap()[u"location"_s].toString(), u"/srv"_s);
    EXPECT_EQ(chooser.countText(), u"3 item(s) chosen"_s);
    // Leaves a.txt and the folder. The cancelled request that follows must neither empty the list
    // nor disable the accept button.
    chooser.remove(u"/srv/b.pdf"_s);
    chooser.addFiles();
    picker->answer(FolderPicker::Outcome::cancelled);
    EXPECT_TRUE(chooser.acceptEnabled());

    chooser.accept();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0], (QStringList{u"/srv/a.txt"_s, u"/srv/folder"_s}));
    EXPECT_FALSE(chooser.isOpen());
    // The panel is closed by now, so a second accept must not reach the callback again.
    chooser.accept();
    EXPECT_EQ(answers.size(), 1) << "answered once";
}

TEST_F(ItemChooserTest, CancelOrANewPanelAnswersNothingAndALateDesktopAnswerIsDropped) {
    open();
    // Leaves a desktop request pending while the panel is cancelled. Its answer comes after the
    // callback has received an empty optional, and must not put rows into a closed panel.
    chooser.addFiles();
    chooser.cancel();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_FALSE(answers[0].has_value());
    picker->answer(FolderPicker::Outcome::chosen, {u"/srv/late.txt"_s});
    EXPECT_TRUE(chooser.rows().isEmpty());

    open();
    chooser.addFolders();
    picker->answer(FolderPicker::Outcome::chosen, {u"/srv/folder"_s});
    // begin() on an open panel first answers the old callback with nothing, although a folder was
    // already chosen there, and then starts with an empty list. That keeps the promise of one
    // answer for each panel, so the total is now 2.
    open(u"decrypt"_s);  // a second quick action while the first panel is open
    ASSERT_EQ(answers.size(), 2);
    EXPECT_FALSE(answers[1].has_value());
    EXPECT_TRUE(chooser.rows().isEmpty()) << "each panel starts empty";
    EXPECT_EQ(chooser.action(), u"decrypt"_s);
}

TEST_F(ItemChooserTest, WithoutADesktopChooserThePanelsOwnDialogAsks) {
    open();
    chooser.addFiles();
    // unavailable differs from cancelled: it says that no desktop chooser could ask, so the
    // chooser turns to its own dialog instead of giving up the request.
    picker->answer(FolderPicker::Outcome::unavailable);
    EXPECT_EQ(chooser.fileDialogKind(), u"files"_s);
    EXPECT_TRUE(chooser.fileChooser()->isOpen()) << "files: the application's own chooser";
    // An open dialog of its own blocks a new request just as a pending desktop request does.
    chooser.addFolders();
    EXPECT_EQ(picker->requests.size(), 1) << "the dialog is open";
    // The web address has no local path and is dropped, while the file beside it is still added.
    chooser.answerFileDialog({QUrl::fromLocalFile(u"/srv/a.txt"_s), QUrl(u"https://example.org/x"_s)});
    EXPECT_TRUE(chooser.fileDialogKind().isEmpty());
    EXPECT_EQ(chooser.paths(), QStringList{u"/srv/a.txt"_s});
    chooser.addFolders();
    picker->answer(FolderPicker::Outcome::unavailable);
    // The application's own file chooser serves files alone. For folders, just the dialog kind is
    // set, and fileChooser() stays closed.
    EXPECT_EQ(chooser.fileDialogKind(), u"folders"_s);
    EXPECT_FALSE(chooser.fileChooser()->isOpen());
    chooser.cancelFileDialog();
    EXPECT_TRUE(chooser.fileDialogKind().isEmpty());
    EXPECT_EQ(chooser.paths(), QStringList{u"/srv/a.txt"_s});
}

// The files dialog where no desktop chooser answers takes several files at once.
TEST_F(ItemChooserTest, TheOwnFilesChooserAddsSeveralFiles) {
    // The files are made in the home folder because the own chooser starts there, and they have to
    // exist before it lists that folder.
    const QString first = QDir::home().filePath(u"first.txt"_s);
    const QString second = QDir::home().filePath(u"second.txt"_s);
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    open();
    chooser.addFiles();
    picker->answer(FolderPicker::Outcome::unavailable);
    MultiFileChooser& own = *chooser.fileChooser();
    ASSERT_TRUE(own.isOpen());
    EXPECT_EQ(own.folder(), QDir::homePath());
    ASSERT_TRUE(own.waitForListing());  // read off the main thread
    // Ticked against the alphabetical order, so the result below shows that the paths follow the
    // order of the ticks and not that of the listing.
    own.toggle(second);
    own.toggle(first);
    own.accept();
    EXPECT_TRUE(chooser.fileDialogKind().isEmpty());
    EXPECT_EQ(chooser.paths(), (QStringList{second, first}));

    // Cancelled: nothing more, and the panel can ask again.
    chooser.addFiles();
    picker->answer(FolderPicker::Outcome::unavailable);
    ASSERT_TRUE(own.isOpen());
    own.cancel();
    EXPECT_TRUE(chooser.fileDialogKind().isEmpty());
    EXPECT_EQ(chooser.paths().size(), 2);
    // The panel going away closes the chooser without an answer reaching it.
    chooser.addFiles();
    picker->answer(FolderPicker::Outcome::unavailable);
    ASSERT_TRUE(own.isOpen());
    // Cancels the whole panel, unlike own.cancel() above, which ends the file dialog and leaves
    // the panel and its two paths.
    chooser.cancel();
    EXPECT_FALSE(own.isOpen());
    QFile::remove(first);
    QFile::remove(second);
}

namespace {

// Draws the real panel over a real chooser, with a fake desktop picker behind it. The QML engine
// and the root object are declared after the chooser and so are destroyed before it, which keeps
// the bindings from outliving the object they read.
class ItemChooserPanelQmlTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        chooser.setFolderPicker(picker);
        // Has to come before the source is loaded, because the panel's binding looks up
        // itemChooser while it is being created.
        qml.setContextObject(u"itemChooser"_s, &chooser);
        root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
import Velmoras.Vault
DarkWindow {
    width: 560; height: 420
    visible: true
    DocumentProtectionItemChooserPanel { anchors.fill: parent; chooser: itemChooser }
}
)");
        ASSERT_NE(root, nullptr);
    }
    QString textOf(const QString& name) const { return textOfObject(root.get(), name); }
    // Gives -1 when the list is not found, so a renamed or absent list is not taken for an empty
    // one.
    int rowCount() const {
        auto* list = findByObjectName(root.get(), u"chooserList"_s);
        return list ? list->property("count").toInt() : -1;
    }
    // Does nothing unless VELMORAS_SHOTS_DIR names a folder, so normal runs write no images. The
    // case name keeps the languages apart, as in "vault-chooser-empty-EncryptFrench.png".
    void shot(const QString& state) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        if (dir.isEmpty() || !window) return;
        QDir().mkpath(dir);
        window->grabWindow().save(dir + u"/vault-chooser-"_s + state + u'-' + QString::fromUtf8(GetParam().name) + u".png"_s);
    }

    InLanguage language{GetParam().french};
    DocumentProtectionModel model{FeatureContext{[](const QString&, bool) {}, {}, nullptr}};
    std::shared_ptr<FakeFolderPicker> picker = std::make_shared<FakeFolderPicker>();
    DocumentProtectionItemChooser chooser;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
};

}  // namespace

TEST_P(ItemChooserPanelQmlTest, ShowsItsTextsAndTheChosenItemsAndAnswersThroughItsButtons) {
    // The model's quick action opens the panel with its texts.
    std::optional<QStringList> chosen;
    // Joins the two halves: the model's texts go into the chooser, and the chooser's answer goes
    // back through done to the model and on to the request handler, which fills handed.
    model.setItemChooser([this](const DocumentProtectionItemChoice& c, std::function<void(std::optional<QStringList>)> done) {
        chooser.begin(c, std::move(done));
    });
    QStringList handed;
    DocumentProtectionModel::Operations operations;
    operations.handleFinderDocumentProtectionRequest = [&](const QString&, const QStringList& paths) { handed = paths; };
    model.setOperations(operations);
    if (GetParam().encrypt) model.chooseDocumentProtectionItemsToEncrypt();
    else model.chooseDocumentProtectionItemsToDecrypt();
    // Lets the bindings and delegates catch up with the chooser before texts are read from the
    // items; the later calls after a click do the same.
    QmlTestHelper::processEvents(50);

    const bool french = GetParam().french;
    EXPECT_EQ(textOf(u"chooserMessage"_s), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(textOf(u"chooserAccept"_s), QString::fromUtf8(GetParam().acceptLabel));
    EXPECT_EQ(textOf(u"chooserAddFiles"_s), french ? u"Ajouter des fichiers…"_s : u"Add files…"_s);
    EXPECT_EQ(textOf(u"chooserAddFolders"_s), french ? u"Ajouter des dossiers…"_s : u"Add folders…"_s);
    EXPECT_EQ(textOf(u"chooserCancel"_s), french ? u"Annuler"_s : u"Cancel"_s);
    EXPECT_TRUE(isObjectShown(root.get(), u"chooserEmpty"_s));
    EXPECT_FALSE(isObjectEnabled(root.get(), u"chooserAccept"_s));
    shot(u"empty"_s);

    // Emits the button's signal by name, so the test depends neither on the layout nor on mouse
    // positions.
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"chooserAddFolders"_s), "clicked");
    ASSERT_TRUE(picker->isOpen());
    picker->answer(FolderPicker::Outcome::chosen, {u"/home/user/Documents/Taxes"_s});
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"chooserAddFiles"_s), "clicked");
    picker->answer(FolderPicker::Outcome::chosen, {u"/home/user/Documents/report.pdf"_s});
    QmlTestHelper::processEvents(50);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_FALSE(isObjectShown(root.get(), u"chooserEmpty"_s));
    EXPECT_TRUE(isObjectEnabled(root.get(), u"chooserAccept"_s));
    EXPECT_EQ(textOf(u"chooserCount"_s), french ? u"2 élément(s) choisi(s)"_s : u"2 item(s) chosen"_s);
    shot(u"chosen"_s);

    QMetaObject::invokeMethod(findByObjectName(root.get(), u"chooserAccept"_s), "clicked");
    QmlTestHelper::processEvents(20);
    // The folder was added first and stays first on the way through the panel, the model and the
    // handler.
    EXPECT_EQ(handed, (QStringList{u"/home/user/Documents/Taxes"_s, u"/home/user/Documents/report.pdf"_s}));
    EXPECT_FALSE(chooser.isOpen());
}

// Without a desktop chooser, "Add files…" opens the application's own chooser over the panel, and
// the files ticked there become rows.
TEST_P(ItemChooserPanelQmlTest, WithoutADesktopChooserTheOwnChooserAddsSeveralFiles) {
    const QStringList files{QDir::home().filePath(u"one.txt"_s), QDir::home().filePath(u"two.txt"_s)};
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Opens the chooser directly, without the model. The callback ignores its answer because the
    // test reads the chosen files from paths().
    chooser.begin({u"encrypt"_s, u"Choose"_s, u"Encrypt"_s}, [](std::optional<QStringList>) {});
    QmlTestHelper::processEvents(50);
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"chooserAddFiles"_s), "clicked");
    ASSERT_TRUE(picker->isOpen());
    picker->answer(FolderPicker::Outcome::unavailable);
    // Two steps are needed before the rows can be clicked: the folder's listing has to arrive, and
    // then the event loop has to run so that QML creates the row items.
    ASSERT_TRUE(chooser.fileChooser()->waitForListing());
    QmlTestHelper::processEvents(80);
    const bool french = GetParam().french;
    ASSERT_TRUE(isObjectShown(root.get(), u"fileChooserTitle"_s));
    EXPECT_EQ(textOf(u"fileChooserTitle"_s), french ? u"Ajouter des fichiers"_s : u"Add files"_s);
    EXPECT_EQ(textOf(u"fileChooserOpenButton"_s), french ? u"Ouvrir"_s : u"Open"_s);
    // A row's object name ends in its file name, which is how the test finds the two files among
    // whatever else the home folder holds. The rows are clicked in the order of files, so the
    // paths compared below come in that order too.
    for (const QString& name : {u"fileChooserRow_one.txt"_s, u"fileChooserRow_two.txt"_s}) {
        QObject* row = findByObjectName(root.get(), name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        QMetaObject::invokeMethod(row, "clicked");
        QmlTestHelper::processEvents(20);
    }
    shot(u"own-files-chooser"_s);
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"fileChooserOpenButton"_s), "clicked");
    QmlTestHelper::processEvents(50);
    EXPECT_FALSE(isObjectShown(root.get(), u"fileChooserTitle"_s));
    EXPECT_EQ(chooser.paths(), files);
    EXPECT_EQ(rowCount(), 2);
    // Closes the panel, which is still open because the files were added but never accepted.
    chooser.cancel();
    for (const QString& path : files) QFile::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Languages, ItemChooserPanelQmlTest, ::testing::ValuesIn(languageCases),
                         [](const auto& info) { return std::string(info.param.name); });
