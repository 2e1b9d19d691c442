/*
 * Turns the text of VPN and malware checks into display rows. Both parsers recognise known phrases
 * in the output, in French or English, and add a fallback row where nothing matched, so the caller
 * has something to show. The malware parser works on two views of the same text: trimmed lines,
 * whose wording is displayed, and a folded copy, in which verdicts are found whatever their
 * accents or case. The order of its tests matters, since a negative verdict can contain the words
 * of a positive one.
 */
#include "Velmoras/core/parser/SecurityParsers.h"

#include "Velmoras/core/parser/TextReading.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

namespace {

bool isLineBreak(QChar c) {
    // Covers line feed, vertical tab, form feed and carriage return, then next line, line
    // separator and paragraph separator.
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// The output cut at every line break character, each piece trimmed of white space and line
// breaks, empty pieces dropped.
QStringList trimmedLines(const QString& output) {
    QStringList result;
    qsizetype start = 0;
    // The loop runs one step past the last character so that a final piece without a line break is
    // also stored. In "a\r\nb" the empty piece between the two break characters is dropped,
    // leaving "a" and "b".
    for (qsizetype i = 0; i <= output.size(); ++i) {
        if (i < output.size() && !isLineBreak(output.at(i))) continue;
        const QString piece = trimWhitespace(output.mid(start, i - start));
        if (!piece.isEmpty()) result.append(piece);
        start = i + 1;
    }
    return result;
}

}  // namespace

QString foldedForComparison(const QString& text) {
    // Canonical decomposition splits "é" into "e" and a combining accent, which the loop then
    // drops as a non-spacing mark. Lower-casing comes first, so callers must compare with
    // lower-case, unaccented text.
    const QString decomposed = text.toLower().normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const char32_t codePoint : decomposed.toUcs4()) {
        if (QChar::category(codePoint) == QChar::Mark_NonSpacing) continue;
        const QChar::Decomposition tag = QChar::decompositionTag(codePoint);
        // Canonical decomposition leaves full-width and half-width forms alone, so they are
        // replaced here by their compatibility mapping: a full-width "s" becomes a plain "s".
        // Other compatibility characters stay as they are.
        if (tag == QChar::Wide || tag == QChar::Narrow) {
            result += QChar::decomposition(codePoint);
            continue;
        }
        result += QString::fromUcs4(&codePoint, 1);
    }
    return result;
}

QList<ResultRow> parseVPNConnections(const QString& output) {
    QList<ResultRow> rows;
    const QStringList all = lines(output);

    QStringList vpnLines;
    for (const QString& line : all) {
        if (line.contains(u"PPP") || line.contains(u"IPSec") || line.contains(u"IKEv2") || line.contains(u"VPN")
            || line.contains(u"Tunnel"))
            vpnLines.append(line);
    }
    if (!vpnLines.isEmpty()) {
        for (qsizetype i = 0; i < vpnLines.size() && i < 10; ++i) {
            QString value = trimSpaces(vpnLines.at(i));
            // The Linux line's fallback in English is kept as the French row it stands for.
            if (value == u"No VPN configuration found") value = u"Aucune configuration VPN trouvée"_s;
            // The match is case-sensitive, which keeps "Disconnected" out of the green branch: it
            // contains "connected" but not "Connected".
            if (value.contains(u"Connected"))
                rows.append(ResultRow::make(u"lock.shield.fill"_s, u"VPN"_s, value, ResultAccent::green));
            else
                rows.append(ResultRow::make(u"lock.shield"_s, u"VPN"_s, value));
        }
    } else {
        rows.append(ResultRow::make(u"lock.shield"_s, u"VPN"_s, u"Aucune configuration VPN trouvée"_s));
    }

    // Tunnels are counted over all lines, not just the VPN ones, so this row can also follow the
    // row saying that no configuration was found.
    const qsizetype tunnels = countLinesContaining(all, {u"utun", u"ipsec"});
    if (tunnels > 0)
        rows.append(ResultRow::make(u"network.badge.shield.half.filled"_s, u"Tunnels actifs"_s,
                                    QString::number(tunnels) + u" tunnel(s) détecté(s)"_s));
    return rows;
}

