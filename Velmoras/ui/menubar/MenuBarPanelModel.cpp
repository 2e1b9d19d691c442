/*
 * Turns the state of the disk, the malware scanner and the document vault into the texts, colours,
 * tiles and cards that the menu-bar panel shows, and sends the panel's clicks out as actions. The
 * bind methods copy values from the application's models into one shared set, inputs_, and
 * setInputs then emits changed(). The getters compute their answer from inputs_ when read and keep
 * no card state of their own. Clicks run the callbacks in actions_, where an unset callback is
 * skipped. A click does not edit inputs_: a card changes once a bound model signals new values.
 */
#include "Velmoras/ui/menubar/MenuBarPanelModel.h"

#include "Velmoras/kit/branding/BrandingImages.h"

#include "Velmoras/core/services/NotificationManager.h"
#include "Velmoras/antimalware/AntimalwareModel.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/cleanup/CleanupModel.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/vault/screen/DocumentProtectionScreenRules.h"

#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The panel speaks the application's language, as the main window does.
QString pick(const QString& fr, const QString& en) { return pickLocalized(fr, en); }
// Sizes are worded by the notification manager's formatter, so the panel and the notifications
// write a byte count alike.
QString bytes(qint64 count) { return NotificationManager::formattedByteCount(count); }

// Anything not finite becomes `low`, plus infinity included. The test has to come first:
// std::clamp would hand a NaN back unchanged, and the cards later cast progress to int, which is
// undefined for NaN.
double clampFinite(double value, double low, double high) {
    if (!std::isfinite(value)) return low;
    return std::clamp(value, low, high);
}

// Disk numbers after clean-up: 0 <= free <= total, and usedFraction lies between 0 and 1. A total
// of 0 means that no size is known yet.
struct StorageFigures {
    qint64 total;
    qint64 free;
    double usedFraction;
};

// Forces raw inputs into that range, so the storage getters need no checks beyond total == 0. For
// example, total 500 and free 125 give used 375 and usedFraction 0.75; free 600 of 500 is cut to
// 500, which gives usedFraction 0.
StorageFigures storageFigures(const MenuBarInputs& in) {
    const qint64 total = in.diskTotalBytes < 1 ? 0 : in.diskTotalBytes;
    const qint64 free = std::clamp<qint64>(in.diskFreeBytes, 0, total);
    qint64 used = total - free;
    if (used < 1) used = 0;
    // A total of 0 would otherwise divide zero by zero and give NaN.
    const double usedFraction = total == 0 ? 0.0 : static_cast<double>(used) / static_cast<double>(total);
    return {total, free, usedFraction};
}

}  // namespace

// Decides from a window's traits whether it belongs to the menu-bar extra. The tests run from the
// surest to the weakest: a menu-extra name is enough at any size, a status-bar name also needs a
// large frame, and any other name needs a non-activating panel above level 24 with a large frame.
bool isMenuBarExtraWindow(const QString& className, const QSizeF& frameSize, bool nonActivatingPanel, int level) {
    const QString name = className.toLower();
    // One side is enough: a 230 x 22 frame is large by its width, and a 150 x 120 one by its
    // height.
    const bool large = frameSize.width() >= 220 || frameSize.height() >= 100;
    if (name.contains(u"menubarextra"_s) || name.contains(u"menu extra"_s)) return true;
    // This returns either way, so a small status-bar window never reaches the level test below.
    if (name.contains(u"statusbar"_s)) return large;
    return nonActivatingPanel && level > 24 && large;
}

// The clock is held as a function and called at each use, so ages such as the last scan's are
// measured when the text is read and not when the model is built.
MenuBarPanelModel::MenuBarPanelModel(QObject* parent) : QObject(parent), now_([] { return QDateTime::currentDateTime(); }) {}

// Replaces the whole set and notifies without comparing old and new. A caller that knows only some
// fields must start from a copy of inputs_, as the bind methods do, or it resets the others to
// their defaults.
void MenuBarPanelModel::setInputs(const MenuBarInputs& inputs) {
    inputs_ = inputs;
    Q_EMIT changed();
}

