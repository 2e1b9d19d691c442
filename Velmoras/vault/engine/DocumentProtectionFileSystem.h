#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <optional>

namespace velmoras {

// The file-system steps of the vault's transactions, each flushed to the disk where a crash
// could otherwise lose it. Every step first passes through step(), the seam where tests fail a
// step or stop the process there.
class DocumentProtectionFileSystem {
public:
    virtual ~DocumentProtectionFileSystem() = default;

    // Called before each step with its name; false fails the step (errno EIO).
    virtual bool step(const char* name);

    // A folder (and its missing parents), mode 0700 for the ones made here.
    bool makePrivateFolder(const QString& path);
    // Whether a step's folders are flushed at once or by a later flushFileSystemsOf().
    enum class Flush { now, later };

    // rename(2) that never replaces what is at `to` (EEXIST then); both folders are flushed.
    bool renameNoReplace(const QString& from, const QString& to, Flush flush = Flush::now);
    // Removes a file (never a folder, never through a link) and flushes its folder.
    bool unlinkFile(const QString& path, Flush flush = Flush::now);
    // Removes many files (as unlinkFile, flushed later), a few at a time side by side: removing
    // a large file frees its blocks, which is slow one after the other. Every step is passed
    // first, in order. False when any could not be removed.
    bool unlinkFiles(const QStringList& paths);
    // Everything written, renamed or removed so far on the file systems holding these paths
    // (their folders) reaches the disk: one syncfs(2) per file system, however many files.
    bool flushFileSystemsOf(const QStringList& paths);
    // Writes a small file atomically and durably (mode 0600).
    bool writeDurably(const QString& path, const QByteArray& bytes);
    bool syncFolder(const QString& folder);
    bool setMode(const QString& path, mode_t mode);

    // lstat of the path itself (no value when nothing is there).
    static std::optional<struct stat> statOf(const QString& path);
    static bool exists(const QString& path) { return statOf(path).has_value(); }

    static DocumentProtectionFileSystem& standard();
};

// How many processors this thread may run on (its affinity), at least 1: the bound for the work
// done side by side, the lanes of a stream, the files of a batch, the removals.
int usableProcessorCount();

}  // namespace velmoras
