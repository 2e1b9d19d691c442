#include "Velmoras/app/QuitCleanupRecord.h"

#include "Velmoras/platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

const QString runKind = u"app.run"_s;
const QString runningPhase = u"running"_s;

// The target of a /proc link, without the mark of a replaced file; empty when it cannot be read.
QString linkTarget(const QString& link) {
    QByteArray buffer(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), buffer.data(), std::size_t(buffer.size()));
    if (length <= 0 || length >= buffer.size()) return {};
    QString target = QFile::decodeName(buffer.left(length));
    const QString replaced = u" (deleted)"_s;
    if (target.endsWith(replaced)) target.chop(replaced.size());
    return target;
}

// When the process started, in clock ticks after boot (field 22 of /proc/<pid>/stat), or -1.
qint64 startTimeOf(qint64 pid) {
    QFile file(u"/proc/"_s + QString::number(pid) + u"/stat"_s);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray stat = file.read(4096);
    // The command name in parentheses may hold spaces and parentheses: the fields follow the last ")".
    const qsizetype end = stat.lastIndexOf(')');
    if (end < 0) return -1;
    const QList<QByteArray> fields = stat.mid(end + 1).simplified().split(' ');
    // fields[0] is field 3 (the state); a zombie has ended.
    if (fields.size() < 20 || fields.at(0) == "Z") return -1;
    bool ok = false;
    const qint64 started = fields.at(19).toLongLong(&ok);
    return ok ? started : -1;
}

QString ownExecutable() { return linkTarget(u"/proc/self/exe"_s); }

// Whether `pid` is a process of this program: the recorded executable (this one's when the
// record names none), started at the recorded time when the record has it.
bool runsThisProgram(qint64 pid, const QString& executable, std::optional<qint64> started) {
    if (pid <= 0) return false;
    const QString running = linkTarget(u"/proc/"_s + QString::number(pid) + u"/exe"_s);
    if (running.isEmpty() || running != (executable.isEmpty() ? ownExecutable() : executable)) return false;
    const qint64 startedAt = startTimeOf(pid);
    if (startedAt < 0) return false;
    return !started || *started == startedAt;
}

// A run's lock file: a plain name in the journal's folder, never a path from the record.
QString lockFileName(const QUuid& run) { return u"quit-cleanup-"_s + run.toString(QUuid::WithoutBraces).toUpper() + u".lock"_s; }

bool isLockFileName(const QString& name) {
    static const QRegularExpression pattern(u"^quit-cleanup-[0-9A-Za-z-]{1,64}\\.lock$"_s);
    return pattern.match(name).hasMatch();
}

QJsonObject payloadOf(const QString& lock, const QStringList& folders, bool adminSessionOpened) {
    QJsonObject payload{{u"pid"_s, static_cast<qint64>(QCoreApplication::applicationPid())},
                        {u"executable"_s, ownExecutable()},
                        {u"lock"_s, lock},
                        {u"recoveryScansFolders"_s, QJsonArray::fromStringList(folders)},
                        {u"adminSessionOpened"_s, adminSessionOpened}};
    if (const qint64 started = startTimeOf(QCoreApplication::applicationPid()); started >= 0)
        payload.insert(u"started"_s, started);
    return payload;
}

}  // namespace

QString QuitCleanupRecord::defaultPath() { return AppPaths::appSupportDirectory() + u"/quit-cleanup.journal"_s; }

QuitCleanupRecord::QuitCleanupRecord(QString path) : journal_(std::move(path)) {}

QuitCleanupRecord::~QuitCleanupRecord() = default;

QString QuitCleanupRecord::folder() const { return QFileInfo(journal_.path()).absolutePath(); }

bool QuitCleanupRecord::runIsAlive(const QJsonObject& payload) const {
    if (const QString lock = payload.value(u"lock"_s).toString(); isLockFileName(lock)) {
        switch (HeldFileLock::probe(folder() + u'/' + lock)) {
            case HeldFileLock::Probe::held:
                return true;
            case HeldFileLock::Probe::free:
                return false;
            case HeldFileLock::Probe::unknown:
                return true;  // cannot be told now: a later start sees
            case HeldFileLock::Probe::missing:
                break;
        }
    }
    const QJsonValue started = payload.value(u"started"_s);
    return runsThisProgram(payload.value(u"pid"_s).toInteger(), payload.value(u"executable"_s).toString(),
                           started.isDouble() ? std::optional<qint64>(started.toInteger()) : std::nullopt);
}

std::optional<QuitCleanupRecord::Owed> QuitCleanupRecord::beginRun() {
    if (isRecording()) return std::nullopt;
    QDir().mkpath(folder());
    // This run's lock is held before its record exists: no other start ever finds the record
    // without it.
    const QUuid run = QUuid::createUuid();
    auto lock = std::make_unique<HeldFileLock>(folder() + u'/' + lockFileName(run));
    if (!lock->tryAcquire()) lock.reset();
    journal_.replay();
    Owed owed;
    QStringList settledLocks;
    for (const JournalEntry& entry : journal_.entries()) {
        if (entry.completed || entry.kind != runKind) {
            journal_.remove(entry.id);
            continue;
        }
        if (runIsAlive(entry.payload)) continue;  // another instance's, still running
        ++owed.runs;
        for (const QJsonValue& folder : entry.payload.value(u"recoveryScansFolders"_s).toArray())
            if (folder.isString() && !folder.toString().isEmpty() && !owed.recoveryScansFolders.contains(folder.toString()))
                owed.recoveryScansFolders.append(folder.toString());
        owed.adminSessionOpened = owed.adminSessionOpened || entry.payload.value(u"adminSessionOpened"_s).toBool();
        // What that run owes is this start's to do now.
        if (journal_.remove(entry.id).ok()) {
            if (const QString name = entry.payload.value(u"lock"_s).toString(); isLockFileName(name)) settledLocks.append(name);
        }
    }
    journal_.compact();
    for (const QString& name : settledLocks) QFile::remove(folder() + u'/' + name);
    JournalEntry entry;
    entry.id = run;
    entry.kind = runKind;
    entry.phase = runningPhase;
    entry.payload = payloadOf(lock ? lockFileName(run) : QString(), folders_, adminSessionOpened_);
    if (const JournalResult written = journal_.append(entry); written.ok()) {
        runId_ = written.id;
        lock_ = std::move(lock);
    } else if (lock) {
        lock->release(true);
    }
    if (owed.runs == 0) return std::nullopt;
    return owed;
}

void QuitCleanupRecord::noteRecoveryScansFolder(const QString& folder) {
    if (folder.isEmpty() || folders_.contains(folder)) return;
    folders_.append(folder);
    write();
}

void QuitCleanupRecord::noteAdminSessionOpened() {
    if (adminSessionOpened_) return;
    adminSessionOpened_ = true;
    write();
}

void QuitCleanupRecord::write() {
    if (isRecording())
        journal_.update(runId_, runningPhase, payloadOf(lock_ ? QFileInfo(lock_->path()).fileName() : QString(), folders_, adminSessionOpened_));
}

void QuitCleanupRecord::endRun() {
    if (!isRecording()) return;
    journal_.remove(std::exchange(runId_, QUuid()));
    journal_.compact();
    if (lock_) lock_->release(true);
    lock_.reset();
}

}  // namespace velmoras
