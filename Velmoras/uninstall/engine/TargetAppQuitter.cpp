/*
 * Quits an application in stages of growing force, each one started only if the wait before it ran
 * out. The stages never block: they signal, hand a callback to the scheduler and return, so
 * control moves through timer callbacks that hold a shared pointer to the quitter. Each stage
 * lists the processes afresh, and finish() is the common exit. The environment's process list,
 * clock and scheduler must be set, while runScript is optional and selects how the path stage
 * works.
 */
#include "Velmoras/uninstall/engine/TargetAppQuitter.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr int pollIntervalMs = 140;
constexpr int signalPauseMs = 350;

QString singleQuoted(const QString& text) {
    QString quoted = text;
    // A single quote cannot be escaped inside single quotes, so the word is closed, the quote is
    // added in double quotes and the word is reopened: it's becomes 'it'"'"'s'.
    quoted.replace(u"'"_s, u"'\"'\"'"_s);
    return u'\'' + quoted + u'\'';
}

}  // namespace

TargetAppQuitter::TargetAppQuitter(InstalledApp app, TargetAppQuitterEnvironment environment, std::function<void()> done)
    : app_(std::move(app)), env_(std::move(environment)), done_(std::move(done)) {}

QString TargetAppQuitter::pathKillScript(const QString& path) {
    const QString quoted = singleQuoted(path);
    // pkill exits with 1 when nothing matches, so "|| true" keeps that from counting as a failure.
    // The "--" stops the path from being read as an option.
    return u"/usr/bin/pkill -TERM -f -- "_s + quoted + u" 2>/dev/null || true\nsleep 0.35\n/usr/bin/pkill -KILL -f -- "_s +
           quoted + u" 2>/dev/null || true"_s;
}

bool TargetAppQuitter::mayKillByPath(const QString& path, const QString& ownExecutablePath) {
    if (path.isEmpty()) return false;
    // A pattern of one component ("/Applications") would match far too many command lines.
    if (path.split(u'/', Qt::SkipEmptyParts).size() < 2) return false;
    // With no known executable path the own-program test is passed over and only the component
    // count decides. For "/opt/foo", an own executable "/opt/foo/bin/x" refuses the path, but
    // "/opt/foobar/x" does not.
    const QString own = standardizedPath(ownExecutablePath);
    return own.isEmpty() || !(own == path || own.startsWith(path + u'/'));
}

void TargetAppQuitter::waitForAppToQuit(const InstalledApp& app, double seconds, const TargetAppQuitterEnvironment& env,
                                        std::function<void(bool)> done) {
    // The deadline is fixed before the first poll, so time spent listing processes counts against
    // the wait.
    const qint64 deadline = env.nowMs() + static_cast<qint64>(std::max(seconds, 0.2) * 1000.0);
    auto applications = env.applications;
    auto schedule = env.schedule;
    auto nowMs = env.nowMs;
    auto running = [app, applications] { return isInstalledAppRunning(app, runningAppIdentitySets(applications->list())); };
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [running, schedule, nowMs, deadline, done, weakPoll = std::weak_ptr<std::function<void()>>(poll)] {
        // The process list is read once more at the deadline, so an application that quit since
        // the last poll still counts as quit. With 1.6 s and polls 140 ms apart, this is reached
        // at about 1680 ms.
        if (nowMs() >= deadline) {
            done(!running());
            return;
        }
        if (!running()) {
            done(true);
            return;
        }
        // The closure holds itself only weakly, because a strong pointer would form a cycle and
        // never be freed. The scheduled call carries the strong one, so the closure is released
        // once no further poll is scheduled.
        const std::shared_ptr<std::function<void()>> next = weakPoll.lock();
        if (!next) return;
        schedule(pollIntervalMs, [next] { (*next)(); });
    };
    // The closure keeps itself alive through the scheduled calls.
    const std::shared_ptr<std::function<void()>> start = poll;
    schedule(0, [start] { (*start)(); });
}

