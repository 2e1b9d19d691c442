#pragma once

#include "Velmoras/cleanup/engine/AppClosing.h"
#include "Velmoras/cleanup/engine/CleaningRunJournal.h"
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/model/ScanCategory.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

// One selected item handed to the run: its path as the scan stored it, its recorded size, its
// category and, for a file item, the device and inode the scan saw.
struct CleaningSelectionEntry {
    QString path;
    qint64 sizeBytes = 0;
    ScanCategory category = ScanCategory::userCaches;
    std::optional<FileIdentity> identity = std::nullopt;
};

// Everything the run reaches outside itself. Empty entries fall back to the real system's where
// one exists (file tests, free space, measures); the log, publication and command entries must
// be given.
struct CleaningRunEnvironment {
    QString home;  // standardised
    // One log line and its error flag, in order.
    std::function<void(const QString& line, bool isError)> log;
    // scanState = cleaning(progress, category); scanCleaningCategoryProgress = categoryProgress.
    std::function<void(double progress, const QString& category, double categoryProgress)> publish;
    std::function<bool()> isCancelled;
    // A pause that ends early when the run is cancelled.
    std::function<void(double seconds)> sleep;
    // A monotonic clock in milliseconds, for the publication throttle.
    std::function<qint64()> nowMSecs;
    // Runs one command line (as administrator when asked) and waits for it.
    std::function<CommandResult(const QString& command, bool administrator)> runCommand;
    // Whether catalogue command lines may execute here (CommandPolicy::shared() when null).
    const CommandPolicy* policy = nullptr;
    // The folders a category's items must lie in.
    std::function<QStringList(ScanCategory)> categoryRoots;
    std::function<bool(const QString&)> isCloudStoragePath;
    std::function<bool(const QString&)> isBrowserCachePath;
    std::function<bool(const QString&)> isBrowserUserDataPath;
    std::function<std::optional<qint64>(ScanCategory)> dataVolumeFreeBytesForCategory;
    std::function<std::optional<qint64>(const QString&)> fileSystemFreeBytes;
    std::function<qint64(const QString&)> enumeratedSizeBytes;
    // Hands the language folders that could not be removed to the ignore list (main thread).
    std::function<void(const QStringList&)> addUnusedLanguagesIgnoredPaths;
    // The running applications (RunningApplications::current() when null), this process's pid
    // and bundle identifier.
    std::shared_ptr<RunningApplications> applications;
    qint64 ownPid = 0;
    QString ownBundleIdentifier;
    // This system's own sides of the system categories (Linux): the package cache, the rotated
    // logs and the crash dumps removed one by one as administrator after an identity check, the
    // journal vacuumed with its own tool; false runs the catalogue's scripts.
    bool linuxSystemSides = false;
    // Runs a program directly (no shell) and waits for it; measures the journal.
    std::function<CommandResult(const QString& program, const QStringList& arguments)> runTool;
    // The run's write-ahead record (CleaningRunJournal); empty: none (a dry run keeps none).
    // With one, nothing is moved to the Trash unless its intent is on record first.
    QString journalPath;
};

// The cleaning run of smart cleaning, from the built state to the final publication: closing
// the applications that hold the files, the walk over the categories (item by item, or by the
// category's scripts), the emptying of this run's Trash items and the final pause. Runs on a
// worker thread; every effect outside goes through the environment, in order.
class CleaningRun final {
public:
    CleaningRun(QList<CleaningSelectionEntry> selection, bool dryRun, CleaningRunEnvironment environment);

    struct Outcome {
        bool cancelled = false;
        // The sizes the scan recorded for the items removed or moved to the Trash (in a dry run,
        // listed), and the gains the system steps measured: not a before/after of the disk.
        qint64 freedBytes = 0;
        // Items the run meant to remove and left where they were (missing, refused, failed).
        int notCleaned = 0;
        // The stored paths of the items removed for good or emptied from the Trash, and of those
        // still in the Trash (a stopped run, or an emptying that failed).
        QStringList cleanedPaths;
        QStringList trashedPaths;
    };
    Outcome run();

    // The steps of the run, public for their tests.
    static constexpr qint64 minimumWeight = 134217728;      // 128 MiB
    static constexpr qint64 maintenanceWeight = 268435456;  // 256 MiB
    static bool isCommandPseudoPath(const QString& storedPath);  // maintenance:// and runtime://

