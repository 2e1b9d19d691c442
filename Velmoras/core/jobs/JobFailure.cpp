/*
 * Builds the failure values jobs report; cancellation and exception texts are picked by
 * pickLocalized() when the value is made and stored as plain strings.
 */
#include "Velmoras/core/jobs/JobFailure.h"

#include "Velmoras/model/Localized.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras {

JobFailure JobFailure::failed(QString message, std::optional<int> code) {
    return JobFailure{Kind::error, std::move(message), code};
}

JobFailure JobFailure::cancelled() {
    return JobFailure{Kind::cancelled, pickLocalized(u"Annulé"_s, u"Cancelled"_s), std::nullopt};
}

JobFailure JobFailure::fromException(const char* what) {
    // A null pointer, which Job passes for an exception not derived from std::exception, and an
    // empty text both get the message without detail.
    if (what && *what) {
        const QString detail = QString::fromUtf8(what);
        return failed(pickLocalized(u"Erreur inattendue : %1"_s, u"Unexpected error: %1"_s).arg(detail));
    }
    return failed(pickLocalized(u"Erreur inattendue"_s, u"Unexpected error"_s));
}

}  // namespace velmoras
