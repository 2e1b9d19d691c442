#pragma once

#include "Velmoras/settings/engine/LocalizedText.h"

#include <QString>

#include <optional>

namespace velmoras {

class SettingsStore;

// The review request's counters and flags in the user defaults, and the rules read from them:
// the launch count, when the request is due, the postponement, Never and the sent mark.
class ReviewPromptRules final {
public:
    // First due launch, and how many launches Later (or any other closing) postpones by.
    static constexpr qint64 firstPromptLaunch = 5;
    static constexpr qint64 postponeLaunches = 5;

    explicit ReviewPromptRules(SettingsStore& defaults);

    // A stored count below 1 reads as 0.
    qint64 launchCount() const;
    // The raw stored value (0 when absent); below 1 means not set.
    qint64 nextPromptAt() const;
    bool neverRemind() const;
    // The already-sent test reads only the strong-identity flag.
    bool isAlreadySubmitted() const;

    // Counts one launch; an unset next_prompt_at becomes the first due launch.
    void registerLaunch();
    // Never, already sent, or the count below the due launch: not due.
    bool isDue() const;
    // next_prompt_at = launch count + 5.
    void postpone();
    void setNeverRemind();
    // Both sent flags, always together.
    void markSubmitted();

private:
    SettingsStore& defaults_;
};

// The first failing check of the review form, in this order.
enum class ReviewFormError { firstName, email, rating, comment };

// The form's checks on the trimmed texts (lengths in user-perceived characters): a first name
// of at least 2, an empty e-mail or one with "@" and no space, a rating 1-5, a comment of at
// least 8. Nothing when all pass.
std::optional<ReviewFormError> validateReviewForm(const QString& firstName, const QString& email, int rating,
                                                  const QString& comment);

// Leading and trailing white space and line breaks removed.
QString trimmedReviewText(const QString& text);
// Number of user-perceived characters.
int reviewCharacterCount(const QString& text);

// The statuses of a submission that count as accepted.
bool isAcceptedReviewStatus(const QString& status);

// The form's messages.
const LocalizedText& reviewFormErrorText(ReviewFormError error);
const LocalizedText& reviewThankYouText();
const LocalizedText& reviewRefusalText();
const LocalizedText& reviewNetworkErrorText();
// Shown instead of the network message while no web-service address is configured.
const LocalizedText& reviewServiceNotConfiguredText();

}  // namespace velmoras
