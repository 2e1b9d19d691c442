#pragma once

#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/files/MultiFileChooser.h"
#include "Velmoras/vault/DocumentProtectionModel.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace velmoras {

class FolderPicker;
class SecretClipboard;

// The document vault tab's own state, alive as long as the main view: the search, layout and
// open folders of the library, the three sheets (history, set-up, recovery key) with the set-up
// form, the name-conflict alert, and every text and enabled state the tab shows. Each command
// of the tab runs its flow here: the password, backup-key and confirmation dialogs are requests
// (`dialogKind` ...) the view draws and answers with `answerDialog`, the open and save panels
// are requests answered with `answerFileDialog`; nothing typed in them is kept once the flow has
// used it. Main thread only.
class DocumentProtectionScreen final : public QObject {
    Q_OBJECT
    Q_PROPERTY(DocumentProtectionModel* model READ model NOTIFY modelChanged)
    Q_PROPERTY(bool french READ french NOTIFY stateChanged)
    VELMORAS_PROPERTY(QString, documentProtectionSearch, setDocumentProtectionSearch)
    VELMORAS_PROPERTY(QString, documentProtectionLibraryLayout, setDocumentProtectionLibraryLayout)
    VELMORAS_PROPERTY(bool, documentProtectionShowConflictAlert, setDocumentProtectionShowConflictAlert)
    VELMORAS_PROPERTY(bool, documentProtectionShowHistorySheet, setDocumentProtectionShowHistorySheet)
    VELMORAS_PROPERTY(bool, documentProtectionShowSetupSheet, setDocumentProtectionShowSetupSheet)
    VELMORAS_PROPERTY(bool, documentProtectionShowRecoveryKeySheet, setDocumentProtectionShowRecoveryKeySheet)
    VELMORAS_PROPERTY(QString, documentProtectionGeneratedRecoveryKey, setDocumentProtectionGeneratedRecoveryKey)
    VELMORAS_PROPERTY(QString, documentProtectionSetupPassword, setDocumentProtectionSetupPassword)
    VELMORAS_PROPERTY(QString, documentProtectionSetupConfirm, setDocumentProtectionSetupConfirm)
    VELMORAS_PROPERTY(bool, documentProtectionSetupShowPasswords, setDocumentProtectionSetupShowPasswords)
    VELMORAS_PROPERTY(QString, documentProtectionSetupQuestion1ID, setDocumentProtectionSetupQuestion1ID)
    VELMORAS_PROPERTY(QString, documentProtectionSetupQuestion2ID, setDocumentProtectionSetupQuestion2ID)
    VELMORAS_PROPERTY(QString, documentProtectionSetupQuestion3ID, setDocumentProtectionSetupQuestion3ID)
    VELMORAS_PROPERTY(QString, documentProtectionSetupAnswer1, setDocumentProtectionSetupAnswer1)
    VELMORAS_PROPERTY(QString, documentProtectionSetupAnswer2, setDocumentProtectionSetupAnswer2)
    VELMORAS_PROPERTY(QString, documentProtectionSetupAnswer3, setDocumentProtectionSetupAnswer3)
    VELMORAS_PROPERTY(bool, documentProtectionSetupBusy, setDocumentProtectionSetupBusy)
    VELMORAS_PROPERTY(QString, documentProtectionSetupError, setDocumentProtectionSetupError)
    Q_PROPERTY(QStringList documentProtectionExpandedDirectories READ documentProtectionExpandedDirectories NOTIFY stateChanged)

