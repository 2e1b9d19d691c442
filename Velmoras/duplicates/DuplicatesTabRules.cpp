/*
 * Decides what the duplicates tab shows, as functions that hold no state of their own. A search is
 * trimmed once, then tested group by group against the paths and file names. Other functions build
 * the French or English texts and work out row marks, button states and the view in the content
 * area. DuplicatesTabState reads the values from its model and passes them in.
 */
#include "Velmoras/duplicates/DuplicatesTabRules.h"

#include "Velmoras/duplicates/engine/DuplicateScanEngine.h"
#include "Velmoras/model/ByteCountFormatter.h"

using namespace Qt::StringLiterals;

namespace velmoras::duplicates_tab {

QString duplicateFileName(const QString& path) {
    // Trailing slashes go first, so "/a/b/" gives "b" and not an empty name. A lone "/" is kept by
    // the size test and then gives an empty name.
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    const qsizetype slash = p.lastIndexOf(u'/');
    return slash < 0 ? p : p.mid(slash + 1);
}

bool duplicateGroupMatches(const DuplicateGroup& group, const QString& trimmedSearch) {
    for (const DuplicateFileItem& item : group.items)
        if (item.path.contains(trimmedSearch, Qt::CaseInsensitive) ||
            duplicateFileName(item.path).contains(trimmedSearch, Qt::CaseInsensitive))
            return true;
    return false;
}

QList<DuplicateGroup> filterDuplicateGroups(const QList<DuplicateGroup>& groups, const QString& search) {
    const QString q = search.trimmed();
    // Returning early also keeps groups without files, which duplicateGroupMatches would reject.
    if (q.isEmpty()) return groups;
    QList<DuplicateGroup> shown;
    for (const DuplicateGroup& group : groups)
        if (duplicateGroupMatches(group, q)) shown.append(group);
    return shown;
}

QString grantMessage(bool french, bool macOS, const QStringList& folderNames) {
    if (macOS)
        return french ? u"Sélectionne les dossiers utilisateur à scanner (Documents, Téléchargements, Images, Musique, Vidéos, Bureau). L'accès sera mémorisé pour éviter les popups répétés."_s
                      : u"Select user folders to scan (Documents, Downloads, Pictures, Music, Movies, Desktop). Access will be saved to avoid repeated popups."_s;
    // Two folders give " (Documents, Music)"; an empty list adds nothing, so no empty brackets
    // appear.
    const QString names = folderNames.isEmpty() ? QString() : u" ("_s + folderNames.join(u", "_s) + u')';
    return french ? u"Sélectionne les dossiers utilisateur à scanner"_s + names +
                        u". Ce bureau ne demande aucune autorisation d'accès : l'analyse complète lit les dossiers autorisés ici, et ce choix est mémorisé pour les analyses suivantes."_s
                  : u"Select user folders to scan"_s + names +
                        u". This desktop asks for no access permission: the full scan reads the folders authorized here, and the choice is kept for the next scans."_s;
}

QString summaryLine(qsizetype shownGroups, qsizetype filesToDelete, bool french) {
    return QString::number(shownGroups) + (french ? u" groupe(s)"_s : u" group(s)"_s) + u" \u2022 "_s +
           QString::number(filesToDelete) + (french ? u" fichier(s) à supprimer"_s : u" file(s) to remove"_s);
}

QString removalAlertMessage(qsizetype filesToDelete, qint64 reclaimableBytes, bool french, qsizetype linkedFiles) {
    QString message = QString::number(filesToDelete) +
                      (french ? u" fichier(s) seront placés dans la corbeille"_s : u" file(s) will be moved to the Trash"_s) +
                      u" \u2022 "_s + ByteCountFormatter::fileSize(reclaimableBytes, french);
    if (linkedFiles > 0) {
        const QString n = QString::number(linkedFiles);
        message += french ? u"\n"_s + n + u" d'entre eux sont des liens physiques d'un même fichier : retirer un lien physique ne libère aucun espace."_s
                          : u"\n"_s + n + u" of them are hard links of one file: removing a hard link frees no space."_s;
    }
    return message;
}

QString groupHashLabel(const QString& hash) { return u"#"_s + hash.left(8); }

QString groupCountLabel(qsizetype fileCount) { return QString::number(fileCount) + u"x"_s; }

// The tab state uses this figure only while it has no model. Three separate files of 5 MB give 10
// MB.
qint64 groupReclaimableBytes(const DuplicateGroup& group) {
    return duplicateRemovalFigures(group, std::nullopt, {}).freedBytes;
}

RowMarks rowMarks(const DuplicateGroup& group, const std::optional<QString>& keeperPath, const QString& path,
                  bool trashable) {
    RowMarks marks;
    // Without a keeper no row is marked kept. Paths are compared exactly, including case.
    marks.kept = keeperPath && *keeperPath == path;
    marks.first = !group.items.isEmpty() && group.items.first().path == path;
    // Kept wins over protected: a kept file that can't be trashed is marked kept only.
    marks.protectedMark = !marks.kept && !trashable;
    return marks;
}

// The tab state passes its combined busy value as scanBusy, here and to removeEnabled, so a
// running removal disables these buttons too.
bool autoKeepEnabled(bool hasGroups, bool scanBusy) { return hasGroups && !scanBusy; }

bool removeEnabled(qsizetype filesToDelete, bool scanBusy) { return filesToDelete > 0 && !scanBusy; }

Content content(bool scanBusy, qsizetype shownGroups) {
    // A running scan comes before the count, so 5 groups left in the list still give scanning.
    if (scanBusy) return Content::scanning;
    return shownGroups > 0 ? Content::list : Content::empty;
}

QString contentName(Content c) {
    switch (c) {
        case Content::scanning: return u"scanning"_s;
        case Content::list: return u"list"_s;
        case Content::empty: return u"empty"_s;
    }
    // Reached only by a value outside the enumeration. With no default case, compilers can warn
    // when a new case is left out above.
    return {};
}

}  // namespace velmoras::duplicates_tab
