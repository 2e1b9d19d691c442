#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include <memory>
#include <mutex>
#include <optional>

namespace velmoras {

class Journal;
struct JournalEntry;

// The hidden files media jobs make beside the user's files, recorded before they are made, so a
// restart after a crash finishes or clears what a job left there:
//  - a replacement: a hidden copy of the result that is to take the original's name once the
//    original is in the Trash. Once the copy is whole and flushed (`markReady`), a restart that
//    finds the original gone (in the Trash) puts the copy under its name; with the original still
//    there, the Trash never took it and the copy goes.
//  - a partial output (a merged PDF, a burnt-in video being written): a restart removes it.
// Only regular files are renamed or removed; a name taken by anything else is left alone.
//  - a partial folder (an icon pack being built under its hidden name): a restart removes it,
//    only while it is still the folder the record saw.
//  - a work folder (a job's own folder in the run folder of the media output root, where the tool
//    wrote its output): a restart removes it, only while its path lies strictly inside the media
//    output root and it is still the folder the record saw, never following a link out of it.
// "The folder the record saw" is judged by its settlement identity (`FileIdentity::forSettlement`:
// device, inode and its birth time, or where the file system keeps none its change and
// modification times): a folder made again under the name, even with the freed inode number, is
// left in place and named, as is one an older record names by device and inode alone.
// Safe to share between job threads.
class MediaPlacementJournal final {
public:
    explicit MediaPlacementJournal(QString path);
    ~MediaPlacementJournal();

    // The application's journal (its support folder, "Media/placements.journal").
    static QString defaultPath();
    // The process's journal at `defaultPath()`, made on first use.
    static std::shared_ptr<MediaPlacementJournal> standard();

    // Records a hidden file about to be made. `original` empty: a partial output. Nothing may be
    // made when this returns no id; `error` then says why.
    std::optional<QUuid> begin(const QString& temporary, const QString& original, QString* error);
    // Records a job's work folder, just made, for as long as the job has it.
    std::optional<QUuid> beginWorkFolder(const QString& workFolder, QString* error);
    // Records a partial folder about to be made, by its path; `folderMade` then adds what makes
    // it the one made (nothing may be written into it before).
    std::optional<QUuid> beginPartialFolder(const QString& folder, QString* error);
    bool folderMade(const QUuid& id, const QString& folder, QString* error);
    // The copy is whole and flushed: from now on it may take the original's place.
    bool markReady(const QUuid& id, QString* error);
    // The job has put the file in place or cleared it (a replacement's record is not flushed).
    void finish(const QUuid& id);

    struct Settled {
        // workFolderOnly: a work folder's record, or no hidden file was there (never made, or
        // already in place); only the job's work folder was removed.
        enum class Outcome { placed, removed, leftAlone, workFolderOnly };
        // Why a recorded folder was left where it is.
        enum class FolderLeft {
            no,
            outsideOutputRoot,  // a work folder whose path is not strictly inside the media output root
            notTheRecorded,     // the folder there now is not the one recorded
            untoldByAnOlderRecord,  // an older record (device and inode) cannot tell a folder made again
        };
        QString temporary;
        QString original;  // empty for a partial output
        Outcome outcome = Outcome::removed;
        QString reason;    // leftAlone: why
        QString workFolder;  // the job's work folder the settling removed, if any
        bool folder = false;  // `temporary` is a partial folder
        QString keptFolder;   // a recorded folder (work or partial) left where it is
        FolderLeft keptBecause = FolderLeft::no;
    };
    // Finishes or clears what earlier processes left pending in the journal at `path` and returns
    // what it did; the entries of this process's own jobs are left to them. A work folder is taken
    // only strictly inside `mediaOutputRoot`.
    static QList<Settled> settleUnfinished(const QString& path, const QString& mediaOutputRoot);

private:
    // Appends a begun entry: its id, or nothing with the reason in `error`.
    std::optional<QUuid> appendBegun(const JournalEntry& entry, QString* error);

    std::unique_ptr<Journal> journal_;
    std::mutex lock_;
};

// A partial folder recorded for as long as the job has it: begun before it is made, its identity
// added once made (`made`), finished when the record goes (by then the folder took its final name
// or was removed). No journal: nothing recorded.
class MediaPartialFolderRecord final {
public:
    MediaPartialFolderRecord(MediaPlacementJournal* journal, const QString& folder);
    ~MediaPartialFolderRecord();
    MediaPartialFolderRecord(const MediaPartialFolderRecord&) = delete;
    MediaPartialFolderRecord& operator=(const MediaPartialFolderRecord&) = delete;

    // False when the journal could not record it: the folder must not be made.
    bool recorded() const { return !journal_ || id_.has_value(); }
    // The folder is made: false when its identity could not be recorded (nothing may be written
    // into it then).
    bool made();

private:
    MediaPlacementJournal* journal_;
    QString folder_;
    std::optional<QUuid> id_;
};

// A partial output recorded for as long as the job has it: begun when made, finished when the
// record goes (by then the file was renamed into place or removed). No journal: nothing recorded.
class MediaPartialRecord final {
public:
    MediaPartialRecord(MediaPlacementJournal* journal, const QString& partial);
    ~MediaPartialRecord();
    MediaPartialRecord(const MediaPartialRecord&) = delete;
    MediaPartialRecord& operator=(const MediaPartialRecord&) = delete;

    // False when the journal could not record it: the file must not be made.
    bool recorded() const { return !journal_ || id_.has_value(); }

private:
    MediaPlacementJournal* journal_;
    std::optional<QUuid> id_;
};

}  // namespace velmoras
