#pragma once

#include <QString>

#include <optional>

namespace velmoras {

// What the review service answers to the status request.
struct AppReviewStatus {
    bool alreadySubmitted = false;
    QString matchedIdentity;
    QString reviewStatus;
};

// What the review service answers to a submission.
struct AppReviewSubmission {
    QString status;
    qint64 reviewID = 0;
};

// One security answer given to the vault recovery registration.
struct DocumentProtectionRecoveryQuestionAnswer {
    QString questionID;
    QString answer;
};

// What the recovery service answers to register, sync and delete.
struct DocumentProtectionRecoveryResult {
    QString status;
    std::optional<bool> webRecoveryConfigured;
};

}  // namespace velmoras
