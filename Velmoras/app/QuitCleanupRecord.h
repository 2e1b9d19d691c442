#pragma once

#include "Velmoras/app/HeldFileLock.h"
#include "Velmoras/core/stores/Journal.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

namespace velmoras {

// Whether the quit clean-up of an earlier run is still owed: a run records itself when it starts
// and forgets itself once its quit clean-up is done, so a run that ended otherwise (killed, a
// crash, a power cut) leaves its record for the next start. The record also keeps what that
// clean-up would have had to undo: the recovery scans folders the run wrote into and whether it
// opened an administrator session. Each note reaches the disk before the call returns.
//
// A record is owed only once its run is gone: a second instance (one that missed the first, or
// started from another environment) must not empty the folders the first one's recovery tool
// writes into, nor drop its administrator session. Each run holds a lock on a file of its own
// beside the journal for as long as it runs (the kernel drops it when the process ends, however
// it ends); a record whose lock file is missing is told by its process: alive while its pid runs
// this program's executable and started at the recorded time. Main thread.
class QuitCleanupRecord final {
public:
    // What the runs that never quit left to clean up.
    struct Owed {
        QStringList recoveryScansFolders;
        bool adminSessionOpened = false;
        int runs = 0;  // how many such runs

        bool operator==(const Owed&) const = default;
    };

    // <application support>/Velmoras/quit-cleanup.journal
    static QString defaultPath();

    explicit QuitCleanupRecord(QString path = defaultPath());
    ~QuitCleanupRecord();  // a run that did not end its record leaves it owed
    QuitCleanupRecord(const QuitCleanupRecord&) = delete;
    QuitCleanupRecord& operator=(const QuitCleanupRecord&) = delete;

    // Takes the records of the earlier runs that are gone (what they owe, nothing when each one
    // quit; the records of runs that still run stay theirs) and records this run. A record that
    // cannot be written is not retried: the clean-up is then simply not owed after a crash.
    std::optional<Owed> beginRun();
    // The recovery tool is about to write into this scans folder.
    void noteRecoveryScansFolder(const QString& folder);
    // An administrator session was opened.
    void noteAdminSessionOpened();
    // The quit clean-up is done: nothing is owed any more.
    void endRun();

    bool isRecording() const { return !runId_.isNull(); }

private:
    void write();
    QString folder() const;
    // Whether the run of a record still runs (its lock is held, or without a lock file, its
    // process runs this program).
    bool runIsAlive(const QJsonObject& payload) const;

    Journal journal_;
    std::unique_ptr<HeldFileLock> lock_;
    QUuid runId_;
    QStringList folders_;
    bool adminSessionOpened_ = false;
};

}  // namespace velmoras
