#pragma once

#include "Velmoras/model/AccentColor.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortGroup.h"
#include "Velmoras/model/smartsort/SmartSortScanState.h"
#include "Velmoras/model/smartsort/SmartSortWizardStep.h"
#include "Velmoras/model/smartsort/SubfolderAuditResult.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The smart-sort wizard's display rules: plain functions of their inputs, no state. The screens
// draw what these say.
namespace velmoras::smartsortui {

// --- The wizard's frame ---------------------------------------------------------------------

// How a step of the indicator stands against the current step.
enum class StepStanding { earlier, current, later };
StepStanding stepStanding(SmartSortWizardStep item, SmartSortWizardStep current);
// The indicator's label of a step.
QString stepLabel(SmartSortWizardStep step, bool french);
// "Start Over" shows on the results, confirmation and summary steps while no organise runs.
// ... and never while an interrupted run is offered (it is undone or dismissed first).
bool startOverVisible(SmartSortWizardStep step, bool organizeBusy, bool interruptedRunOffered = false);
// The summary's "no sorting is needed" variant: a finished scan that found no file.
bool noSortingNeeded(const SmartSortScanState& state);

// The palette entry of a label (djb2 over its UTF-8 bytes, modulo 12; the empty text gives 5).
int smartSortLabelColorIndex(const QString& label);
AccentColor smartSortLabelColor(const QString& label);

// --- Folder step ----------------------------------------------------------------------------

// A folder path as the smart-sort screens show it: "~" for the home folder (only the folder
// itself or what lies below it). In the macOS home layout the file manager shows the standard
// folders in the user's language, so in French they read "~/Images", "~/Vidéos", "~/Musique",
// "~/Bureau", "~/Téléchargements"; the freedesktop user folders already carry the names the
// user sees (as xdg-user-dir answers them), so they are shown as they are.
QString smartSortDisplayPath(const QString& path, const QString& home, bool french,
                             HomeFolderLayout layout = HomeFolders::layout());
// The personal-folders card's subtitle: the six folders a personal sort reads, Desktop to Music.
// In the macOS home layout "Desktop, Documents, Downloads, Pictures, Movies, Music"; in the
// freedesktop layout the folders' own names as on disk (the videos folder's, not "Movies"), the
// same in both languages.
QString personalFoldersSubtitle(const HomeFolderPaths& folders, HomeFolderLayout layout);
// "≈ N fichier(s) à analyser" / "≈ N file(s) to analyze" (plural from 2 on).
QString estimateText(qint64 count, bool french);
// Analyse is refused only in manual mode with no folder.
bool analyseEnabled(bool useDefaultFolders, bool hasSourceFolders);

// --- Results step ---------------------------------------------------------------------------

// A file name or a search text as the search compares them: lower case in that locale.
QString searchFolded(const QString& text, const QLocale& locale);
// Whether a file name contains the search text, case-insensitively in the user's locale; the
// empty search matches everything; the text is used as typed.
bool fileNameMatches(const QString& fileName, const QString& search);
// The files of a group that match the search, in order.
QList<SmartSortFileItem> smartSortMatchingFiles(const SmartSortGroup& group, const QString& search);
// A group's card shows when the filter allows its category and at least one file matches.
bool groupVisible(const SmartSortGroup& group, const QString& search, std::optional<SmartSortFileCategory> filter);
// The categories among the groups, in declaration order.
QList<SmartSortFileCategory> smartSortPresentCategories(const QList<SmartSortGroup>& groups);
// Every file of the groups of `category` (all groups when absent), whatever the search.
qint64 categoryFileCount(const QList<SmartSortGroup>& groups, std::optional<SmartSortFileCategory> category);

struct SelectionTotals {
    qint64 count = 0;
    qint64 bytes = 0;
    int categories = 0;  // distinct categories of the selected files
};
// Over every file of every group, whatever the search and the filter (sizes saturate).
SelectionTotals smartSortSelectionTotals(const QList<SmartSortGroup>& groups);

QString resultsHeaderText(int filesFound, qsizetype groupCount, bool french);
QString selectionSummaryText(const SelectionTotals& totals, bool french);

// --- Summary ---------------------------------------------------------------------------------

// "n fichier(s) déplacé(s), t tagué(s)." / "n file(s) moved, t tagged." after an organise; empty
// otherwise.
QString organizeResultLine(const SmartSortScanState& state, bool french);

// The summary's title: "Organisation terminée" / "Organization Complete", or, for a run an
// interruption cut short ("organize" or "undo", see SmartSortModel), what was interrupted.
QString summaryTitle(const QString& interruptedRun, bool french);
// The result line of an interrupted organisation: what it moved (of how many, when recorded)
// and tagged; of an interrupted undo: what is back and what is still away.
QString interruptedOrganizeLine(int moved, int tagged, int planned, bool french);
QString interruptedUndoLine(int back, int away, bool french);
// The files an organisation could not move, told on its summary and in the log.
QString organizeFailedLine(int failed, bool french);
// An organisation that moved nothing because its files met a fault (a read-only or full folder,
// a refused permission), and its summary's title.
bool organizeMovedNothingForAFault(int moved, int failed);
QString organizeFaultTitle(bool french);

// The summary's buttons, leading to trailing. While an interrupted run is offered (named and the
// undo available) only its undo (or the end of its undo) and its dismissal are offered.
enum class SummaryButton { back, settings, undo, finishUndo, dismiss, doneAfterNoSorting, newSort, done };
QList<SummaryButton> summaryButtons(bool noSortingNeeded, bool undoAvailable, bool organizeCompleted,
                                    const QString& interruptedRun = {});

// --- Subfolder audit -------------------------------------------------------------------------

// Growth ratio above 0.5, growth above 200 MiB, or more than 300 files.
bool smartSortNeedsReview(const SubfolderAuditResult& result);
QList<SubfolderAuditResult> flaggedResults(const QList<SubfolderAuditResult>& results);

struct GrowthBadge {
    QString text;         // "+75%"
    bool orange = false;  // the ratio is above 1
};
// Shown only for a finite, positive ratio; the percentage is truncated toward zero. A ratio too
// large for a whole percentage, or not a number, shows no badge.
std::optional<GrowthBadge> growthBadge(const std::optional<double>& ratio);

// The last component of a path ("/" stays "/"; a trailing "/" is ignored).
QString lastPathComponent(const QString& path);
QString auditDetailLine(const SubfolderAuditResult& result, bool french);
QString auditCountText(qsizetype flagged, bool french);
// "+ k autre(s)…" / "+ k more…" from the fifth flagged result on; empty before.
QString auditMoreText(qsizetype flagged, bool french);
// The number of rows the card lists.
inline constexpr qsizetype auditCardRows = 4;

}  // namespace velmoras::smartsortui
