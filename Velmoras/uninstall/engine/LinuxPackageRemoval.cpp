/*
 * Removes one apt package or one Flatpak by running their command-line tools through the caller's
 * runners, and gathers journal and error lines. Both removals check the identifier, build the
 * command, stop there in a dry run, and otherwise run it and turn a non-zero exit code into an
 * error line. The apt path first parses a simulation and goes on only when the target is the sole
 * removal. Nothing is kept between calls, and a refusal or failure returns with removed still
 * false.
 */
#include "Velmoras/uninstall/engine/LinuxPackageRemoval.h"

#include "Velmoras/uninstall/engine/DeepUninstallRemoval.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras::LinuxPackageRemoval {

namespace {

CommandResult run(const std::function<CommandResult(const QString&, const QStringList&)>& runner, const QString& program,
                  const QStringList& arguments) {
    // An unset runner becomes exit code 127, the shell's code for a command not found, so callers
    // meet it in their ordinary non-zero branch.
    return runner ? runner(program, arguments) : CommandResult{127, {}, program + u": not available"_s};
}

CommandResult runAdmin(const PackageRemovalRunners& runners, const QString& command) {
    return runners.runAdmin ? runners.runAdmin(command) : CommandResult{1, {}, u"no administrator runner"_s};
}

QString firstLine(const CommandResult& result) {
    // The error stream is searched first, so its first non-blank line wins over anything in the
    // output.
    for (const QString& text : {result.error, result.output}) {
        for (const QString& line : text.split(u'\n')) {
            if (!line.trimmed().isEmpty()) return line.trimmed();
        }
    }
    return {};
}

}  // namespace

bool isValidPackageName(const QString& name) {
    // The first character class also keeps out a leading "-", which apt-get would read as an
    // option. "g++:amd64" passes, "a" and "Foo" do not.
    static const QRegularExpression pattern(u"^[a-z0-9][a-z0-9+.-]+(:[a-z0-9-]+)?$"_s);
    return name.size() <= 200 && pattern.match(name).hasMatch();
}

bool isValidFlatpakId(const QString& appId) {
    static const QRegularExpression pattern(u"^[A-Za-z_][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_-]*){2,}$"_s);
    return appId.size() <= 255 && pattern.match(appId).hasMatch();
}

QStringList simulatedRemovals(const QString& output) {
    QStringList packages;
    for (const QString& line : output.split(u'\n')) {
        if (!line.startsWith(u"Remv "_s)) continue;
        // "Remv foo [1.2]" loses its five-character prefix and is then cut at the first space,
        // which leaves "foo".
        const QString name = line.mid(5).section(u' ', 0, 0).trimmed();
        if (!name.isEmpty()) packages.append(name);
    }
    return packages;
}

PackageRemovalResult removeSystemPackage(const QString& package, bool dryRun, const PackageRemovalRunners& runners) {
    PackageRemovalResult out;
    if (!isValidPackageName(package)) {
        out.errorLines.append(u"Nom de paquet invalide: "_s + package);
        return out;
    }
    const CommandResult simulation = run(runners.runProgram, u"apt-get"_s, {u"-s"_s, u"remove"_s, package});
    if (simulation.exitCode != 0) {
        out.errorLines.append(u"Simulation apt-get échouée pour "_s + package + u" (code "_s + QString::number(simulation.exitCode) +
                              u"): "_s + firstLine(simulation));
        return out;
    }
    const QStringList removals = simulatedRemovals(simulation.output);
    const QString bare = package.section(u':', 0, 0);
    // The architecture may be missing on either side: for "foo:amd64" a simulated "foo" counts as
    // the same package. An empty list fails the size test, so a simulation that removes nothing is
    // refused too.
    const bool alone = removals.size() == 1 && (removals.first() == package || removals.first().section(u':', 0, 0) == bare);
    if (!alone) {
        out.errorLines.append(u"Suppression refusée: apt-get retirerait aussi d'autres paquets ("_s +
                              (removals.isEmpty() ? u"aucun"_s : removals.join(u", "_s)) + u")."_s);
        return out;
    }
    // The administrator runner takes a single command string, hence the quoting and the variable
    // set inside it. The noninteractive setting keeps debconf from waiting for an answer.
    const QString command = u"DEBIAN_FRONTEND=noninteractive apt-get remove -y "_s + DeepUninstallNative::shellQuoted(package);
    if (dryRun) {
        out.lines.append(u"[DRY-RUN] "_s + command);
        // A dry run also reports removed as true, so the flag alone does not prove that the
        // package is gone.
        out.removed = true;
        return out;
    }
    out.lines.append(u"apt-get remove -y "_s + package);
    const CommandResult removal = runAdmin(runners, command);
    if (removal.exitCode != 0) {
        out.errorLines.append(u"Echec apt-get remove "_s + package + u" (code "_s + QString::number(removal.exitCode) + u"): "_s +
                              firstLine(removal));
        return out;
    }
    out.removed = true;
    return out;
}

PackageRemovalResult removeFlatpak(const QString& appId, bool systemInstall, bool dryRun, const PackageRemovalRunners& runners) {
    PackageRemovalResult out;
    if (!isValidFlatpakId(appId)) {
        out.errorLines.append(u"Identifiant Flatpak invalide: "_s + appId);
        return out;
    }
    const QString scope = systemInstall ? u"--system"_s : u"--user"_s;
    const QStringList arguments = {u"uninstall"_s, u"--noninteractive"_s, scope, appId};
    const QString shown = u"flatpak "_s + arguments.join(u' ');
    if (dryRun) {
        out.lines.append(u"[DRY-RUN] "_s + shown);
        out.removed = true;
        return out;
    }
    out.lines.append(shown);
    // The system removal is a shell string, so the id is quoted; the user removal passes a list in
    // which the id is already one word.
    const CommandResult result = systemInstall
                                     ? runAdmin(runners, u"flatpak uninstall --noninteractive --system "_s +
                                                             DeepUninstallNative::shellQuoted(appId))
                                     : run(runners.runProgram, u"flatpak"_s, arguments);
    if (result.exitCode != 0) {
        out.errorLines.append(u"Echec flatpak uninstall "_s + appId + u" (code "_s + QString::number(result.exitCode) + u"): "_s +
                              firstLine(result));
        return out;
    }
    out.removed = true;
    return out;
}

}  // namespace velmoras::LinuxPackageRemoval
