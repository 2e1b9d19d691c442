#pragma once

#include <QString>

#include <memory>

namespace velmoras {

// A compiled regular expression in ICU syntax, matched with bounded time and stack so that no
// pattern (users' patterns included) can hang or exhaust the process. A compiled object may be
// used from several threads at once.
class SmartSortRegex final {
public:
    // Compiles `pattern` with no options; isValid() tells whether it compiled.
    explicit SmartSortRegex(const QString& pattern);
    ~SmartSortRegex();
    SmartSortRegex(const SmartSortRegex&) = delete;
    SmartSortRegex& operator=(const SmartSortRegex&) = delete;

    bool isValid() const { return impl_ != nullptr; }
    QString patternText() const { return text_; }
    // Whether a first match exists anywhere in `text`. A match that runs past the time or
    // stack limit counts as no match.
    bool findsMatch(const QString& text) const;

    // The limits applied to every match (ICU time-limit units of about a millisecond each, and
    // backtracking stack bytes).
    static constexpr int timeLimit = 200;
    static constexpr int stackLimitBytes = 1 << 20;

private:
    QString text_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmoras
