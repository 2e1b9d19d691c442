/*
 * Offers the review form at most once per run and carries a filled form to the web service.
 * Control runs from scheduleReviewPrompt through the delay into presentReviewPromptIfDue, then
 * checkReviewStatusThenPresent, which opens the sheet by setting showReviewRequestPopup. Closing
 * the sheet comes back through showReviewRequestPopupDidSet, where the request is postponed unless
 * a submission or a refusal for good was recorded first. What must outlast the run goes through
 * rules(); the form and its messages live in the properties. Replies and timers can arrive late,
 * so their callbacks hold the model through a QPointer.
 */
#include "Velmoras/settings/ReviewRequestModel.h"

#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/settings/engine/ReviewPromptRules.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Made anew over the standard store at each call, so nothing kept in the object itself carries
// over from one call to the next.
ReviewPromptRules rules() { return ReviewPromptRules(SettingsStore::standard()); }

// The client's own refusal while no service address is configured.
bool isServiceNotConfigured(const WebServiceFailure& failure) {
    // A failure need not carry a service error, so the pointer is tested before it is read; the
    // code counts only for errors of the server kind.
    return failure.serviceError() && failure.serviceError()->kind() == WebServiceError::Kind::server &&
           failure.serviceError()->code() == WebServiceClient::notConfiguredErrorCode;
}

}  // namespace

ReviewRequestModel::ReviewRequestModel(FeatureContext context, Dependencies dependencies, QObject* parent)
    : FeatureModel(std::move(context), parent), dependencies_(std::move(dependencies)) {
    // scheduler() dereferences this pointer unchecked, so it must be non-null from here on;
    // setDelayScheduler keeps the same rule.
    if (!dependencies_.scheduler) dependencies_.scheduler = DelayScheduler::system();
}

// Asked for at each request instead of being kept, because the application may make the client
// after this model; callers must handle null.
WebServiceClient* ReviewRequestModel::client() const {
    return dependencies_.webServiceClient ? dependencies_.webServiceClient() : nullptr;
}

// Only the change from shown to hidden counts as a dismissal; opening the sheet does not.
void ReviewRequestModel::showReviewRequestPopupDidSet(const bool& previous) {
    if (previous && !showReviewRequestPopup()) reviewPromptDismissed();
}

void ReviewRequestModel::registerReviewLaunch() {
    if (reviewLaunchRegistered()) return;
    setReviewLaunchRegistered(true);
    rules().registerLaunch();
}

bool ReviewRequestModel::shouldShowReviewPrompt() const { return rules().isDue(); }

bool ReviewRequestModel::isReviewAlreadySubmitted() const { return rules().isAlreadySubmitted(); }

void ReviewRequestModel::postponeReviewPrompt() { rules().postpone(); }

// The conditions are tested here to spare a needless timer, and again when it fires, since they
// can change during the delay.
void ReviewRequestModel::scheduleReviewPrompt(double delaySeconds) {
    if (reviewPromptDisplayedThisLaunch() || !shouldShowReviewPrompt()) return;
    const QPointer<ReviewRequestModel> self(this);
    scheduler().schedule(delayFromSeconds(delaySeconds), [self] {
        if (self) self->presentReviewPromptIfDue();
    });
}

void ReviewRequestModel::presentReviewPromptIfDue() {
    if (reviewPromptDisplayedThisLaunch() || !shouldShowReviewPrompt()) return;
    if (!dependencies_.isEulaAccepted || !dependencies_.isEulaAccepted()) return;
    if (showReviewRequestPopup() || modalShowing()) return;
    // Set before the status request starts, so a second timer firing while the answer is pending
    // stops at the first test. The returns above leave it false, and a later schedule in the same
    // run can still offer the form.
    setReviewPromptDisplayedThisLaunch(true);
    spawnMainActorTask([this] { checkReviewStatusThenPresent(); });
}

