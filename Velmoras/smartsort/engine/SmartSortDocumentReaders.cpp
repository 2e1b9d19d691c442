/*
 * Extracts plain text from text, RTF, DOC and DOCX files. The prefix readers and the external DOC
 * converters share the same decoding helpers, while RTF has a small parser of its own and DOCX is
 * read from its zip archive. Input is limited in size before it is decoded, and a cut is made good
 * at the character level where UTF-8 is expected. An empty optional means that the file could not
 * be read as the format asked for; an empty string is a valid result.
 */
#include "Velmoras/smartsort/engine/SmartSortDocumentReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <zip.h>

#include <cctype>
#include <memory>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Bytes past this limit are not read, so the text of a larger file ends early.
constexpr qint64 maximumRtfBytes = 8LL * 1024 * 1024;

// Number of bytes of an incomplete UTF-8 sequence at the end (0 when the end is complete).
qsizetype incompleteTail(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    // A UTF-8 sequence has at most four bytes, so an unfinished one has its lead byte among the
    // last three.
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const quint8 c = quint8(bytes[size - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        qsizetype needed = 1;
        if ((c & 0xE0) == 0xC0) needed = 2;
        else if ((c & 0xF0) == 0xE0) needed = 3;
        else if ((c & 0xF8) == 0xF0) needed = 4;
        // For an end of E2 82 the lead byte is found at back 2 and needs 3, so 2 bytes are cut.
        // For C3 A9 it needs 2 and has 2, so nothing is.
        return needed > back ? back : 0;
    }
    return 0;
}

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F, which the table covers: 0x80 gives
// 0x20AC, the euro sign. Unassigned positions give the replacement character.
QChar windows1252(quint8 byte) {
    static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0) return QChar(high[byte - 0x80]);
    return QChar(char16_t(byte));
}

}  // namespace

std::optional<QString> smartSortStrictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion happens when the result is assigned to the string, so the error state means
    // something only after this line. Being stateless, the decoder counts an unfinished sequence
    // at the end as an error.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

QString smartSortDecodeTextBytes(const QByteArray& bytes, bool truncated) {
    QByteArray data = bytes;
    // Without this, a cut inside one character would fail the strict decoding and turn the whole
    // prefix into Latin-1, with each accented letter shown as two characters.
    if (truncated) data.chop(incompleteTail(data));
    if (auto text = smartSortStrictUtf8(data)) return *text;
    // Latin-1 accepts every byte, so this function always returns a text.
    return QString::fromLatin1(bytes);
}

std::optional<QString> smartSortReadTextPrefix(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The extra byte tells a file of exactly maxBytes from a longer one: with a limit of 10, a
    // file of 10 bytes is not truncated and one of 11 is.
    const QByteArray bytes = file.read(maxBytes + 1);
    const bool truncated = bytes.size() > maxBytes;
    return smartSortDecodeTextBytes(truncated ? bytes.left(maxBytes) : bytes, truncated);
}

// Unlike smartSortReadTextPrefix, this has no Latin-1 fallback: content that is not UTF-8 gives no
// text.
std::optional<QString> smartSortReadUtf8Prefix(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        bytes.truncate(maxBytes);
        bytes.chop(incompleteTail(bytes));
    }
    return smartSortStrictUtf8(bytes);
}

