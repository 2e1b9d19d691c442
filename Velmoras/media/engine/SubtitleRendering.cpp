/*
 * Lays out caption boxes and turns cues into an ASS script for libass, and prepares the escaping,
 * container choice and file name that an ffmpeg run needs. assSubtitleDocument ties the drawing
 * half together: it takes the layout once, then cleans, wraps, escapes and writes each cue. Layout
 * heights count up from the frame's bottom while ASS counts down from the top, so that function
 * converts between them. The wrapping must use the same inner width as the script's margins, or
 * lines would leave the box.
 */
#include "Velmoras/media/engine/SubtitleRendering.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

// The style's sizes are percentages, so one style gives the same look at different frame sizes. A
// frame side below 1 counts as 1.
SubtitleOverlayLayout subtitleOverlayLayout(const MediaSubtitleStyle& raw, double width, double height) {
    const MediaSubtitleStyle s = raw.sanitized();
    const double w = std::max(width, 1.0);
    const double h = std::max(height, 1.0);
    SubtitleOverlayLayout l;
    // Whole pixels, and at least 14 so captions stay readable in small frames: 5 percent of 1080
    // gives 54, while 5 percent of 200 gives 10 and is raised to 14.
    l.fontSize = std::max(std::floor(s.fontSizePercent / 100 * h), 14.0);
    // Room for the full line count, not the cue's own, so the box keeps its size from cue to cue.
    // Two lines at size 54 need 2 * 1.28 * 54 + 12 = 150.24.
    l.boxHeight = double(s.maxLines) * (1.28 * l.fontSize) + 12;
    const double vM = s.verticalMarginPercent / 100 * h;
    switch (s.verticalPosition) {
        // The bottom edge is what gets stored, so the box height comes off too: 1080 - 54 - 150.24
        // = 875.76. A box too tall for the frame rests on its bottom.
        case MediaSubtitleVerticalPosition::top: l.boxY = std::max(0.0, h - vM - l.boxHeight); break;
        case MediaSubtitleVerticalPosition::center: l.boxY = std::max(0.0, (h - l.boxHeight) / 2); break;
        case MediaSubtitleVerticalPosition::bottom: l.boxY = vM; break;
    }
    l.boxX = s.horizontalMarginPercent / 100 * w;
    // Wide margins still leave a box a fifth of the frame wide, which keeps the width positive for
    // the wrapping and the drawn shape.
    l.boxWidth = std::max(w - 2 * l.boxX, 0.2 * w);
    l.alignment = s.horizontalAlignment;
    return l;
}

QString cleanedSubtitleText(const QString& text) {
    static const QRegularExpression overrides(u"\\{\\\\[^}]*\\}"_s);
    static const QRegularExpression tags(u"<[^>]+>"_s);
    QString out = text;
    // Only a brace followed by a backslash opens an override block, so plain text such as "{note}"
    // stays.
    out.remove(overrides);
    out.remove(tags);
    out.replace(u"\\N"_s, u"\n"_s);
    out.replace(u"\\n"_s, u"\n"_s);
    return out.trimmed();
}

namespace {

// &HAABBGGRR with ASS's alpha (0 opaque).
QString assColour(const MediaSubtitleRGBAColor& c, double opacity) {
    // NaN is turned into 0 first because clamp would let it through and rounding it has no defined
    // result.
    const auto byte = [](double v) { return int(std::lround(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 1.0) * 255)); };
    // ASS stores transparency, the reverse of opacity: 0.5 becomes byte 128, then 255 - 128 = 127,
    // written 7F.
    const int alpha = 255 - byte(c.alpha * opacity);
    return u"&H%1%2%3%4"_s.arg(alpha, 2, 16, QChar(u'0'))
        .arg(byte(c.blue), 2, 16, QChar(u'0'))
        .arg(byte(c.green), 2, 16, QChar(u'0'))
        .arg(byte(c.red), 2, 16, QChar(u'0'))
        .toUpper();
}

QString assTime(double seconds) {
    // Rounding happens once, on the total, so carries come out right: 59.999 seconds is 6000
    // hundredths and prints as 0:01:00.00. Negative times become 0.
    const qint64 cs = std::max<qint64>(0, std::llround(seconds * 100));
    return u"%1:%2:%3.%4"_s.arg(cs / 360000)
        .arg((cs / 6000) % 60, 2, 10, QChar(u'0'))
        .arg((cs / 100) % 60, 2, 10, QChar(u'0'))
        .arg(cs % 100, 2, 10, QChar(u'0'));
}

QString number(double v) { return QString::number(std::round(v * 100) / 100, 'f', 2); }

