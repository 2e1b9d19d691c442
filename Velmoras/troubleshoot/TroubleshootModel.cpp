/*
 * Keeps the troubleshooting state up to date: it lists the disks and running applications a user
 * can choose from, and records what a diagnosis run does. A disk refresh gathers its list, on a
 * pool thread when the macOS volume source is set, and hands it to one method that publishes it
 * and settles the selection. The recording methods copy a per-category map, change the copy and
 * set it back whole. Suspended questions and task registrations are changed in place, and a run
 * token decides who may clear a registration.
 */
#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "Velmoras/troubleshoot/engine/DiskTargets.h"

#include <QCollator>
#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Names are compared whole and with their letter case; the list is built on the first call and
// shared afterwards.
const QStringList& protectedDiagnosticAppNames() {
    static const QStringList names{u"Velmoras"_s, u"Finder"_s, u"Dock"_s, u"WindowServer"_s, u"loginwindow"_s,
                                   u"SystemUIServer"_s,
                                   // The desktop's own shell and display server on this system.
                                   u"gnome-shell"_s, u"plasmashell"_s, u"Xwayland"_s, u"Xorg"_s};
    return names;
}

const QStringList& protectedDiagnosticAppBundleIdentifiers() {
    static const QStringList ids{u"com.velmoras"_s, u"com.apple.finder"_s, u"com.apple.dock"_s,
                                 u"com.apple.loginwindow"_s, u"com.apple.systemuiserver"_s};
    return ids;
}

}  // namespace

TroubleshootModel::TroubleshootModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {
    setDiagnosticCategories(diagnosticCatalog());
}

// Either match is enough: an exact name, a name starting with kwin_ (such as kwin_wayland), or a
// listed identifier. Without an identifier the name alone decides.
bool TroubleshootModel::isProtectedDiagnosticApp(const QString& name, const std::optional<QString>& bundleIdentifier) {
    if (protectedDiagnosticAppNames().contains(name) || name.startsWith(u"kwin_")) return true;
    return bundleIdentifier && protectedDiagnosticAppBundleIdentifiers().contains(*bundleIdentifier);
}

void TroubleshootModel::refreshDiagnosticDiskTargets() {
    if (operations_.refreshDiagnosticDiskTargets) {
        operations_.refreshDiagnosticDiskTargets();
        return;
    }
    // Each refresh takes the next number, the synchronous path included. If refresh 2 is still
    // listing when refresh 3 starts, the result of 2 finds 3 here and is dropped, so a slow old
    // list never replaces a newer one.
    const quint64 generation = ++diskRefreshGeneration_;
    if (sources_.macMountedVolumes) {
        // The disk utility may take seconds per volume: never on the main thread.
        const auto listVolumes = sources_.macMountedVolumes;
        // The sources are copied into the task, so the worker thread does not read members that
        // the main thread may change or destroy.
        const auto info = sources_.diskutilInfo ? sources_.diskutilInfo
                                                : std::function<std::optional<QVariantMap>(const QString&)>(
                                                      [](const QString& path) { return troubleshoot::diskutilInfo(path); });
        const QPointer<TroubleshootModel> self(this);
        QThreadPool::globalInstance()->start([self, generation, listVolumes, info] {
            const std::optional<QList<troubleshoot::MacVolumeResources>> volumes = listVolumes();
            std::optional<DiagnosticDiskTargetList> targets;
            // Without a volume list the targets stay unset, which the publishing step treats
            // differently from an empty list.
            if (volumes) targets = troubleshoot::macDiagnosticDiskTargets(volumes, info);
            // The result is queued to the application object, so the check that the model still
            // exists and the property changes both run on the main thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, targets] {
                    if (self && self->diskRefreshGeneration_ == generation) self->applyDiagnosticDiskTargets(targets);
                },
                Qt::QueuedConnection);
        });
        return;
    }
    const QList<Volume> volumes = sources_.mountedVolumes ? sources_.mountedVolumes() : troubleshoot::diagnosticVolumes();
    applyDiagnosticDiskTargets(troubleshoot::diagnosticDiskTargetsFromVolumes(volumes));
}

void TroubleshootModel::applyDiagnosticDiskTargets(const std::optional<DiagnosticDiskTargetList>& targets) {
    // An unreadable list clears the selection in memory only; the stored choice stays in the
    // settings.
    if (!targets) {
        setDiagnosticDiskTargets({});
        setDiagnosticSelectedDiskId(QString());
        return;
    }
    setDiagnosticDiskTargets(*targets);
    const QString selected = troubleshoot::settledDiagnosticSelection(*targets, diagnosticSelectedDiskId());
    // An unchanged selection needs no write. An empty one goes on, so the settings then hold an
    // empty choice as well.
    if (selected == diagnosticSelectedDiskId() && !selected.isEmpty()) return;
    setDiagnosticSelectedDiskId(selected);
    SettingsStore::standard().setString(diagnosticSelectedDiskDefaultsKey, selected);
}

std::optional<DiagnosticDiskTarget> TroubleshootModel::selectedDiagnosticDiskTarget() const {
    for (const DiagnosticDiskTarget& target : diagnosticDiskTargets()) {
        if (target.id == diagnosticSelectedDiskId()) return target;
    }
    return std::nullopt;
}

// The id is taken as given, without a look at the list; while no listed target has it,
// selectedDiagnosticDiskTarget answers none.
void TroubleshootModel::selectDiagnosticDiskTarget(const QString& targetId) {
    setDiagnosticSelectedDiskId(targetId);
    SettingsStore::standard().setString(diagnosticSelectedDiskDefaultsKey, targetId);
}

