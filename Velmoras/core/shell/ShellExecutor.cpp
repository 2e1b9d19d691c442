#include "Velmoras/core/shell/ShellExecutor.h"

#include "Velmoras/core/shell/ChildProcess.h"
#include "Velmoras/core/shell/ShellExecutorState.h"
#include "Velmoras/core/shell/ShellRunState.h"
#include "Velmoras/core/shell/ShellTextDecoding.h"
#include "Velmoras/core/shell/ToolLocator.h"
#include "Velmoras/model/Localized.h"

#include <QByteArrayView>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <chrono>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr qsizetype readChunkSize = 256 * 1024;

// One stream of a run. With lines handed out, the text is built from the decoded lines and
// their separators as they go (each byte is decoded once; a LF never splits a UTF-8 sequence, so
// the text equals the decode of all bytes); without, the raw bytes are kept and decoded at the end.
// The byte buffer is reused from chunk to chunk: in the steady state nothing is allocated but the
// lines themselves.
struct StreamBuffer {
    std::vector<char> bytes = std::vector<char>(2 * readChunkSize);
    qsizetype used = 0;     // bytes not yet handed out as lines (or every byte, without lines)
    qsizetype scanned = 0;  // bytes of the buffer known to hold no LF
    QString text;

    QByteArrayView pending() const { return QByteArrayView(bytes.data(), used); }
};

// Hands out the complete lines of data[0, size) from `scanned` on and returns how many bytes
// they took. Appends each line and its separator to `text` when given.
qsizetype drainLines(const char* data, qsizetype size, qsizetype scanned, bool fromStandardError,
                     const LineHandler& onOutput, QString* text) {
    qsizetype start = 0;
    qsizetype from = scanned;
    for (;;) {
        const void* found = std::memchr(data + from, '\n', static_cast<size_t>(size - from));
        if (!found) break;
        const qsizetype end = static_cast<const char*>(found) - data;
        qsizetype length = end - start;
        const bool carriageReturn = length > 0 && data[end - 1] == '\r';
        if (carriageReturn) --length;
        if (length > 0) {
            const QString line = ShellTextDecoding::lenient(QByteArrayView(data + start, length));
            onOutput(line, fromStandardError);
            if (text) text->append(line);
        }
        if (text) text->append(carriageReturn ? QStringView(u"\r\n") : QStringView(u"\n"));
        start = end + 1;
        from = start;
    }
    return start;
}

void drainStream(StreamBuffer& stream, bool fromStandardError, const LineHandler& onOutput) {
    const qsizetype consumed =
        drainLines(stream.bytes.data(), stream.used, stream.scanned, fromStandardError, onOutput, &stream.text);
    if (consumed > 0) {
        std::memmove(stream.bytes.data(), stream.bytes.data() + consumed, static_cast<size_t>(stream.used - consumed));
        stream.used -= consumed;
    }
    stream.scanned = stream.used;
}