// Cue text inside a Dialogue line: braces would open override blocks, line feeds end the line.
QString assEscaped(const QString& text) {
    QString out = text;
    out.replace(u'{', u"\\{"_s);
    out.replace(u'}', u"\\}"_s);
    // Collapsed before the next replacement, so a Windows line end gives one break and leaves no
    // stray carriage return in the Dialogue line.
    out.replace(u"\r\n"_s, u"\n"_s);
    out.replace(u'\n', u"\\N"_s);
    return out;
}

// A rounded rectangle in drawing commands, top-left at (x, y).
QString roundedBox(double x, double y, double w, double h, double r) {
    // Two corners share each side, so the radius stops at half the shorter one: 20 on a 100 by 30
    // box becomes 15.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    const double k = r * 0.4477;  // control distance of a quarter circle
    const double x2 = x + w, y2 = y + h;
    // The path runs clockwise from the top edge, just right of the top-left corner, with one curve
    // per corner. Each control point lies k away from the corner itself, about 1 - 0.5523 of the
    // radius.
    return u"m %1 %2 l %3 %2 b %4 %2 %5 %6 %5 %7 l %5 %8 b %5 %9 %4 %10 %3 %10 l %1 %10 b %11 %10 %12 %9 %12 %8 l %12 %7 "
           u"b %12 %6 %11 %2 %1 %2"_s
        .arg(number(x + r), number(y), number(x2 - r), number(x2 - k), number(x2), number(y + k), number(y + r),
             number(y2 - r), number(y2 - k))
        .arg(number(y2), number(x + k), number(x));
}

}  // namespace

double estimatedSubtitleTextWidth(const QString&, const QString& line, double fontSize) {
    // The length counts UTF-16 units, so an emoji stored as a surrogate pair counts twice. Ten
    // letters at size 50 give 300.
    return 0.6 * fontSize * double(line.size());
}

namespace {

// The characters of a text as the reader sees them (a letter and its accents, an emoji), in order.
QStringList graphemes(const QString& text) {
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    // Joining the pieces gives the text back unchanged. Cutting at these boundaries keeps
    // surrogate pairs and combining accents whole.
    while (finder.toNextBoundary() != -1) {
        const qsizetype to = finder.position();
        if (to > from) out << text.mid(from, to - from);
        from = to;
    }
    return out;
}

}  // namespace

QStringList wrappedSubtitleLines(const QString& text, double maxWidth, int maxLines, const SubtitleTextWidth& width,
                                 const QString& fontName, double fontSize) {
    // Lines are filled greedily against this test. With room for ten equal characters, "hello big
    // world" becomes "hello big" and "world". The width function must not be empty here;
    // assSubtitleDocument supplies a default before calling.
    const auto fits = [&](const QString& line) { return width(fontName, line, fontSize) <= maxWidth; };
    static const QRegularExpression words(u"\\S+"_s);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString current;
        qsizetype previousEnd = -1;
        for (auto it = words.globalMatch(paragraph); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString word = match.captured();
            // Blanks between two words on one line stay as they were typed.
            const QString joined = current.isEmpty() ? word : current + paragraph.mid(previousEnd, match.capturedStart() - previousEnd) + word;
            // Set before the branches below because each of them may leave text in the current
            // line, and the next word needs the blanks that start here.
            previousEnd = match.capturedEnd();
            if (fits(joined)) {
                current = joined;
                continue;
            }
            // The word did not fit behind the others, so the line is closed and the word is tried
            // again alone.
            if (!current.isEmpty()) lines << current;
            current.clear();
            if (fits(word)) {
                current = word;
                continue;
            }
            // Wider than a line on its own: cut between characters, at least one per line.
            for (const QString& character : graphemes(word)) {
                if (!current.isEmpty() && !fits(current + character)) {
                    lines << current;
                    current.clear();
                }
                // The tail stays open for the next word: with room for six, "abcdefgh ij" becomes
                // "abcdef" and "gh ij".
                current += character;
            }
        }
        // Added even when empty, so a blank line typed between two lines survives and counts
        // towards the limit.
        lines << current;
    }
    const int kept = std::max(1, maxLines);
    if (lines.size() <= kept) return lines;
    lines.resize(kept);
    QStringList last = graphemes(lines.last());
    // Whole characters are dropped until the ellipsis fits and no blank precedes it. With room for
    // four, "ab c" loses the "c", then the blank, and ends as "ab…". If nothing fits, the ellipsis
    // stands alone.
    const QString ellipsis = QString(QChar(0x2026));
    while (!last.isEmpty() && (!fits(last.join(QString()) + ellipsis) || last.last().trimmed().isEmpty())) last.removeLast();
    lines.last() = last.join(QString()) + ellipsis;
    return lines;
}

