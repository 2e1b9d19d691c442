#pragma once

#include "Velmoras/core/shell/CommandResult.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velmoras {

// The package-manager half of removing an application installed by the distribution (apt) or
// as a Flatpak. The package manager removes the application itself; its traces in the home
// folder go through the trace engine afterwards. Blocking: call off the main thread.
struct PackageRemovalRunners {
    // A program with its arguments, as the user, no shell.
    std::function<CommandResult(const QString& program, const QStringList& arguments)> runProgram;
    // A shell command with administrator rights (the administrator runner).
    std::function<CommandResult(const QString& command)> runAdmin;
};

struct PackageRemovalResult {
    bool removed = false;
    QStringList lines;       // journal lines, in order
    QStringList errorLines;  // error lines, in order
};

namespace LinuxPackageRemoval {

// Debian package names: lower-case letters, digits and "+-.", beginning with a letter or digit,
// two characters at least; an architecture qualifier ":amd64" is allowed.
bool isValidPackageName(const QString& name);
// Flatpak ids: three dot-separated segments or more of letters, digits, "_" and "-", none
// beginning with a digit, 255 characters at most.
bool isValidFlatpakId(const QString& appId);
// The packages an `apt-get -s remove` would remove (its "Remv <name> ..." lines), in order.
QStringList simulatedRemovals(const QString& output);

// A simulation as the user first; refused unless it removes that package alone; then
// DEBIAN_FRONTEND=noninteractive apt-get remove -y <package> with administrator rights. In a dry
// run the simulation still runs and the removal is only written.
PackageRemovalResult removeSystemPackage(const QString& package, bool dryRun, const PackageRemovalRunners& runners);
// flatpak uninstall --noninteractive --user|--system <id> (the system one with administrator
// rights); the application's data is kept (the traces are the engine's). Dry run: written only.
PackageRemovalResult removeFlatpak(const QString& appId, bool systemInstall, bool dryRun, const PackageRemovalRunners& runners);

}  // namespace LinuxPackageRemoval

}  // namespace velmoras