// Reads one chunk from fd straight into the stream's buffer; false at end of file.
bool readInto(int fd, StreamBuffer& stream) {
    if (static_cast<qsizetype>(stream.bytes.size()) - stream.used < readChunkSize)
        stream.bytes.resize(std::max<size_t>(stream.bytes.size() * 2, static_cast<size_t>(stream.used + readChunkSize)));
    for (;;) {
        const ssize_t n = ::read(fd, stream.bytes.data() + stream.used, static_cast<size_t>(readChunkSize));
        if (n > 0) {
            stream.used += n;
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && errno == EAGAIN;
    }
}

// The reading side of one streamed run, on the run's own thread.
void runProcessBlocking(const std::shared_ptr<detail::ExecutorState>& executor,
                        const std::shared_ptr<detail::ShellRunState>& state, ChildProcess& child, bool started,
                        const QString& executable, const LineHandler& onOutput, const QString& failurePrefix,
                        bool emitOutput) {
    const auto leaveSlot = [&executor, &state] {
        std::lock_guard lock(executor->processLock);
        if (executor->runningProcess == state) executor->runningProcess.reset();
    };

    if (!started) {
        const QString message =
            detail::launchFailureText(failurePrefix, ChildProcess::describeLaunchError(executable, child.launchError()));
        onOutput(message, true);
        state->complete(CommandResult{1, QString(), message});
        leaveSlot();
        return;
    }

    StreamBuffer out;
    StreamBuffer err;
    // Once the shell has exited, what it left in its pipes is read for a short while; a program it
    // started in the background ("caffeinate -t 3600 &") may keep the pipes open for hours, and
    // must not hold the run.
    constexpr auto drainAfterExit = std::chrono::milliseconds(500);
    std::optional<std::chrono::steady_clock::time_point> exitedAt;
    while (child.standardOutput() >= 0 || child.standardError() >= 0 || !child.hasExited()) {
        if (child.hasExited() && !exitedAt) exitedAt = std::chrono::steady_clock::now();
        if (exitedAt && std::chrono::steady_clock::now() - *exitedAt >= drainAfterExit) {
            if (child.standardOutput() >= 0) child.closeStandardOutput();
            if (child.standardError() >= 0) child.closeStandardError();
            break;
        }
        pollfd fds[3];
        int count = 0;
        int outIndex = -1, errIndex = -1;
        if (child.standardOutput() >= 0) {
            outIndex = count;
            fds[count++] = {child.standardOutput(), POLLIN, 0};
        }
        if (child.standardError() >= 0) {
            errIndex = count;
            fds[count++] = {child.standardError(), POLLIN, 0};
        }
        int timeout = -1;
        if (exitedAt) {
            const auto left = drainAfterExit - (std::chrono::steady_clock::now() - *exitedAt);
            timeout = std::max(1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
        }
        if (!child.hasExited()) {
            if (child.exitDescriptor() >= 0)
                fds[count++] = {child.exitDescriptor(), POLLIN, 0};
            else
                timeout = 20;  // no exit descriptor: look at the child every 20 ms
        }
        const int ready = ::poll(fds, static_cast<nfds_t>(count), timeout);
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0) {
            if (outIndex >= 0 && fds[outIndex].revents) {
                if (!readInto(child.standardOutput(), out)) child.closeStandardOutput();
                if (emitOutput) drainStream(out, false, onOutput);
            }
            if (errIndex >= 0 && fds[errIndex].revents) {
                if (!readInto(child.standardError(), err)) child.closeStandardError();
                if (emitOutput) drainStream(err, true, onOutput);
            }
        }
        if (!child.hasExited()) child.tryReap();
    }
    child.waitForExit();
    state->markProcessDone();

    // The tails: a last line without LF on each stream, after all complete lines of both.
    for (auto* stream : {&out, &err}) {
        if (stream->used == 0) continue;
        const QString tail = ShellTextDecoding::lenient(stream->pending());
        if (emitOutput) {
            onOutput(tail, stream == &err);
            stream->text.append(tail);
        } else {
            stream->text = tail;
        }
    }
    state->complete(CommandResult{child.exitCode(), out.text, err.text});
    leaveSlot();
}

}  // namespace

namespace detail {

QString launchFailureText(const QString& prefix, const QString& description) {
    return prefix + pickLocalized(u" : "_s, u": "_s) + description;
}

ShellRun startStreamedProcess(const std::shared_ptr<ExecutorState>& executor, const QString& executable,
                              const QStringList& arguments, const std::optional<QMap<QString, QString>>& environment,
                              LineHandler onOutput, const QString& failurePrefix, bool emitOutput) {
    auto state = std::make_shared<ShellRunState>();
    if (!onOutput) onOutput = ignoreLines;
    // The slot follows the order of the calls, so the latest request is the one a cancel reaches.
    {
        std::lock_guard lock(executor->processLock);
        executor->runningProcess = state;
    }
    // The child starts here (a spawn takes a fraction of a millisecond), so it runs while its
    // reading thread is being set up; that thread then owns the run for as long as it lives.
    auto child = std::make_shared<ChildProcess>();
    ChildProcess::Options options;
    options.executable = executable;
    options.arguments = arguments;
    options.environment = environment;
    const bool started = child->start(options);
    if (started) state->markLaunched(child->pid());
    std::thread([executor, state, child, started, executable, onOutput = std::move(onOutput), failurePrefix, emitOutput] {
        runProcessBlocking(executor, state, *child, started, executable, onOutput, failurePrefix, emitOutput);
    }).detach();
    return ShellRun(state);
}

}  // namespace detail