QString assSubtitleDocument(const QList<SubtitleCue>& cues, const MediaSubtitleStyle& raw, int width, int height,
                            const SubtitleTextWidth& textWidth) {
    const MediaSubtitleStyle s = raw.sanitized();
    const SubtitleOverlayLayout l = subtitleOverlayLayout(s, width, height);
    const double boxTop = double(height) - l.boxY - l.boxHeight;  // from the frame's top
    // Values this close to zero count as switched off. A stroke needs both width and opacity, and
    // a shadow both opacity and radius.
    const bool box = s.backgroundOpacity > 0.001;
    const bool outline = s.strokeWidth > 0.01 && s.strokeOpacity > 0.001;
    const bool shadow = s.shadowOpacity > 0.001 && s.shadowRadius > 0.01;
    // ASS numbers alignments like a keypad, with 7 to 9 as the top row. The text hangs from the
    // top in every case; the style's vertical position acts through the top margin alone.
    int alignment = 8;  // top centre
    if (l.alignment == MediaSubtitleHorizontalAlignment::leading) alignment = 7;
    if (l.alignment == MediaSubtitleHorizontalAlignment::trailing) alignment = 9;
    // The text wraps inside the box with the preview's inset: 10 at the sides, 6 at the top.
    const int marginLeft = int(std::lround(l.boxX + 10));
    // Measured from the frame's right edge: in a 1920 frame, a box from 192 to 1728 gives 192 + 10
    // = 202.
    const int marginRight = int(std::lround(std::max(0.0, double(width) - (l.boxX + l.boxWidth)) + 10));
    const int marginTop = int(std::lround(std::max(0.0, boxTop) + 6));
    QString font = s.fontName;
    font.remove(u',');  // a comma would end the style's font field

    QString doc;
    // The script's resolution equals the frame size, so one script unit is one pixel and layout
    // values go in unscaled.
    doc += u"[Script Info]\nScriptType: v4.00+\nPlayResX: %1\nPlayResY: %2\nWrapStyle: 0\nScaledBorderAndShadow: yes\n"
           u"YCbCr Matrix: None\n\n"_s.arg(width).arg(height);
    doc += u"[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
           u"Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
           u"MarginL, MarginR, MarginV, Encoding\n"_s;
    // The values must follow the order of the Format line above. Stroke width is a percentage of
    // the font size, then halved: 4 at size 54 gives 1.08.
    doc += u"Style: Caption,%1,%2,%3,%3,%4,%5,-1,0,0,0,100,100,0,0,1,%6,%7,%8,%9,%10,%11,1\n"_s
               .arg(font, number(l.fontSize), assColour(s.textColor, s.textOpacity),
                    assColour(s.strokeColor, outline ? s.strokeOpacity : 0.0), assColour(s.shadowColor, shadow ? s.shadowOpacity : 0.0),
                    number(outline ? s.strokeWidth / 100 * l.fontSize / 2 : 0.0),
                    number(shadow ? std::max(1.0, std::abs(s.shadowOffsetY)) : 0.0), QString::number(alignment),
                    QString::number(marginLeft))
               .arg(marginRight)
               .arg(marginTop);
    // Top-left alignment and zero margins, together with the position (0,0) in each box event,
    // make the drawing's coordinates frame pixels.
    doc += u"Style: Box,Arial,10,%1,%1,&HFF000000,&HFF000000,0,0,0,0,100,100,0,0,1,0,0,7,0,0,0,1\n\n"_s.arg(
        assColour(s.backgroundColor, s.backgroundOpacity));
    doc += u"[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"_s;
    const QString boxShape = roundedBox(l.boxX, std::max(0.0, boxTop), l.boxWidth, l.boxHeight, s.cornerRadius);
    const QString blur = shadow ? u"\\blur%1"_s.arg(number(std::min(s.shadowRadius, 12.0) / 2)) : QString();
    // Calling an empty std::function throws, so the estimate steps in when no measure is given.
    const SubtitleTextWidth measure = textWidth ? textWidth : SubtitleTextWidth(estimatedSubtitleTextWidth);
    // The 20 is the inset of 10 on both sides, matching the margins above.
    const double lineWidth = std::max(1.0, l.boxWidth - 20);
    for (const SubtitleCue& cue : cues) {
        const QString cleaned = cleanedSubtitleText(cue.text);
        // A cue made of tags alone would otherwise show an empty box.
        if (cleaned.isEmpty()) continue;
        // Cut here, to the box, so libass draws exactly these lines (\q2: no wrapping of its own).
        const QString text = wrappedSubtitleLines(cleaned, lineWidth, s.maxLines, measure, s.fontName, l.fontSize).join(u'\n');
        const QString start = assTime(cue.start);
        // A cue that ends before it starts gets zero length instead of a reversed time range.
        const QString end = assTime(std::max(cue.end, cue.start));
        if (box)
            doc += u"Dialogue: 0,%1,%2,Box,,0,0,0,,{\\an7\\pos(0,0)\\p1\\bord0\\shad0}%3{\\p0}\n"_s.arg(start, end, boxShape);
        // Layer 1 draws over the box on layer 0. Escaping comes after wrapping so that the added
        // backslashes do not count in the measured widths.
        doc += u"Dialogue: 1,%1,%2,Caption,,0,0,0,,{\\q2%3}%4\n"_s.arg(start, end, blur, assEscaped(text));
    }
    return doc;
}

