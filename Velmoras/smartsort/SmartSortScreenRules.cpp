/*
 * Turns the wizard's step, scan state, file groups and audit results into the texts, colours,
 * totals and button lists shown to the user. Texts are built on each call from a language flag, so
 * nothing has to be refreshed when the language changes. In the results step, the group cards and
 * their file lists both rely on fileNameMatches and so agree on what a search finds, while the
 * counts and selection totals ignore the search. For the audit, smartSortNeedsReview decides which
 * folders flaggedResults keeps, and the remaining functions word the outcome.
 */
#include "Velmoras/smartsort/SmartSortScreenRules.h"
#include "Velmoras/model/Localized.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/model/ByteCountFormatter.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras::smartsortui {

namespace {


qint64 saturatingAdd(qint64 a, qint64 b) {
    qint64 out = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which limit to return: the maximum plus 1 stays at the maximum.
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return out;
}

}  // namespace

// Relies on the raw values rising in the order the wizard runs through its steps; a step inserted
// out of order would be drawn on the wrong side of the current one.
StepStanding stepStanding(SmartSortWizardStep item, SmartSortWizardStep current) {
    const auto i = rawValue(item);
    const auto c = rawValue(current);
    if (i < c) return StepStanding::earlier;
    return i == c ? StepStanding::current : StepStanding::later;
}

QString stepLabel(SmartSortWizardStep step, bool french) {
    switch (step) {
        case SmartSortWizardStep::chooseFolders: return pick(french, u"Dossiers"_s, u"Folders"_s);
        case SmartSortWizardStep::scanning: return pick(french, u"Analyse"_s, u"Analysis"_s);
        case SmartSortWizardStep::reviewResults: return pick(french, u"Résultats"_s, u"Results"_s);
        case SmartSortWizardStep::confirm: return u"Confirmation"_s;
        case SmartSortWizardStep::summary: return pick(french, u"Résumé"_s, u"Summary"_s);
    }
    // Reached only by a value that is none of the listed steps. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point out a newly added step.
    return {};
}

bool startOverVisible(SmartSortWizardStep step, bool organizeBusy, bool interruptedRunOffered) {
    // Both conditions override the step: even on the summary, a running organise or an offered
    // interrupted run hides the button.
    if (organizeBusy || interruptedRunOffered) return false;
    return step == SmartSortWizardStep::reviewResults || step == SmartSortWizardStep::confirm ||
           step == SmartSortWizardStep::summary;
}

bool noSortingNeeded(const SmartSortScanState& state) {
    // get_if gives null for any other state, so a scan that has not completed does not count as
    // having nothing to sort.
    const auto* completed = std::get_if<SmartSortScanState::Completed>(&state.value);
    return completed && completed->totalFiles == 0;
}

int smartSortLabelColorIndex(const QString& label) {
    if (label.isEmpty()) return 5;
    quint64 h = 5381;
    // The cast keeps bytes above 127, as in "é", positive where char is signed; without it a
    // label's colour would depend on the platform. Overflow simply wraps, as the hash is unsigned.
    // For "a": 5381 * 33 + 97 = 177670, and 177670 % 12 = 10.
    for (const char byte : label.toUtf8()) h = h * 33 + static_cast<unsigned char>(byte);
    return static_cast<int>(h % 12);
}

AccentColor smartSortLabelColor(const QString& label) {
    // The number of entries must stay equal to the modulus in smartSortLabelColorIndex, since the
    // index is used without a check. Reordering the entries changes the colour of existing labels.
    static const double palette[12][3] = {
        {0.40, 0.56, 0.95}, {0.55, 0.36, 0.88}, {0.90, 0.42, 0.50}, {0.95, 0.55, 0.28},
        {0.38, 0.78, 0.55}, {0.85, 0.60, 0.22}, {0.50, 0.70, 0.88}, {0.80, 0.45, 0.70},
        {0.35, 0.72, 0.82}, {0.72, 0.52, 0.35}, {0.60, 0.75, 0.40}, {0.92, 0.46, 0.68},
    };
    const auto& c = palette[smartSortLabelColorIndex(label)];
    return AccentColor::srgb(c[0], c[1], c[2]);
}