ShellExecutor::ShellExecutor() : state_(std::make_shared<detail::ExecutorState>()) {
    state_->shellPath = u"/bin/zsh"_s;
    state_->sudoPath = u"/usr/bin/sudo"_s;
}

ShellExecutor::~ShellExecutor() = default;

ShellExecutor& ShellExecutor::shared() {
    static ShellExecutor* instance = new ShellExecutor;  // lives for the whole application
    return *instance;
}

ToolLocator& ShellExecutor::toolLocator() {
    std::call_once(toolLocatorOnce_, [this] { toolLocator_ = std::make_unique<ToolLocator>(); });
    return *toolLocator_;
}

std::optional<QString> ShellExecutor::resolveToolPath(const QString& name) { return toolLocator().resolveToolPath(name); }

QString ShellExecutor::shellPath() const { return state_->currentShellPath(); }

void ShellExecutor::setShellPath(const QString& path) {
    std::lock_guard lock(state_->pathsLock);
    state_->shellPath = path;
}

QString ShellExecutor::sudoPath() const { return state_->currentSudoPath(); }

void ShellExecutor::setSudoPath(const QString& path) {
    std::lock_guard lock(state_->pathsLock);
    state_->sudoPath = path;
}

ShellRun ShellExecutor::runCommand(const QString& command, LineHandler onOutput) {
    return runProcess(shellPath(), {u"-lc"_s, u"setopt nonomatch; "_s + command}, std::nullopt, std::move(onOutput),
                      pickLocalized(u"Impossible de lancer la commande"_s, u"Could not start the command"_s), true);
}

ShellRun ShellExecutor::runProcess(const QString& executable, const QStringList& arguments,
                                   const std::optional<QMap<QString, QString>>& environment, LineHandler onOutput,
                                   const QString& failurePrefix, bool emitOutput) {
    return detail::startStreamedProcess(state_, executable, arguments, environment, std::move(onOutput), failurePrefix,
                                        emitOutput);
}

void ShellExecutor::drainCompleteLines(QByteArray& buffer, bool fromStandardError, const LineHandler& onOutput) {
    const qsizetype consumed = drainLines(buffer.constData(), buffer.size(), 0, fromStandardError, onOutput, nullptr);
    buffer.remove(0, consumed);
}

void ShellExecutor::cancelRunningProcess() {
    std::shared_ptr<detail::ShellRunState> run;
    {
        std::lock_guard lock(state_->processLock);
        run.swap(state_->runningProcess);
    }
    if (!run || !run->isProcessRunning()) return;
    run->interrupt();
}

ShellRun ShellExecutor::runningProcess() const {
    std::lock_guard lock(state_->processLock);
    return state_->runningProcess ? ShellRun(state_->runningProcess) : ShellRun();
}

std::optional<TimedRunResult> ShellExecutor::runWithTimeout(const QString& executable, const QStringList& arguments,
                                                            double limitSeconds) {
    SyncProcess process;
    if (!process.start(executable, arguments)) return std::nullopt;
    process.waitForExit(limitSeconds, 0.5);
    return TimedRunResult{process.exitCode(), ShellTextDecoding::strict(process.standardOutput()),
                          ShellTextDecoding::strict(process.standardError())};
}

bool ShellExecutor::waitForProcessExit(SyncProcess& process, double limitSeconds) {
    return process.waitForExit(limitSeconds, 0.6);
}

CommandResult ShellExecutor::runProcessSync(const QString& executable, const QStringList& arguments, double limitSeconds) {
    SyncProcess process;
    if (!process.start(executable, arguments))
        return CommandResult{1, QString(), ChildProcess::describeLaunchError(executable, process.launchError())};
    const bool stopped = waitForProcessExit(process, limitSeconds);
    return CommandResult{stopped ? 124 : process.exitCode(), ShellTextDecoding::strict(process.standardOutput()),
                         ShellTextDecoding::strict(process.standardError())};
}

}  // namespace velmoras