SubtitleOutputContainer subtitleOutputContainer(const QString& extension, const QString& subtitleExtension) {
    const QString ext = extension.toLower();
    const QString subs = subtitleExtension.toLower();
    SubtitleOutputContainer c;
    const QStringList x264{u"-c:v"_s, u"libx264"_s, u"-preset"_s, u"medium"_s, u"-crf"_s, u"18"_s, u"-pix_fmt"_s, u"yuv420p"_s};
    if (ext == u"webm"_s) {
        // For VP9, a zero bitrate makes the quality value alone steer the encoder. Audio is
        // encoded again because WebM does not take codecs such as AAC.
        c = {ext, u"webm"_s, {u"-c:v"_s, u"libvpx-vp9"_s, u"-crf"_s, u"32"_s, u"-b:v"_s, u"0"_s, u"-row-mt"_s, u"1"_s},
             {u"-c:a"_s, u"libopus"_s, u"-b:a"_s, u"128k"_s}, u"webvtt"_s, true};
    } else if (ext == u"mkv"_s) {
        // Matroska can hold ASS as it is, so styled subtitles keep their styling; other or unnamed
        // kinds become SRT.
        c = {ext, u"matroska"_s, x264, {u"-c:a"_s, u"copy"_s},
             (subs == u"ass"_s || subs == u"ssa"_s) ? u"ass"_s : u"srt"_s, true};
    } else if (ext == u"mov"_s) {
        c = {ext, u"mov"_s, x264, {u"-c:a"_s, u"copy"_s}, u"mov_text"_s, true};
    } else if (ext == u"mp4"_s || ext == u"m4v"_s) {
        c = {ext, u"mp4"_s, x264, {u"-c:a"_s, u"copy"_s}, u"mov_text"_s, true};
    } else {
        // The extension changes as well, so callers must name the file from the result and not
        // from what they passed in.
        c = {u"mp4"_s, u"mp4"_s, x264, {u"-c:a"_s, u"copy"_s}, u"mov_text"_s, false};
    }
    return c;
}

// ffmpeg unescapes twice, graph first and option second, so the escapes go on in the opposite
// order. "a:b" becomes "a\:b", then "a\\:b".
QString ffmpegFilterArgument(const QString& value) {
    QString option;
    for (const QChar c : value) {
        if (c == u'\\' || c == u'\'' || c == u':') option += u'\\';
        option += c;
    }
    QString graph;
    for (const QChar c : option) {
        if (c == u'\\' || c == u'\'' || c == u'[' || c == u']' || c == u',' || c == u';') graph += u'\\';
        graph += c;
    }
    return graph;
}

std::optional<QString> subtitleOutputPath(const QString& videoPath, const QString& typedName) {
    const QFileInfo video(videoPath);
    QString name;
    if (!typedName.trimmed().isEmpty()) {
        if (typedName.contains(u'/') || typedName.contains(QChar(0)) || typedName.startsWith(u'-')) return std::nullopt;
        name = typedName;
    } else {
        const QString file = video.fileName();
        QStringList pieces = file.split(u'.');
        // A name without a dot keeps its whole stem.
        if (pieces.size() > 1) pieces.removeLast();
        // Only the last extension goes: "my.clip.mov" gives "my.clip_subtitled".
        name = pieces.join(u'.') + u"_subtitled"_s;
    }
    // The container follows the video's; one without an extension, or one these codecs cannot
    // go into, is written as mp4.
    const QString suffix = video.fileName().contains(u'.') ? video.suffix().toLower() : QString();
    // The extension is appended even to a typed name that has one: "talk.mp4" for an mkv video
    // becomes "talk.mp4.mkv".
    return video.absolutePath() + u'/' + name + u'.' + subtitleOutputContainer(suffix).extension;
}

}  // namespace velmoras
