#include "Velmoras/model/smartsort/SmartSortRegex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace velmoras {

struct SmartSortRegex::Impl {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

icu::UnicodeString aliasOf(const QString& text) {
    // Read-only alias of the QString's UTF-16 buffer: no copy.
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

}  // namespace

SmartSortRegex::SmartSortRegex(const QString& pattern, int timeLimit) : text_(pattern), timeLimit_(timeLimit) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    const icu::UnicodeString source(reinterpret_cast<const UChar*>(pattern.utf16()), static_cast<int32_t>(pattern.size()));
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(source, 0, parseError, status));
    if (U_SUCCESS(status) && compiled) impl_ = std::make_unique<Impl>(Impl{std::move(compiled)});
}

SmartSortRegex::~SmartSortRegex() = default;

bool SmartSortRegex::findsMatch(const QString& text) const {
    if (!impl_) return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = aliasOf(text);
    std::unique_ptr<icu::RegexMatcher> matcher(impl_->pattern->matcher(input, status));
    if (U_FAILURE(status) || !matcher) return false;
    matcher->setTimeLimit(timeLimit_, status);
    matcher->setStackLimit(stackLimitBytes, status);
    if (U_FAILURE(status)) return false;
    const bool found = matcher->find(0, status);
    return U_SUCCESS(status) && found;
}

}  // namespace velmoras
