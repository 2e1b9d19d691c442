/*
 * Builds display rows for login items and launch agents, and for the last boot, uptime and recent
 * restarts. Both parsers collect rows section by section from one mixed output, skip a section
 * whose marker is absent, and add a fallback row if none was produced. The boot parser formats the
 * boot instant through ICU and derives the uptime from a clock that the caller can supply, which
 * makes its result repeatable.
 */
#include "Velmoras/core/parser/StartupParsers.h"

#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/TextReading.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

QList<ResultRow> parseLoginItems(const QString& output) {
    QList<ResultRow> rows;
    const QStringList all = lines(output);

    QString loginLine;
    for (const QString& line : all) {
        // Empty and very short lines are passed over, and the first line that qualifies ends the
        // search. It yields items only if it contains a comma followed by a space, so an agent
        // line picked up here without one adds nothing to this section.
        if (line.contains(u',') || characterCount(line) > 2) {
            loginLine = line;
            break;
        }
    }
    if (loginLine.contains(u", ")) {
        QStringList items;
        for (const QString& piece : loginLine.split(u", "_s)) {
            const QString item = trimSpaces(piece);
            if (!item.isEmpty()) items.append(item);
        }
        if (!items.isEmpty()) {
            rows.append(ResultRow::make(u"rectangle.3.group.fill"_s, u"Éléments d'ouverture"_s,
                                        QString::number(items.size()) + u" élément(s)"_s));
            // The heading counts all items, while the rows stop at fifteen.
            for (qsizetype i = 0; i < items.size() && i < 15; ++i)
                rows.append(ResultRow::make(u"app"_s, items.at(i), u"Login Item"_s));
        }
    }

    QStringList agents;
    for (const QString& line : all)
        if (line.contains(u" | ")) agents.append(line);
    if (!agents.isEmpty()) {
        // The agent heading appears only when no login items were listed; otherwise the agents
        // follow directly under those.
        if (rows.isEmpty())
            rows.append(ResultRow::make(u"gearshape.2"_s, u"LaunchAgents"_s,
                                        QString::number(agents.size()) + u" agent(s) trouvé(s)"_s));
        for (qsizetype i = 0; i < agents.size() && i < 20; ++i) {
            const QStringList parts = agents.at(i).split(u" | "_s);
            const QString name = trimSpaces(parts.value(0));
            const QString state = trimSpaces(parts.value(1));
            // Case matters here: "Chargé" turns the row green, while "Non chargé" does not match
            // and stays neutral.
            if (state.contains(u"Chargé"))
                rows.append(ResultRow::make(u"circle.fill"_s, name, state, ResultAccent::green));
            else
                rows.append(ResultRow::make(u"circle"_s, name, state));
        }
    }

    if (rows.isEmpty())
        rows.append(ResultRow::make(u"rectangle.3.group"_s, u"Éléments de démarrage"_s,
                                    u"Aucun élément trouvé ou accès refusé"_s));
    return rows;
}

QString uptimeText(std::int64_t seconds) {
    // Leftover seconds are dropped. 93784 seconds is one day, two hours, three minutes and four
    // seconds, shown as "1j 2h 3min"; below one day the day part is left out.
    const std::int64_t minutes = (seconds % 3600) / 60;
    if (seconds < 86400) return QString::number(seconds / 3600) + u"h "_s + QString::number(minutes) + u"min"_s;
    return QString::number(seconds / 86400) + u"j "_s + QString::number((seconds / 3600) % 24) + u"h "_s
        + QString::number(minutes) + u"min"_s;
}

QString frenchMediumDateTime(std::int64_t secondsSince1970) {
    // ICU hands over ownership of the formatter, hence the unique pointer. It may be null when
    // creation fails, and the text is then empty. The time is shown in ICU's default time zone.
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kMedium, icu::Locale("fr", "FR")));
    if (!format) return {};
    icu::UnicodeString text;
    // ICU dates are milliseconds since 1970 held in a double, so the seconds are scaled.
    format->format(static_cast<UDate>(static_cast<double>(secondsSince1970) * 1000.0), text);
    // ICU and Qt both store UTF-16 units, which allows the cast. The length is passed because the
    // buffer need not be null-terminated, and the constructor copies the text before the ICU
    // string goes away.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QList<ResultRow> parseBootTime(const QString& output) {
    // The clock is read only once the boot instant has been formatted.
    return parseBootTime(output, QDateTime());
}

QList<ResultRow> parseBootTime(const QString& output, const QDateTime& now) {
    QList<ResultRow> rows;

    // The first match is the one wanted: in "{ sec = 1700000000, usec = 5 }" the later "usec = 5"
    // would fit the pattern too.
    if (const auto seconds = firstCapture(output, uR"(sec = (\d+))"_s)) {
        const std::int64_t boot = readInteger(*seconds).value_or(0);
        rows.append(ResultRow::make(u"power"_s, u"Dernier démarrage"_s, frenchMediumDateTime(boot)));
        // An invalid date from the caller means the current time. With a boot at 1700000000 and a
        // clock at 1700093784, the elapsed time is 93784 seconds.
        const QDateTime current = now.isValid() ? now : QDateTime::currentDateTimeUtc();
        const double elapsed = static_cast<double>(current.toMSecsSinceEpoch()) / 1000.0 - static_cast<double>(boot);
        constexpr double top = 9.2233720368547748e18;  // the largest double below 2^63
        // Converting a double outside the 64-bit range to an integer is undefined, so the value is
        // clamped first. The bound lies just under 2^63 because the largest 64-bit integer would
        // round up to 2^63 as a double.
        const std::int64_t uptime = static_cast<std::int64_t>(std::trunc(std::clamp(elapsed, -top, top)));
        rows.append(ResultRow::make(u"clock"_s, u"Uptime actuel"_s, uptimeText(uptime)));
    }

    QStringList restarts;
    for (const QString& line : lines(output))
        if (line.contains(u"reboot") && characterCount(line) > 10) restarts.append(line);
    if (!restarts.isEmpty()) {
        rows.append(ResultRow::make(u"arrow.clockwise"_s, u"Redémarrages récents"_s,
                                    QString::number(restarts.size()) + u" entrée(s)"_s));
        // The first three entries are shown in output order, with an empty label, below a heading
        // that counts them all.
        for (qsizetype i = 0; i < restarts.size() && i < 3; ++i) {
            const QString trimmed = trimSpaces(restarts.at(i));
            if (!trimmed.isEmpty()) rows.append(ResultRow::make(u"clock.arrow.circlepath"_s, QString(), trimmed));
        }
    }

    if (rows.isEmpty()) rows.append(ResultRow::make(u"power"_s, u"Démarrage"_s, u"Information non disponible"_s));
    return rows;
}

}  // namespace velmoras::OutputParser