    // What the model publishes, as the tab reads it.
    Q_PROPERTY(bool unlocked READ unlocked NOTIFY stateChanged)
    Q_PROPERTY(bool configured READ configured NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString lastError READ lastError NOTIFY stateChanged)
    // The last command's summary ("Password changed."), while there is no error to show.
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    // Library: [{directory, expanded, items: [{id, name, path, symbol, locked, statusText, dateText, selected}]}].
    Q_PROPERTY(QVariantList groups READ groups NOTIFY stateChanged)
    // Queue: [{path, name, directory}] and its header text.
    Q_PROPERTY(QVariantList pendingRows READ pendingRows NOTIFY stateChanged)
    Q_PROPERTY(QString pendingCountText READ pendingCountText NOTIFY stateChanged)
    Q_PROPERTY(bool addEnabled READ addEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool encryptEnabled READ encryptEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool decryptEnabled READ decryptEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool revealEnabled READ revealEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool removeEnabled READ removeEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool biometryAvailable READ biometryAvailable NOTIFY stateChanged)
    // Said on the locked screen before the user acts when no fingerprint check exists here.
    Q_PROPERTY(QString biometryNote READ biometryNote NOTIFY stateChanged)
    // The wizard's word on what web recovery keeps (or that it is off here).
    Q_PROPERTY(QString webRecoveryNote READ webRecoveryNote NOTIFY stateChanged)
    // History: [{id, message, path, success, dateText}], newest first.
    Q_PROPERTY(QVariantList historyRows READ historyRows NOTIFY stateChanged)
    Q_PROPERTY(bool historyClearEnabled READ historyClearEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString conflictMessage READ conflictMessage NOTIFY stateChanged)
    // Operation overlay.
    Q_PROPERTY(bool operationShown READ operationShown NOTIFY stateChanged)
    Q_PROPERTY(bool operationCompleted READ operationCompleted NOTIFY stateChanged)
    Q_PROPERTY(bool operationSucceeded READ operationSucceeded NOTIFY stateChanged)
    Q_PROPERTY(bool operationCanCancel READ operationCanCancel NOTIFY stateChanged)
    Q_PROPERTY(QString operationTitle READ operationTitle NOTIFY stateChanged)
    Q_PROPERTY(QString operationStatusText READ operationStatusText NOTIFY stateChanged)
    // A finished encryption or decryption whose items failed: each failed item and why.
    Q_PROPERTY(QString operationFailureText READ operationFailureText NOTIFY stateChanged)
    Q_PROPERTY(QString operationCounterText READ operationCounterText NOTIFY stateChanged)
    Q_PROPERTY(double operationFraction READ operationFraction NOTIFY stateChanged)
    // Set-up wizard.
    Q_PROPERTY(bool setupFormComplete READ setupFormComplete NOTIFY stateChanged)
    Q_PROPERTY(QVariantList questionChoices READ questionChoices NOTIFY stateChanged)
    Q_PROPERTY(QString selectedQuestionsText READ selectedQuestionsText NOTIFY stateChanged)
    // The dialog the view shows now: "" (none), "password", "backupKey", "confirm" or "notice".
    Q_PROPERTY(QString dialogKind READ dialogKind NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogMessage READ dialogMessage NOTIFY dialogChanged)
    Q_PROPERTY(QStringList dialogButtons READ dialogButtons NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogPlaceholder READ dialogPlaceholder NOTIFY dialogChanged)
    Q_PROPERTY(bool dialogWarning READ dialogWarning NOTIFY dialogChanged)
    Q_PROPERTY(int dialogGeneration READ dialogGeneration NOTIFY dialogChanged)
    // The open or save panel the view shows now: "" (none), "openFiles", "openFolder",
    // "openBackup", "saveBackup" or "saveKey". "Add" asks the desktop's chooser first (files or
    // folders, several at once); only where none answers does the view show a panel of its own:
    // for "openFiles" the application's own chooser (`fileChooser`), several files at once.
    Q_PROPERTY(QString fileDialogKind READ fileDialogKind NOTIFY fileDialogChanged)
    Q_PROPERTY(QString fileDialogTitle READ fileDialogTitle NOTIFY fileDialogChanged)
    Q_PROPERTY(QString fileDialogMessage READ fileDialogMessage NOTIFY fileDialogChanged)
    Q_PROPERTY(QString fileDialogProposedName READ fileDialogProposedName NOTIFY fileDialogChanged)
    // Where the panels open: the home folder.
    Q_PROPERTY(QUrl fileDialogFolder READ fileDialogFolder CONSTANT)
    Q_PROPERTY(MultiFileChooser* fileChooser READ fileChooser CONSTANT)

public:
    explicit DocumentProtectionScreen(QObject* parent = nullptr);
    ~DocumentProtectionScreen() override;

