#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// A font as the text layer of a document gives it.
struct SmartSortFont {
    QString family;  // "system" for the normalised fonts
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool operator==(const SmartSortFont&) const = default;
};

// A stretch of characters sharing one font (none: the text had no font there).
struct SmartSortTextRun {
    qsizetype length = 0;
    std::optional<SmartSortFont> font;
    bool operator==(const SmartSortTextRun&) const = default;
};

// Text with font runs that cover it from start to end.
struct SmartSortStyledText {
    QString text;
    QList<SmartSortTextRun> runs;

    void append(const QString& piece, const std::optional<SmartSortFont>& font);
    bool operator==(const SmartSortStyledText&) const = default;
};

// The font clean-up of a document's text: the most common size is the body size (12 without
// any font; the smaller of tied sizes); a run larger than 1.15 × body becomes bold at no less
// than 1.2 × body; bold and italic otherwise stay as they were; every run gets the system
// font. Then any row of three or more line breaks becomes two.
SmartSortStyledText smartSortNormalizeDocumentFonts(const SmartSortStyledText& text);

// Bold and italic read from a font's name ("Helvetica-BoldOblique", "ABCDEF+Arial,Bold").
SmartSortFont smartSortFontFromName(const QString& name, double pointSize);

}  // namespace velmoras
