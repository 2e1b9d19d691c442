/*
 * Turns addresses and service requests from outside into signals, model calls or a queued
 * confirmation. An address is offered to three handlers in turn, each bound to one host; the
 * handler whose host matches consumes it even if it then ignores the request. Scans go straight to
 * the antimalware model, while encryption and decryption enter `externalRequests_` and reach the
 * model only through `confirmExternalProtection`. The view model must be set first, since without
 * it scan and document requests are dropped.
 */
#include "Velmoras/ui/UrlRouter.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/app/FinderDocumentProtectionServiceBridge.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/ui/FinderPayloadDecoder.h"
#include "Velmoras/ui/app/VelmoraApp.h"
#include "Velmoras/core/services/NotificationManager.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// A missing item reads as an empty string and so counts as off, as does any word other than these
// three.
bool flagValue(const QHash<QString, QString>& items, const QString& name) {
    const QString v = items.value(name).toLower();
    return v == u"1"_s || v == u"true"_s || v == u"yes"_s;
}

// Expects a word already in lower case. An unknown word gives no tab, which callers treat as
// nothing to switch to.
std::optional<AppTab> tabFromUrlWord(const QString& word) {
    if (word == u"scan"_s || word == u"smart-cleanup"_s) return AppTab::scan;
    if (word == u"security-scan"_s || word == u"antimalware"_s) return AppTab::antimalware;
    if (word == u"document-protection"_s) return AppTab::documentProtection;
    return std::nullopt;
}

}  // namespace

UrlRouter::UrlRouter(QObject* parent) : QObject(parent) {
    notifier_ = [](const QString& title, const QString& body) {
        NotificationManager::shared().postNotification(refusedRequestNotificationIdentifier, title, body, true);
    };
}

UrlRouter::~UrlRouter() = default;

// Falls back to `pickLocalized` so that a text can still be produced without a view model.
QString UrlRouter::text(const QString& french, const QString& english) const {
    return vm_ ? vm_->localized(french, english) : pickLocalized(french, english);
}

QHash<QString, QString> UrlRouter::queryItems(const QUrl& url, const QString& host, bool* taken) {
    *taken = false;
    // Only the address is lowered here, so `host` must be passed in lower case or it will never
    // match.
    if (!url.isValid() || url.scheme().toLower() != u"velmoras"_s || url.host().toLower() != host) return {};
    *taken = true;
    QHash<QString, QString> items;
    const QUrlQuery query(url);
    // The first value wins: `silent=1&silent=0` leaves `silent` at `1`. Item names stay
    // case-sensitive; callers lower the values they compare.
    for (const auto& item : query.queryItems(QUrl::FullyDecoded))
        if (!items.contains(item.first)) items.insert(item.first, item.second);
    return items;
}

// Uses the same host, action and flag tests as `handleSecurityScanURL`; change them together, or
// the caller's idea of a silent scan will differ from what the router does.
bool UrlRouter::isSilentScanURL(const QUrl& url) {
    bool taken = false;
    const QHash<QString, QString> items = queryItems(url, u"security-scan"_s, &taken);
    return taken && items.value(u"action"_s).toLower() == u"scan-file"_s && flagValue(items, u"silent"_s);
}

void UrlRouter::handleIncomingURL(const QUrl& url) {
    if (handleDocumentProtectionURL(url)) return;
    if (handleSecurityScanURL(url)) return;
    handleOpenURL(url);
}