// Connects the panel to the disk figures, the scanner, the vault and the language. It is meant for
// one call per view model: the connections to lambdas cannot be made unique, so a second call
// would run each sync twice per signal.
void MenuBarPanelModel::bindViewModel(AppViewModel* viewModel) {
    if (!viewModel) return;
    CleanupModel* cleanup = viewModel->cleanup();
    // Starting from inputs_ keeps what the scanner and vault bindings have written; only the two
    // disk fields change here.
    const auto sync = [this, cleanup] {
        MenuBarInputs next = inputs_;
        next.diskTotalBytes = cleanup->diskTotalBytes();
        next.diskFreeBytes = cleanup->diskFreeBytes();
        setInputs(next);
    };
    // With `this` as context, Qt drops the connection when either side is destroyed, so the
    // captured pointers are not used after that.
    connect(cleanup, &CleanupModel::diskTotalBytesChanged, this, sync);
    connect(cleanup, &CleanupModel::diskFreeBytesChanged, this, sync);
    // The signals tell only of later changes, so the present values are fetched once by hand.
    sync();
    bindAntimalware(viewModel->antimalware());
    bindDocumentProtection(viewModel->documentProtection());
    // A language change redraws every text at once.
    connect(viewModel->language(), &LanguageState::appLanguageChanged, this, &MenuBarPanelModel::changed);
}

// One sync serves all the scanner's signals and reads the whole group again each time, so it does
// not matter which property changed. A null model leaves the scanner fields as they are.
void MenuBarPanelModel::bindAntimalware(AntimalwareModel* antimalware) {
    if (!antimalware) return;
    const auto sync = [this, antimalware] {
        MenuBarInputs next = inputs_;
        next.antimalwareFindingsCount = int(antimalware->antimalwareFindings().size());
        next.antimalwareScanBusy = antimalware->antimalwareScanBusy();
        next.antimalwareLastScanDate = antimalware->antimalwareLastScanDate();
        // Only the newest entry counts: 90 files scanned of 100 makes the last scan incomplete,
        // even if an older one was full. An empty history is not incomplete, and the isEmpty()
        // test must stay ahead of first(), which needs an entry.
        const auto& history = antimalware->antimalwareScanHistory();  // newest first
        next.antimalwareLastScanIncomplete =
            !history.isEmpty() && history.first().scannedFiles < history.first().totalFiles;
        next.antimalwareLastError = antimalware->antimalwareLastError();
        next.antimalwareStatusText = antimalware->antimalwareStatusText();
        next.antimalwareScanProgress = antimalware->antimalwareScanProgress();
        next.antimalwareScannedFilesCount = antimalware->antimalwareScannedFilesCount();
        next.antimalwareTotalFilesCount = antimalware->antimalwareTotalFilesCount();
        next.antimalwareMenuBarOperationCardVisible = antimalware->antimalwareMenuBarOperationCardVisible();
        setInputs(next);
    };
    connect(antimalware, &AntimalwareModel::antimalwareFindingsChanged, this, sync);
    connect(antimalware, &AntimalwareModel::antimalwareScanBusyChanged, this, sync);
    connect(antimalware, &AntimalwareModel::antimalwareLastScanDateChanged, this, sync);
    connect(antimalware, &AntimalwareModel::antimalwareScanHistoryChanged, this, sync);
    connect(antimalware, &AntimalwareModel::antimalwareLastErrorChanged, this, sync);
    connect(antimalware, &AntimalwareModel::antimalwareStatusTextChanged, this, sync);
    connect(antimalware, &AntimalwareModel::antimalwareScanProgressChanged, this, sync);
    connect(antimalware, &AntimalwareModel::antimalwareScannedFilesCountChanged, this, sync);
    connect(antimalware, &AntimalwareModel::antimalwareTotalFilesCountChanged, this, sync);
    connect(antimalware, &AntimalwareModel::antimalwareMenuBarOperationCardVisibleChanged, this, sync);
    sync();
}

