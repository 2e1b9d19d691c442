/*
 * Looks for a statement that nothing is pending, then for starred lines, and turns what it finds
 * into a summary row with up to ten names.
 */
#include "Velmoras/core/parser/SoftwareUpdateParser.h"

#include "Velmoras/core/parser/TextReading.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

QList<ResultRow> parseSoftwareUpdate(const QString& output) {
    if (output.contains(u"No new software available") || output.contains(u"Software Update found no new software"))
        return {ResultRow::make(u"checkmark.circle.fill"_s, u"Mises à jour"_s, u"Aucune mise à jour disponible"_s,
                                ResultAccent::green)};

    QStringList updates;
    for (const QString& line : lines(output))
        if (line.startsWith(u'*') || line.startsWith(u"   * ")) updates.append(line);

    // Neither a verdict nor a starred line was recognised, so the row stays neutral instead of
    // claiming that the system is up to date.
    if (updates.isEmpty())
        return {ResultRow::make(u"questionmark.circle"_s, u"Mises à jour"_s, u"Vérification terminée"_s)};

    QList<ResultRow> rows;
    rows.append(ResultRow::make(u"arrow.down.circle.fill"_s, u"Mises à jour disponibles"_s,
                                QString::number(updates.size()) + u" mise(s) à jour"_s, ResultAccent::orange, true));
    for (qsizetype i = 0; i < updates.size() && i < 10; ++i) {
        // "   * Label" loses its "* " and then the outer spaces, leaving "Label". An entry with no
        // name left gets no row, though the heading has counted it.
        const QString name = trimSpaces(QString(updates.at(i)).remove(u"* "_s));
        if (!name.isEmpty()) rows.append(ResultRow::make(u"arrow.down.circle"_s, name, QString()));
    }
    return rows;
}

}  // namespace velmoras::OutputParser
