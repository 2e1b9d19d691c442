/*
 * Builds text together with the font runs that cover it, and evens out those fonts. The clean-up
 * grows its result through append(), so no run is empty and neighbours with equal fonts become
 * one. It takes two passes: the first finds the body size, the second rewrites each run's font and
 * thins out its line breaks.
 */
#include "Velmoras/smartsort/engine/SmartSortStyledText.h"

#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

void SmartSortStyledText::append(const QString& piece, const std::optional<SmartSortFont>& font) {
    if (piece.isEmpty()) return;
    text += piece;
    if (!runs.isEmpty() && runs.last().font == font) runs.last().length += piece.size();
    else runs.append(SmartSortTextRun{piece.size(), font});
}

SmartSortFont smartSortFontFromName(const QString& name, double pointSize) {
    const QString lower = name.toLower();
    SmartSortFont font;
    font.family = name;
    font.pointSize = pointSize;
    font.bold = lower.contains(u"bold"_s) || lower.contains(u"black"_s) || lower.contains(u"heavy"_s) ||
                lower.contains(u"semibold"_s) || lower.contains(u"demi"_s);
    font.italic = lower.contains(u"italic"_s) || lower.contains(u"oblique"_s);
    return font;
}

SmartSortStyledText smartSortNormalizeDocumentFonts(const SmartSortStyledText& source) {
    // Each run counts once, whatever its length: two short runs at 10 outweigh one long run at 24.
    QMap<double, int> histogram;
    for (const SmartSortTextRun& run : source.runs)
        if (run.font) ++histogram[run.font->pointSize];
    double body = 12;
    int best = 0;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)  // ascending sizes: a tie keeps the smaller
        if (it.value() > best) {
            best = it.value();
            body = it.key();
        }

    SmartSortStyledText result;
    qsizetype at = 0;
    int newlines = 0;  // line breaks that end the result so far
    for (const SmartSortTextRun& run : source.runs) {
        const double size = run.font ? run.font->pointSize : body;
        const bool runBold = run.font && run.font->bold;
        const bool runItalic = run.font && run.font->italic;
        const bool large = size > 1.15 * body;
        SmartSortFont font;
        font.family = u"system"_s;
        font.bold = runBold || large;
        font.italic = runItalic;
        // With a body of 10 the limit is 11.5: a run at 11.8 is raised to 12, one at 24 stays at
        // 24.
        font.pointSize = large ? std::max(size, 1.2 * body) : size;

        QString piece;
        piece.reserve(run.length);
        for (qsizetype i = 0; i < run.length && at + i < source.text.size(); ++i) {
            const QChar c = source.text[at + i];
            if (c == u'\n') {
                // The count carries over from run to run, so breaks split between two fonts are
                // limited as well.
                if (newlines >= 2) continue;
                ++newlines;
            } else {
                newlines = 0;
            }
            piece += c;
        }
        // Moves by the source length, because dropped breaks still take up places in the source
        // text.
        at += run.length;
        result.append(piece, font);
    }
    return result;
}

}  // namespace velmoras