// Reads the vault's loosely typed record into a typed one. An empty map means no operation; a
// missing key becomes an empty text, 0 or false, as an invalid QVariant converts to the type's
// default.
std::optional<MenuBarVaultOperation> MenuBarVaultOperation::fromRecord(const QVariantMap& record) {
    if (record.isEmpty()) return std::nullopt;
    MenuBarVaultOperation op;
    const QString kind = record.value(u"kind"_s).toString();
    // Any kind other than "decrypt" or "encrypt" ends as refresh, which menuBarVaultOperation()
    // hides, so an unknown kind shows no card instead of a wrong one.
    op.kind = kind == u"decrypt"_s ? Kind::decrypt : (kind == u"encrypt"_s ? Kind::encrypt : Kind::refresh);
    op.statusText = record.value(u"statusText"_s).toString();
    op.progress = record.value(u"progress"_s).toDouble();
    op.current = record.value(u"current"_s).toLongLong();
    op.total = record.value(u"total"_s).toLongLong();
    op.canCancel = record.value(u"canCancel"_s).toBool();
    op.isCompleted = record.value(u"isCompleted"_s).toBool();
    op.didSucceed = record.value(u"didSucceed"_s).toBool();
    op.isReset = record.value(u"isReset"_s).toBool();
    op.succeededItems = record.value(u"succeededItems"_s).toLongLong();
    op.failedItems = record.value(u"failedItems"_s).toLongLong();
    return op;
}

// Copies both the current operation and the menu-bar snapshot; which of them is shown is decided
// at reading time in menuBarVaultOperation().
void MenuBarPanelModel::bindDocumentProtection(DocumentProtectionModel* vault) {
    if (!vault) return;
    const auto sync = [this, vault] {
        MenuBarInputs next = inputs_;
        next.documentProtectionConfigured = vault->documentProtectionConfigured();
        next.documentProtectionOperation = MenuBarVaultOperation::fromRecord(vault->documentProtectionOperation());
        next.documentProtectionMenuBarOperationSnapshot =
            MenuBarVaultOperation::fromRecord(vault->documentProtectionMenuBarOperationSnapshot());
        setInputs(next);
    };
    connect(vault, &DocumentProtectionModel::documentProtectionConfiguredChanged, this, sync);
    connect(vault, &DocumentProtectionModel::documentProtectionOperationChanged, this, sync);
    connect(vault, &DocumentProtectionModel::documentProtectionMenuBarOperationSnapshotChanged, this, sync);
    sync();
}

bool MenuBarPanelModel::hasAppIcon() const {
    // The icon is looked up once per process, at the first call, and the answer is kept, a failure
    // included.
    static const bool loaded = BrandingImages::loadTransparentAppIcon().has_value();
    return loaded;
}

// ---- status cards --------------------------------------------------------------------------

QString MenuBarPanelModel::protectionPill() const {
    // Findings outrank an incomplete scan, so with both the pill reads as an alert. A running scan
    // does not change the pill; only protectionDetail() tells of it.
    if (inputs_.antimalwareFindingsCount > 0) return pick(u"Alerte"_s, u"Alert"_s);
    if (inputs_.antimalwareLastScanIncomplete) return pick(u"Incomplet"_s, u"Incomplete"_s);
    return pick(u"Protégé"_s, u"Protected"_s);
}

QString MenuBarPanelModel::protectionColor() const {
    // Uses the same two conditions as protectionPill(): orange goes with its first two texts and
    // green with the last. Change them together.
    return inputs_.antimalwareFindingsCount > 0 || inputs_.antimalwareLastScanIncomplete ? u"orange"_s : u"green"_s;
}

QString MenuBarPanelModel::protectionDetail() const {
    // A running scan hides the finding count for as long as it lasts, though the pill and its
    // colour still reflect the findings.
    if (inputs_.antimalwareScanBusy) return pick(u"Analyse en cours…"_s, u"Scan in progress…"_s);
    const int n = inputs_.antimalwareFindingsCount;
    if (n > 0) return QString::number(n) + pick(u" menace(s) détectée(s)"_s, u" threat(s) detected"_s);
    // A scan that left files unscanned never reads as clean.
    if (inputs_.antimalwareLastScanIncomplete)
        return pick(u"Dernier scan incomplet: fichiers non analysés"_s, u"Last scan incomplete: files not scanned"_s);
    return pick(u"Aucune menace détectée"_s, u"No threats detected"_s);
}