void ReviewRequestModel::checkReviewStatusThenPresent() {
    const QPointer<ReviewRequestModel> self(this);
    const auto present = [self] {
        // The answer may come after another sheet has opened, so the test made before the request
        // is repeated here.
        if (!self || self->modalShowing()) return;
        self->setReviewShowThankYouScreen(false);
        self->setReviewSubmitError(QString());
        self->setReviewSubmitSuccess(QString());
        self->setShowReviewRequestPopup(true);
    };
    WebServiceClient* webService = client();
    if (!webService) {
        present();
        return;
    }
    const QString email = trimmedReviewText(reviewEmail());
    webService->fetchAppReviewStatus(email.isEmpty() ? std::nullopt : std::optional<QString>(email),
                                     [self, present](const WebServiceResult<AppReviewStatus>& result) {
                                         if (!self) return;
                                         // A review known to the service is recorded locally and
                                         // the form stays closed. A failed check falls through to
                                         // present().
                                         if (result.ok() && result.value().alreadySubmitted) {
                                             rules().markSubmitted();
                                             return;
                                         }
                                         present();
                                     });
}

// Relies on the buttons and the submission recording their outcome before the sheet closes;
// otherwise a sent or refused request would be postponed like an ignored one.
void ReviewRequestModel::reviewPromptDismissed() {
    setReviewShowThankYouScreen(false);
    if (!isReviewAlreadySubmitted() && !rules().neverRemind()) postponeReviewPrompt();
}

void ReviewRequestModel::submitReviewForm() {
    setReviewSubmitError(QString());
    setReviewSubmitSuccess(QString());
    const QString firstName = trimmedReviewText(reviewFirstName());
    const QString email = trimmedReviewText(reviewEmail());
    const QString comment = trimmedReviewText(reviewComment());
    const bool french = currentLanguageCode() == u"fr";
    if (const auto error = validateReviewForm(firstName, email, reviewRating(), comment)) {
        setReviewSubmitError(reviewFormErrorText(*error).pick(french));
        return;
    }
    // Set only after validation has passed, since the early return above never reaches finish,
    // which clears it.
    setReviewSubmitBusy(true);
    const QPointer<ReviewRequestModel> self(this);
    const auto finish = [self](const WebServiceResult<AppReviewSubmission>& result) {
        if (!self) return;
        // Read again because the language can change while the request is under way.
        const bool inFrench = self->currentLanguageCode() == u"fr";
        if (result.ok() && isAcceptedReviewStatus(result.value().status)) {
            rules().markSubmitted();
            self->setReviewSubmitSuccess(reviewThankYouText().pick(inFrench));
            self->setReviewShowThankYouScreen(true);
        } else if (result.ok()) {
            self->setReviewSubmitError(reviewRefusalText().pick(inFrench));
        } else if (isServiceNotConfigured(result.failure())) {
            self->setReviewSubmitError(reviewServiceNotConfiguredText().pick(inFrench));
        } else {
            self->setReviewSubmitError(reviewNetworkErrorText().pick(inFrench));
        }
        self->setReviewSubmitBusy(false);
    };
    WebServiceClient* webService = client();
    if (!webService) {
        // Uses the error code of the client's own refusal, so finish shows the "not configured"
        // text and clears the busy state as it would for a real reply.
        spawnMainActorTask([finish] {
            finish(WebServiceFailure::service(WebServiceError::server(WebServiceClient::notConfiguredErrorCode)));
        });
        return;
    }
    webService->submitAppReview(firstName, email.isEmpty() ? std::nullopt : std::optional<QString>(email),
                                reviewRating(), comment, finish);
}

void ReviewRequestModel::resetReviewForm() {
    setReviewFirstName(QString());
    setReviewEmail(QString());
    setReviewComment(QString());
    setReviewSubmitError(QString());
    setReviewSubmitSuccess(QString());
    setReviewRating(0);
    setReviewShowThankYouScreen(false);
}

void ReviewRequestModel::remindLater() {
    postponeReviewPrompt();
    setShowReviewRequestPopup(false);
}

void ReviewRequestModel::neverRemind() {
    // Must come before the closing, whose hook reads this flag to decide whether to postpone.
    rules().setNeverRemind();
    setShowReviewRequestPopup(false);
}

void ReviewRequestModel::closeThankYouScreen() {
    // Closed before the reset, so the form is emptied once the sheet is no longer asked for; the
    // recorded submission keeps this closing from postponing.
    setShowReviewRequestPopup(false);
    resetReviewForm();
}

}  // namespace velmoras
