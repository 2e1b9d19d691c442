#pragma once

#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/model/ScanItem.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace velmoras {

// One regular file found by the bounded walk of the user's everyday folders.
struct CleanupFileCandidate {
    QString path;      // standardised
    QString fileName;  // last component
    QString ext;       // lower-cased extension without the dot, "" when none
    qint64 size = 0;
    QDateTime modifiedAt;  // invalid: unknown, counts as the distant past
};

namespace filecandidates {

// Downloads, Desktop, Documents and Movies (Linux: the XDG Download, Desktop, Documents and
// Videos folders), in that order, those that exist and whose flag is set.
QStringList cleanupCandidateRoots(const ScanContext& context, bool downloads = true, bool desktop = true,
                                  bool documents = true, bool movies = true);
// Regular files with one of the extensions, at most maxDepth levels below each root, skipping
// hidden names, package contents and other volumes, stopping at maxCount candidates or at the
// context's cancellation.
QList<CleanupFileCandidate> collectCleanupFileCandidates(const ScanContext& context, const QStringList& roots,
                                                         const QSet<QString>& extensions, int maxDepth, int maxCount);
bool isAppleSoftwareName(const QString& name);
bool looksLikeInstallerName(const QString& name);
QString installerProductKey(const QString& fileName);
// Groups by product key; each list keeps the input order. `keys` receives the keys in first-seen
// order.
QHash<QString, QList<CleanupFileCandidate>> groupCandidatesByProductKey(const QList<CleanupFileCandidate>& candidates,
                                                                       QStringList* keys = nullptr);
// Whole days since the modification, 0 for a date in the future, the largest value when unknown.
qint64 candidateAgeInDays(const CleanupFileCandidate& candidate, const QDateTime& now);
// Stable sort, largest first, the first `cap` as unselected items of the category.
QList<ScanItem> itemsFromCandidates(QList<CleanupFileCandidate> candidates, int cap, ScanCategory category);

}  // namespace filecandidates

// Old big archives of the everyday folders (category oldArchives).
QList<ScanItem> scanOldArchiveItems(const ScanContext& context);
// Installers and disk images (categories installerResidue, orphanDiskImages, duplicateInstallers).
QList<ScanItem> scanInstallerResidueItems(const ScanContext& context);
QList<ScanItem> scanOrphanDiskImageItems(const ScanContext& context);
QList<ScanItem> scanDuplicateInstallerItems(const ScanContext& context);
// Whether installer a sorts before b: the newer version first, then the later date, then the larger.
bool isNewerInstaller(const CleanupFileCandidate& a, const CleanupFileCandidate& b);
// Updaters left in the downloads folder (category thirdPartyUpdaters).
QList<ScanItem> scanThirdPartyUpdaterItems(const ScanContext& context);
// Big hidden entries of the home folder that no fixed-path category covers.
QList<ScanItem> scanOtherLargeHiddenItems(const ScanContext& context);

}  // namespace velmoras