QList<ResultRow> parseKnownMalwareChecks(const QString& output) {
    const QStringList trimmed = trimmedLines(output);
    const QString folded = foldedForComparison(output);
    const bool noPlugInVerdict =
        folded.contains(u"pas de simbl") || folded.contains(u"aucun simbl") || folded.contains(u"no simbl");

    // Plug-in lines are collected first so that the suspect list can leave them out; otherwise one
    // finding would be reported both as a suspect file and as a code injection.
    QStringList plugIns;
    for (const QString& line : trimmed) {
        const bool found = line.contains(u"TROUVÉ:") || line.contains(u"FOUND:", Qt::CaseInsensitive);
        if (found && foldedForComparison(line).contains(u"simbl")) plugIns.append(line);
    }
    QStringList suspects;
    for (const QString& line : trimmed)
        if (line.contains(u"TROUVÉ:") && !plugIns.contains(line)) suspects.append(line);

    QList<ResultRow> rows;
    if (!suspects.isEmpty()) {
        rows.append(ResultRow::make(u"exclamationmark.shield.fill"_s, u"Fichiers suspects détectés"_s,
                                    QString::number(suspects.size()) + u" fichier(s) suspect(s)"_s, ResultAccent::red,
                                    true));
        // The heading above carries the full number of suspects, while at most ten are listed,
        // with the marker removed from the text.
        for (qsizetype i = 0; i < suspects.size() && i < 10; ++i)
            rows.append(ResultRow::make(u"exclamationmark.triangle.fill"_s, u"Suspect"_s,
                                        trimSpaces(QString(suspects.at(i)).remove(u"TROUVÉ:"_s)), ResultAccent::red,
                                        true));
    } else if (output.contains(u"Aucun malware connu")) {
        rows.append(ResultRow::make(u"checkmark.shield.fill"_s, u"Scan anti-malware"_s, u"Aucun malware connu détecté"_s,
                                    ResultAccent::green));
    }

    // The negative verdict must be tested first. "Aucun SIMBL détecté" folds to "aucun simbl
    // detecte", which also contains "simbl detecte" and would raise the red warning if the order
    // were reversed.
    if (noPlugInVerdict)
        rows.append(ResultRow::make(u"checkmark.circle"_s, u"SIMBL"_s, u"Aucune injection de code détectée"_s));
    else if (!plugIns.isEmpty() || folded.contains(u"simbl detecte"))
        rows.append(ResultRow::make(u"exclamationmark.triangle.fill"_s, u"SIMBL"_s,
                                    u"Injection de code détectée — risque de sécurité"_s, ResultAccent::red, true));

    // An explicit statement that no profile is installed wins over the keyword count, which is
    // then not made.
    if (output.contains(u"There are no configuration profiles") || output.contains(u"Aucun profil installé")) {
        rows.append(ResultRow::make(u"checkmark.circle"_s, u"Profils de configuration"_s, u"Aucun profil installé"_s));
    } else {
        const qsizetype profiles =
            countLinesContaining(lines(output), {u"profileIdentifier", u"attribute", u"_computerlevel"});
        if (profiles > 0)
            rows.append(ResultRow::make(u"person.badge.shield.checkmark"_s, u"Profils installés"_s,
                                        QString::number(profiles) + u" profil(s) détecté(s)"_s, ResultAccent::orange));
    }

    // Reached with no rows when the output held neither findings nor a recognised verdict; the
    // neutral row keeps the result from being empty.
    if (rows.isEmpty()) rows.append(ResultRow::make(u"checkmark.shield"_s, u"Sécurité"_s, u"Vérification terminée"_s));
    return rows;
}

}  // namespace velmoras::OutputParser
