/*
 * Runs ICU regular expressions: the constructor compiles the pattern once, and each search borrows
 * a matcher from the idle list or makes a new one, runs it outside the lock and puts it back. The
 * mutex guards just the list, so threads can search side by side without sharing a matcher. A
 * pattern that fails to compile leaves `impl_` null, and searches then return false.
 */
#include "Velmoras/model/smartsort/SmartSortRegex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <mutex>
#include <vector>

namespace velmoras {

struct SmartSortRegex::Impl {
    std::unique_ptr<icu::RegexPattern> pattern;
    // Matchers made for earlier searches, handed out again (one search at a time each).
    std::mutex mutex;
    std::vector<std::unique_ptr<icu::RegexMatcher>> idle;
};

namespace {

// `text` must outlive the result, which points at its characters.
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
    if (U_SUCCESS(status) && compiled) {
        impl_ = std::make_unique<Impl>();
        impl_->pattern = std::move(compiled);
    }
}

SmartSortRegex::~SmartSortRegex() = default;

bool SmartSortRegex::findsMatch(const QString& text) const {
    if (!impl_) return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = aliasOf(text);
    std::unique_ptr<icu::RegexMatcher> matcher;
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->idle.empty()) {
            matcher = std::move(impl_->idle.back());
            impl_->idle.pop_back();
        }
    }
    if (matcher) {
        matcher->reset(input);
    } else {
        matcher.reset(impl_->pattern->matcher(input, status));
        if (U_FAILURE(status) || !matcher) return false;
        // Both limits stay with the matcher through reset, so a reused one is not set up again.
        matcher->setTimeLimit(timeLimit_, status);
        matcher->setStackLimit(stackLimitBytes, status);
        if (U_FAILURE(status)) return false;
    }
    // A search stopped by a limit sets a failure status, which is why `found` alone is not enough.
    const bool found = matcher->find(0, status);
    const bool ok = U_SUCCESS(status);
    // Parked on an empty text, so that it keeps no hold on `input`.
    static const icu::UnicodeString nothing;
    matcher->reset(nothing);
    std::lock_guard lock(impl_->mutex);
    impl_->idle.push_back(std::move(matcher));
    return ok && found;
}

}  // namespace velmoras
