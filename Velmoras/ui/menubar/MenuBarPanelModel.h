#pragma once

#include <QDateTime>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace velmoras {

class AntimalwareModel;
class AppViewModel;
class DocumentProtectionModel;

// A vault operation as the menu-bar card shows it.
struct MenuBarVaultOperation {
    enum class Kind { encrypt, decrypt, refresh };
    Kind kind = Kind::encrypt;
    QString statusText;
    double progress = 0;
    qint64 current = 0;
    qint64 total = 0;
    bool canCancel = false;
    bool isCompleted = false;
    bool didSucceed = false;
    bool isReset = false;  // the vault's reset (a decryption whose card says so)
    qint64 succeededItems = 0;  // of a finished run: the items it did, and those that failed
    qint64 failedItems = 0;

    // The vault's published record (its fields by name); none when the map is empty.
    static std::optional<MenuBarVaultOperation> fromRecord(const QVariantMap& record);
};

// What the menu-bar panel reads of the view model.
struct MenuBarInputs {
    qint64 diskTotalBytes = 0;
    qint64 diskFreeBytes = 0;
    int antimalwareFindingsCount = 0;
    bool antimalwareScanBusy = false;
    std::optional<QDateTime> antimalwareLastScanDate;
    bool antimalwareLastScanIncomplete = false;  // the newest scan history entry has files not scanned
    bool documentProtectionConfigured = false;
    std::optional<MenuBarVaultOperation> documentProtectionOperation;
    std::optional<MenuBarVaultOperation> documentProtectionMenuBarOperationSnapshot;
    QString antimalwareLastError;
    QString antimalwareStatusText;
    double antimalwareScanProgress = 0;
    qint64 antimalwareScannedFilesCount = 0;
    qint64 antimalwareTotalFilesCount = 0;
    bool antimalwareMenuBarOperationCardVisible = false;
};

// What the panel's buttons hand on: hiding the panel, the main window, addresses and the view
// model's operations. Missing functions do nothing.
struct MenuBarActions {
    std::function<void()> hideMenuBarExtraWindows;
    std::function<void()> showMainWindow;
    std::function<void(const QString&)> openAppURL;
    std::function<void()> scanFileFromMenuBar;  // silent single-file scan with its picker
    std::function<void()> chooseDocumentsToEncrypt;
    std::function<void()> chooseDocumentsToDecrypt;
    std::function<void()> cancelDocumentProtectionOperation;
    std::function<void()> dismissDocumentProtectionOperation;
    std::function<void()> cancelAntimalwareScan;
    std::function<void()> resetAntimalwareOnTabLeave;
    std::function<void()> quit;
};

// The menu-bar window's content, computed from the view model: the two status cards, the
// last-scan line, the quick-action tiles, the vault and file-scan cards and the footer. Its texts
// follow the application's language. The panel (MenuBarPanel.qml) draws it. Main thread.
class MenuBarPanelModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString protectionTitle READ protectionTitle NOTIFY changed)
    Q_PROPERTY(QString protectionPill READ protectionPill NOTIFY changed)
    Q_PROPERTY(QString protectionColor READ protectionColor NOTIFY changed)
    Q_PROPERTY(QString protectionDetail READ protectionDetail NOTIFY changed)
    Q_PROPERTY(QString storageTitle READ storageTitle NOTIFY changed)
    Q_PROPERTY(QString storagePill READ storagePill NOTIFY changed)
    Q_PROPERTY(QString storageDetail READ storageDetail NOTIFY changed)
    Q_PROPERTY(bool storageHasProgress READ storageHasProgress NOTIFY changed)
    Q_PROPERTY(double storageProgress READ storageProgress NOTIFY changed)
    Q_PROPERTY(QString lastScanText READ lastScanText NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QVariantMap vaultCard READ vaultCard NOTIFY changed)
    Q_PROPERTY(QVariantMap scanCard READ scanCard NOTIFY changed)
    Q_PROPERTY(QVariantMap footer READ footer NOTIFY changed)
    // Whether the header shows the application icon ("image://branding/transparentAppIcon");
    // without it the header shows the symbol "shield.lefthalf.filled".
    Q_PROPERTY(bool hasAppIcon READ hasAppIcon CONSTANT)

public:
    explicit MenuBarPanelModel(QObject* parent = nullptr);

    void setInputs(const MenuBarInputs& inputs);
    const MenuBarInputs& inputs() const { return inputs_; }
    void setActions(MenuBarActions actions) { actions_ = std::move(actions); }
    // Follows the view model: the disk figures, the antimalware scan state and the language.
    void bindViewModel(AppViewModel* viewModel);
    // Follows the antimalware model's scan state (its last scan read from the history at start).
    void bindAntimalware(AntimalwareModel* antimalware);
    // Follows the vault: whether it is set up (the Encrypt and Decrypt tiles) and its operation
    // record and menu-bar copy (the vault card).
    void bindDocumentProtection(DocumentProtectionModel* vault);
    // The moment "now" for the last-scan line (tests).
    void setNowProvider(std::function<QDateTime()> now) { now_ = std::move(now); }

    bool hasAppIcon() const;
    QString protectionTitle() const { return QStringLiteral("Protection"); }
    QString protectionPill() const;
    QString protectionColor() const;
    QString protectionDetail() const;
    QString storageTitle() const;
    QString storagePill() const;
    QString storageDetail() const;
    bool storageHasProgress() const;
    double storageProgress() const;
    QString lastScanText() const;
    QVariantList tiles() const;
    QVariantMap vaultCard() const;
    QVariantMap scanCard() const;
    QVariantMap footer() const;

    // The vault card's operation: the live one, else the snapshot; none for a refresh.
    std::optional<MenuBarVaultOperation> menuBarVaultOperation() const;
    bool showsMenuBarScanCard() const;

    Q_INVOKABLE void startMenuBarFileScan();
    Q_INVOKABLE void runMenuBarVaultPicker(bool encrypt);
    Q_INVOKABLE void openMainWindowFromMenuBar();
    Q_INVOKABLE void openSettingsFromMenuBar();
    Q_INVOKABLE void openSecurityScanTab();
    Q_INVOKABLE void openDocumentProtectionTab();
    Q_INVOKABLE void quitFromMenuBar();
    Q_INVOKABLE void cancelVaultOperation();
    Q_INVOKABLE void closeVaultOperation();
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void closeScanCard();
    // Runs the action of a tile by its name ("scanFile", "encrypt", "decrypt", "openApp", "settings").
    Q_INVOKABLE void triggerTile(const QString& action);

    // The short relative phrase of a past date ("5 min ago" / "il y a 5 min").
    static QString relativeDateText(const QDateTime& date, const QDateTime& now);

Q_SIGNALS:
    void changed();

private:
    void hideThenOpen(const QString& url);
    MenuBarActions actions_;
    MenuBarInputs inputs_;
    std::function<QDateTime()> now_;
};

// Whether a window belongs to the menu bar, from its class name, size, panel style and level.
bool isMenuBarExtraWindow(const QString& className, const QSizeF& frameSize, bool nonActivatingPanel, int level);

}  // namespace velmoras