bool UrlRouter::handleDocumentProtectionURL(const QUrl& url) {
    bool taken = false;
    const QHash<QString, QString> items = queryItems(url, u"document-protection"_s, &taken);
    // Without a view model the address still counts as taken, so no later handler tries it.
    if (!taken || !vm_) return taken;
    if (!items.contains(u"action"_s)) return true;
    const QString action = items.value(u"action"_s).toLower();
    // Scanning is not offered under this host, so the action only leaves an error on the document
    // model.
    if (action == u"scan"_s) {
        vm_->documentProtection()->setDocumentProtectionLastError(
            platformText(text(u"Action Finder invalide pour Protection documents."_s, u"Invalid Finder action for Document Protection."_s),
                         text(u"Action du gestionnaire de fichiers invalide pour Protection documents."_s,
                              u"Invalid file manager action for Document Protection."_s)));
        return true;
    }
    if (action != u"encrypt"_s && action != u"decrypt"_s) return true;
    const FinderPayloadDecoder::Decoded decoded = FinderPayloadDecoder::decodeReporting(items);
    const QStringList& paths = decoded.paths;
    if (paths.isEmpty()) {
        reportEmptyList(decoded);
        vm_->documentProtection()->setDocumentProtectionLastError(
            platformText(text(u"Requête Finder invalide (aucun chemin transmis)."_s, u"Invalid Finder request (no path provided)."_s),
                         text(u"Requête du gestionnaire de fichiers invalide (aucun chemin transmis)."_s,
                              u"Invalid file manager request (no path provided)."_s)));
        return true;
    }
    // The tab is asked for before the request is queued, so directly connected views switch first
    // and then learn of the confirmation.
    Q_EMIT tabRequested(AppTab::documentProtection);
    queueExternalProtection(action, paths);
    return true;
}

bool UrlRouter::handleSecurityScanURL(const QUrl& url) {
    bool taken = false;
    const QHash<QString, QString> items = queryItems(url, u"security-scan"_s, &taken);
    if (!taken || !vm_) return taken;
    if (items.value(u"action"_s).toLower() != u"scan-file"_s) return true;
    const bool silent = flagValue(items, u"silent"_s);
    const FinderPayloadDecoder::Decoded decoded = FinderPayloadDecoder::decodeReporting(items);
    const QStringList& paths = decoded.paths;
    if (paths.isEmpty()) {
        reportEmptyList(decoded);
        vm_->antimalware()->setAntimalwareLastError(
            platformText(text(u"Requête Finder invalide (aucun fichier transmis)."_s, u"Invalid Finder request (no file provided)."_s),
                         text(u"Requête du gestionnaire de fichiers invalide (aucun fichier transmis)."_s,
                              u"Invalid file manager request (no file provided)."_s)));
        return true;
    }
    // A silent scan skips only the tab change; the scan itself is started either way.
    if (!silent) Q_EMIT tabRequested(AppTab::antimalware);
    vm_->antimalware()->handleExternalScanRequest(paths, silent);
    return true;
}

bool UrlRouter::handleOpenURL(const QUrl& url) {
    bool taken = false;
    const QHash<QString, QString> items = queryItems(url, u"open"_s, &taken);
    if (!taken) return false;
    if (!items.contains(u"tab"_s)) return true;
    // An unknown tab word does not stop the handler: `open?tab=x&about=1` emits only
    // `aboutRequested`. Without a `tab` item the `about` flag is not looked at.
    if (const auto tab = tabFromUrlWord(items.value(u"tab"_s).toLower())) Q_EMIT tabRequested(*tab);
    if (flagValue(items, u"about"_s)) Q_EMIT aboutRequested();
    return true;
}

void UrlRouter::routeServiceRequest(const QString& action, const QStringList& paths) {
    // A list over the cap is refused whole rather than cut, so the user never gets a partly
    // handled selection.
    if (!vm_ || paths.size() > FinderPayloadDecoder::maximumPaths) return;
    if (action == u"scan"_s) {
        // Scans from the service entries are always silent and leave the current tab as it is.
        vm_->antimalware()->handleExternalScanRequest(paths, true);
        return;
    }
    if (action != u"encrypt"_s && action != u"decrypt"_s) return;
    Q_EMIT tabRequested(AppTab::documentProtection);
    queueExternalProtection(action, paths);
}

void UrlRouter::installHandlers(FinderDocumentProtectionServiceBridge& bridge, VelmoraApp* app) {
    const QPointer<UrlRouter> self(this);
    FinderDocumentProtectionServiceBridge* requests = &bridge;
    // The handler may outlive the router, hence the guarded `self`. `requests` is a plain pointer
    // and is valid only as long as the bridge is.
    bridge.installRequestHandler([self, requests](FinderDocumentProtectionServiceAction action, const QStringList& paths) {
        if (self) self->routeServiceRequest(rawValue(action), paths);
        else requests->pendingRequests.append({action, paths});
    });
    if (app) {
        app->setUrlHandler([self](const QUrl& url) {
            // Unlike service requests, addresses that arrive after the router is gone are dropped,
            // not kept.
            if (self) self->handleIncomingURL(url);
        });
    }
}

