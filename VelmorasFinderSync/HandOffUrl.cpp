/*
 * Packs a command and its paths into a velmoras address. makeHandoffURL serialises the paths to a
 * JSON array, puts it in the query as Base64 or in a file named there, and takes the host, action
 * and silent flag from requestFor. activatesApplication and mainAppIdentifiers stand apart from
 * that path and depend on their arguments alone.
 */
#include "VelmorasFinderSync/HandOffUrl.h"

#include <QDir>
#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace velmoras::findersync {

namespace {

struct Request {
    QString host;
    QString action;
    bool silent;
};

Request requestFor(FinderSelectionAction action) {
    switch (action) {
    case FinderSelectionAction::encrypt: return {u"document-protection"_s, u"encrypt"_s, false};
    case FinderSelectionAction::decrypt: return {u"document-protection"_s, u"decrypt"_s, false};
    case FinderSelectionAction::scan: return {u"security-scan"_s, u"scan-file"_s, true};
    }
    return {};
}

// Base64 may hold "+", "/" and "="; escaped as %2B, %2F and %3D they cannot be taken for a space
// or a separator.
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

std::optional<QString> writePayloadFile(const QByteArray& json, const QString& folder) {
    const QString name = u"velmoras-findersync-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u".json"_s;
    const QString path = QDir(folder).absoluteFilePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
    // The paths are the user's own business: nobody else may read them.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QSaveFile writes to a temporary file and commit renames it into place, so a short write or a
    // failed commit leaves no partial list under the final name.
    if (file.write(json) != json.size() || !file.commit()) return std::nullopt;
    return QDir::cleanPath(path);
}

}  // namespace

bool activatesApplication(FinderSelectionAction action) { return action != FinderSelectionAction::scan; }

std::optional<QUrl> makeHandoffURL(FinderSelectionAction action, const QStringList& paths, const QString& payloadFolder) {
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact);
    const QString base64 = QString::fromLatin1(json.toBase64());
    const Request request = requestFor(action);

    QString query = u"action="_s + encoded(request.action);
    // Base64 turns 3 bytes into 4 characters: 2625 bytes of JSON give 3500 and stay inline, 2626
    // give 3504 and go to a file. The length is taken before percent-encoding.
    if (base64.size() > maximumInlinePayloadLength) {
        const std::optional<QString> file = writePayloadFile(json, payloadFolder);
        if (!file) return std::nullopt;
        query += u"&payload_file="_s + encoded(*file);
    } else {
        query += u"&payload="_s + encoded(base64);
    }
    if (request.silent) query += u"&silent=1"_s;

    QUrl url;
    url.setScheme(u"velmoras"_s);
    url.setHost(request.host);
    url.setQuery(query, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url;
}

QStringList mainAppIdentifiers(const QString& containingIdentifier, const QString& ownIdentifier) {
    QStringList identifiers{u"com.velmoras"_s, u"com.velmoras.app"_s, u"com.velmora.app"_s};
    auto add = [&identifiers](const QString& identifier) {
        const QString lower = identifier.toLower();
        if (!lower.isEmpty() && !identifiers.contains(lower)) identifiers.append(lower);
    };
    add(containingIdentifier);
    // Each matching suffix adds its own candidate: "org.demo.extension.findersync" gives both
    // "org.demo.extension" and "org.demo".
    for (const QString& suffix : {u".findersync"_s, u".finder"_s, u".findersyncextension"_s, u".extension.findersync"_s})
        if (ownIdentifier.endsWith(suffix)) add(ownIdentifier.chopped(suffix.size()));
    return identifiers;
}

}  // namespace velmoras::findersync