QString MenuBarPanelModel::storageTitle() const { return pick(u"Stockage"_s, u"Storage"_s); }

QString MenuBarPanelModel::storagePill() const {
    const StorageFigures f = storageFigures(inputs_);
    if (f.total == 0) return u"--"_s;
    // The cast cuts the fraction off: 1 byte free of 3 gives 33.3 and shows 33%, and a disk with
    // less than 1% free shows 0%.
    const int percent = static_cast<int>((1.0 - f.usedFraction) * 100.0);
    return QString::number(percent) + pick(u"% libre"_s, u"% free"_s);
}

QString MenuBarPanelModel::storageDetail() const {
    const StorageFigures f = storageFigures(inputs_);
    if (f.total == 0) return pick(u"Mesure en cours…"_s, u"Measuring…"_s);
    return pick(u"Libre: "_s, u"Free: "_s) + bytes(f.free) + u" / "_s + bytes(f.total);
}

bool MenuBarPanelModel::storageHasProgress() const { return storageFigures(inputs_).total != 0; }

// The bar shows the free share, like the pill, and not the used one: 125 free of 500 gives 0.25.
// With no known total it returns 1.0, a full bar, so storageHasProgress() is what tells that case
// apart.
double MenuBarPanelModel::storageProgress() const {
    const StorageFigures f = storageFigures(inputs_);
    return std::clamp(1.0 - f.usedFraction, 0.0, 1.0);
}

// Gives the age in the largest unit that fits, rounded down: 5400 seconds read as 1 hour, and 10
// days as 1 week. `now` is passed in, so the result depends only on the arguments and the
// language.
QString MenuBarPanelModel::relativeDateText(const QDateTime& date, const QDateTime& now) {
    // A date in the future, for instance after the clock was set back, counts as 0 seconds old
    // instead of giving a negative age.
    const qint64 seconds = std::max<qint64>(0, date.secsTo(now));
    struct Unit { qint64 seconds; const char16_t* fr; const char16_t* en; };
    // The order must stay from largest to smallest, since the first unit that fits wins. Months
    // are 30 days and years 365, so 364 days read as 12 months.
    static const Unit units[] = {{365 * 86400, u"a", u"yr."}, {30 * 86400, u"mois", u"mo."}, {7 * 86400, u"sem.", u"wk."},
                                 {86400, u"j", u"day"},       {3600, u"h", u"hr."},          {60, u"min", u"min."},
                                 {1, u"s", u"sec."}};
    for (const Unit& u : units) {
        // The second test takes the last unit whatever remains, so an age of 0 still gives a text.
        if (seconds >= u.seconds || u.seconds == 1) {
            const qint64 count = seconds / u.seconds;
            QString en = QString::fromUtf16(u.en);
            // Only "day" is a full word that needs an English plural; the other units are
            // abbreviations used for any count.
            if (en == u"day" && count != 1) en = u"days"_s;
            return pick(u"il y a "_s + QString::number(count) + u' ' + QString::fromUtf16(u.fr),
                       QString::number(count) + u' ' + en + u" ago"_s);
        }
    }
    return {};
}

QString MenuBarPanelModel::lastScanText() const {
    if (!inputs_.antimalwareLastScanDate) return pick(u"Aucun scan récent"_s, u"No recent scan"_s);
    return pick(u"Dernier scan: "_s, u"Last scan: "_s) + relativeDateText(*inputs_.antimalwareLastScanDate, now_());
}

// The action strings are the contract with triggerTile(): they are not translated, and a name
// changed here must change there too. Encrypt and decrypt are disabled until the vault is
// configured.
QVariantList MenuBarPanelModel::tiles() const {
    const bool vault = inputs_.documentProtectionConfigured;
    const auto tile = [](const QString& title, const QString& symbol, bool enabled, const QString& action) {
        return QVariantMap{{u"title"_s, title}, {u"symbol"_s, symbol}, {u"enabled"_s, enabled}, {u"action"_s, action}};
    };
    return {tile(pick(u"Analyser un fichier"_s, u"Scan a file"_s), u"shield.lefthalf.filled"_s, true, u"scanFile"_s),
            tile(pick(u"Chiffrer"_s, u"Encrypt"_s), u"lock.fill"_s, vault, u"encrypt"_s),
            tile(pick(u"Déchiffrer"_s, u"Decrypt"_s), u"lock.open.fill"_s, vault, u"decrypt"_s),
            tile(pick(u"Ouvrir l’app"_s, u"Open app"_s), u"macwindow"_s, true, u"openApp"_s),
            tile(pick(u"Réglages"_s, u"Settings"_s), u"gearshape.fill"_s, true, u"settings"_s)};
}