QString smartSortRtfPlainText(const QByteArray& rtf) {
    // Destinations whose content is not body text.
    static const QSet<QByteArray> skipped{"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "headerl",
                                          "headerr", "footerl", "footerr", "listtable", "listoverridetable", "rsidtbl",
                                          "generator", "xmlnstbl", "themedata", "colorschememapping", "datastore",
                                          "latentstyles", "object", "fldinst", "filetbl", "revtbl", "bkmkstart", "bkmkend"};
    // State that an opening brace copies and the closing brace drops, so settings made inside a
    // group end with it.
    struct Group {
        bool skip = false;
        int unicodeSkip = 1;
    };
    // The base group is never removed, so groups.last() stays valid when braces do not balance.
    QList<Group> groups{Group{}};
    QString out;
    int pendingSkip = 0;  // fallback characters still to drop after a \uN
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    // All text goes through here. A pending fallback character is used up first, even in a skipped
    // group, so the count stays right.
    const auto emit = [&](QChar c) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (!groups.last().skip) out += c;
    };
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            groups.append(groups.last());
            ++i;
            // The mark \* introduces a destination that a reader may ignore if it does not know
            // it; here the whole group is skipped.
            if (i + 1 < n && rtf[i] == '\\' && rtf[i + 1] == '*') groups.last().skip = true;
            continue;
        }
        if (c == '}') {
            if (groups.size() > 1) groups.removeLast();
            // Fallback characters do not reach past the end of their group.
            pendingSkip = 0;
            ++i;
            continue;
        }
        // Raw line breaks only format the RTF source; those of the text come from control words
        // such as \par.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            emit(QChar(quint8(c) < 0x80 ? char16_t(c) : windows1252(quint8(c)).unicode()));
            ++i;
            continue;
        }
        // A control sequence.
        ++i;
        if (i >= n) break;
        const char s = rtf[i];
        if (s == '\\' || s == '{' || s == '}') {
            emit(QChar(char16_t(s)));
            ++i;
            continue;
        }
        if (s == '\'') {
            // Both hex digits must be present, as in \'e9 for é. Malformed digits produce nothing.
            if (i + 2 < n) {
                bool ok = false;
                const int value = rtf.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) emit(windows1252(quint8(value)));
            }
            // This may step past the end in a cut file, which the loop condition handles.
            i += 3;
            continue;
        }
        if (s == '~') {
            emit(QChar(0x00A0));
            ++i;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            ++i;  // \-, \_, \*, \| and the like
            continue;
        }
        qsizetype wordEnd = i;
        while (wordEnd < n && std::isalpha(static_cast<unsigned char>(rtf[wordEnd]))) ++wordEnd;
        const QByteArray word = rtf.mid(i, wordEnd - i);
        qsizetype numberEnd = wordEnd;
        if (numberEnd < n && rtf[numberEnd] == '-') ++numberEnd;
        while (numberEnd < n && std::isdigit(static_cast<unsigned char>(rtf[numberEnd]))) ++numberEnd;
        const QByteArray number = rtf.mid(wordEnd, numberEnd - wordEnd);
        i = numberEnd;
        if (i < n && rtf[i] == ' ') ++i;  // the delimiter space belongs to the control word

        if (skipped.contains(word)) {
            // The flag holds until the group closes, and nested groups inherit it.
            groups.last().skip = true;
        } else if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row") {
            // Cleared first, or emit would take the line break for a fallback character.
            pendingSkip = 0;
            emit(u'\n');
        } else if (word == "tab" || word == "cell") {
            pendingSkip = 0;
            emit(u'\t');
        } else if (word == "uc") {
            groups.last().unicodeSkip = std::max(0, number.toInt());
        } else if (word == "u") {
            int value = number.toInt();
            // RTF writes the code unit as a signed 16-bit number: -10179 becomes 55357 (0xD83D).
            // Characters outside the basic plane come as two such words, whose halves form a
            // surrogate pair in the string.
            if (value < 0) value += 65536;
            pendingSkip = 0;
            emit(QChar(char16_t(value)));
            // Set after emitting, so the character itself is kept and the substitutes that follow
            // it are dropped.
            pendingSkip = groups.last().unicodeSkip;
        } else if (word == "emdash") {
            emit(QChar(0x2014));
        } else if (word == "endash") {
            emit(QChar(0x2013));
        } else if (word == "lquote" || word == "rquote") {
            emit(QChar(word == "lquote" ? 0x2018 : 0x2019));
        } else if (word == "ldblquote" || word == "rdblquote") {
            emit(QChar(word == "ldblquote" ? 0x201C : 0x201D));
        } else if (word == "bullet") {
            emit(QChar(0x2022));
        }
    }
    return out;
}

