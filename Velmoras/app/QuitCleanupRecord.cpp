#include "Velmoras/app/QuitCleanupRecord.h"

#include "Velmoras/platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

const QString runKind = u"app.run"_s;
const QString runningPhase = u"running"_s;

QJsonObject payloadOf(const QStringList& folders, bool adminSessionOpened) {
    return QJsonObject{{u"pid"_s, static_cast<qint64>(QCoreApplication::applicationPid())},
                       {u"recoveryScansFolders"_s, QJsonArray::fromStringList(folders)},
                       {u"adminSessionOpened"_s, adminSessionOpened}};
}

}  // namespace

QString QuitCleanupRecord::defaultPath() { return AppPaths::appSupportDirectory() + u"/quit-cleanup.journal"_s; }

QuitCleanupRecord::QuitCleanupRecord(QString path) : journal_(std::move(path)) {}

std::optional<QuitCleanupRecord::Owed> QuitCleanupRecord::beginRun() {
    if (isRecording()) return std::nullopt;
    QDir().mkpath(QFileInfo(journal_.path()).absolutePath());
    journal_.replay();
    Owed owed;
    for (const JournalEntry& entry : journal_.pending()) {
        if (entry.kind != runKind) continue;
        ++owed.runs;
        for (const QJsonValue& folder : entry.payload.value(u"recoveryScansFolders"_s).toArray())
            if (folder.isString() && !folder.toString().isEmpty() && !owed.recoveryScansFolders.contains(folder.toString()))
                owed.recoveryScansFolders.append(folder.toString());
        owed.adminSessionOpened = owed.adminSessionOpened || entry.payload.value(u"adminSessionOpened"_s).toBool();
    }
    // What the earlier runs owe is this start's to do now; the file keeps this run only.
    for (const JournalEntry& entry : journal_.entries()) journal_.remove(entry.id);
    journal_.compact();
    JournalEntry run;
    run.kind = runKind;
    run.phase = runningPhase;
    run.payload = payloadOf(folders_, adminSessionOpened_);
    if (const JournalResult written = journal_.append(run); written.ok()) runId_ = written.id;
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
    if (isRecording()) journal_.update(runId_, runningPhase, payloadOf(folders_, adminSessionOpened_));
}

void QuitCleanupRecord::endRun() {
    if (!isRecording()) return;
    journal_.remove(std::exchange(runId_, QUuid()));
    journal_.compact();
}

}  // namespace velmoras