// Returns a fragment without capital or full stop, because `reportEmptyList` puts it inside a
// sentence: "File list refused: the file cannot be found (name)." Keep new reasons in that shape.
QString UrlRouter::refusalReason(FinderPayloadDecoder::FileRefusal reason) const {
    using R = FinderPayloadDecoder::FileRefusal;
    switch (reason) {
    case R::wrongName: return text(u"le fichier transmis n'a pas le nom d'un fichier de transfert"_s, u"the file handed over is not named as a hand-off file"_s);
    case R::outsideFolder: return text(u"le fichier n'est pas dans le dossier de transfert de Velmoras"_s, u"the file is not in the Velmoras hand-off folder"_s);
    case R::missing: return text(u"le fichier est introuvable"_s, u"the file cannot be found"_s);
    case R::notRegularFile: return text(u"ce n'est pas un fichier ordinaire (lien ou autre)"_s, u"it is not a regular file (a link or other)"_s);
    case R::notOwnFile: return text(u"le fichier appartient à un autre utilisateur"_s, u"the file belongs to another user"_s);
    case R::tooLarge: return text(u"le fichier dépasse 4 Mio"_s, u"the file is larger than 4 MiB"_s);
    case R::unreadable: return text(u"le fichier n'a pas pu être lu"_s, u"the file could not be read"_s);
    case R::malformed: return text(u"le fichier ne contient pas une liste de chemins valide"_s, u"the file holds no valid list of paths"_s);
    }
    return {};
}

void UrlRouter::reportEmptyList(const FinderPayloadDecoder::Decoded& decoded) {
    // A request that names its list in a file is said when the file is not taken: the window
    // may be hidden (a silent scan), so the log and a notification tell it.
    if (!decoded.fileRefusal || !vm_) return;
    const QString body = text(u"Liste de fichiers refusée: "_s, u"File list refused: "_s) + refusalReason(*decoded.fileRefusal) +
                         u" ("_s + decoded.refusedFile + u")."_s;
    vm_->appendLog(body, true);
    if (notifier_)
        notifier_(platformText(text(u"Requête Finder refusée"_s, u"Finder request refused"_s),
                               text(u"Requête du gestionnaire de fichiers refusée"_s, u"File manager request refused"_s)),
                  body);
}

// Appends without merging duplicates. If another request is already waiting, the signal still goes
// out although the properties keep showing the older one.
void UrlRouter::queueExternalProtection(const QString& action, const QStringList& paths) {
    externalRequests_.append({action, paths});
    Q_EMIT externalRequestChanged();
}

QString UrlRouter::externalProtectionAction() const {
    return externalRequests_.isEmpty() ? QString() : externalRequests_.constFirst().action;
}

QStringList UrlRouter::externalProtectionPaths() const {
    return externalRequests_.isEmpty() ? QStringList() : externalRequests_.constFirst().paths;
}

void UrlRouter::confirmExternalProtection() {
    if (externalRequests_.isEmpty()) return;
    // Removed before the signal, so views that reread the properties see the next request. With A
    // and B waiting, A is taken, the views show B, and then A goes to the model. If the view model
    // is gone, A is simply dropped.
    const ExternalRequest request = externalRequests_.takeFirst();
    Q_EMIT externalRequestChanged();
    if (vm_) vm_->documentProtection()->handleFinderDocumentProtectionRequest(request.action, request.paths);
}

// Discards only the front request; any behind it moves up and asks for its own confirmation.
void UrlRouter::cancelExternalProtection() {
    if (externalRequests_.isEmpty()) return;
    externalRequests_.removeFirst();
    Q_EMIT externalRequestChanged();
}

}  // namespace velmoras
