/*
 * Cuts command output into lines and fields, trims them, reads and writes numbers, and resolves
 * paths. The functions keep no shared state; expandTilde builds on homeFolder, and trimSpaces on
 * the file-local character test. The number readers give no value when the text is not wholly a
 * number, so a caller can tell a real zero from unreadable input. Numbers go through the C locale
 * or std::to_chars, which keeps the decimal point independent of the user's language settings.
 */
#include "Velmoras/core/parser/TextReading.h"

#include <QDir>
#include <QTextBoundaryFinder>

#include <locale.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

namespace velmoras::OutputParser {

QStringList lines(const QString& text) { return text.split(QLatin1Char('\n')); }

QStringList fields(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

namespace {

bool isSpaceOrTab(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

}  // namespace

QString trimSpaces(const QString& text) {
    qsizetype start = 0;
    // The range [start, end) shrinks from both sides. On an all-blank text start reaches end, the
    // second loop does not run and the result is empty.
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text.at(start))) ++start;
    while (end > start && isSpaceOrTab(text.at(end - 1))) --end;
    return text.mid(start, end - start);
}

QString trimWhitespace(const QString& text) { return text.trimmed(); }

qsizetype characterCount(const QString& text) {
    if (text.isEmpty()) return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder starts at position 0 and each call moves past one cluster, the last one ending at
    // the text's end. An "e" followed by a combining acute accent therefore counts as one.
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

QString characterPrefix(const QString& text, qsizetype n) {
    if (n <= 0 || text.isEmpty()) return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype taken = 0;
    // Holds the last boundary reached, so a text with fewer than n characters is returned whole
    // and a cluster is not cut in two.
    qsizetype position = 0;
    while (taken < n) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1) break;
        position = next;
        ++taken;
    }
    return text.left(position);
}

std::optional<double> readDecimal(QStringView text) {
    if (text.isEmpty()) return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    if (bytes.contains('\0')) return std::nullopt;
    // strtod would skip leading white space; the conventions refuse it.
    static constexpr std::string_view cSpaces = " \t\n\v\f\r";
    if (cSpaces.find(bytes.front()) != std::string_view::npos) return std::nullopt;
    // Created on the first call and reused afterwards. Plain strtod would follow the process
    // locale, where "1.5" could stop at the point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (cLocale == static_cast<locale_t>(nullptr)) return std::nullopt;
    char* end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale);
    // The first test catches text where no number was read, the second a number followed by
    // something else: "12 GB" stops after "12" and gives no value.
    if (end == bytes.constData() || end != bytes.constData() + bytes.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> readInteger(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    // Accumulate negatively so that the most negative value fits.
    std::int64_t value = 0;
    constexpr std::int64_t minimum = std::numeric_limits<std::int64_t>::min();
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c - u'0';
        // Checks before multiplying, because signed overflow is undefined. With value at
        // -922337203685477580, digit 8 gives exactly the minimum and passes; for digit 9 the bound
        // becomes -922337203685477579 and the text is refused.
        if (value < (minimum + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so 9223372036854775808 without a minus sign is
        // out of range and negating it would overflow.
        if (value == minimum) return std::nullopt;
        return -value;
    }
    return value;
}

QString formatFixed(double value, int precision) {
    std::vector<char> buffer(64);
    // Fixed notation of a large value needs more than 64 characters (1e300 has 301 digits before
    // the point). to_chars then reports an error and the buffer grows to 256, 1024 and so on until
    // the text fits.
    for (;;) {
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, precision);
        if (result.ec == std::errc()) return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
        buffer.resize(buffer.size() * 4);
    }
}

QString lastPathComponent(const QString& path) {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
    // The loop above keeps one character, so "/" and "///" both end here as "/"; without this
    // return the result would be empty.
    if (trimmed == u"/") return trimmed;
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? trimmed : trimmed.mid(slash + 1);
}

QString homeFolder() {
    QString home = QDir::homePath();
    while (home.size() > 1 && home.endsWith(QLatin1Char('/'))) home.chop(1);
    return home;
}

QString expandTilde(const QString& path) {
    if (!path.startsWith(QLatin1Char('~'))) return path;
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    // For "~bob/docs" the slash is at 4, so user is "bob" and rest is "/docs". Without a slash,
    // length -1 takes everything after the tilde.
    const QString user = path.mid(1, slash < 0 ? -1 : slash - 1);
    const QString rest = slash < 0 ? QString() : path.mid(slash);
    if (user.isEmpty()) return homeFolder() + rest;
    const QByteArray name = user.toLocal8Bit();
    // getpwnam_r stores the strings of entry in this buffer, so it must outlive the reading of
    // pw_dir below.
    std::array<char, 4096> scratch{};
    passwd entry{};
    passwd* found = nullptr;
    if (getpwnam_r(name.constData(), &entry, scratch.data(), scratch.size(), &found) != 0 || found == nullptr
        || found->pw_dir == nullptr)
        return path;
    QString home = QString::fromLocal8Bit(found->pw_dir);
    while (home.size() > 1 && home.endsWith(QLatin1Char('/'))) home.chop(1);
    return home + rest;
}

qsizetype countLinesContaining(const QStringList& lines, std::initializer_list<QStringView> needles) {
    qsizetype count = 0;
    for (const QString& line : lines) {
        for (QStringView needle : needles) {
            if (line.contains(needle)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

}  // namespace velmoras::OutputParser
