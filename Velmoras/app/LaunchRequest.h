#pragma once

#include "Velmoras/app/FinderDocumentProtectionServiceBridge.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velmoras {

// What one start of the program asks for: velmoras:// addresses to open and service requests
// (`--encrypt`, `--decrypt` or `--scan` followed by paths). Travels to the running instance.
struct LaunchRequest {
    struct ServiceRequest {
        FinderDocumentProtectionServiceAction action;
        std::optional<QList<QUrl>> items;  // none: the verb came without any path
        friend bool operator==(const ServiceRequest&, const ServiceRequest&) = default;
    };

    QList<QUrl> urls;
    QList<ServiceRequest> services;
    // Whether the main window comes to the front (`--background` clears it: a file manager's
    // scan leaves the window where it is).
    bool activate = true;

    bool isEmpty() const { return urls.isEmpty() && services.isEmpty(); }

    // Reads the program's arguments (without the program name); relative paths are taken from
    // `workingDirectory`. Arguments that are neither an address of the scheme, a verb nor a
    // verb's path are ignored.
    static LaunchRequest fromArguments(const QStringList& arguments, const QString& workingDirectory);

    QJsonObject toJson() const;
    // Untrusted input: anything malformed is dropped; caps the number of items.
    static LaunchRequest fromJson(const QJsonObject& object);

    static constexpr qsizetype maximumItems = 4096;

    friend bool operator==(const LaunchRequest&, const LaunchRequest&) = default;
};

// Whether a text is an address of the application's own scheme (compared lower-cased).
bool isVelmorasUrl(const QUrl& url);

}  // namespace velmoras
