/*
 * Turns the text printed by Time Machine and snapshot commands into labelled result rows. Each
 * parser searches the whole output for marker words, so the order of the sections in it does not
 * matter. Lists are collected first, then shown as a count followed by at most three samples. Many
 * of the French labels and values also serve as keys in the translation tables, so a change of
 * wording has to be made in both places.
 */
#include "Velmoras/core/parser/TimeMachineParsers.h"

#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/TextReading.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

QList<ResultRow> parseLocalSnapshots(const QString& output) {
    QList<ResultRow> rows;
    const QStringList all = lines(output);

    // A line holding both markers is added once, since the two tests are joined in one condition.
    QStringList snapshots;
    for (const QString& line : all)
        if (line.contains(u"com.apple.TimeMachine") || line.contains(u"snap-")) snapshots.append(line);

    // The count covers all matching lines even though three at most are shown. Six snapshots or
    // more turn the row orange; five leave it without an accent.
    if (!snapshots.isEmpty()) {
        rows.append(ResultRow::make(u"clock.arrow.2.circlepath"_s, u"Snapshots locaux Time Machine"_s,
                                    QString::number(snapshots.size()) + u" snapshot(s)"_s,
                                    snapshots.size() >= 6 ? std::optional(ResultAccent::orange) : std::nullopt));
        for (qsizetype i = 0; i < snapshots.size() && i < 3; ++i) {
            const QString trimmed = trimSpaces(snapshots.at(i));
            const qsizetype dot = trimmed.lastIndexOf(u'.');
            rows.append(ResultRow::make(u"clock"_s, u"Snapshot"_s, dot < 0 ? trimmed : trimmed.mid(dot + 1)));
        }
    } else {
        rows.append(ResultRow::make(u"checkmark.circle.fill"_s, u"Snapshots Time Machine"_s, u"Aucun snapshot local"_s,
                                    ResultAccent::green));
    }

    // Counted apart from the list above: a line with both "Snapshot" and "Name:" adds to this
    // count even if it was already taken as a local snapshot. A zero count adds no row.
    qsizetype apfs = 0;
    for (const QString& line : all)
        if (line.contains(u"Snapshot") && line.contains(u"Name:")) ++apfs;
    if (apfs > 0)
        rows.append(ResultRow::make(u"tray.2"_s, u"Snapshots APFS"_s, QString::number(apfs) + u" snapshot(s)"_s));
    return rows;
}

QList<ResultRow> parseSnapshotThinning(const QString& output) {
    QList<ResultRow> rows;
    // Added whatever the output says, which is why the result is not empty even for empty output.
    rows.append(ResultRow::make(u"arrow.trianglehead.2.counterclockwise.rotate.90"_s, u"Thinning des snapshots"_s,
                                u"Demande envoyée à macOS"_s, ResultAccent::green));
    if (output.contains(u"freed") || output.contains(u"libéré")) {
        // Takes the first size anywhere in the output, not necessarily the one beside the word
        // found: "freed 1.5 GB" gives "1.5 GB". The unit needs two letters, so "500 B" does not
        // match and adds no row.
        if (const auto size = firstCapture(output, uR"(([\d.]+\s*[BKMGT]B))"_s))
            rows.append(ResultRow::make(u"star.fill"_s, u"Espace récupéré"_s, *size, ResultAccent::green));
    }
    return rows;
}

QList<ResultRow> parseTimeMachineBackups(const QString& output) {
    QList<ResultRow> rows;
    const QStringList all = lines(output);

    QStringList backups;
    for (const QString& line : all) {
        // Outside a Backups.backupdb path, a line needs a slash, a hyphen and more than 10
        // characters. "/Volumes/T7/2024-05-01-101500" qualifies, while "/a-b" is too short.
        if (line.contains(u"/Backups.backupdb")
            || (line.contains(u'/') && line.contains(u'-') && characterCount(line) > 10))
            backups.append(line);
    }
    if (!backups.isEmpty()) {
        rows.append(ResultRow::make(u"clock.arrow.2.circlepath"_s, u"Sauvegardes trouvées"_s,
                                    QString::number(backups.size()) + u" sauvegarde(s)"_s));
        for (qsizetype i = 0; i < backups.size() && i < 3; ++i) {
            // Trimmed first, because a trailing space after the last "/" would otherwise be taken
            // as the name.
            const QString trimmed = trimSpaces(backups.at(i));
            if (!trimmed.isEmpty())
                rows.append(ResultRow::make(u"clock"_s, u"Sauvegarde"_s, lastPathComponent(trimmed)));
        }
    }

    // A separate pass over the same lines, so one that also looks like a backup path can count in
    // both totals.
    qsizetype snapshots = 0;
    for (const QString& line : all)
        if (line.contains(u"com.apple.TimeMachine")) ++snapshots;
    if (snapshots > 0)
        rows.append(ResultRow::make(u"internaldrive"_s, u"Snapshots locaux"_s,
                                    QString::number(snapshots) + u" snapshot(s)"_s,
                                    snapshots >= 6 ? std::optional(ResultAccent::orange) : std::nullopt));

    // The dot stops at a line break, so the capture ends with its line. When several destinations
    // are listed, the first one is shown.
    if (const auto destination = firstCapture(output, uR"(Name\s*:\s*(.+))"_s))
        rows.append(ResultRow::make(u"externaldrive.fill"_s, u"Destination"_s, trimSpaces(*destination)));

    // Output with neither marker adds no state row, which keeps an unknown state distinct from an
    // inactive one.
    if (output.contains(u"Running = 1"))
        rows.append(ResultRow::make(u"arrow.triangle.2.circlepath"_s, u"État"_s, u"Sauvegarde en cours"_s,
                                    ResultAccent::blue));
    else if (output.contains(u"Running = 0"))
        rows.append(ResultRow::make(u"checkmark.circle"_s, u"État"_s, u"Inactif"_s));

    // Reached with no rows only when backups, snapshots, destination and state were all absent.
    if (rows.isEmpty())
        rows.append(ResultRow::make(u"externaldrive.connected.to.line.below.fill"_s, u"Time Machine"_s,
                                    u"Information non disponible — configurez Time Machine dans les préférences"_s));
    return rows;
}

}  // namespace velmoras::OutputParser
