#pragma once

// What the Linux side of the catalogue reads of this machine to decide which actions can run.

#include "Velmoras/actions/engine/catalog/CatalogRows.h"

#include <QString>

#include <functional>

namespace velmoras {

struct HostFacts {
    QString desktop;  // XDG_CURRENT_DESKTOP, as set by the session
    bool systemd = false;
    bool networkManager = false;
    bool soundServer = false;
    bool battery = false;
    bool wifi = false;
    QString rootFileSystemType;
    // Whether a program is installed: on the PATH or in the administrator's folders.
    std::function<bool(const QString& program)> hasProgram;
    // Whether a GSettings schema is installed.
    std::function<bool(const QString& schema)> hasSchema;

    // The facts of this machine, read now.
    static HostFacts current();
};

// Whether the machine meets the condition.
bool conditionHolds(const catalog::Condition& condition, const HostFacts& host);

// The card's text for a condition that does not hold, in the interface language: "Requires
// NetworkManager" / "Nécessite NetworkManager", "GNOME only" / "GNOME uniquement", …
QString conditionText(const catalog::Condition& condition);

// The Debian package that would meet a condition that does not hold on `host`, or nothing when
// what is missing is not a package (a desktop, systemd as PID 1, a battery, a running service).
QString conditionPackage(const catalog::Condition& condition, const HostFacts& host);

// "Aucun équivalent sous Linux" / "No Linux equivalent".
QString noLinuxEquivalentText();

}  // namespace velmoras
