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

// The one date formatter of the screens (duplicate rows, recovered files): the medium date and the short time of a locale, in
// the local time zone ("Dec 19, 2026, 3:04 PM", "19 déc. 2026, 15:04"). Main thread only.
class MediumDateTimeFormatter final {
public:
    explicit MediumDateTimeFormatter(const QLocale& locale);
    ~MediumDateTimeFormatter();
    MediumDateTimeFormatter(const MediumDateTimeFormatter&) = delete;
    MediumDateTimeFormatter& operator=(const MediumDateTimeFormatter&) = delete;

    QString format(const QDateTime& date) const;
    // An absent (or invalid) date reads "N/A" in both languages.
    QString format(const std::optional<QDateTime>& date) const;

    // The one formatter of the screens, for the current locale, made on first use.
    static const MediumDateTimeFormatter& shared();
    // The one formatter of each interface language (French of France, English of the United
    // States), made on first use.
    static const MediumDateTimeFormatter& forLanguage(bool french);

private:
    std::unique_ptr<icu::DateFormat> format_;
};

}  // namespace velmoras
