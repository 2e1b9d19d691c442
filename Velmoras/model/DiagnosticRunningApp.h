#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace velmoras {

// A running application as the troubleshooting screen lists it.
struct DiagnosticRunningApp {
    qint64 id = 0;
    qint64 pid = 0;  // process id
    QString name;
    std::optional<QString> bundleIdentifier;
    // Where the application's icon comes from: an icon-theme name or an image file path, drawn by
    // the interface layer. No icon when absent.
    std::optional<QString> icon;
    QString statusFR;
    QString statusEN;
    bool isBusy = false;                       // an operation on the application is under way
    std::optional<bool> lastActionSucceeded;  // absent before any operation

    DiagnosticRunningApp() = default;
    DiagnosticRunningApp(qint64 id, qint64 pid, QString name, std::optional<QString> bundleIdentifier,
                         std::optional<QString> icon, QString statusFR, QString statusEN, bool isBusy,
                         std::optional<bool> lastActionSucceeded)
        : id(id), pid(pid), name(std::move(name)), bundleIdentifier(std::move(bundleIdentifier)),
          icon(std::move(icon)), statusFR(std::move(statusFR)), statusEN(std::move(statusEN)), isBusy(isBusy),
          lastActionSucceeded(lastActionSucceeded) {}

    bool operator==(const DiagnosticRunningApp&) const = default;
};

}  // namespace velmoras