QVariantMap MenuBarPanelModel::footer() const {
    return {{u"securityScan"_s, pick(u"Scan Sécurité"_s, u"Security Scan"_s)},
            {u"documentProtection"_s, pick(u"Protection documents"_s, u"Document Protection"_s)},
            {u"quit"_s, pick(u"Quitter"_s, u"Quit"_s)},
            {u"close"_s, pick(u"Fermer"_s, u"Close"_s)},
            {u"cancel"_s, pick(u"Annuler"_s, u"Cancel"_s)}};
}

// ---- operation cards -----------------------------------------------------------------------

std::optional<MenuBarVaultOperation> MenuBarPanelModel::menuBarVaultOperation() const {
    // The current operation wins, and the snapshot is used only when there is none. A current
    // refresh therefore shows no card, even if the snapshot holds an encryption.
    const auto& op = inputs_.documentProtectionOperation ? inputs_.documentProtectionOperation
                                                         : inputs_.documentProtectionMenuBarOperationSnapshot;
    if (!op || op->kind == MenuBarVaultOperation::Kind::refresh) return std::nullopt;
    return op;
}

// Builds the vault card, or just visible = false when there is nothing to show. isCompleted splits
// it in two: a running card may offer cancel, a completed one offers close, never both.
QVariantMap MenuBarPanelModel::vaultCard() const {
    const auto op = menuBarVaultOperation();
    if (!op) return {{u"visible"_s, false}};
    const bool encrypt = op->kind == MenuBarVaultOperation::Kind::encrypt;
    const bool running = !op->isCompleted;
    QVariantMap card{{u"visible"_s, true}};
    if (running) {
        card[u"symbol"_s] = u"bolt.circle"_s;
        // isReset is tested before the kind, as a reset also arrives with a kind of encrypt or
        // decrypt and would otherwise be titled as one.
        card[u"title"_s] = op->isReset ? pick(u"Réinitialisation en cours"_s, u"Reset in progress"_s)
                           : encrypt   ? pick(u"Chiffrement en cours"_s, u"Encryption in progress"_s)
                                       : pick(u"Déchiffrement en cours"_s, u"Decryption in progress"_s);
        card[u"pill"_s] = pick(u"En cours"_s, u"Running"_s);
        card[u"color"_s] = u"blue"_s;
    } else {
        card[u"symbol"_s] = u"checkmark.circle.fill"_s;
        // The title looks at isReset first, then at failed items, then at the kind. The pill and
        // colour below follow didSucceed alone, so the two rest on different fields.
        if (op->isReset)
            card[u"title"_s] = op->didSucceed ? pick(u"Réinitialisation terminée"_s, u"Reset complete"_s)
                                              : pick(u"Réinitialisation interrompue"_s, u"Reset interrupted"_s);
        else if (op->failedItems > 0)
            card[u"title"_s] = documentProtectionFailedRunTitle(encrypt, op->failedItems, op->succeededItems,
                                                                pick(u"fr"_s, u"en"_s) == u"fr"_s);
        else
            card[u"title"_s] = encrypt ? pick(u"Chiffrement terminé"_s, u"Encryption complete"_s)
                                       : pick(u"Déchiffrement terminé"_s, u"Decryption complete"_s);
        card[u"pill"_s] = op->didSucceed ? pick(u"Terminé"_s, u"Done"_s) : pick(u"Échec"_s, u"Failed"_s);
        card[u"color"_s] = op->didSucceed ? u"green"_s : u"orange"_s;
    }
    // A completed operation fills the bar even when it failed; the reported progress matters only
    // while it runs.
    const double progress = running ? clampFinite(op->progress, 0.0, 1.0) : 1.0;
    // The total is at least 1 and the current item stays within it: an unknown total shows 0/1,
    // and item 12 of 10 shows 10/10.
    const qint64 b = op->total < 1 ? 1 : op->total;
    const qint64 a = std::clamp<qint64>(op->current, 0, b);
    card[u"detail"_s] = op->statusText;
    card[u"progress"_s] = progress;
    // Rounded down, so 0.999 still shows 99% and a running card reaches 100% only at full
    // progress.
    card[u"percent"_s] = QString(QString::number(static_cast<int>(progress * 100.0)) + u'%');
    card[u"showsCounts"_s] = true;
    card[u"counts"_s] = QString(QString::number(a) + u'/' + QString::number(b));
    card[u"canCancel"_s] = running && op->canCancel;
    card[u"canClose"_s] = op->isCompleted;
    return card;
}