void TargetAppQuitter::quit(const InstalledApp& app, TargetAppQuitterEnvironment environment, std::function<void()> done) {
    // The quitter must be owned by a shared_ptr before any stage calls shared_from_this(). The
    // constructor is private, which rules out make_shared.
    const std::shared_ptr<TargetAppQuitter> quitter(new TargetAppQuitter(app, std::move(environment), std::move(done)));
    if (!quitter->stillRunning()) {
        quitter->finish();
        return;
    }
    quitter->politeStage();
}

// Unlike instances(), this does not apply excludedPids. A target matched only by an excluded
// process therefore passes through the stages without being signalled.
bool TargetAppQuitter::stillRunning() const {
    return isInstalledAppRunning(app_, runningAppIdentitySets(env_.applications->list()));
}

QList<RunningApplication> TargetAppQuitter::instances() const {
    return runningApplicationsForApp(app_, env_.applications->list(), env_.excludedPids);
}

void TargetAppQuitter::finish() {
    // done_ is emptied before it is called, so a second finish() does nothing.
    if (done_) std::exchange(done_, {})();
}

void TargetAppQuitter::politeStage() {
    for (const RunningApplication& instance : instances()) env_.applications->terminate(instance);
    auto self = shared_from_this();
    waitForAppToQuit(app_, 1.6, env_, [self](bool quit) { quit ? self->finish() : self->forcedStage(); });
}

void TargetAppQuitter::forcedStage() {
    for (const RunningApplication& instance : instances()) env_.applications->forceTerminate(instance);
    auto self = shared_from_this();
    waitForAppToQuit(app_, 1.2, env_, [self](bool quit) { quit ? self->finish() : self->signalStage(); });
}

void TargetAppQuitter::signalStage() {
    // The list is a member because the delayed callback needs it: the forced signal then goes to
    // the same processes that were asked to terminate, not to ones started since.
    signalled_.clear();
    QSet<qint64> seen;
    for (const RunningApplication& instance : instances()) {
        if (instance.pid < 1 || seen.contains(instance.pid)) continue;
        seen.insert(instance.pid);
        signalled_.append(instance);
    }
    if (signalled_.isEmpty()) {
        pathStage();
        return;
    }
    // Each signal goes to the listed process only (pid, start time and owner checked again).
    for (const RunningApplication& process : signalled_) env_.applications->terminate(process);
    auto self = shared_from_this();
    env_.schedule(signalPauseMs, [self] {
        if (self->stillRunning())
            for (const RunningApplication& process : self->signalled_) self->env_.applications->forceTerminate(process);
        waitForAppToQuit(self->app_, 0.9, self->env_, [self](bool quit) { quit ? self->finish() : self->pathStage(); });
    });
}

void TargetAppQuitter::pathStage() {
    const QString path = standardizedPath(app_.path);
    if (path.isEmpty() || !mayKillByPath(path, env_.ownExecutablePath)) {
        finish();
        return;
    }
    auto self = shared_from_this();
    // The result of this wait is ignored, as no stronger stage follows.
    auto lastWait = [self] { waitForAppToQuit(self->app_, 0.8, self->env_, [self](bool) { self->finish(); }); };
    if (env_.runScript) {
        env_.runScript(pathKillScript(path), lastWait);
        return;
    }
    // Here the processes are picked by their executable inside the folder, never by a pattern
    // over every command line.
    signalled_.clear();
    for (const RunningApplication& process : env_.applications->list()) {
        if (process.pid < 1 || env_.excludedPids.contains(process.pid)) continue;
        const QString executable = standardizedPath(process.executablePath);
        // This comparison keeps the case of both paths, unlike the lower-cased matching used by
        // instances().
        if (!executable.isEmpty() && executable.startsWith(path + u'/')) signalled_.append(process);
    }
    for (const RunningApplication& process : signalled_) env_.applications->terminate(process);
    // The pause gives processes time to exit after the first signal, and only those still running
    // are then forced. The last wait starts even when none were found, so done still runs.
    env_.schedule(signalPauseMs, [self, lastWait] {
        for (const RunningApplication& process : self->signalled_)
            if (self->env_.applications->isRunning(process)) self->env_.applications->forceTerminate(process);
        lastWait();
    });
}

}  // namespace velmoras