// The result is for display only: after the renaming it may name a folder that does not exist on
// disk. The home folder itself, shown as "~", has no "~/" prefix and is returned before the
// renaming.
QString smartSortDisplayPath(const QString& path, const QString& home, bool french, HomeFolderLayout layout) {
    QString shown = tildeAbbreviatedPath(path, home);
    if (layout != HomeFolderLayout::macOS || !french || !shown.startsWith(u"~/"_s)) return shown;
    // The home's standard folders under their French names, as a plain text prefix ("~/PicturesOld"
    // reads "~/ImagesOld").
    static const std::pair<QString, QString> renames[] = {
        {u"~/Pictures"_s, u"~/Images"_s}, {u"~/Movies"_s, u"~/Vidéos"_s}, {u"~/Music"_s, u"~/Musique"_s},
        {u"~/Desktop"_s, u"~/Bureau"_s}, {u"~/Downloads"_s, u"~/Téléchargements"_s},
    };
    // At most one entry applies, because no French name begins with a later entry's prefix.
    // "~/Movies/2024" becomes "~/Vidéos/2024"; Documents needs no entry, as it is spelled the same
    // in French.
    for (const auto& [from, to] : renames) {
        if (shown.startsWith(from)) shown.replace(0, from.size(), to);
    }
    return shown;
}

QString personalFoldersSubtitle(const HomeFolderPaths& folders, HomeFolderLayout layout) {
    if (layout == HomeFolderLayout::macOS) return u"Desktop, Documents, Downloads, Pictures, Movies, Music"_s;
    QStringList names;
    // Lists all six folders whether or not they exist, whereas useDefaultSmartSortSourceFolders
    // leaves out missing and repeated ones. The name is cut from the path text alone.
    for (const HomeFolder folder : {HomeFolder::desktop, HomeFolder::documents, HomeFolder::downloads, HomeFolder::pictures,
                                    HomeFolder::movies, HomeFolder::music})
        names.append(QFileInfo(folders[folder]).fileName());
    return names.join(u", "_s);
}

QString estimateText(qint64 count, bool french) {
    const QString n = QString::number(count);
    const QString s = count >= 2 ? u"s"_s : QString();
    return french ? u"≈ "_s + n + u" fichier"_s + s + u" à analyser"_s : u"≈ "_s + n + u" file"_s + s + u" to analyze"_s;
}

bool analyseEnabled(bool useDefaultFolders, bool hasSourceFolders) { return useDefaultFolders || hasSourceFolders; }

QString searchFolded(const QString& text, const QLocale& locale) { return locale.toLower(text); }

bool fileNameMatches(const QString& fileName, const QString& search) {
    if (search.isEmpty()) return true;
    // Both texts are folded with the same locale, because lower case differs between languages:
    // Turkish turns "I" into a dotless "ı", and folding only one side that way would miss matches.
    const QLocale locale = QLocale::system();
    return searchFolded(fileName, locale).contains(searchFolded(search, locale));
}

QList<SmartSortFileItem> smartSortMatchingFiles(const SmartSortGroup& group, const QString& search) {
    if (search.isEmpty()) return group.items;
    QList<SmartSortFileItem> out;
    for (const SmartSortFileItem& item : group.items) {
        if (fileNameMatches(item.fileName, search)) out.append(item);
    }
    return out;
}

// The filter is compared with the group's own category, not with that of its files. A group
// without files stays hidden even with an empty search, since the loop finds nothing to match.
bool groupVisible(const SmartSortGroup& group, const QString& search, std::optional<SmartSortFileCategory> filter) {
    if (filter && *filter != group.category) return false;
    for (const SmartSortFileItem& item : group.items) {
        if (fileNameMatches(item.fileName, search)) return true;
    }
    return false;
}

QList<SmartSortFileCategory> smartSortPresentCategories(const QList<SmartSortGroup>& groups) {
    QSet<SmartSortFileCategory> seen;
    for (const SmartSortGroup& group : groups) seen.insert(group.category);
    QList<SmartSortFileCategory> out;
    // Walks the full category list rather than the set, whose iteration order is unspecified; this
    // keeps the order stable however the groups are arranged.
    for (SmartSortFileCategory category : allCases<SmartSortFileCategory>()) {
        if (seen.contains(category)) out.append(category);
    }
    return out;
}

