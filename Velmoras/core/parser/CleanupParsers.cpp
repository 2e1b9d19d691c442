/*
 * Reads what the clean-up commands print for logs, Trash, DerivedData and simulators and builds
 * the result rows. Two private helpers do the shared matching, one for a freed size and one for a
 * count. Recognition rests on the literal wording of the messages, so a change to a command's text
 * must be made here as well.
 */
#include "Velmoras/core/parser/CleanupParsers.h"

#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/TextReading.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

namespace {

// The size du prints before a removed folder: a number with a one-letter unit, followed by white
// space or the end of the output.
std::optional<QString> removedSize(const QString& output) {
    return firstCapture(output, uR"(([\d.]+[KMGTkmgt])(?:\s+|$))"_s);
}

// Returns 0 both when the pattern is absent and when readInteger rejects the captured text, so
// callers can compare the result without checking for a match.
std::int64_t capturedCount(const QString& output, const QString& pattern) {
    const auto capture = firstCapture(output, pattern);
    return capture ? readInteger(*capture).value_or(0) : 0;
}

}  // namespace

QList<ResultRow> parseLogCleanup(const QString& output) {
    QList<ResultRow> rows;
    // Counts output lines, not files on disk, so the figure relies on one removed path being
    // printed per line.
    const qsizetype logs = countLinesContaining(lines(output), {u"Library/Logs", u"/var/log"});
    if (logs > 0)
        rows.append(ResultRow::make(u"trash.fill"_s, u"Fichiers journaux supprimés"_s,
                                    QString::number(logs) + u" fichier(s)"_s));
    // The Linux lines' counts ("Fichiers supprimés: 3") read "Files removed: 3" in English.
    if (output.contains(u"vidés") || output.contains(u"supprimé") || output.contains(u"delete") || output.contains(u"removed"))
        rows.append(ResultRow::make(u"checkmark.circle.fill"_s, u"Nettoyage"_s, u"Terminé avec succès"_s,
                                    ResultAccent::green));
    else
        rows.append(ResultRow::make(u"checkmark.circle"_s, u"Nettoyage"_s, u"Opération exécutée"_s));
    return rows;
}

QList<ResultRow> parseEmptyTrash(const QString& output) {
    // Each pattern is anchored on the word before its number, which keeps the three counts of one
    // line apart. "Corbeille: 5 supprimé(s), 2 échec(s), 1 restant(s)" gives 5, 2 and 1, and so
    // the rows "5" and "1 restant(s), 2 échec(s)".
    const std::int64_t removed = capturedCount(output, uR"(Corbeille:\s*([0-9]+)\s+supprim)"_s);
    const std::int64_t failed = capturedCount(output, uR"(supprimé\(s\),\s*([0-9]+)\s+échec)"_s);
    const std::int64_t remaining = capturedCount(output, uR"(échec\(s\),\s*([0-9]+)\s+restant)"_s);

    QList<ResultRow> rows;
    if (removed >= 1)
        rows.append(ResultRow::make(u"trash.fill"_s, u"Éléments supprimés"_s, QString::number(removed)));
    if (failed > 0 || remaining > 0)
        rows.append(ResultRow::make(u"exclamationmark.triangle.fill"_s, u"Corbeille"_s,
                                    QString::number(remaining) + u" restant(s), "_s + QString::number(failed)
                                        + u" échec(s)"_s,
                                    ResultAccent::orange, true));
    else
        rows.append(ResultRow::make(u"checkmark.circle.fill"_s, u"Corbeille"_s, u"Vidée avec succès"_s,
                                    ResultAccent::green));
    return rows;
}

QList<ResultRow> parseDerivedDataRemoval(const QString& output) {
    // The checks run from most to least informative and the first hit returns: "3.4G" followed by
    // a path gives "3.4G libérés" and leaves out the plain confirmation.
    if (const auto size = removedSize(output))
        return {ResultRow::make(u"hammer.fill"_s, u"DerivedData supprimé"_s, *size + u" libérés"_s,
                                ResultAccent::green)};
    if (output.contains(u"supprimé"))
        return {ResultRow::make(u"checkmark.circle.fill"_s, u"DerivedData"_s, u"Supprimé avec succès"_s,
                                ResultAccent::green)};
    if (output.contains(u"Aucun DerivedData"))
        return {ResultRow::make(u"checkmark.circle"_s, u"DerivedData"_s, u"Aucun DerivedData présent"_s)};
    // The other three parsers here add a fallback row; this one does not, so a caller must cope
    // with an empty list.
    return {};
}

QList<ResultRow> parseSimulatorRemoval(const QString& output) {
    QList<ResultRow> rows;
    // The size and the confirmation are independent, so both rows can appear; the fallback is for
    // output with neither.
    if (const auto size = removedSize(output))
        rows.append(ResultRow::make(u"iphone"_s, u"Simulateurs supprimés"_s, *size + u" libérés"_s,
                                    ResultAccent::green));
    if (output.contains(u"Simulateurs indisponibles supprimés"))
        rows.append(ResultRow::make(u"checkmark.circle.fill"_s, u"Simulateurs iOS"_s,
                                    u"Simulateurs inutilisés supprimés"_s, ResultAccent::green));
    if (rows.isEmpty()) rows.append(ResultRow::make(u"checkmark.circle"_s, u"Simulateurs"_s, u"Opération terminée"_s));
    return rows;
}

}  // namespace velmoras::OutputParser
