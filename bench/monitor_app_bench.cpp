// The whole application's cost with the System tab shown, under a virtual X server (Xvfb,
// 1600x1000x24; the Qt Quick backend as the application picks it, normally software GL):
//   - first paint of the tab: the time from its selection (as a sidebar click makes it, a second
//     after the window's first frame) to its first frame on screen (target <= 150 ms);
//   - CPU: the application's own CPU time (children included) over a window (30 s by default)
//     after a 10 s warm-up with the tab shown, as a share of one core (target <= 1 %; the
//     monitor's own readings take about 0.2 %, the rest is drawing).
// No peer draws this screen: absolute figures, medians of the runs. Each run starts the
// application afresh with a home folder of its own in the temporary folder.
//
//   build/default/bench/monitor_app_bench [--window SECONDS] [--app PATH] [--backend software]
//                                         [harness options]
#include "bench/harness/BenchHarness.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Child {
    pid_t pid = -1;
    void stop() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

// A virtual X server on a free display; its display name, or nothing.
std::optional<QString> startXvfb(Child& server) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    server.pid = ::fork();
    if (server.pid == 0) {
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    char buffer[32] = {};
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
    ::close(fds[0]);
    if (n <= 0) return std::nullopt;
    return u':' + QString::fromLatin1(buffer, n).trimmed();
}

struct Run {
    Child server;
    Child app;
    std::unique_ptr<QTemporaryDir> home;
    QString log;
    ~Run() {
        app.stop();
        server.stop();
    }
};

// The Qt Quick backend the runs ask for ("software": the software renderer, which repaints only
// what changed); empty: the application's own choice (OpenGL through Mesa's llvmpipe here).
std::string quickBackend;

bool startApp(Run& run, const std::string& appPath, bool quitAfterTabFrame) {
    const auto display = startXvfb(run.server);
    if (!display) return false;
    run.home = std::make_unique<QTemporaryDir>();
    const QString home = run.home->path();
    QDir(home).mkpath(u"run"_s);
    QFile::setPermissions(home + u"/run"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    run.log = home + u"/stderr.log"_s;
    // The terms accepted, as on a machine in use: no first-run sheet over the tab.
    QDir(home).mkpath(u".config/Velmoras"_s);
    QFile settings(home + u"/.config/Velmoras/settings.json"_s);
    if (!settings.open(QIODevice::WriteOnly) || settings.write("{\"eulaAccepted\": true}\n") < 0) return false;
    settings.close();
    run.app.pid = ::fork();
    if (run.app.pid == 0) {
        ::setenv("DISPLAY", display->toUtf8().constData(), 1);
        ::setenv("HOME", home.toUtf8().constData(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home + u"/run"_s).toUtf8().constData(), 1);
        ::setenv("XDG_CONFIG_HOME", (home + u"/.config"_s).toUtf8().constData(), 1);
        ::setenv("XDG_DATA_HOME", (home + u"/.local/share"_s).toUtf8().constData(), 1);
        ::setenv("XDG_CACHE_HOME", (home + u"/.cache"_s).toUtf8().constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("VELMORAS_BENCH_TAB", "system", 1);
        if (quitAfterTabFrame) ::setenv("VELMORAS_QUIT_AFTER_TAB_FRAME", "1", 1);
        if (!quickBackend.empty()) ::setenv("QT_QUICK_BACKEND", quickBackend.c_str(), 1);
        const int out = ::open(run.log.toUtf8().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(out, 2);
        ::execl(appPath.c_str(), appPath.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return run.app.pid > 0;
}

// The tab's first-frame time once the application printed it (within `seconds`).
std::optional<double> waitForTabFrame(Run& run, int seconds) {
    static const QRegularExpression line(u"tab system first frame after ([0-9.]+) ms"_s);
    const auto printed = [&]() -> std::optional<double> {
        QFile log(run.log);
        if (!log.open(QIODevice::ReadOnly)) return std::nullopt;
        const auto match = line.match(QString::fromUtf8(log.readAll()));
        if (!match.hasMatch()) return std::nullopt;
        return match.captured(1).toDouble();
    };
    for (int i = 0; i < seconds * 20; ++i) {
        if (const auto ms = printed()) return ms;
        // Asked to quit after the frame, it may have printed and ended since the read above.
        if (::waitpid(run.app.pid, nullptr, WNOHANG) == run.app.pid) {
            run.app.pid = -1;  // reaped: nothing left to stop
            return printed();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

// utime + stime + cutime + cstime of a process, in seconds.
std::optional<double> cpuSecondsOf(pid_t pid) {
    QFile file(u"/proc/"_s + QString::number(pid) + u"/stat"_s);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray stat = file.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) return std::nullopt;
    const QList<QByteArray> f = stat.mid(close + 2).split(' ');
    if (f.size() < 15) return std::nullopt;
    const double ticks = f[11].toDouble() + f[12].toDouble() + f[13].toDouble() + f[14].toDouble();
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
    velmoras::bench::BenchHarness harness(argc, argv);
    if (const auto code = harness.runToolIfAsked()) return *code;
    int seconds = 30;
    std::string appPath = QDir::cleanPath(QString::fromLocal8Bit(argv[0]) + u"/../../bin/Velmoras"_s).toStdString();
    const auto& args = harness.arguments();
    for (size_t i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--window") seconds = std::max(5, std::atoi(args[i + 1].c_str()));
        if (args[i] == "--app") appPath = args[i + 1];
        if (args[i] == "--backend") quickBackend = args[i + 1];
    }
    if (::access(appPath.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "no application at %s (--app PATH)\n", appPath.c_str());
        return 2;
    }
    std::printf("Qt Quick backend: %s\n", quickBackend.empty() ? "the application's choice" : quickBackend.c_str());
    using velmoras::bench::Measure;
    harness.measure(Measure{.name = "System tab first paint after its selection", .unit = "ms",
                            .sample = [&]() -> std::optional<double> {
                                Run run;
                                if (!startApp(run, appPath, true)) return std::nullopt;
                                return waitForTabFrame(run, 60);
                            },
                            .limit = 150.0});
    harness.measure(Measure{.name = "whole application CPU with the System tab shown", .unit = "% of a core",
                            .sample = [&]() -> std::optional<double> {
                                Run run;
                                if (!startApp(run, appPath, false) || !waitForTabFrame(run, 60)) return std::nullopt;
                                std::this_thread::sleep_for(std::chrono::seconds(10));
                                const auto before = cpuSecondsOf(run.app.pid);
                                const auto start = std::chrono::steady_clock::now();
                                std::this_thread::sleep_for(std::chrono::seconds(seconds));
                                const auto after = cpuSecondsOf(run.app.pid);
                                const double elapsed =
                                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                                if (!before || !after) return std::nullopt;
                                const double share = (*after - *before) / elapsed * 100.0;
                                std::printf("  run: %.3f s CPU over %.1f s = %.2f %% of a core\n", *after - *before,
                                            elapsed, share);
                                std::fflush(stdout);
                                return share;
                            },
                            .limit = 1.0});
    return harness.finish();
}
