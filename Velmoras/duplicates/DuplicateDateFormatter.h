#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <unicode/utypes.h>

#include <memory>
#include <optional>

U_NAMESPACE_BEGIN
class DateFormat;
U_NAMESPACE_END

namespace velmoras {

// Writes the dates of the duplicate rows: the medium date and the short time of a locale, in
// the local time zone ("Dec 19, 2026, 3:04 PM", "19 déc. 2026, 15:04"). Main thread only.
class DuplicateDateFormatter final {
public:
    explicit DuplicateDateFormatter(const QLocale& locale);
    ~DuplicateDateFormatter();
    DuplicateDateFormatter(const DuplicateDateFormatter&) = delete;
    DuplicateDateFormatter& operator=(const DuplicateDateFormatter&) = delete;

    QString format(const QDateTime& date) const;
    // An absent (or invalid) date reads "N/A" in both languages.
    QString format(const std::optional<QDateTime>& date) const;

    // The one formatter of the screens, for the current locale, made on first use.
    static const DuplicateDateFormatter& shared();

private:
    std::unique_ptr<icu::DateFormat> format_;
};

}  // namespace velmoras
