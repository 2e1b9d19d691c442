#include "Velmoras/core/shell/ShellExecutor.h"

#include "Velmoras/core/shell/ChildProcess.h"
#include "Velmoras/core/shell/ShellRunState.h"
#include "Velmoras/core/shell/ShellTextDecoding.h"
#include "Velmoras/core/shell/ToolLocator.h"

#include <QByteArrayView>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr qsizetype readChunkSize = 256 * 1024;

// One stream of a run. With lines handed out, the text is built from the decoded lines and
// their separators as they go (each byte is decoded once; a LF never splits a UTF-8 sequence, so
// the text equals the decode of all bytes); without, the raw bytes are kept and decoded at the end.
struct StreamBuffer {
    QByteArray pending;     // bytes not yet handed out as lines (or every byte, without lines)
    qsizetype scanned = 0;  // bytes of `pending` known to hold no LF
    QString text;
};

// Hands out the complete lines of `buffer` from `scanned` on; keeps the tail. Appends each line
// and its separator to `text` when given.
void drainLines(QByteArray& buffer, qsizetype& scanned, bool fromStandardError, const LineHandler& onOutput, QString* text) {
    const char* begin = buffer.constData();
    const qsizetype size = buffer.size();
    qsizetype start = 0;
    qsizetype from = scanned;
    for (;;) {
        const void* found = std::memchr(begin + from, '\n', static_cast<size_t>(size - from));
        if (!found) break;
        const qsizetype end = static_cast<const char*>(found) - begin;
        qsizetype length = end - start;
        const bool carriageReturn = length > 0 && begin[end - 1] == '\r';
        if (carriageReturn) --length;
        if (length > 0) {
            const QString line = ShellTextDecoding::lenient(QByteArrayView(begin + start, length));
            onOutput(line, fromStandardError);
            if (text) text->append(line);
        }
        if (text) {
            if (carriageReturn) text->append(u'\r');
            text->append(u'\n');
        }
        start = end + 1;
        from = start;
    }
    if (start > 0) buffer.remove(0, start);
    scanned = buffer.size();
}

// Reads one chunk from fd straight into the stream's buffer; false at end of file.
bool readInto(int fd, StreamBuffer& stream) {
    const qsizetype before = stream.pending.size();
    if (stream.pending.capacity() - before < readChunkSize) stream.pending.reserve(std::max<qsizetype>(before * 2, before + readChunkSize));
    stream.pending.resize(before + readChunkSize);
    for (;;) {
        const ssize_t n = ::read(fd, stream.pending.data() + before, readChunkSize);
        if (n > 0) {
            stream.pending.resize(before + n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        stream.pending.resize(before);
        return n < 0 && errno == EAGAIN;
    }
}

}  // namespace

ShellExecutor::ShellExecutor() : sudoPath_(u"/usr/bin/sudo"_s) {}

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

QString ShellExecutor::shellPath() const { return u"/bin/zsh"_s; }

QString ShellExecutor::sudoPath() const {
    std::lock_guard lock(pathsLock_);
    return sudoPath_;
}

void ShellExecutor::setSudoPath(const QString& path) {
    std::lock_guard lock(pathsLock_);
    sudoPath_ = path;
}

ShellRun ShellExecutor::runCommand(const QString& command, LineHandler onOutput) {
    return runProcess(shellPath(), {u"-lc"_s, u"setopt nonomatch; "_s + command}, std::nullopt, std::move(onOutput),
                      u"Impossible d'executer la commande"_s, true);
}

ShellRun ShellExecutor::runProcess(const QString& executable, const QStringList& arguments,
                                   const std::optional<QMap<QString, QString>>& environment, LineHandler onOutput,
                                   const QString& failurePrefix, bool emitOutput) {
    auto state = std::make_shared<detail::ShellRunState>();
    if (!onOutput) onOutput = ignoreLines;
    // The slot follows the order of the calls, so the latest request is the one a cancel reaches.
    {
        std::lock_guard lock(slot_->processLock);
        slot_->runningProcess = state;
    }
    // Each run owns its reading thread for as long as its process lives.
    std::thread([slot = slot_, state, executable, arguments, environment, onOutput = std::move(onOutput), failurePrefix, emitOutput] {
        runProcessBlocking(slot, state, executable, arguments, environment, onOutput, failurePrefix, emitOutput);
    }).detach();
    return ShellRun(state);
}

void ShellExecutor::runProcessBlocking(const std::shared_ptr<RunningSlot>& slot,
                                       const std::shared_ptr<detail::ShellRunState>& state, const QString& executable,
                                       const QStringList& arguments,
                                       const std::optional<QMap<QString, QString>>& environment,
                                       const LineHandler& onOutput, const QString& failurePrefix, bool emitOutput) {
    ChildProcess child;
    ChildProcess::Options options;
    options.executable = executable;
    options.arguments = arguments;
    options.environment = environment;

    const auto leaveSlot = [&slot, &state] {
        std::lock_guard lock(slot->processLock);
        if (slot->runningProcess == state) slot->runningProcess.reset();
    };

    if (!child.start(options)) {
        const QString message = failurePrefix + u": "_s + ChildProcess::describeLaunchError(executable, child.launchError());
        onOutput(message, true);
        state->complete(CommandResult{1, QString(), message});
        leaveSlot();
        return;
    }
    state->markLaunched(child.pid());

    StreamBuffer out;
    StreamBuffer err;
    while (child.standardOutput() >= 0 || child.standardError() >= 0 || !child.hasExited()) {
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
                if (emitOutput) drainLines(out.pending, out.scanned, false, onOutput, &out.text);
            }
            if (errIndex >= 0 && fds[errIndex].revents) {
                if (!readInto(child.standardError(), err)) child.closeStandardError();
                if (emitOutput) drainLines(err.pending, err.scanned, true, onOutput, &err.text);
            }
        }
        if (!child.hasExited()) child.tryReap();
    }
    child.waitForExit();
    state->markProcessDone();

    // The tails: a last line without LF on each stream, after all complete lines of both.
    for (auto* stream : {&out, &err}) {
        if (stream->pending.isEmpty()) continue;
        const QString tail = ShellTextDecoding::lenient(stream->pending);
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

void ShellExecutor::drainCompleteLines(QByteArray& buffer, bool fromStandardError, const LineHandler& onOutput) {
    qsizetype scanned = 0;
    drainLines(buffer, scanned, fromStandardError, onOutput, nullptr);
}

void ShellExecutor::cancelRunningProcess() {
    std::shared_ptr<detail::ShellRunState> run;
    {
        std::lock_guard lock(slot_->processLock);
        run.swap(slot_->runningProcess);
    }
    if (!run || !run->isProcessRunning()) return;
    run->interrupt();
}

ShellRun ShellExecutor::runningProcess() const {
    std::lock_guard lock(slot_->processLock);
    return slot_->runningProcess ? ShellRun(slot_->runningProcess) : ShellRun();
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
