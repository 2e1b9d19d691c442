/*
 * Puts a DocumentProtectionScreen on a DocumentProtectionModel over a vault whose files lie in a
 * temporary directory and whose keys stay in memory. A test drives the screen or the model, then
 * reads the recorded copies, log lines, revealed paths and opened URLs. Vault commands finish on a
 * worker and report back through the event loop, so settle() must run between a command and any
 * check of its outcome.
 */
#pragma once

// A vault tab's screen state on a real model and vault (memory keychain, temporary folders),
// with the dialog answers a user would give.
#include "Velmoras/platform/SecretClipboard.h"
#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/vault/engine/DocumentProtectionVault.h"
#include "Velmoras/vault/screen/DocumentProtectionScreen.h"
#include "tests/support/FakeFolderPicker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace velmoras::vaulttest {

// Each copy is appended in order, trimmed here, so a test compares the text without its
// surrounding blanks.
class RecordingClipboard final : public SecretClipboard {
public:
    void copyTrimmedText(const QString& text) override { copied.append(text.trimmed()); }
    QStringList copied;
};

struct ScreenHarness {
    explicit ScreenHarness(bool french = false) : french(french) {
        // The variable belongs to the whole process and is set before the vault is built; the
        // destructor removes it again.
        qputenv("VLMR_DP_KEYCHAIN_SERVICE", "vault.screen.test");
        QDir().mkpath(docs);
        model.setVault(std::make_shared<DocumentProtectionVault>(home.filePath(QStringLiteral("support")),
                                                                 home.filePath(QStringLiteral("legacy")), keychain));
        model.setRevealInFinder([this](const QString& path) { revealed.append(path); });
        // The constructor's parameter hides the member, so `this->` is needed to read the member
        // at the time of the call.
        screen.setLanguageSource([this] { return this->french ? QStringLiteral("fr") : QStringLiteral("en"); });
        screen.setRevealInFinder([this](const QString& path) { revealed.append(path); });
        screen.setOpenUrl([this](const QUrl& url) { opened.append(url); });
        screen.setRecoveryHost(QStringLiteral("www.example.org"));
        screen.setClipboard(clipboard);
        screen.setFolderPicker(picker);
        // Attached last, so that whatever the screen does with its model already finds the
        // language, clipboard and picker in place.
        screen.setModel(&model);
    }
    // Outcomes still queued call lambdas that use this object's members, so they are drained
    // before any member is destroyed.
    ~ScreenHarness() {
        settle();
        qunsetenv("VLMR_DP_KEYCHAIN_SERVICE");
    }

    // Waits until the vault's worker is idle and the queued outcomes have been applied.
    void settle() {
        QElapsedTimer elapsed;
        elapsed.start();
        // Events are processed once before the first busy check. After 60 seconds the wait ends
        // without failing the test by itself.
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(1);
        } while (model.documentProtectionBusy() && elapsed.elapsed() < 60000);
        // An event handled in the first pass may queue another, which the second pass delivers.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Answers the dialog shown now with its button `button` and the field's text.
    void answer(int button, const QString& text = {}) { screen.answerDialog(screen.dialogGeneration(), button, text); }
    void expectDialog(const QString& kind, const QString& title) const {
        EXPECT_EQ(screen.dialogKind(), kind);
        EXPECT_EQ(screen.dialogTitle(), title);
    }
    // Creates missing parent folders: "a/b.txt" becomes docs/a/b.txt. The file is closed when
    // `file` goes out of scope, before the caller gets the path.
    QString writeFile(const QString& relative, const QByteArray& bytes) {
        const QString path = docs + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A configured, unlocked vault through the wizard; the backup key it showed.
    QString setUpThroughWizard(const QString& password) {
        screen.openSetupWizard();
        screen.setDocumentProtectionSetupPassword(password);
        screen.setDocumentProtectionSetupConfirm(password);
        screen.setDocumentProtectionSetupAnswer1(QStringLiteral("Rex"));
        screen.setDocumentProtectionSetupAnswer2(QStringLiteral("Martin"));
        screen.setDocumentProtectionSetupAnswer3(QStringLiteral("Elm"));
        screen.submitDocumentProtectionSetup();
        // The key exists on the screen only once the worker's outcome has been applied.
        settle();
        return screen.documentProtectionGeneratedRecoveryKey();
    }
    // Matches the whole path exactly and gives an empty string when no item has it.
    QString itemIdOf(const QString& path) const {
        for (const QVariant& row : model.documentProtectionItems())
            if (row.toMap().value(QStringLiteral("encryptedPath")).toString() == path) return row.toMap().value(QStringLiteral("id")).toString();
        return {};
    }

    bool french;
    QTemporaryDir home;
    // Computed from `home`, so it must stay declared after it.
    QString docs = home.filePath(QStringLiteral("docs"));
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
    // The desktop's chooser "Add" asks first; the test answers it.
    std::shared_ptr<test::FakeFolderPicker> picker = std::make_shared<test::FakeFolderPicker>();
    QStringList log;
    QStringList revealed;
    QList<QUrl> opened;
    // The callbacks use `log` and `french`, which are declared earlier and so outlive the model.
    DocumentProtectionModel model{FeatureContext{[this](const QString& line, bool) { log.append(line); },
                                                 [this] { return french ? QStringLiteral("fr") : QStringLiteral("en"); }, nullptr}};
    // Declared after the model it points to, so it is destroyed first.
    DocumentProtectionScreen screen;
};

}  // namespace velmoras::vaulttest
