/*
 * Decides when the user is asked for a review, and checks what the review form contains. The
 * prompt's state lives in the settings store, so each question reads the stored values afresh and
 * each change is written there at once. registerLaunch has to count a start before isDue is asked,
 * because isDue compares that count with the next due launch; postpone moves the due launch
 * further on. The free functions validate the form and supply its messages, and hold nothing but
 * constant texts.
 */
#include "Velmoras/settings/engine/ReviewPromptRules.h"

#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/settings/SettingsDefaultsKeys.h"

#include <QTextBoundaryFinder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

ReviewPromptRules::ReviewPromptRules(SettingsStore& defaults) : defaults_(defaults) {}

// The clamp gives registerLaunch and postpone a sound base to add to: a stored count of -3 reads
// as 0 and becomes 1 at the next launch.
qint64 ReviewPromptRules::launchCount() const {
    return std::max<qint64>(0, defaults_.integerValue(reviewPromptLaunchCountDefaultsKey));
}

qint64 ReviewPromptRules::nextPromptAt() const { return defaults_.integerValue(reviewPromptNextPromptAtDefaultsKey); }

bool ReviewPromptRules::neverRemind() const { return defaults_.boolValue(reviewPromptNeverRemindDefaultsKey); }

bool ReviewPromptRules::isAlreadySubmitted() const {
    return defaults_.boolValue(reviewPromptSubmittedStrongIdentityDefaultsKey);
}

// With nothing stored, the first call writes a count of 1 and a due launch of 5, so the request
// comes due on the fifth launch. A due launch that is already set is kept, which lets a
// postponement survive restarts.
void ReviewPromptRules::registerLaunch() {
    defaults_.setInteger(reviewPromptLaunchCountDefaultsKey, launchCount() + 1);
    if (nextPromptAt() <= 0) defaults_.setInteger(reviewPromptNextPromptAtDefaultsKey, firstPromptLaunch);
}

bool ReviewPromptRules::isDue() const {
    if (neverRemind()) return false;
    if (isAlreadySubmitted()) return false;
    const qint64 launches = defaults_.integerValue(reviewPromptLaunchCountDefaultsKey);
    const qint64 next = nextPromptAt();
    // Reached when no due launch is stored, for instance before the first registerLaunch. It falls
    // back to the threshold registerLaunch would have stored, so both paths agree.
    if (next < 1) return launches >= firstPromptLaunch;
    return launches >= next;
}

// Counts from the current launch, not from the old due launch: closed at launch 7, the request
// comes back at launch 12.
void ReviewPromptRules::postpone() {
    defaults_.setInteger(reviewPromptNextPromptAtDefaultsKey, launchCount() + postponeLaunches);
}

void ReviewPromptRules::setNeverRemind() { defaults_.setBool(reviewPromptNeverRemindDefaultsKey, true); }

void ReviewPromptRules::markSubmitted() {
    defaults_.setBool(reviewPromptAlreadySubmittedDefaultsKey, true);
    defaults_.setBool(reviewPromptSubmittedStrongIdentityDefaultsKey, true);
}

QString trimmedReviewText(const QString& text) { return text.trimmed(); }

int reviewCharacterCount(const QString& text) {
    // Grapheme boundaries count an e followed by a combining accent as one character, where the
    // string's size would give 2. The finder starts at 0 and returns -1 past the end, so an empty
    // text counts 0.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0) ++count;
    return count;
}

std::optional<ReviewFormError> validateReviewForm(const QString& firstName, const QString& email, int rating,
                                                  const QString& comment) {
    if (reviewCharacterCount(trimmedReviewText(firstName)) < 2) return ReviewFormError::firstName;
    const QString address = trimmedReviewText(email);
    // The address is optional, so an empty one passes. "a b@c" fails for its inner space, while
    // outer spaces were already trimmed away.
    if (!address.isEmpty() && (!address.contains(u'@') || address.contains(u' '))) return ReviewFormError::email;
    if (rating < 1 || rating > 5) return ReviewFormError::rating;
    if (reviewCharacterCount(trimmedReviewText(comment)) < 8) return ReviewFormError::comment;
    return std::nullopt;
}

bool isAcceptedReviewStatus(const QString& status) {
    return status == u"created_pending" || status == u"updated_pending" || status == u"already_exists";
}

const LocalizedText& reviewFormErrorText(ReviewFormError error) {
    static const LocalizedText firstName{u"Le prénom est requis (2 caractères minimum)."_s,
                                         u"First name is required (minimum 2 characters)."_s};
    static const LocalizedText email{u"Adresse e-mail invalide."_s, u"Invalid email address."_s};
    static const LocalizedText rating{u"Sélectionnez une note entre 1 et 5 étoiles."_s,
                                      u"Select a rating between 1 and 5 stars."_s};
    static const LocalizedText comment{u"Le commentaire est trop court (8 caractères minimum)."_s,
                                       u"Comment is too short (minimum 8 characters)."_s};
    switch (error) {
        case ReviewFormError::firstName: return firstName;
        case ReviewFormError::email: return email;
        case ReviewFormError::rating: return rating;
        case ReviewFormError::comment: return comment;
    }
    // The switch has no default, so a compiler can warn when an error kind is added without a
    // text. This return covers a value outside the enum.
    return firstName;
}

const LocalizedText& reviewThankYouText() {
    static const LocalizedText text{u"Merci ! Votre avis est en attente de modération."_s,
                                    u"Thanks! Your review is awaiting moderation."_s};
    return text;
}

const LocalizedText& reviewRefusalText() {
    static const LocalizedText text{u"Impossible d’envoyer l’avis pour le moment."_s,
                                    u"Unable to submit your review right now."_s};
    return text;
}

const LocalizedText& reviewNetworkErrorText() {
    static const LocalizedText text{u"Erreur réseau, réessayez dans quelques instants."_s,
                                    u"Network error, please try again shortly."_s};
    return text;
}

const LocalizedText& reviewServiceNotConfiguredText() {
    static const LocalizedText text{u"Service web non configuré : aucune adresse n’est définie, rien n’a été envoyé."_s,
                                    u"Web service not configured: no address is set, nothing was sent."_s};
    return text;
}

}  // namespace velmoras
