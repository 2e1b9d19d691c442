/*
 * Spawns a program with its output on pipes, keeps track of its descriptors and exit status, and
 * turns errno values into messages. After start succeeds, the caller reads the pipe ends, may
 * write to the child's input, and finishes with tryReap or waitForExit. Both ways of reaping meet
 * in recordStatus, which sets the exit flag that later calls test before they use the pid again. A
 * descriptor field of -1 means closed or never opened, and closeDescriptor keeps to that.
 */
#include "Velmoras/core/shell/ChildProcess.h"

#include "Velmoras/model/Localized.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Resetting fd to -1 makes a second call do nothing, so the close methods and the destructor can
// both reach a field without closing a number that has since been reused.
void closeDescriptor(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

int openPidDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        return static_cast<int>(fd);
    }
#else
    Q_UNUSED(pid);
#endif
    return -1;
}

// A larger pipe means fewer wake-ups for chatty children; a refusal is harmless.
void widenPipe(int fd) { ::fcntl(fd, F_SETPIPE_SZ, 1 << 20); }

// Inherited entries named in the overlay are left out before the overlay is appended, so no name
// ends up with two values: with PATH=/bin inherited and PATH=/opt in the overlay, only PATH=/opt
// remains.
std::vector<std::string> environmentWith(const QMap<QString, QString>& overlay) {
    std::vector<std::string> entries;
    std::vector<std::string> names;
    for (auto it = overlay.cbegin(); it != overlay.cend(); ++it) names.push_back(it.key().toStdString());
    for (char** e = environ; e && *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        const std::string name = eq ? std::string(*e, eq - *e) : std::string(*e);
        bool replaced = false;
        for (const auto& n : names) {
            if (n == name) {
                replaced = true;
                break;
            }
        }
        if (!replaced) entries.emplace_back(*e);
    }
    for (auto it = overlay.cbegin(); it != overlay.cend(); ++it)
        entries.push_back(it.key().toStdString() + '=' + it.value().toStdString());
    return entries;
}

}  // namespace

ChildProcess::~ChildProcess() {
    closeDescriptor(stdout_);
    closeDescriptor(stderr_);
    closeDescriptor(stdin_);
    closeDescriptor(pidfd_);
    // A child that was never waited for would stay a zombie: reap it without blocking the owner.
    if (pid_ > 0 && !exited_) {
        // The waiter thread outlives this object, so it gets a copy of the pid.
        const pid_t pid = pid_;
        if (::waitpid(pid, nullptr, WNOHANG) == 0) {
            // Still running: leave it to the kernel's reaper by detaching a tiny waiter.
            std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
        }
    }
}

bool ChildProcess::start(const Options& options) {
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    int inPipe[2] = {-1, -1};
    auto closeAll = [&] {
        for (int* p : {outPipe, errPipe, inPipe}) {
            closeDescriptor(p[0]);
            closeDescriptor(p[1]);
        }
    };
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0 ||
        (options.pipeStandardInput && ::pipe2(inPipe, O_CLOEXEC) != 0)) {
        // errno is saved before closeAll, whose close calls could overwrite it.
        launchError_ = errno;
        closeAll();
        return false;
    }
    widenPipe(outPipe[1]);
    widenPipe(errPipe[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.pipeStandardInput) posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
    // dup2 leaves close-on-exec off on the copies, so the child keeps them through exec while the
    // O_CLOEXEC pipe descriptors disappear.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The signal mask and ignored signals survive exec, so both are reset; otherwise a child of a
    // process that ignores SIGPIPE would ignore it too.
    sigset_t emptyMask;
    sigemptyset(&emptyMask);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGPIPE, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2, SIGTSTP, SIGTTIN, SIGTTOU})
        sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attributes, &emptyMask);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Group 0 makes the child's pid its group id as well, which lets signalGroup take the child's
    // pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const QByteArray path = QFile::encodeName(options.executable);
    std::vector<QByteArray> argStorage;
    argStorage.reserve(options.arguments.size() + 1);
    argStorage.push_back(path);
    for (const QString& a : options.arguments) argStorage.push_back(a.toUtf8());
    // These pointers lead into argStorage, and those of envp into envStorage, so neither storage
    // may change or go away before posix_spawn returns.
    std::vector<char*> argv;
    argv.reserve(argStorage.size() + 1);
    for (QByteArray& a : argStorage) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStorage;
    std::vector<char*> envp;
    char** envArray = environ;
    if (options.environment) {
        envStorage = environmentWith(*options.environment);
        envp.reserve(envStorage.size() + 1);
        for (std::string& e : envStorage) envp.push_back(e.data());
        envp.push_back(nullptr);
        envArray = envp.data();
    }

    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, path.constData(), &actions, &attributes, argv.data(), envArray);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        // posix_spawn returns the error number instead of setting errno.
        launchError_ = rc;
        closeAll();
        return false;
    }
    pid_ = pid;
    // The parent must drop the child's ends: as long as it held a write end itself, reading that
    // pipe would never reach end of file.
    closeDescriptor(outPipe[1]);
    closeDescriptor(errPipe[1]);
    closeDescriptor(inPipe[0]);
    stdout_ = outPipe[0];
    stderr_ = errPipe[0];
    // Without a piped input this is still -1, which makes writeStandardInput return false at once.
    stdin_ = inPipe[1];
    pidfd_ = openPidDescriptor(pid);
    return true;
}

