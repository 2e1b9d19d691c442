#include "Velmoras/core/parser/PatternSearch.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

namespace velmoras::OutputParser {

namespace {

icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

// Compiled patterns are immutable and may be shared between threads; matchers are made per search.
// The parsers use a small fixed set of patterns, so the cache stays small; it is emptied if
// it ever grows past its bound.
std::shared_ptr<const icu::RegexPattern> compiled(const QString& pattern) {
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const icu::RegexPattern>> cache;
    constexpr qsizetype bound = 512;

    QMutexLocker lock(&mutex);
    if (const auto it = cache.constFind(pattern); it != cache.constEnd()) return it.value();
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::shared_ptr<const icu::RegexPattern> result(icu::RegexPattern::compile(toIcu(pattern), 0, parseError, status));
    if (U_FAILURE(status)) result.reset();
    if (cache.size() >= bound) cache.clear();
    cache.insert(pattern, result);
    return result;
}

// Calls visit(match) for every match, in order; stops when visit returns false.
template <typename Visit>
void forEachMatch(const QString& text, const QString& pattern, Visit visit) {
    const auto regex = compiled(pattern);
    if (!regex) return;
    const icu::UnicodeString input = toIcu(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(regex->matcher(input, status));
    if (U_FAILURE(status) || !matcher) return;
    while (matcher->find(status) && U_SUCCESS(status)) {
        PatternMatch match;
        match.start = matcher->start(status);
        match.end = matcher->end(status);
        if (matcher->groupCount() >= 1) {
            const int32_t start = matcher->start(1, status);
            const int32_t end = matcher->end(1, status);
            if (U_FAILURE(status)) return;
            if (start >= 0 && end >= start) match.capture = text.mid(start, end - start);
        }
        if (U_FAILURE(status)) return;
        if (!visit(match)) return;
    }
}

}  // namespace

std::optional<PatternMatch> firstMatch(const QString& text, const QString& pattern) {
    std::optional<PatternMatch> result;
    forEachMatch(text, pattern, [&](const PatternMatch& match) {
        result = match;
        return false;
    });
    return result;
}

std::optional<QString> firstCapture(const QString& text, const QString& pattern) {
    const auto match = firstMatch(text, pattern);
    return match ? match->capture : std::nullopt;
}

QStringList allCaptures(const QString& text, const QString& pattern) {
    QStringList result;
    forEachMatch(text, pattern, [&](const PatternMatch& match) {
        if (match.capture) result.append(*match.capture);
        return true;
    });
    return result;
}

bool containsMatch(const QString& text, const QString& pattern) {
    bool found = false;
    forEachMatch(text, pattern, [&](const PatternMatch&) {
        found = true;
        return false;
    });
    return found;
}

QString escapedPattern(const QString& literal) {
    // A backslash before any ASCII character that is neither a letter nor a digit makes it literal.
    QString out;
    out.reserve(literal.size() * 2);
    for (QChar c : literal) {
        const char16_t u = c.unicode();
        const bool plain = u >= 0x80 || u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z')
            || (u >= u'A' && u <= u'Z');
        if (!plain) out.append(QLatin1Char('\\'));
        out.append(c);
    }
    return out;
}

}  // namespace velmoras::OutputParser
