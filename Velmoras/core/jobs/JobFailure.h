#pragma once

#include "Velmoras/core/Result.h"

#include <QString>

#include <optional>

namespace velmoras {

// Why a job produced no result: an error (a message for the log, an optional code such as an
// exit status or errno) or a cancellation, which callers tell apart with isCancelled() and
// usually do not report as an error.
struct JobFailure {
    enum class Kind { error, cancelled };

    Kind kind = Kind::error;
    QString message;
    std::optional<int> code;

    static JobFailure failed(QString message, std::optional<int> code = std::nullopt);
    // "Cancelled", in the current language.
    static JobFailure cancelled();
    // A failure made from an exception that escaped the work; `what` may be null.
    static JobFailure fromException(const char* what);

    bool isCancelled() const { return kind == Kind::cancelled; }

    friend bool operator==(const JobFailure&, const JobFailure&) = default;
};

// What the work of a job returns.
template <typename R>
using JobResult = Result<R, JobFailure>;

}  // namespace velmoras
