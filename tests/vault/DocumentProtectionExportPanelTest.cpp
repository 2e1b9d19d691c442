// The vault's two exports (the vault backup and the backup key) ask where to save: the desktop's
// save panel first, else the application's own chooser in its save form, which lists the folder's
// files with their sizes and dates in the window's language and asks before replacing one. In
// French and in English, on a real vault and screen state; the QML form is drawn too.
#include "tests/support/QmlTestHelper.h"
#include "tests/vault/DocumentProtectionScreenTestSupport.h"
#include "tests/vault/VaultTabView.h"
#include "tests/vault/VaultTestSupport.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;
using namespace velmoras::vaulttest;

namespace {

const QString password = u"correct horse 1"_s;

// A file of `size` bytes last changed on 14 March 2025 at 15:04, local time.
QString oldFile(const QString& path, qint64 size) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
    file.flush();
    EXPECT_TRUE(file.setFileTime(QDateTime(QDate(2025, 3, 14), QTime(15, 4)), QFileDevice::FileModificationTime));
    return path;
}

class DocumentProtectionExportPanelTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        SettingsStore::standard().setString(appLanguageDefaultsKey, fr() ? u"french"_s : u"english"_s);
        h.setUpThroughWizard(password);
    }
    void TearDown() override { SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s); }
    bool fr() const { return GetParam(); }
    QString pick(const QString& french, const QString& english) const { return fr() ? french : english; }
    // The own chooser's row for `name`, once its folder is read.
    QVariantMap rowOf(const QString& name) {
        MultiFileChooser& own = *h.screen.fileChooser();
        EXPECT_TRUE(own.waitForListing());
        for (int i = 0; i < own.rows()->count(); ++i)
            if (own.rows()->row(i).value(u"name"_s).toString() == name) return own.rows()->row(i);
        return {};
    }

    ScreenHarness h{GetParam()};
};

}  // namespace