// Counts selected and unselected files alike, and goes by the category of the group rather than of
// each file.
qint64 categoryFileCount(const QList<SmartSortGroup>& groups, std::optional<SmartSortFileCategory> category) {
    qint64 n = 0;
    for (const SmartSortGroup& group : groups) {
        if (!category || group.category == *category) n += group.items.size();
    }
    return n;
}

SelectionTotals smartSortSelectionTotals(const QList<SmartSortGroup>& groups) {
    SelectionTotals totals;
    QSet<SmartSortFileCategory> categories;
    for (const SmartSortGroup& group : groups) {
        for (const SmartSortFileItem& item : group.items) {
            if (!item.isSelected) continue;
            ++totals.count;
            // A negative size counts as 0 so that it cannot lower the total: selected files of
            // 100, -1 and 50 bytes give a count of 3 and 150 bytes.
            totals.bytes = saturatingAdd(totals.bytes, std::max<qint64>(0, item.sizeBytes));
            // Takes the file's own category, which can differ from its group's, so this number
            // need not equal the number of groups with a selection.
            categories.insert(item.category);
        }
    }
    totals.categories = static_cast<int>(categories.size());
    return totals;
}

QString resultsHeaderText(int filesFound, qsizetype groupCount, bool french) {
    return french ? QString::number(filesFound) + u" fichier(s) trouvé(s) dans "_s + QString::number(groupCount) + u" groupe(s)"_s
                  : QString::number(filesFound) + u" file(s) found in "_s + QString::number(groupCount) + u" group(s)"_s;
}

QString selectionSummaryText(const SelectionTotals& totals, bool french) {
    return QString::number(totals.count) + u' ' + pick(french, u"sélectionné(s)"_s, u"selected"_s) + u" • "_s +
           ByteCountFormatter::fileSize(totals.bytes, french);
}

QString organizeResultLine(const SmartSortScanState& state, bool french) {
    const auto* done = std::get_if<SmartSortScanState::OrganizeCompleted>(&state.value);
    if (!done) return {};
    const QString moved = QString::number(done->movedCount);
    const QString tagged = QString::number(done->taggedCount);
    return french ? moved + u" fichier(s) déplacé(s), "_s + tagged + u" tagué(s)."_s
                  : moved + u" file(s) moved, "_s + tagged + u" tagged."_s;
}

// Only the exact texts "organize" and "undo" name an interruption; anything else, the empty text
// included, gets the title of a completed run.
QString summaryTitle(const QString& interruptedRun, bool french) {
    if (interruptedRun == u"organize"_s) return french ? u"Tri interrompu"_s : u"Sort Interrupted"_s;
    if (interruptedRun == u"undo"_s) return french ? u"Annulation interrompue"_s : u"Undo Interrupted"_s;
    return french ? u"Organisation terminée"_s : u"Organization Complete"_s;
}

QString interruptedOrganizeLine(int moved, int tagged, int planned, bool french) {
    const QString m = QString::number(moved);
    const QString t = QString::number(tagged);
    // A negative planned count means that the total was not recorded, while 0 is a recorded total.
    // With 3 moved, 10 planned and 2 tagged the line reads "Interrupted after moving 3 of 10
    // file(s), 2 tagged."
    if (planned >= 0) {
        const QString p = QString::number(planned);
        return french ? u"Interrompu après "_s + m + u" fichier(s) déplacé(s) sur "_s + p + u", "_s + t + u" tagué(s)."_s
                      : u"Interrupted after moving "_s + m + u" of "_s + p + u" file(s), "_s + t + u" tagged."_s;
    }
    return french ? u"Interrompu après "_s + m + u" fichier(s) déplacé(s), "_s + t + u" tagué(s)."_s
                  : u"Interrupted after moving "_s + m + u" file(s), "_s + t + u" tagged."_s;
}

QString interruptedUndoLine(int back, int away, bool french) {
    const QString b = QString::number(back);
    const QString a = QString::number(away);
    return french ? b + u" fichier(s) déjà remis en place, "_s + a + u" encore à remettre."_s
                  : b + u" file(s) already put back, "_s + a + u" still to put back."_s;
}

QString organizeFailedLine(int failed, bool french) {
    const QString n = QString::number(failed);
    return french ? n + u" fichier(s) n'ont pas pu être déplacé(s) : voir le journal."_s
                  : n + u" file(s) could not be moved: see the log."_s;
}