// A running scan, the model's own visible flag or an error is enough for the card. Otherwise both
// a last scan date and a status text are needed: a status text alone, with no scan on record,
// shows nothing.
bool MenuBarPanelModel::showsMenuBarScanCard() const {
    if (inputs_.antimalwareScanBusy) return true;
    if (inputs_.antimalwareMenuBarOperationCardVisible) return true;
    if (!inputs_.antimalwareLastError.isEmpty()) return true;
    if (!inputs_.antimalwareLastScanDate) return false;
    return !inputs_.antimalwareStatusText.isEmpty();
}

QVariantMap MenuBarPanelModel::scanCard() const {
    if (!showsMenuBarScanCard()) return {{u"visible"_s, false}};
    QVariantMap card{{u"visible"_s, true}};
    double progress = 1.0;
    // Busy is tested before the error, so an error text still held while a scan runs does not
    // title the card as finished.
    if (inputs_.antimalwareScanBusy) {
        card[u"symbol"_s] = u"shield.lefthalf.filled"_s;
        card[u"title"_s] = pick(u"Analyse de fichier en cours"_s, u"File scan in progress"_s);
        card[u"pill"_s] = pick(u"En cours"_s, u"Running"_s);
        card[u"color"_s] = u"blue"_s;
        progress = clampFinite(inputs_.antimalwareScanProgress, 0.0, 1.0);
    } else if (!inputs_.antimalwareLastError.isEmpty()) {
        card[u"symbol"_s] = u"exclamationmark.triangle.fill"_s;
        card[u"title"_s] = pick(u"Analyse terminée (erreur)"_s, u"Scan finished (error)"_s);
        card[u"pill"_s] = pick(u"Erreur"_s, u"Error"_s);
        card[u"color"_s] = u"orange"_s;
        // The lower bound of 0.08 keeps a visible piece of bar for a scan that failed at the
        // start: progress 0 shows 8%.
        progress = clampFinite(inputs_.antimalwareScanProgress, 0.08, 1.0);
    } else {
        card[u"symbol"_s] = u"checkmark.circle.fill"_s;
        card[u"title"_s] = pick(u"Analyse terminée"_s, u"Scan complete"_s);
        card[u"pill"_s] = pick(u"Terminé"_s, u"Done"_s);
        card[u"color"_s] = u"green"_s;
    }
    // The first non-empty text is used: the error, then the status, then a general line, so the
    // detail is never blank.
    QString detail = inputs_.antimalwareLastError;
    if (detail.isEmpty()) detail = inputs_.antimalwareStatusText;
    if (detail.isEmpty()) detail = pick(u"Opération terminée."_s, u"Operation complete."_s);
    const qint64 total = inputs_.antimalwareTotalFilesCount < 1 ? 0 : inputs_.antimalwareTotalFilesCount;
    // The total grows to the scanned count when it lags behind: 37 scanned with total 0 shows
    // 37/37, while 40 of 100 stays 40/100. With both at 0 the counts are hidden.
    const qint64 b = std::max(total, inputs_.antimalwareScannedFilesCount);
    const qint64 a = std::clamp<qint64>(inputs_.antimalwareScannedFilesCount, 0, std::max<qint64>(b, 0));
    card[u"detail"_s] = detail;
    card[u"progress"_s] = progress;
    card[u"percent"_s] = QString(QString::number(static_cast<int>(progress * 100.0)) + u'%');
    card[u"showsCounts"_s] = b >= 1;
    card[u"counts"_s] = QString(QString::number(a) + u'/' + QString::number(b));
    card[u"canCancel"_s] = inputs_.antimalwareScanBusy;
    card[u"canClose"_s] = !inputs_.antimalwareScanBusy;
    return card;
}