void ChildProcess::closeStandardOutput() { closeDescriptor(stdout_); }
void ChildProcess::closeStandardError() { closeDescriptor(stderr_); }
void ChildProcess::closeStandardInput() { closeDescriptor(stdin_); }

bool ChildProcess::writeStandardInput(const QByteArray& data) {
    if (stdin_ < 0) return false;
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        // MSG_NOSIGNAL does not apply to pipes; a closed reader gives EPIPE once SIGPIPE is ignored
        // or blocked, and the default action would end us, so block it around the write.
        sigset_t pipeSet, old;
        sigemptyset(&pipeSet);
        sigaddset(&pipeSet, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
        const ssize_t n = ::write(stdin_, p, static_cast<size_t>(left));
        // errno is saved here because sigtimedwait can overwrite it before it is judged below.
        const int err = errno;
        if (n < 0 && err == EPIPE) {
            // Consume the pending SIGPIPE of this thread before unblocking.
            const timespec zero{0, 0};
            ::sigtimedwait(&pipeSet, nullptr, &zero);
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        if (n < 0) {
            if (err == EINTR) continue;
            return false;
        }
        // A write may take only part of the data: with 100 bytes left and n = 60, the remaining 40
        // go round again.
        p += n;
        left -= n;
    }
    return true;
}

// Decodes a waitpid status: a child ended by SIGTERM gives exitCode_ 15 with endedBySignal_ set,
// while exit(3) gives 3 without it. The pidfd is closed because it stays readable after the exit
// and would wake a polling caller again and again.
void ChildProcess::recordStatus(int status) {
    exited_ = true;
    if (WIFSIGNALED(status)) {
        endedBySignal_ = true;
        exitCode_ = WTERMSIG(status);
    } else if (WIFEXITED(status)) {
        exitCode_ = WEXITSTATUS(status);
    } else {
        exitCode_ = status;
    }
    closeDescriptor(pidfd_);
}

bool ChildProcess::tryReap() {
    if (exited_) return true;
    if (pid_ <= 0) return false;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(pid_, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == pid_) {
        recordStatus(status);
        return true;
    }
    if (r < 0 && errno == ECHILD) {  // reaped by someone else: nothing more to learn
        recordStatus(0);
        return true;
    }
    return false;
}

void ChildProcess::waitForExit() {
    // A child can be waited for only once; after that the kernel may give its pid to another
    // process.
    if (exited_ || pid_ <= 0) return;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(pid_, &status, 0);
    } while (r < 0 && errno == EINTR);
    recordStatus(r == pid_ ? status : 0);
}

void ChildProcess::signalGroup(pid_t group, int signal) {
    // A negative pid makes kill address a group. The check keeps out 0, which would mean the
    // caller's own group, and -1, which would turn into process 1.
    if (group > 0) ::kill(-group, signal);
}

QString ChildProcess::describeLaunchError(const QString& executable, int error) {
    const QString name = QFileInfo(executable).fileName();
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return pickLocalized(u"Le fichier « %1 » n’existe pas."_s.arg(name), u"The file “%1” doesn’t exist."_s.arg(name));
    case EACCES:
    case EPERM:
        return pickLocalized(u"Vous ne disposez pas de l’autorisation nécessaire pour exécuter le fichier « %1 »."_s.arg(name),
                             u"You don’t have permission to run the file “%1”."_s.arg(name));
    case ENOEXEC:
        return pickLocalized(u"Le fichier « %1 » n’est pas un programme exécutable."_s.arg(name),
                             u"The file “%1” isn’t an executable program."_s.arg(name));
    case EMFILE:
    case ENFILE:
        return pickLocalized(u"Trop de fichiers ouverts pour lancer « %1 »."_s.arg(name),
                             u"Too many open files to start “%1”."_s.arg(name));
    case ENOMEM:
    case EAGAIN:
        return pickLocalized(u"Ressources système insuffisantes pour lancer « %1 »."_s.arg(name),
                             u"Not enough system resources to start “%1”."_s.arg(name));
    default:
        // The two-argument arg fills both markers in one pass, so a %2 inside the file name stays
        // as it is.
        return pickLocalized(u"Le programme « %1 » n’a pas pu être lancé (%2)."_s.arg(name, QString::fromLocal8Bit(std::strerror(error))),
                             u"The program “%1” couldn’t be started (%2)."_s.arg(name, QString::fromLocal8Bit(std::strerror(error))));
    }
}

}  // namespace velmoras