    DocumentProtectionModel* model() const { return model_; }
    void setModel(DocumentProtectionModel* model);
    void setLanguageSource(std::function<QString()> languageCode) { languageCode_ = std::move(languageCode); }
    void setRevealInFinder(std::function<void(const QString&)> reveal) { reveal_ = std::move(reveal); }
    void setOpenUrl(std::function<void(const QUrl&)> open) { openUrl_ = std::move(open); }
    // The host of the maker's recovery page (when the setting names no address).
    void setRecoveryHost(const QString& host) { recoveryHost_ = host; }
    void setClipboard(std::shared_ptr<SecretClipboard> clipboard);
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }
    // The desktop's chooser "Add" asks first (tests: a fake); none: the process-wide one.
    void setFolderPicker(std::shared_ptr<FolderPicker> picker) { picker_ = std::move(picker); }

    bool french() const;
    QStringList documentProtectionExpandedDirectories() const;
    bool unlocked() const;
    bool configured() const;
    bool busy() const;
    QString lastError() const;
    QString statusText() const;
    QVariantList groups() const;
    QVariantList pendingRows() const;
    QString pendingCountText() const;
    bool addEnabled() const { return !busy(); }
    bool encryptEnabled() const;
    bool decryptEnabled() const;
    bool revealEnabled() const;
    bool removeEnabled() const;
    bool biometryAvailable() const { return model_ && model_->documentProtectionBiometryAvailable(); }
    QString biometryNote() const;
    QString webRecoveryNote() const;
    // Whether the user allows Touch ID for the vault (the main view's setting).
    void setTouchIDEnabledSource(std::function<bool()> source) { touchIDEnabled_ = std::move(source); }
    QVariantList historyRows() const;
    bool historyClearEnabled() const;
    QString conflictMessage() const;
    bool operationShown() const { return !operation().isEmpty(); }
    bool operationCompleted() const;
    bool operationSucceeded() const;
    bool operationCanCancel() const;
    QString operationTitle() const;
    QString operationStatusText() const;
    QString operationFailureText() const;
    QString operationCounterText() const;
    double operationFraction() const;
    bool setupFormComplete() const;
    QVariantList questionChoices() const;
    QString selectedQuestionsText() const;
    const QString& dialogKind() const { return dialog_.kind; }
    const QString& dialogTitle() const { return dialog_.title; }
    const QString& dialogMessage() const { return dialog_.message; }
    const QStringList& dialogButtons() const { return dialog_.buttons; }
    const QString& dialogPlaceholder() const { return dialog_.placeholder; }
    bool dialogWarning() const { return dialog_.warning; }
    int dialogGeneration() const { return dialogGeneration_; }
    const QString& fileDialogKind() const { return fileDialog_.kind; }
    const QString& fileDialogTitle() const { return fileDialog_.title; }
    const QString& fileDialogMessage() const { return fileDialog_.message; }
    const QString& fileDialogProposedName() const { return fileDialog_.proposedName; }
    static QUrl fileDialogFolder();
    MultiFileChooser* fileChooser() const { return fileChooser_; }

    // Entering the tab: refresh, then the unlock prompt, or the set-up wizard for a new vault.
    // `offerUnlock` false: a locked vault gets no unlock prompt of its own (a request from another
    // application is being confirmed and brings its own prompt).
    Q_INVOKABLE void refreshDocumentProtectionOnTabEntry(bool offerUnlock = true);
    // Library.
    Q_INVOKABLE void toggleSelection(const QString& id);
    // A plain click on a list row: that row alone is selected.
    Q_INVOKABLE void selectOnly(const QString& id);
    Q_INVOKABLE void setDirectoryExpanded(const QString& directory, bool expanded);
    Q_INVOKABLE void refreshLibrary();
    Q_INVOKABLE void removePendingPath(const QString& path);
    Q_INVOKABLE void clearPendingPaths();
    Q_INVOKABLE void revealItem(const QString& id);
    // Toolbar and Security menu.
    Q_INVOKABLE void addFiles();
    Q_INVOKABLE void addFolder();
    Q_INVOKABLE void encrypt();
    Q_INVOKABLE void decrypt();
    Q_INVOKABLE void revealSelection();
    Q_INVOKABLE void removeFromLibrary();
    Q_INVOKABLE void lock();
    Q_INVOKABLE void changePassword();
    Q_INVOKABLE void recoverAccess();
    Q_INVOKABLE void resyncWebRecovery();
    Q_INVOKABLE void importVaultBackup();
    // The web pack downloaded from the web recovery, then access recovered with the backup key
    // (the set-up screen of a vault not configured here).
    Q_INVOKABLE void importWebPack();
    Q_INVOKABLE void exportVaultBackup();
    Q_INVOKABLE void resetProtection();
    // Locked screen.
    Q_INVOKABLE void attemptDocumentProtectionBiometricUnlock();
    Q_INVOKABLE void openSetupWizard();
    // Conflict alert: "Open Finder" (reveal) or "Cancel".
    Q_INVOKABLE void answerConflictAlert(bool openFinder);
    // Operation overlay and history.
    Q_INVOKABLE void cancelOperation();
    Q_INVOKABLE void dismissOperation();
    Q_INVOKABLE void clearHistory();
    // Set-up wizard and recovery key sheet.
    Q_INVOKABLE void resetDocumentProtectionSetupDefaults();
    Q_INVOKABLE void closeSetupWizard();
    Q_INVOKABLE void submitDocumentProtectionSetup();
    Q_INVOKABLE void copyRecoveryKey();
    Q_INVOKABLE void exportRecoveryKey();
    Q_INVOKABLE void closeDocumentProtectionRecoveryKeySheet();
    // The answer to the dialog of generation `generation`: the button's index and the field's
    // text; a stale answer (an older dialog) is ignored.
    Q_INVOKABLE void answerDialog(int generation, int button, const QString& text);
    Q_INVOKABLE void answerFileDialog(const QList<QUrl>& urls);
    Q_INVOKABLE void cancelFileDialog() { answerFileDialog({}); }
    // Another prompt takes the place of the dialog shown now (a request from another
    // application is being confirmed): the dialog goes without an answer, so its flow ends there;
    // a prompt of the model's is cancelled in the model (its request dropped, its alert closed,
    // the Touch ID offer answered "Later"). Nothing shown: nothing happens.
    void withdrawDialog();
    // The tab is no longer shown: its own dialog and panel go without an answer; only the
    // password prompt of a request from another application stays (drawn over the other tab).
    void documentProtectionTabDisappeared();

    // The interface language changed.
    void languageDidChange() {
        Q_EMIT stateChanged();
        fileChooser_->languageDidChange();
    }

