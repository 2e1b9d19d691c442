/*
 * Turns the URLs of a desktop request into a list of distinct local paths and passes it to the
 * installed handler. A request without a usable path is answered with a message in the current
 * language and never reaches the handler or the queue. Requests that come before a handler exists
 * are kept and replayed when one is installed.
 */
#include "Velmoras/app/FinderDocumentProtectionServiceBridge.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Leading tilde expanded; ".", ".." and doubled or trailing separators removed.
QString standardized(const QString& path) {
    QString p = path;
    // mid(1) drops only the tilde: "~/Docs" becomes the home path plus "/Docs". A form such as
    // "~name" is left unexpanded.
    if (p == u"~"_s || p.startsWith(u"~/"_s)) p = QDir::homePath() + p.mid(1);
    if (p.isEmpty()) return p;
    return QDir::cleanPath(p);
}

}  // namespace

FinderDocumentProtectionServiceBridge& FinderDocumentProtectionServiceBridge::shared() {
    static FinderDocumentProtectionServiceBridge bridge;
    return bridge;
}

std::optional<QString> FinderDocumentProtectionServiceBridge::handleServiceRequest(FinderDocumentProtectionServiceAction action,
                                                                                  const std::optional<QList<QUrl>>& items) {
    if (!items)
        return platformText(pickLocalized(u"Aucun fichier/dossier reçu depuis Finder."_s, u"No file/folder received from Finder."_s),
                            pickLocalized(u"Aucun fichier/dossier reçu du gestionnaire de fichiers."_s,
                                          u"No file/folder received from the file manager."_s));
    QStringList paths;
    for (const QUrl& url : *items) {
        if (!url.isLocalFile()) continue;
        const QString path = standardized(url.toLocalFile());
        // Compared after cleaning, so "/a/b/" and "/a//b" both count as "/a/b" and are kept once,
        // at the place of the first.
        if (path.isEmpty() || paths.contains(path)) continue;
        paths.append(path);
    }
    if (paths.isEmpty()) return platformText(pickLocalized(u"Aucun chemin valide reçu depuis Finder."_s, u"No valid path received from Finder."_s),
                                                pickLocalized(u"Aucun chemin valide reçu du gestionnaire de fichiers."_s,
                                                              u"No valid path received from the file manager."_s));
    deliverRequest(action, paths);
    return std::nullopt;
}

void FinderDocumentProtectionServiceBridge::deliverRequest(FinderDocumentProtectionServiceAction action, const QStringList& paths) {
    if (requestHandler) {
        requestHandler(action, paths);
        return;
    }
    pendingRequests.append(Request{action, paths});
}

void FinderDocumentProtectionServiceBridge::installRequestHandler(Handler handler) {
    requestHandler = std::move(handler);
    // The queue is emptied before the first call, so a handler that causes a new request does not
    // change the list being walked.
    const QList<Request> taken = std::move(pendingRequests);
    pendingRequests.clear();
    for (const Request& request : taken)
        if (requestHandler) requestHandler(request.action, request.paths);
}

}  // namespace velmoras
