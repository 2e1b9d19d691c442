#pragma once

// The shell commands that clean the selected items of a cleanup category. Commands are texts for
// zsh; nothing here runs anything. Every path goes into a command shell-quoted, so names with
// quotes, backslashes, blanks or line breaks stay one argument; inside AppleScript strings a
// path is escaped so that no name can end the string.

#include "Velmoras/model/ScanCategory.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace velmoras {

// A single-quoted shell word: each single quote becomes '"'"' (close, a double-quoted quote,
// reopen).
QString shellQuoted(QStringView text);

// The shell-quoted paths, in order, joined by one blank.
QString shellQuotedList(const QStringList& paths);

// The text of an AppleScript string literal's inside: every backslash and every double quote
// escaped once with a backslash, so the literal holds exactly `text`.
QString appleScriptStringEscaped(QStringView text);

// Moves one path to the Trash through the Finder and, only when that fails, removes it outright.
QString finderDeleteCommand(const QString& path);

// The command for one item of the Time Machine snapshot category: the delete-all pseudo-path, a
// reclaim-purgeable pseudo-path, or one local snapshot ("snapshot://" + name, or a plain name).
QString timeMachineItemCommand(const QString& path);

// Deletes every local Time Machine snapshot; errors ignored.
QString deleteAllLocalSnapshotsCommand();

// Thins local snapshots and applies short disk pressure so that the system releases purgeable
// space; prints PURGEABLE_FREE_BEFORE=, PURGEABLE_FREE_AFTER= and, when space was gained,
// PURGEABLE_RECLAIMED_BYTES= lines.
QString reclaimPurgeableSpaceCommand();

// Whether the XPC cache category may remove `path` (already standardised) for the home folder.
bool isRemovableXPCCachePath(const QString& path, const QString& home);

// Names of folders inside a caches folder that the cleanup engine never touches (matched exactly
// against an entry's own name).
const QSet<QString>& protectedCacheFolderNames();

// The command that cleans `paths` (the selected items' paths, pseudo-paths included) of
// `category`. Never fails: an empty list gives a command that removes nothing.
QString cleanupCommand(const QStringList& paths, ScanCategory category);

}  // namespace velmoras
