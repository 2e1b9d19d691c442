/*
 * Reads launch services and network connections from one mixed output in a single pass, then hands
 * the established lines to the de-duplicating helper to name up to ten connected processes.
 */
#include "Velmoras/core/parser/ProcessesParser.h"

#include "Velmoras/core/parser/TextReading.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

QStringList distinctFirstFields(const QStringList& lines, qsizetype limit) {
    QStringList names;
    QSet<QString> seen;
    for (const QString& line : lines) {
        // The limit is tested before a line is read, so a limit of zero gives an empty list.
        if (names.size() >= limit) break;
        const QStringList parts = fields(line);
        if (parts.isEmpty()) continue;
        if (seen.contains(parts.first())) continue;
        seen.insert(parts.first());
        names.append(parts.first());
    }
    return names;
}

QList<ResultRow> parseProcessesAndServices(const QString& output) {
    const QStringList all = lines(output);
    qsizetype services = 0;
    QStringList established;
    for (const QString& line : all) {
        // The two tests are independent: any line with "com." but not "com.apple" counts as a
        // service, wherever it stands in the output.
        if (line.contains(u"com.") && !line.contains(u"com.apple")) ++services;
        if (line.contains(u"ESTABLISHED")) established.append(line);
    }

    QList<ResultRow> rows;
    rows.append(ResultRow::make(u"gearshape.2"_s, u"Services tiers actifs"_s,
                                QString::number(services) + u" service(s)"_s));
    // Orange starts at 21 connections; 20 still has no accent.
    rows.append(ResultRow::make(u"network"_s, u"Connexions réseau établies"_s,
                                QString::number(established.size()) + u" connexion(s)"_s,
                                established.size() > 20 ? std::optional(ResultAccent::orange) : std::nullopt));
    for (const QString& name : distinctFirstFields(established, 10))
        rows.append(ResultRow::make(u"app.connected.to.app.below.fill"_s, u"Processus connecté"_s, name));
    return rows;
}

}  // namespace velmoras::OutputParser
