/*
 * Turns the uninstall engine's English progress lines into the interface language and the status
 * line, clears the uninstaller's lists when its tab is left, and finds or quits the running
 * instances of a target application. The quitting methods draw on quitOperations_, where an entry
 * that is set takes the place of the system's process list, timer or clock. quitEnvironment()
 * gathers these into one environment, which waitForAppToQuit() and quitTargetApp() hand to
 * TargetAppQuitter. Their outcome comes back through the given callback, not through a return
 * value.
 */
#include "Velmoras/uninstall/UninstallerModel.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <chrono>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Replaces every occurrence of `marker` and trims spaces and tabs (not line breaks).
QString replacedAndTrimmed(const QString& line, const QString& marker, const QString& replacement) {
    // With the marker "Targets found:" and the replacement "Detected items:", the line "Targets
    // found: 12 " becomes "Detected items: 12": the count survives because the marker alone is
    // replaced.
    QString out = line;
    out.replace(marker, replacement, Qt::CaseSensitive);
    qsizetype start = 0;
    // `end` is one past the last kept character. On a line of nothing but blanks `start` reaches
    // `end`, the second loop stops at once and the result is empty.
    qsizetype end = out.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(out.at(start))) ++start;
    while (end > start && blank(out.at(end - 1))) --end;
    return out.mid(start, end - start);
}

}  // namespace

UninstallerModel::UninstallerModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

// The argument is ignored: what is stored is the member, so the saved default matches the
// property's current value.
void UninstallerModel::uninstallExtendedScanDidSet(const bool&) {
    SettingsStore::standard().setBool(uninstallExtendedScanDefaultsKey, m_uninstallExtendedScan);
}

// Phase lines are matched anywhere in the line and replaced by a fixed text, so whatever else they
// hold is dropped. Count lines must start with their marker and keep their number. An unknown line
// comes back unchanged, which updateUninstallPhaseStatus() uses to tell it apart.
QString UninstallerModel::localizedJournalProgress(const QString& line) const {
    if (line.contains(u"Phase 1/3:"_s))
        return localized(u"Phase 1/3: identification de l'application"_s, u"Phase 1/3: app identification"_s);
    if (line.contains(u"Phase 2/3:"_s)) return localized(u"Phase 2/3: scan ciblé des traces"_s, u"Phase 2/3: targeted trace scan"_s);
    // This desktop starts programs from autostart entries and systemd units, not launchd.
    if (line.contains(u"Phase 3/3:"_s))
        return platformText(localized(u"Phase 3/3: analyse LaunchAgents/LaunchDaemons"_s, u"Phase 3/3: LaunchAgents/LaunchDaemons analysis"_s),
                            localized(u"Phase 3/3: analyse des éléments de démarrage"_s, u"Phase 3/3: startup items analysis"_s));
    if (line.startsWith(u"Targets found:"_s))
        return replacedAndTrimmed(line, u"Targets found:"_s, localized(u"Éléments détectés :"_s, u"Detected items:"_s));
    if (line.startsWith(u"Launch items matched:"_s))
        return replacedAndTrimmed(line, u"Launch items matched:"_s,
                                  platformText(localized(u"Launch agents/daemons liés :"_s, u"Linked launch agents/daemons:"_s),
                                               localized(u"Éléments de démarrage liés :"_s, u"Linked startup items:"_s)));
    if (line.startsWith(u"Targets selected for removal:"_s))
        return replacedAndTrimmed(line, u"Targets selected for removal:"_s, localized(u"Éléments sélectionnés :"_s, u"Selected items:"_s));
    if (line.contains(u"===== DONE ====="_s)) return localized(u"===== TERMINÉ ====="_s, u"===== DONE ====="_s);
    return line;
}

