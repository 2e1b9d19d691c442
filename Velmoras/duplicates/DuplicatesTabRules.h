#pragma once

#include "Velmoras/model/DuplicateGroup.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// The rules and texts of the duplicates tab, each a plain function of what it shows.
namespace duplicates_tab {

// The groups a search shows: the search trimmed of white space and line breaks; empty shows
// every group; otherwise a group shows, whole, when one of its files' paths or names contains
// the text, ignoring case. The order is kept.
QList<DuplicateGroup> filterDuplicateGroups(const QList<DuplicateGroup>& groups, const QString& search);
bool duplicateGroupMatches(const DuplicateGroup& group, const QString& trimmedSearch);

// The last component of a path.
QString duplicateFileName(const QString& path);

// The grant sheet's message. macOS: the folders by their macOS names and the access prompts the
// grant spares. Elsewhere no access prompt exists: the message names the desktop's own user
// folders (`folderNames`) and says that the grant chooses what the full scan reads, and that the
// choice is kept.
QString grantMessage(bool french, bool macOS, const QStringList& folderNames);

// Summary bar: "G groupe(s) • F fichier(s) à supprimer" / "G group(s) • F file(s) to remove".
QString summaryLine(qsizetype shownGroups, qsizetype filesToDelete, bool french);

// Removal alert: "F fichier(s) seront placés dans la corbeille • <size>" / "F file(s) will be
// moved to the Trash • <size>", then, when some of them are hard links of a file that stays, a
// second line saying that removing those frees no space.
QString removalAlertMessage(qsizetype filesToDelete, qint64 reclaimableBytes, bool french, qsizetype linkedFiles = 0);

// Card header: "#" and the first 8 characters of the hash (all of it when shorter).
QString groupHashLabel(const QString& hash);
// The file count and "x" ("3x").
QString groupCountLabel(qsizetype fileCount);
// (file count - 1) x size with at least two files, else 0, when no two paths are known to be
// hard links of one file.
qint64 groupReclaimableBytes(const DuplicateGroup& group);

// The marks of one file row.
struct RowMarks {
    bool kept = false;       // the group's kept file
    bool first = false;      // the group's first (newest) file: "Le plus récent" / "Most recent"
    bool protectedMark = false;  // neither kept nor trashable: "Protégé" / "Protected"
    friend bool operator==(const RowMarks&, const RowMarks&) = default;
};
RowMarks rowMarks(const DuplicateGroup& group, const std::optional<QString>& keeperPath, const QString& path,
                  bool trashable);

// Buttons: the two "Auto" buttons need groups and no scan; the remove button files to delete
// and no scan.
bool autoKeepEnabled(bool hasGroups, bool scanBusy);
bool removeEnabled(qsizetype filesToDelete, bool scanBusy);

// What the content area shows.
enum class Content { scanning, list, empty };
Content content(bool scanBusy, qsizetype shownGroups);
QString contentName(Content content);

}  // namespace duplicates_tab
}  // namespace velmoras