Q_SIGNALS:
    void modelChanged();
    void stateChanged();
    void dialogChanged();
    void fileDialogChanged();

private:
    struct Dialog {
        QString kind;
        QString title;
        QString message;
        QStringList buttons;
        QString placeholder;
        bool warning = false;
        // The button's index and the field's text.
        std::function<void(int, const QString&)> answer;
    };
    struct FileDialog {
        QString kind;
        QString title;
        QString message;
        QString proposedName;
        std::function<void(const QStringList&)> answer;
    };
    using PasswordThen = std::function<void(const QString&)>;

    QString text(const QString& french, const QString& english) const { return this->french() ? french : english; }
    QVariantMap operation() const;
    QList<struct DocumentProtectionScreenItem> items() const;
    QStringList visibleDirectories() const;
    void libraryChanged();
    void conflictsChanged();
    void busyChanged();
    // `withdrawn` runs when the dialog goes without an answer (another one took its place);
    // `requestPrompt`: the password prompt of a request from another application.
    void showDialog(Dialog dialog, std::function<void()> withdrawn = {}, bool requestPrompt = false);
    void showFileDialog(FileDialog dialog);
    // "Add": the desktop's chooser for files or folders, several at once, titled `desktopTitle`;
    // where none answers, `fallback` is shown (for files, in the application's own chooser).
    void askDesktopToAdd(bool files, const QString& desktopTitle, FileDialog fallback);
    // A save panel: the desktop's, else the application's own chooser in its save form (sizes
    // and dates in the window's language), offering `nameFilters`.
    void askWhereToSave(FileDialog dialog, const QStringList& nameFilters);
    void closeFileChooser();
    // A password dialog: `then` gets the trimmed text; cancelled or blank ends the flow.
    void promptPassword(const QString& title, const QString& message, PasswordThen then);
    void notice(const QString& title, const QString& message, bool warning, std::function<void()> then = {});
    void confirmOperation(const QString& title, const QString& message, PasswordThen operation);
    void askNewPassword(const QString& message, PasswordThen then);
    void webPackImportSheet(PasswordThen then);
    enum class ImportOutcome { cancelled, imported, failed };
    void runVaultBackupImport(std::function<void(ImportOutcome)> finished);
    void openDocumentProtectionRecoveryPage();
    void dismissSetupSheet();
    // The model's own prompts (a request from outside, its alert, the Touch ID offer), drawn
    // as this screen's dialogs.
    void modelPromptChanged();
    void modelAlertChanged();
    void touchIDOfferChanged();

    QPointer<DocumentProtectionModel> model_;
    QList<QMetaObject::Connection> connections_;
    std::function<QString()> languageCode_;
    std::function<void(const QString&)> reveal_;
    std::function<void(const QUrl&)> openUrl_;
    std::function<QDateTime()> now_;
    std::function<bool()> touchIDEnabled_;
    std::shared_ptr<SecretClipboard> clipboard_;
    QString recoveryHost_;
    QSet<QString> expanded_;
    QStringList lastDirectories_;
    bool directoriesSeen_ = false;
    QVariantList lastConflicts_;
    Dialog dialog_;
    std::function<void()> dialogWithdrawn_;
    bool dialogIsRequestPrompt_ = false;
    int dialogGeneration_ = 0;
    FileDialog fileDialog_;
    int fileDialogGeneration_ = 0;
    std::shared_ptr<FolderPicker> picker_;
    // The desktop's chooser is asked now; an answer of an earlier generation is dropped.
    bool desktopAsking_ = false;
    int desktopGeneration_ = 0;
    MultiFileChooser* fileChooser_ = nullptr;
};

}  // namespace velmoras