// Needs at least one failure: a run that moved nothing and failed at nothing is not a fault.
bool organizeMovedNothingForAFault(int moved, int failed) { return moved == 0 && failed > 0; }

QString organizeFaultTitle(bool french) {
    return french ? u"Aucun fichier n'a pu être déplacé"_s : u"No file could be moved"_s;
}

QList<SummaryButton> summaryButtons(bool noSorting, bool undoAvailable, bool organizeCompleted, const QString& interruptedRun) {
    // Both conditions are needed: when the undo is not available, the run's name is ignored and
    // the ordinary buttons follow. Any name other than "undo" offers a plain undo.
    if (undoAvailable && !interruptedRun.isEmpty())
        return {interruptedRun == u"undo"_s ? SummaryButton::finishUndo : SummaryButton::undo, SummaryButton::dismiss};
    QList<SummaryButton> out;
    if (noSorting) out << SummaryButton::back << SummaryButton::settings;
    if (undoAvailable) out << SummaryButton::undo;
    // One closing button is added in either case. After a completed organise that can be undone
    // the list is undo, newSort, done; when no sorting was needed and there is nothing to undo it
    // is back, settings, doneAfterNoSorting.
    out << (noSorting ? SummaryButton::doneAfterNoSorting : SummaryButton::newSort);
    if (!noSorting && organizeCompleted) out << SummaryButton::done;
    return out;
}

// One criterion is enough, and a missing ratio or byte growth just passes on to the next. The
// limits are strict: a ratio of exactly 0.5 or 300 files does not flag a folder, 301 files do.
bool smartSortNeedsReview(const SubfolderAuditResult& result) {
    if (result.growthRatio && *result.growthRatio > 0.5) return true;
    if (result.growthBytes && *result.growthBytes > 209715200) return true;
    return result.fileCount > 300;
}

QList<SubfolderAuditResult> flaggedResults(const QList<SubfolderAuditResult>& results) {
    QList<SubfolderAuditResult> out;
    for (const SubfolderAuditResult& result : results) {
        if (smartSortNeedsReview(result)) out.append(result);
    }
    return out;
}

std::optional<GrowthBadge> growthBadge(const std::optional<double>& ratio) {
    // Written as a negated comparison so that zero and negative ratios are refused along with
    // anything that does not compare as greater than 0.
    if (!ratio || !std::isfinite(*ratio) || !(*ratio > 0)) return std::nullopt;
    const double percent = *ratio * 100;
    // Converting a double beyond the range of qint64 is undefined, and the limit of 9.0e18 lies
    // just below its maximum of about 9.22e18. The test also catches a product that overflowed to
    // infinity.
    if (!(percent < 9.0e18)) return std::nullopt;
    // A ratio of 1.756 gives "+175%" in orange, and exactly 1 gives "+100%" without it. A very
    // small growth such as 0.004 still shows a badge, reading "+0%".
    return GrowthBadge{u"+"_s + QString::number(static_cast<qint64>(percent)) + u'%', *ratio > 1};
}

// Trailing slashes are removed while more than one character is left, so "/a/b//" gives "b" and
// "//" gives "/". A text without a slash, the empty one included, comes back unchanged.
QString lastPathComponent(const QString& path) {
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    if (p == u"/"_s) return p;
    const qsizetype slash = p.lastIndexOf(u'/');
    return slash < 0 ? p : p.mid(slash + 1);
}

QString auditDetailLine(const SubfolderAuditResult& result, bool french) {
    return QString::number(result.fileCount) + u' ' + pick(french, u"fichiers"_s, u"files"_s) + u" · "_s +
           ByteCountFormatter::fileSize(result.currentSizeBytes, french);
}

QString auditCountText(qsizetype flagged, bool french) {
    return QString::number(flagged) + pick(french, u" dossier(s) à revoir"_s, u" folder(s) to review"_s);
}

QString auditMoreText(qsizetype flagged, bool french) {
    // Expects the total number of flagged folders, not the remainder: with 4 rows on the card, 4
    // flagged give no text and 7 give "+ 3 more…".
    if (flagged <= auditCardRows) return {};
    return u"+ "_s + QString::number(flagged - auditCardRows) + pick(french, u" autre(s)…"_s, u" more…"_s);
}

}  // namespace velmoras::smartsortui