QMap<QString, QString> TroubleshootModel::diagnosticDiskTargetParameters(const QString& categoryId) const {
    if (categoryId != u"disk") return {};
    return troubleshoot::diskTargetParameters(selectedDiagnosticDiskTarget());
}

void TroubleshootModel::refreshDiagnosticRunningApps() {
    const qint64 own = sources_.ownProcessId ? sources_.ownProcessId() : QCoreApplication::applicationPid();
    const QList<RunningApplication> running =
        sources_.runningApplications ? sources_.runningApplications() : RunningApplications::current()->list();
    DiagnosticRunningAppList rows;
    // Rebuilt together with the rows and keyed by the same pid, so each row id leads to the
    // process it was listed from.
    runningAppProcesses_.clear();
    for (const RunningApplication& app : running) {
        if (app.pid <= 0 || app.pid == own) continue;
        // Desktop applications only: those with a desktop entry (what the Dock shows on macOS).
        if (!app.desktopEntryId) continue;
        const QString name = app.displayName.value_or(QString());
        if (name.isEmpty()) continue;
        // The Flatpak id wins over the desktop entry. The eight characters of the suffix are cut,
        // so org.gnome.Nautilus.desktop becomes org.gnome.Nautilus and can be compared with the
        // protected identifiers.
        QString bundle = app.flatpakAppId.value_or(*app.desktopEntryId);
        if (bundle.endsWith(u".desktop")) bundle.chop(8);
        // The shown name may differ from the application's other name, so both are checked; a
        // match on either leaves it out.
        if (isProtectedDiagnosticApp(name, bundle) || isProtectedDiagnosticApp(app.name, std::nullopt)) continue;
        rows.append(DiagnosticRunningApp(app.pid, app.pid, name, bundle, app.iconName, u"Active"_s, u"Running"_s, false,
                                         std::nullopt));
        runningAppProcesses_.insert(app.pid, app);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Letter case is ignored, and rows with equal names keep the order in which they were listed.
    std::stable_sort(rows.begin(), rows.end(), [&](const DiagnosticRunningApp& a, const DiagnosticRunningApp& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    setDiagnosticRunningApps(rows);
}

QStringList TroubleshootModel::validateDiagnosticCatalog() const {
    if (operations_.validateDiagnosticCatalog) return operations_.validateDiagnosticCatalog();
    return velmoras::validateDiagnosticCatalog();
}

void TroubleshootModel::appendSmartTroubleshootEvent(const QString& categoryId, const TroubleshootEvent& event) {
    TroubleshootEventsMap events = smartTroubleshootEvents();
    events[categoryId].append(event);
    setSmartTroubleshootEvents(events);
}

// The outcome goes into the run's state only; the card reads diagnosed and the log line says
// completed whether or not everything was resolved.
void TroubleshootModel::finishSmartDiagnosis(const QString& categoryId, const DiagnosticCategory& category,
                                             bool allResolved) {
    SmartTroubleshootStateMap states = smartTroubleshootStates();
    states.insert(categoryId, SmartTroubleshootState::completed(allResolved));
    setSmartTroubleshootStates(states);
    DiagnosticCategoryStateMap cards = diagnosticCategoryStates();
    cards.insert(categoryId, DiagnosticCategoryState::diagnosed());
    setDiagnosticCategoryStates(cards);
    appendLog(localized(u"=== Dépannage "_s + category.titleFR + u" terminé ==="_s,
                        u"=== Troubleshooting "_s + category.titleEN + u" completed ==="_s));
}

// Publishes only when the step is found; an unknown category or step leaves the timeline
// untouched.
void TroubleshootModel::updateSmartShellTimelineStatus(const QString& categoryId, const QUuid& stepId, bool success) {
    ShellTimelineMap timeline = smartTroubleshootShellTimeline();
    const auto list = timeline.find(categoryId);
    if (list == timeline.end()) return;
    for (SmartShellTimelineStep& step : *list) {
        if (step.id != stepId) continue;
        step.status = success ? SmartShellStepStatus::success : SmartShellStepStatus::failure;
        setSmartTroubleshootShellTimeline(timeline);
        return;
    }
}

void TroubleshootModel::storeSmartPromptContinuation(std::function<void(SmartPromptResponse)> continuation,
                                                     const QString& categoryId) {
    // The older continuation leaves the map before it is called, so it cannot be resumed twice,
    // and the new one is stored only after that call returns.
    if (auto older = smartTroubleshootPromptContinuations.take(categoryId)) {
        SmartPromptResponse cancelled;
        cancelled.outcome = UserPrompt::PromptOutcome::cancelled();
        older(cancelled);
    }
    smartTroubleshootPromptContinuations.insert(categoryId, std::move(continuation));
}

int TroubleshootModel::incrementSmartAttemptCount(const QString& categoryId, const QString& problemKey) {
    AttemptsByProblemKeyMap attempts = smartTroubleshootAttemptsByProblemKeyByCategory();
    // A key not seen before starts at 0, so the first call answers 1 and the second 2; each
    // category counts its keys separately.
    int& count = attempts[categoryId][problemKey];
    ++count;
    const int result = count;
    setSmartTroubleshootAttemptsByProblemKeyByCategory(attempts);
    return result;
}

void TroubleshootModel::releaseSmartTaskSlot(const QString& categoryId, const QUuid& runToken) {
    const auto stored = smartTroubleshootTaskTokens.constFind(categoryId);
    // A run that ends late may find a newer run registered for its category. Its token then
    // differs, and it must leave both entries alone, or the newer run would lose its cancellation
    // handle.
    if (stored == smartTroubleshootTaskTokens.constEnd() || *stored != runToken) return;
    smartTroubleshootTasks.remove(categoryId);
    smartTroubleshootTaskTokens.remove(categoryId);
}

}  // namespace velmoras
