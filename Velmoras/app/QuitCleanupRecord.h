#pragma once

#include "Velmoras/core/stores/Journal.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace velmoras {

// Whether the quit clean-up of an earlier run is still owed: a run records itself when it starts
// and forgets itself once its quit clean-up is done, so a run that ended otherwise (killed, a
// crash, a power cut) leaves its record for the next start. The record also keeps what that
// clean-up would have had to undo: the recovery scans folders the run wrote into and whether it
// opened an administrator session. Each note reaches the disk before the call returns. One run
// at a time (the program is single-instance). Main thread.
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

    // Takes the records of earlier runs (what they owe, nothing when each one quit) and records
    // this run. A record that cannot be written is not retried: the clean-up is then simply not
    // owed after a crash.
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

    Journal journal_;
    QUuid runId_;
    QStringList folders_;
    bool adminSessionOpened_ = false;
};

}  // namespace velmoras