// ---- actions -------------------------------------------------------------------------------

void MenuBarPanelModel::hideThenOpen(const QString& url) {
    // Hiding comes first, so the panel has been told to close before the address brings up
    // something else.
    if (actions_.hideMenuBarExtraWindows) actions_.hideMenuBarExtraWindows();
    if (actions_.openAppURL) actions_.openAppURL(url);
}

void MenuBarPanelModel::startMenuBarFileScan() {
    if (actions_.hideMenuBarExtraWindows) actions_.hideMenuBarExtraWindows();
    // The scan callback waits 60 ms after the hide request and is looked up only then. As `this`
    // is the timer's context, the call is dropped if the model is destroyed in between.
    QTimer::singleShot(60, this, [this] { if (actions_.scanFileFromMenuBar) actions_.scanFileFromMenuBar(); });
}

void MenuBarPanelModel::runMenuBarVaultPicker(bool encrypt) {
    // Checked again here because triggerTile() can be called with any action, whatever the tile
    // shows. It returns before hiding, so a refused click leaves the panel open.
    if (!inputs_.documentProtectionConfigured) return;  // the tile is disabled
    if (actions_.hideMenuBarExtraWindows) actions_.hideMenuBarExtraWindows();
    // This local `pick` hides the translation helper of the same name inside this method.
    const auto& pick = encrypt ? actions_.chooseDocumentsToEncrypt : actions_.chooseDocumentsToDecrypt;
    if (pick) pick();
}

void MenuBarPanelModel::openMainWindowFromMenuBar() {
    if (actions_.hideMenuBarExtraWindows) actions_.hideMenuBarExtraWindows();
    // Uses a callback of its own and no address, so unlike the methods below it names no tab to
    // open.
    if (actions_.showMainWindow) actions_.showMainWindow();
}

void MenuBarPanelModel::openSettingsFromMenuBar() { hideThenOpen(u"velmoras://open?tab=scan&about=1"_s); }
void MenuBarPanelModel::openSecurityScanTab() { hideThenOpen(u"velmoras://open?tab=security-scan"_s); }
void MenuBarPanelModel::openDocumentProtectionTab() { hideThenOpen(u"velmoras://open?tab=document-protection"_s); }

// Like the cancel and close methods that follow, this does not ask for the panel to be hidden
// first.
void MenuBarPanelModel::quitFromMenuBar() {
    if (actions_.quit) actions_.quit();
}

void MenuBarPanelModel::cancelVaultOperation() {
    if (actions_.cancelDocumentProtectionOperation) actions_.cancelDocumentProtectionOperation();
}

void MenuBarPanelModel::closeVaultOperation() {
    if (actions_.dismissDocumentProtectionOperation) actions_.dismissDocumentProtectionOperation();
}

void MenuBarPanelModel::cancelScan() {
    if (actions_.cancelAntimalwareScan) actions_.cancelAntimalwareScan();
}

void MenuBarPanelModel::closeScanCard() {
    // The card is not cleared here. It goes when the scanner's signals bring inputs for which
    // showsMenuBarScanCard() is false.
    if (actions_.resetAntimalwareOnTabLeave) actions_.resetAntimalwareOnTabLeave();
}

void MenuBarPanelModel::triggerTile(const QString& action) {
    // Matches the action strings set in tiles(); an unknown one does nothing.
    if (action == u"scanFile") startMenuBarFileScan();
    else if (action == u"encrypt") runMenuBarVaultPicker(true);
    else if (action == u"decrypt") runMenuBarVaultPicker(false);
    else if (action == u"openApp") openMainWindowFromMenuBar();
    else if (action == u"settings") openSettingsFromMenuBar();
}

}  // namespace velmoras