// Extensions are compared as given, so they must be in lower case and without a dot.
std::optional<QString> smartSortRichDocumentText(const QString& path, const QString& extension, const SmartSortToolRunner& run,
                                                 CancellationToken* cancel) {
    if (extension == u"rtf"_s || extension == u"rtfd"_s) {
        // An rtfd document is a folder that holds its text in TXT.rtf.
        const QString file = extension == u"rtfd"_s ? path + u"/TXT.rtf"_s : path;
        QFile input(file);
        if (!QFileInfo(file).isFile() || !input.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray bytes = input.read(maximumRtfBytes);
        if (!bytes.startsWith("{\\rtf")) return std::nullopt;
        return smartSortRtfPlainText(bytes);
    }
    if (extension == u"doc"_s) {
        if (!QFileInfo(path).isFile()) return std::nullopt;
        // The first converter installed decides: if it fails, the next is not tried.
        for (const auto& [tool, arguments] : {std::pair{u"catdoc"_s, QStringList{u"-d"_s, u"utf-8"_s, u"-w"_s}},
                                              std::pair{u"antiword"_s, QStringList{u"-m"_s, u"UTF-8.txt"_s}}}) {
            const QString program = smartSortFindProgram(tool);
            if (program.isEmpty()) continue;
            // The double dash ends the options, so a path that starts with a dash is taken as a
            // file.
            const SmartSortToolRun result = run(program, QStringList(arguments) << u"--"_s << path, {}, 12, cancel);
            if (!result.succeeded()) return std::nullopt;
            // Output is cut at 1 MiB, and the flag lets the decoder drop a character split there.
            return smartSortDecodeTextBytes(result.output.left(1024 * 1024), result.output.size() > 1024 * 1024);
        }
    }
    return std::nullopt;
}

std::optional<QString> smartSortDocxTaggedText(const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    int error = 0;
    const QByteArray native = QFile::encodeName(path);
    // Discarding closes the archive without writing. The member below is declared later and so is
    // closed before its archive.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(native.constData(), ZIP_RDONLY, &error), &zip_discard);
    if (!archive) return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A member without a stated size is refused, as is one above the limit, before any memory is
    // reserved for it.
    if (zip_stat(archive.get(), "word/document.xml", 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > zip_uint64_t(smartSortDocxMemberLimit))
        return std::nullopt;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> member(zip_fopen_index(archive.get(), stat.index, 0), &zip_fclose);
    if (!member) return std::nullopt;
    // The stated size is the archive's word: read against the same cap, never more.
    QByteArray xml;
    // The one spare byte reveals content beyond the stated size: for 100 bytes the buffer has 101,
    // and filling it means refusal.
    xml.resize(qsizetype(stat.size) + 1);
    qsizetype total = 0;
    // A read may return less than asked for, so it repeats until the end or a full buffer.
    while (total < xml.size()) {
        const zip_int64_t got = zip_fread(member.get(), xml.data() + total, zip_uint64_t(xml.size() - total));
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        total += qsizetype(got);
    }
    if (total > qsizetype(stat.size)) return std::nullopt;
    xml.truncate(total);
    auto text = smartSortStrictUtf8(xml);
    if (!text) return std::nullopt;
    static const QRegularExpression tag(u"<[^>]+>"_s);
    // A space in place of each tag keeps the words of neighbouring paragraphs apart.
    text->replace(tag, u" "_s);
    return text;
}

QString smartSortLeftCharacters(const QString& text, qsizetype count) {
    // Characters are graphemes, each at least one UTF-16 unit long, so a text of at most count
    // units cannot hold too many.
    if (text.size() <= count) return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    while (seen < count && finder.toNextBoundary() >= 0) ++seen;
    // The finder's position is negative once it has run off the end, which means the whole text
    // fits. For "e" with a combining accent and "x", a count of 1 keeps the first two units.
    const qsizetype end = finder.position() < 0 ? text.size() : finder.position();
    return text.left(end);
}

}  // namespace velmoras