    void closeAppsBeforeCleaning();
    void walkCleanupCategories();
    void removeCleanupItem(const QString& storedPath, ScanCategory category);
    CommandResult runCleanupStep(const QString& command, bool administrator, ScanCategory category,
                                 const std::optional<QString>& label);
    // The same for a command this application builds itself (not a catalogue line): no policy.
    CommandResult runOwnCleanupStep(const QString& command, bool administrator, ScanCategory category,
                                    const std::optional<QString>& label);
    void runCleanupCategoryBatches(ScanCategory category, const QStringList& storedPaths);
    void settleCleanupBatchPath(const QString& storedPath, ScanCategory category, int exitCode, qint64& remainingGain,
                                QStringList& nonRemovableLanguages);
    void purgeExtendedSystemLogs(const QStringList& storedPaths);
    // The Linux sides: listed system files removed through the administrator session, each only
    // while it is still what the scan saw; the journal vacuumed to the logs' age.
    void removeSystemFilesAsAdministrator(ScanCategory category, const QStringList& storedPaths);
    void vacuumJournal(const QStringList& storedPaths);
    // The administrator script that removes `paths` (each with the identity the scan saw and the
    // folder it must lie in), printing one result line per path ("VELMORAS_REMOVED <index>",
    // "VELMORAS_CHANGED <index>" or "VELMORAS_FAILED <index>").
    static QString identityCheckedRemovalScript(const QStringList& paths, const QList<FileIdentity>& identities,
                                                const QStringList& roots);
    void emptySessionTrashItems();
    // The Trash entry at `inTrash` read right after the move of the item recorded as `moved`:
    // none when it cannot be read or does not hold that item (it is then never emptied).
    static std::optional<CleaningTrashEntry> trashEntryAfterMove(const QString& inTrash,
                                                                 const std::optional<FileIdentity>& moved);
    void reportCleaningCategoryStarted(ScanCategory category);
    void reportCleaningItemProcessed(const QString& storedPath, ScanCategory category);
    void publishCleaningFinalProgress();

    qint64 freedBytes() const { return freed_; }
    int notCleanedCount() const { return notCleaned_; }
    const QStringList& sessionTrashList() const { return sessionTrash_; }
    const QStringList& cleanedPaths() const { return cleaned_; }
    const QList<ScanCategory>& categoryOrder() const { return order_; }
    qint64 totalWeight() const { return totalWeight_; }
    qint64 categoryWeight(ScanCategory category) const { return categoryWeights_.value(category, 0); }

private:
    bool cancelled() const { return env_.isCancelled && env_.isCancelled(); }
    void log(const QString& line, bool isError = false) const { env_.log(line, isError); }
    bool existsAt(const QString& path) const;
    CommandResult runStep(const QString& command, bool administrator, ScanCategory category,
                          const std::optional<QString>& label, bool catalogue);
    void publish(ScanCategory category);
    QString normalized(const QString& path) const;
    // The path a file operation acts on: the stored path with its leading tilde expanded and
    // its separators and dot components cleaned, never trimmed (a name may end in a blank).
    static QString operationPath(const QString& storedPath);
    qint64 sizeOf(const QString& normalizedPath) const { return sizes_.value(normalizedPath, 0); }
    Outcome outcome(bool cancelled) const;
    // The run's record is open, or could be opened now (a full disk may have room again).
    bool journalReady(QString* error);

    QList<CleaningSelectionEntry> selection_;
    bool dryRun_ = false;
    CleaningRunEnvironment env_;

    QHash<QString, qint64> sizes_;  // normalised path -> size (first wins)
    QHash<QString, FileIdentity> identities_;  // normalised path -> identity (first wins)
    QHash<ScanCategory, QStringList> itemsByCategory_;
    QHash<QString, qint64> weights_;  // rawValue|normalised path
    QHash<ScanCategory, qint64> categoryWeights_;
    QList<ScanCategory> order_;
    qint64 totalWeight_ = 1;
    qint64 completedWeight_ = 0;
    QHash<ScanCategory, qint64> categoryDone_;
    std::optional<qint64> lastPublication_;
    qint64 freed_ = 0;
    int notCleaned_ = 0;
    QStringList sessionTrash_;
    QHash<QString, QString> trashedFrom_;  // Trash path -> stored path of the item moved there
    QHash<QString, CleaningTrashEntry> trashEntries_;  // Trash path -> the entry the move made
    QStringList cleaned_;
    std::unique_ptr<CleaningRunJournal> journal_;
    QString journalError_;
};

}  // namespace velmoras