// No desktop panel: the backup goes where the own chooser says, under the suggested name, and the
// chooser lists the backups already there with their sizes and dates in the window's language.
TEST_P(DocumentProtectionExportPanelTest, TheVaultBackupIsSavedThroughTheOwnChooserWhereNoPanelAnswers) {
    const QString earlier = oldFile(QDir::home().filePath(u"earlier.vlmrvault.json"_s), 4096);
    h.screen.closeDocumentProtectionRecoveryKeySheet();
    h.screen.exportVaultBackup();
    EXPECT_EQ(h.screen.fileDialogKind(), u"saveBackup"_s);
    ASSERT_EQ(h.picker->saveRequests.size(), 1);
    const FolderPicker::SaveRequest asked = h.picker->saveRequests.front();
    EXPECT_EQ(asked.title, pick(u"Exporter la sauvegarde coffre"_s, u"Export vault backup"_s));
    EXPECT_EQ(asked.acceptLabel, pick(u"Enregistrer"_s, u"Save"_s));
    EXPECT_TRUE(asked.fileName.startsWith(u"Velmoras-DocumentProtection-"_s)) << asked.fileName.toStdString();
    EXPECT_TRUE(asked.fileName.endsWith(u".vlmrvault.json"_s));
    EXPECT_EQ(asked.folder, QDir::homePath());
    h.picker->answer(FolderPicker::Outcome::unavailable);

    MultiFileChooser& own = *h.screen.fileChooser();
    ASSERT_TRUE(own.isOpen());
    EXPECT_TRUE(own.isSaving());
    EXPECT_EQ(own.title(), asked.title);
    EXPECT_EQ(own.fileName(), asked.fileName);
    EXPECT_EQ(own.folder(), QDir::homePath());
    EXPECT_EQ(own.acceptLabel(), pick(u"Enregistrer"_s, u"Save"_s));
    EXPECT_EQ(own.filterNames(), (QStringList{pick(u"Sauvegardes coffre"_s, u"Vault backups"_s), pick(u"Tous les fichiers"_s, u"All files"_s)}));
    const QVariantMap row = rowOf(u"earlier.vlmrvault.json"_s);
    EXPECT_EQ(row.value(u"sizeText"_s).toString(), pick(u"4 Ko"_s, u"4 KB"_s));
    const QString date = row.value(u"dateText"_s).toString();
    EXPECT_TRUE(date.startsWith(pick(u"14 mars 2025"_s, u"Mar 14, 2025"_s))) << date.toStdString();
    EXPECT_TRUE(date.endsWith(pick(u"15:04"_s, u"PM"_s))) << date.toStdString();
    EXPECT_FALSE(date.contains(u"14 Mar 2025"_s));
    EXPECT_FALSE(row.value(u"sizeText"_s).toString().contains(u"KiB"_s));

    own.accept();
    h.settle();
    EXPECT_TRUE(h.screen.fileDialogKind().isEmpty());
    const QString written = QDir::home().filePath(asked.fileName);
    ASSERT_TRUE(QFileInfo::exists(written)) << h.screen.lastError().toStdString();
    EXPECT_TRUE(readAll(written).contains("passwordEnvelopeData"));
    EXPECT_EQ(QFileInfo(written).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_EQ(readAll(earlier), QByteArray(4096, 'x'));
    QFile::remove(written);
    QFile::remove(earlier);
}

// The desktop's panel answers: the key goes where it says, and the own chooser never opens. Where
// none answers, a name already taken is replaced only once the user says so.
TEST_P(DocumentProtectionExportPanelTest, TheBackupKeyGoesWhereThePanelSaysAndReplacesOnlyWhenTold) {
    const QString key = h.screen.documentProtectionGeneratedRecoveryKey();
    ASSERT_FALSE(key.isEmpty());
    const QString chosen = h.home.filePath(u"chosen key.txt"_s);
    h.screen.exportRecoveryKey();
    ASSERT_EQ(h.picker->saveRequests.size(), 1);
    EXPECT_EQ(h.picker->saveRequests.front().fileName, u"Velmoras-Backup-Key.txt"_s);
    EXPECT_EQ(h.picker->saveRequests.front().nameFilters, QStringList{pick(u"Texte (*.txt)"_s, u"Text (*.txt)"_s)});
    h.picker->answer(FolderPicker::Outcome::chosen, {chosen});
    EXPECT_FALSE(h.screen.fileChooser()->isOpen());
    EXPECT_TRUE(h.screen.fileDialogKind().isEmpty());
    EXPECT_TRUE(QString::fromUtf8(readAll(chosen)).endsWith(key));

    // The panel cancelled: nothing is written, nothing is said.
    h.screen.exportRecoveryKey();
    h.picker->answer(FolderPicker::Outcome::cancelled);
    EXPECT_TRUE(h.screen.fileDialogKind().isEmpty());
    EXPECT_TRUE(h.screen.dialogKind().isEmpty());

    // No panel: the own chooser, over a file of that name.
    const QString taken = oldFile(QDir::home().filePath(u"Velmoras-Backup-Key.txt"_s), 12);
    h.screen.exportRecoveryKey();
    h.picker->answer(FolderPicker::Outcome::unavailable);
    MultiFileChooser& own = *h.screen.fileChooser();
    ASSERT_TRUE(own.waitForListing());
    EXPECT_EQ(rowOf(u"Velmoras-Backup-Key.txt"_s).value(u"sizeText"_s).toString(), pick(u"12 octets"_s, u"12 bytes"_s));
    own.accept();
    EXPECT_EQ(own.replaceQuestion(), pick(u"« Velmoras-Backup-Key.txt » existe déjà dans ce dossier. Le remplacer ?"_s,
                                          u"\"Velmoras-Backup-Key.txt\" already exists in this folder. Replace it?"_s));
    EXPECT_EQ(readAll(taken), QByteArray(12, 'x'));
    own.keepExisting();
    own.setFileName(u"other.txt"_s);
    own.accept();
    EXPECT_TRUE(QString::fromUtf8(readAll(QDir::home().filePath(u"other.txt"_s))).endsWith(key));
    EXPECT_EQ(readAll(taken), QByteArray(12, 'x'));

    h.screen.exportRecoveryKey();
    h.picker->answer(FolderPicker::Outcome::unavailable);
    ASSERT_TRUE(own.waitForListing());
    own.accept();
    own.confirmReplace();
    EXPECT_TRUE(QString::fromUtf8(readAll(taken)).endsWith(key));
    QFile::remove(taken);
    QFile::remove(QDir::home().filePath(u"other.txt"_s));
}

INSTANTIATE_TEST_SUITE_P(Languages, DocumentProtectionExportPanelTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("French") : std::string("English"); });