void UninstallerModel::updateUninstallPhaseStatus(const QString& line) {
    // Tested first because localizedJournalProgress() knows this line too and would put the raw
    // end marker into the status line in French.
    if (line.contains(u"===== DONE ====="_s)) {
        setUninstallStatusText(localized(u"Finalisation..."_s, u"Finalizing..."_s));
        return;
    }
    const QString text = localizedJournalProgress(line);
    // A changed text means the line was recognised. The "Phase " test covers a phase line that
    // already equals its translation, such as "Phase 1/3: app identification" in English. Other
    // lines leave the status as it was.
    if (text != line || line.contains(u"Phase "_s)) setUninstallStatusText(text);
}

void UninstallerModel::resetUninstallerOnTabLeave() {
    // A running uninstall still needs these lists: its result handler prunes the residuals and
    // their selection when it ends.
    if (m_uninstallBusy) return;
    setInstalledApps({});
    setSelectedAppToUninstall(std::nullopt);
    setAppResiduals({});
    setSelectedResidualPaths({});
    setUninstallCandidates({});
    setSelectedUninstallPaths({});
    setUninstallProgress(0);
    setUninstallStatusText({});
    setUninstallSuccessMessage(std::nullopt);
}

}  // namespace velmoras

// --- Quitting a target application ---------------------------------------------------------------

namespace velmoras {

TargetAppQuitterEnvironment UninstallerModel::quitEnvironment() {
    TargetAppQuitterEnvironment env;
    env.applications = quitOperations_.applications ? quitOperations_.applications : RunningApplications::current();
    // The callbacks below can outlive the model, so they hold a guarded pointer. Once the model is
    // gone the default timer schedules nothing more.
    const QPointer<UninstallerModel> self(this);
    env.schedule = quitOperations_.schedule ? quitOperations_.schedule : [self](int delayMs, std::function<void()> body) {
        if (self) QTimer::singleShot(delayMs, self.data(), std::move(body));
    };
    // A steady clock does not jump when the system time is changed, so elapsed times measured with
    // it stay right.
    env.nowMs = quitOperations_.nowMs ? quitOperations_.nowMs : [] {
        return static_cast<qint64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
    };
    env.excludedPids = ownProcessLineage();
    env.ownExecutablePath = QCoreApplication::applicationFilePath();
    if (quitOperations_.runScript) {
        env.runScript = quitOperations_.runScript;
    } else if (CommandPolicy::shared().system() == CommandPolicy::System::macOS) {
        env.runScript = [self](const QString& script, std::function<void()> done) {
            const ShellRun run = ShellExecutor::shared().runCommand(script);
            // `done` runs whatever the script's result was; a failed script does not hold up the
            // caller.
            if (self) run.onFinished(self.data(), [done](const CommandResult&) { done(); });
        };
    }
    return env;
}

RunningAppIdentitySets UninstallerModel::runningAppIdentitySets() const {
    const auto applications = quitOperations_.applications ? quitOperations_.applications : RunningApplications::current();
    // The namespace must be spelled out: inside the class the plain name finds this member, not
    // the free function.
    return velmoras::runningAppIdentitySets(applications->list());
}

bool UninstallerModel::isInstalledAppRunning(const InstalledApp& app, const RunningAppIdentitySets& sets) const {
    return velmoras::isInstalledAppRunning(app, sets);
}

QList<RunningApplication> UninstallerModel::runningApplicationsForApp(const InstalledApp& app) const {
    const auto applications = quitOperations_.applications ? quitOperations_.applications : RunningApplications::current();
    return velmoras::runningApplicationsForApp(app, applications->list(), ownProcessLineage());
}

void UninstallerModel::waitForAppToQuit(const InstalledApp& app, double seconds, std::function<void(bool)> done) {
    TargetAppQuitter::waitForAppToQuit(app, seconds, quitEnvironment(), std::move(done));
}

void UninstallerModel::quitTargetApp(const InstalledApp& app, std::function<void()> done) {
    if (quitOperations_.dryRun && quitOperations_.dryRun()) {
        // Dry run calls `done` before returning, so callers must be ready to continue at once. It
        // has to be called, because the removal runs go on from this callback.
        if (done) done();
        return;
    }
    TargetAppQuitter::quit(app, quitEnvironment(), std::move(done));
}

}  // namespace velmoras
