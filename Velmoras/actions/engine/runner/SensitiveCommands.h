#pragma once

#include <QString>

namespace velmoras {

// Whether a command switches off or resets a protection of the system: its lower-cased text holds
// "spctl --master-disable", "csrutil disable", "nvram " (with the space),
// "launchctl unload -w /system/library/launchdaemons/" or "tccutil reset all".
bool isSensitiveSecurityCommand(const QString& command);

// The phrase the user types to confirm a sensitive command: "JE CONFIRME" for the language code
// "fr", "I CONFIRM" for any other.
QString securityConfirmationPhrase(const QString& languageCode);

// Whether the typed text, trimmed and upper-cased, is the phrase of the language.
bool isSecurityConfirmationPhrase(const QString& typed, const QString& languageCode);

// The texts of the security confirmation alert, in one language.
struct SecurityConfirmationTexts {
    QString message;
    QString informativeText;
    QString phrase;
    QString continueButton;
    QString cancelButton;
};

// The alert's texts for the action title and command preview, French for the code "fr".
SecurityConfirmationTexts securityConfirmationTexts(const QString& actionTitle, const QString& commandPreview,
                                                    const QString& languageCode);

// The longest preview of a command the alert shows, in characters.
inline constexpr qsizetype securityCommandPreviewLength = 160;

}  // namespace velmoras
