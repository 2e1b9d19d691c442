/*
 * Builds a LaunchRequest from program arguments and carries it through JSON and back. Parsing is
 * one pass with a single piece of state, the service request opened by the last verb, which
 * collects the paths that follow it. toJson and fromJson mirror each other: a field that toJson
 * leaves out is read back as its default. fromJson checks each address again and counts what it
 * reads against a cap.
 */
#include "Velmoras/app/LaunchRequest.h"

#include <QDir>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace velmoras {

bool isVelmorasUrl(const QUrl& url) { return url.isValid() && url.scheme().toLower() == u"velmoras"_s; }

namespace {

std::optional<FinderDocumentProtectionServiceAction> verb(const QString& argument) {
    if (argument == u"--encrypt"_s) return FinderDocumentProtectionServiceAction::encrypt;
    if (argument == u"--decrypt"_s) return FinderDocumentProtectionServiceAction::decrypt;
    if (argument == u"--scan"_s) return FinderDocumentProtectionServiceAction::scan;
    return std::nullopt;
}

}  // namespace

LaunchRequest LaunchRequest::fromArguments(const QStringList& arguments, const QString& workingDirectory) {
    LaunchRequest request;
    const QDir base(workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory);
    // Points into request.services, whose append may move the elements, so it is set again right
    // after each append. Null means no verb is open, and plain arguments are then skipped.
    ServiceRequest* current = nullptr;
    for (const QString& argument : arguments) {
        if (argument == u"--background"_s) {
            request.activate = false;
            continue;
        }
        if (const auto action = verb(argument)) {
            // A repeated verb opens a new request: `--scan a --scan b` gives two requests with one
            // item each.
            request.services.append(ServiceRequest{*action, std::nullopt});
            current = &request.services.last();
            continue;
        }
        const QUrl url(argument, QUrl::StrictMode);
        if (argument.contains(u"://"_s) && isVelmorasUrl(url)) {
            request.urls.append(url);
            current = nullptr;
            continue;
        }
        if (!current) continue;
        // The list is created by the first path, so a verb without paths keeps "none" rather than
        // an empty list.
        if (!current->items) current->items = QList<QUrl>{};
        if (argument.isEmpty()) {
            // Resolved like the other paths, an empty text would name the working directory
            // itself.
            current->items->append(QUrl());  // an item without a path
            continue;
        }
        const QUrl given(argument);
        if (given.isLocalFile())
            current->items->append(given);
        else
            current->items->append(QUrl::fromLocalFile(QDir::isAbsolutePath(argument) ? argument : base.absoluteFilePath(argument)));
    }
    return request;
}

QJsonObject LaunchRequest::toJson() const {
    QJsonArray urlArray;
    for (const QUrl& url : urls) urlArray.append(url.toString(QUrl::FullyEncoded));
    QJsonArray serviceArray;
    for (const ServiceRequest& service : services) {
        QJsonObject entry{{u"action"_s, rawValue(service.action)}};
        // The key is left out when there are no items, which lets fromJson tell "no path given"
        // from an empty list.
        if (service.items) {
            QJsonArray items;
            for (const QUrl& item : *service.items) items.append(item.toString(QUrl::FullyEncoded));
            entry.insert(u"items"_s, items);
        }
        serviceArray.append(entry);
    }
    QJsonObject object{{u"urls"_s, urlArray}, {u"services"_s, serviceArray}};
    if (!activate) object.insert(u"activate"_s, false);
    return object;
}

LaunchRequest LaunchRequest::fromJson(const QJsonObject& object) {
    LaunchRequest request;
    // Only an explicit false keeps the window where it is.
    request.activate = object.value(u"activate"_s) != QJsonValue(false);
    // One budget for addresses, services and their items together, spent on rejected entries too.
    // After 4000 addresses 96 remain: one service and 95 of its items.
    qsizetype budget = maximumItems;
    for (const QJsonValue& value : object.value(u"urls"_s).toArray()) {
        if (budget-- <= 0) break;
        const QUrl url(value.toString(), QUrl::StrictMode);
        if (value.isString() && isVelmorasUrl(url)) request.urls.append(url);
    }
    for (const QJsonValue& value : object.value(u"services"_s).toArray()) {
        if (budget-- <= 0) break;
        const QJsonObject entry = value.toObject();
        const auto action = fromRaw<FinderDocumentProtectionServiceAction>(entry.value(u"action"_s).toString());
        if (!action) continue;
        ServiceRequest service{*action, std::nullopt};
        if (entry.value(u"items"_s).isArray()) {
            service.items = QList<QUrl>{};
            for (const QJsonValue& item : entry.value(u"items"_s).toArray()) {
                if (budget-- <= 0) break;
                // An empty text gives an empty QUrl again, so an item without a path survives the
                // round trip.
                service.items->append(QUrl(item.toString(), QUrl::StrictMode));
            }
        }
        request.services.append(service);
    }
    return request;
}

}  // namespace velmoras
