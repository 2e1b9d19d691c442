#pragma once

#include <QString>

// User-defaults keys of the terms of use and of the review request. Every reader and writer
// takes its key from here.

namespace velmoras {

// Whether the terms of use are accepted; only ever set to true.
inline const QString eulaAcceptedDefaultsKey = QStringLiteral("eulaAccepted");

// Review request counters and flags (integers and booleans; nothing resets them).
inline const QString reviewPromptLaunchCountDefaultsKey = QStringLiteral("velmora.review.prompt.launch_count");
inline const QString reviewPromptNextPromptAtDefaultsKey = QStringLiteral("velmora.review.prompt.next_prompt_at");
inline const QString reviewPromptNeverRemindDefaultsKey = QStringLiteral("velmora.review.prompt.never_remind");
inline const QString reviewPromptAlreadySubmittedDefaultsKey = QStringLiteral("velmora.review.prompt.already_submitted");
inline const QString reviewPromptSubmittedStrongIdentityDefaultsKey =
    QStringLiteral("velmora.review.prompt.submitted_strong_identity");

}  // namespace velmoras
