/*
 * Reads subtitle files into timed cues or into the first line of text a viewer would see. Both
 * paths load the file through readCapped and even out line ends before splitting. The cue path
 * takes only valid UTF-8 and skips each block it cannot parse, while the text path falls back to
 * other encodings and also handles WebVTT and ASS lines. No state is kept between calls apart from
 * compiled patterns.
 */
#include "Velmoras/media/engine/SubtitleFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmoras::SubtitleFiles {

namespace {

QString trimBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text.at(start) == u' ' || text.at(start) == u'\t')) ++start;
    while (end > start && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t')) --end;
    return text.mid(start, end - start);
}

std::optional<QByteArray> readCapped(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The size is checked before reading, and the read has its own bound because size() is 0 for
    // some special files and a file may grow in between.
    if (file.size() > maximumFileBytes) return std::nullopt;
    return file.read(maximumFileBytes + 1);
}

std::optional<QString> strictUtf8(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end an error instead of waiting for more bytes.
    // The error flag means something only after the decoding on the next line.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// Windows-1252: Latin-1 with printable characters in 0x80..0x9F.
QString windows1252(const QByteArray& bytes) {
    // Indexed by byte minus 0x80. The five codes that Windows-1252 leaves undefined map to
    // themselves, so every byte yields a character.
    static const char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed, and a byte from 0x80 up would then be negative and miss the
        // range test below.
        const auto b = static_cast<unsigned char>(c);
        out += (b >= 0x80 && b < 0xA0) ? QChar(high[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

QString normalisedLineEnds(QString text) {
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // Pairs go first: replacing lone carriage returns before them would turn each "\r\n" into two
    // newlines, and the cue parser would see a blank line after every line.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace

// "00:01:02,500" becomes 0, 1 and 2.5, which gives 62.5 seconds. Exactly three numeric parts are
// needed, but their ranges are not checked, so 75 minutes passes.
std::optional<double> parseSRTTimestamp(const QString& text) {
    QString value = trimBlanks(text);
    value.replace(u',', u'.');
    const QStringList pieces = value.split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 3) return std::nullopt;
    double parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        parts[i] = pieces.at(i).toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

QList<SubtitleCue> parseSRTText(const QString& raw) {
    QList<SubtitleCue> cues;
    const QString text = normalisedLineEnds(raw);
    for (const QString& block : text.split(u"\n\n"_s)) {
        QStringList lines;
        for (const QString& line : block.split(u'\n')) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty()) lines << trimmed;
        }
        // A cue needs at least a timing line and one line of text. Extra blank lines between cues
        // only make empty lines or blocks, which are dropped before this test.
        if (lines.size() < 2) continue;
        qsizetype timing = -1;
        // Searching for the arrow makes the cue number optional, and whatever stands above the
        // timing line is left out of the body.
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).contains(u" --> "_s)) {
                timing = i;
                break;
            }
        if (timing < 0) continue;
        const QStringList times = lines.at(timing).split(u" --> "_s);
        if (times.size() != 2) continue;
        const std::optional<double> start = parseSRTTimestamp(times.at(0));
        const std::optional<double> end = parseSRTTimestamp(times.at(1));
        // A bad time drops this cue alone, and the loop goes on with the next block.
        if (!start || !end) continue;
        const QString body = lines.mid(timing + 1).join(u'\n');
        if (body.isEmpty()) continue;
        cues.append({*start, *end, body});
    }
    return cues;
}

// An empty list can mean an unreadable file, one over the size limit, bytes that are not UTF-8, or
// no usable cue; the caller cannot tell which.
QList<SubtitleCue> parseSRTFile(const QString& path) {
    const std::optional<QByteArray> bytes = readCapped(path);
    if (!bytes) return {};
    const std::optional<QString> text = strictUtf8(*bytes);
    if (!text) return {};
    return parseSRTText(*text);
}

std::optional<QString> readSubtitleText(const QString& path) {
    const std::optional<QByteArray> bytes = readCapped(path);
    if (!bytes) return std::nullopt;
    // UTF-8 is tried first because its strict rules reject most other text, and neither UTF-16
    // mark is valid in it. Windows-1252 has to come last, since it accepts any bytes and would
    // hide the other two.
    if (const std::optional<QString> utf8 = strictUtf8(*bytes)) return utf8;
    // UTF-16 only with its mark: most 8-bit files of even length would decode as UTF-16 too.
    if (bytes->startsWith("\xFF\xFE") || bytes->startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes->startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        QString text = decoder(bytes->mid(2));
        if (!decoder.hasError()) return text;
    }
    return windows1252(*bytes);
}

std::optional<QString> firstSubtitleTextOf(const QString& raw) {
    static const QRegularExpression digits(u"^\\d+$"_s);
    static const QRegularExpression overrides(u"\\{\\\\[^}]*\\}"_s);
    static const QRegularExpression tags(u"<[^>]+>"_s);
    static const QRegularExpression keyLine(u"^[A-Za-z][A-Za-z ]*:\\s"_s);
    const QString text = normalisedLineEnds(raw);
    // The script part of an ASS file (sections and their key lines) is not shown.
    bool inAssScript = false;
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The flag is cleared only by the [Events] heading. Until then the plain lines under a
            // heading are skipped, though a "Dialogue:" line is read whatever the flag says.
            inAssScript = line.compare(u"[Events]"_s, Qt::CaseInsensitive) != 0;
            continue;
        }
        if (line.toUpper() == u"WEBVTT"_s) continue;
        if (line.startsWith(u"NOTE"_s) || line.startsWith(u"STYLE"_s) || line.startsWith(u"::cue"_s)) continue;
        if (digits.match(line).hasMatch()) continue;
        if (line.contains(u"-->"_s)) continue;
        QString body;
        if (line.startsWith(u"Dialogue:"_s)) {
            // The text is the tenth field and may hold commas itself, so the search stops at the
            // ninth: "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hello, you" gives "Hello,
            // you". With fewer commas the text after the last one is taken, and with none the body
            // is empty.
            qsizetype at = -1;
            int commas = 0;
            for (qsizetype i = 0; i < line.size() && commas < 9; ++i)
                if (line.at(i) == u',') {
                    ++commas;
                    at = i;
                }
            body = at >= 0 ? line.mid(at + 1) : QString();
        } else {
            // Key lines of an ASS script ("Format: ...", "Style: ...") are no text either.
            if (inAssScript || (line.startsWith(u"Format:"_s) || line.startsWith(u"Comment:"_s))) continue;
            // The key pattern also fits speech such as "Anna: hello", so it counts only when the
            // text holds an ASS header.
            if (keyLine.match(line).hasMatch() && text.contains(u"[Script Info]"_s)) continue;
            body = line;
        }
        // "{\an8}<i>Hi</i>\Nthere" loses its override block and its tags, then "\N" becomes a line
        // break between "Hi" and "there".
        body.remove(overrides);
        body.remove(tags);
        body.replace(u"\\N"_s, u"\n"_s);
        body.replace(u"\\n"_s, u"\n"_s);
        body = body.trimmed();
        // A line made only of markup is empty by now, so the search moves on to the next one.
        if (!body.isEmpty()) return body;
    }
    return std::nullopt;
}

// None covers both a file that could not be read and one without any text to show.
std::optional<QString> firstSubtitleText(const QString& path) {
    const std::optional<QString> text = readSubtitleText(path);
    if (!text) return std::nullopt;
    return firstSubtitleTextOf(*text);
}

}  // namespace velmoras::SubtitleFiles
