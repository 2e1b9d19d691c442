#pragma once

#include <QString>

#include <memory>

namespace velmoras {

// A compiled regular expression in ICU syntax, matched with bounded time and stack so that no
// pattern (users' patterns included) can hang or exhaust the process. A compiled object may be
// used from several threads at once.
class SmartSortRegex final {
public:
    // Compiles `pattern` with no options; isValid() tells whether it compiled. `timeLimit` bounds
    // each match in ICU time-limit units (roughly a millisecond each).
    explicit SmartSortRegex(const QString& pattern, int timeLimit = userTimeLimit);
    ~SmartSortRegex();
    SmartSortRegex(const SmartSortRegex&) = delete;
    SmartSortRegex& operator=(const SmartSortRegex&) = delete;

    bool isValid() const { return impl_ != nullptr; }
    QString patternText() const { return text_; }
    // Whether a first match exists anywhere in `text`. A match that runs past the time or
    // stack limit counts as no match.
    bool findsMatch(const QString& text) const;

    // Users' patterns run once per scanned file: a runaway pattern costs at most this much each
    // time. The application's own patterns are linear and get a wide margin for long texts.
    static constexpr int userTimeLimit = 50;
    static constexpr int builtInTimeLimit = 5000;
    // Backtracking stack bytes of one match.
    static constexpr int stackLimitBytes = 1 << 20;

private:
    QString text_;
    int timeLimit_ = userTimeLimit;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmoras
