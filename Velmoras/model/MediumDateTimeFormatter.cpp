/*
 * Wraps an ICU date format built once per formatter, with shared instances for the current locale
 * and for the two interface languages.
 */
#include "Velmoras/model/MediumDateTimeFormatter.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

using namespace Qt::StringLiterals;

namespace velmoras {

MediumDateTimeFormatter::MediumDateTimeFormatter(const QLocale& locale) {
    const QByteArray name = locale.name().toLatin1();
    format_.reset(icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort,
                                                          icu::Locale(name.constData())));
}

// Defined here because the header only forward-declares DateFormat, and unique_ptr needs the
// complete type to delete it.
MediumDateTimeFormatter::~MediumDateTimeFormatter() = default;

QString MediumDateTimeFormatter::format(const QDateTime& date) const {
    if (!date.isValid()) return u"N/A"_s;
    // Without an ICU format, the text follows the default QLocale, not the locale given to the
    // constructor.
    if (!format_) return QLocale().toString(date.toLocalTime(), QLocale::ShortFormat);
    icu::UnicodeString text;
    format_->format(static_cast<UDate>(date.toMSecsSinceEpoch()), text);
    // The length is passed explicitly because getBuffer() does not promise a terminating null.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString MediumDateTimeFormatter::format(const std::optional<QDateTime>& date) const {
    return date ? format(*date) : u"N/A"_s;
}

const MediumDateTimeFormatter& MediumDateTimeFormatter::shared() {
    // The locale is captured on the first call; a later change of the default QLocale does not
    // reach this instance.
    static const MediumDateTimeFormatter formatter{QLocale()};
    return formatter;
}

const MediumDateTimeFormatter& MediumDateTimeFormatter::forLanguage(bool french) {
    static const MediumDateTimeFormatter fr(QLocale(QLocale::French, QLocale::France));
    static const MediumDateTimeFormatter en(QLocale(QLocale::English, QLocale::UnitedStates));
    return french ? fr : en;
}

}  // namespace velmoras