namespace {

class DocumentProtectionExportPanelQmlTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        SettingsStore::standard().setString(appLanguageDefaultsKey, GetParam() ? u"french"_s : u"english"_s);
        h.setUpThroughWizard(password);
        h.screen.closeDocumentProtectionRecoveryKeySheet();
        ASSERT_TRUE(view.load(h.screen));
        QmlTestHelper::processEvents(80);
    }
    void TearDown() override {
        h.settle();
        SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    }
    QString pick(const QString& french, const QString& english) const { return GetParam() ? french : english; }
    QString textOf(const QString& name) const { return view.textOf(name); }
    void shot(const QString& state) const { view.shot(state, GetParam()); }

    ScreenHarness h{GetParam()};
    VaultTabView view;
    std::unique_ptr<QObject>& root = view.root;
};

}  // namespace

// The export's own save panel as drawn: its name field with the suggested name, Save, and an
// earlier backup's size and date in the window's language; then the replace question.
TEST_P(DocumentProtectionExportPanelQmlTest, TheSavePanelShowsSizesAndDatesInTheWindowsLanguage) {
    const QString earlier = oldFile(QDir::home().filePath(u"earlier.vlmrvault.json"_s), 4096);
    h.screen.exportVaultBackup();
    h.picker->answer(FolderPicker::Outcome::unavailable);
    ASSERT_TRUE(h.screen.fileChooser()->waitForListing());
    QmlTestHelper::processEvents(80);
    EXPECT_EQ(textOf(u"fileChooserTitle"_s), pick(u"Exporter la sauvegarde coffre"_s, u"Export vault backup"_s));
    QObject* field = findByObjectName(root.get(), u"fileChooserNameField"_s);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->property("text").toString().startsWith(u"Velmoras-DocumentProtection-"_s));
    EXPECT_EQ(textOf(u"fileChooserOpenButton"_s), pick(u"Enregistrer"_s, u"Save"_s));
    EXPECT_EQ(textOf(u"fileChooserSize_earlier.vlmrvault.json"_s), pick(u"4 Ko"_s, u"4 KB"_s));
    EXPECT_TRUE(textOf(u"fileChooserDate_earlier.vlmrvault.json"_s).startsWith(pick(u"14 mars 2025"_s, u"Mar 14, 2025"_s)));
    shot(u"export-panel"_s);

    // Typing the earlier backup's name: Save asks first.
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"fileChooserRow_earlier.vlmrvault.json"_s), "clicked");
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"fileChooserOpenButton"_s), "clicked");
    QmlTestHelper::processEvents(40);
    EXPECT_TRUE(isObjectShown(root.get(), u"fileChooserReplaceQuestion"_s));
    EXPECT_EQ(textOf(u"fileChooserOpenButton"_s), pick(u"Remplacer"_s, u"Replace"_s));
    shot(u"export-panel-replace"_s);
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"fileChooserCancelButton"_s), "clicked");
    QmlTestHelper::processEvents(40);
    EXPECT_FALSE(isObjectShown(root.get(), u"fileChooserReplaceQuestion"_s));
    EXPECT_TRUE(h.screen.fileChooser()->isOpen()) << "keeping the file goes back to the name";
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"fileChooserCancelButton"_s), "clicked");
    QmlTestHelper::processEvents(40);
    EXPECT_TRUE(h.screen.fileDialogKind().isEmpty());
    EXPECT_EQ(readAll(earlier), QByteArray(4096, 'x'));
    QFile::remove(earlier);
}

INSTANTIATE_TEST_SUITE_P(Languages, DocumentProtectionExportPanelQmlTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("French") : std::string("English"); });
