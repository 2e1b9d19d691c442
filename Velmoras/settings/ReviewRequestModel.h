#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/timing/DelayScheduler.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace velmoras {

class WebServiceClient;

// The request for a rating and a comment, offered from the fifth counted launch on, at most
// once per run, once the terms are accepted and while no other sheet of the main window shows;
// the web service is asked first whether this installation already sent a review (a failed
// check does not hold the form back). One per run: a main window made again counts nothing and
// offers nothing more. Main thread only; nothing of the form is logged or stored.
class ReviewRequestModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_OBSERVED_PROPERTY(bool, showReviewRequestPopup, setShowReviewRequestPopup)
    VELMORAS_PROPERTY(bool, reviewPromptDisplayedThisLaunch, setReviewPromptDisplayedThisLaunch)
    VELMORAS_PROPERTY(bool, reviewLaunchRegistered, setReviewLaunchRegistered)
    VELMORAS_PROPERTY(QString, reviewFirstName, setReviewFirstName)
    VELMORAS_PROPERTY(QString, reviewEmail, setReviewEmail)
    VELMORAS_PROPERTY(QString, reviewComment, setReviewComment)
    VELMORAS_PROPERTY(int, reviewRating, setReviewRating)
    VELMORAS_PROPERTY(bool, reviewSubmitBusy, setReviewSubmitBusy)
    VELMORAS_PROPERTY(QString, reviewSubmitError, setReviewSubmitError)
    VELMORAS_PROPERTY(QString, reviewSubmitSuccess, setReviewSubmitSuccess)
    VELMORAS_PROPERTY(bool, reviewShowThankYouScreen, setReviewShowThankYouScreen)

public:
    struct Dependencies {
        // The delayed checks (Qt timers unless replaced).
        std::shared_ptr<DelayScheduler> scheduler;
        // Whether the terms of use are accepted.
        std::function<bool()> isEulaAccepted;
        // The client of the two requests; null until the application made it.
        std::function<WebServiceClient*()> webServiceClient;
    };

    ReviewRequestModel(FeatureContext context, Dependencies dependencies, QObject* parent = nullptr);

    // Whether another sheet, alert or confirmation of the main window shows (the main view
    // installs it; unset: none).
    void setModalProbe(std::function<bool()> probe) { isAnyModalPresented_ = std::move(probe); }
    DelayScheduler& scheduler() const { return *dependencies_.scheduler; }
    void setDelayScheduler(std::shared_ptr<DelayScheduler> scheduler) {
        dependencies_.scheduler = scheduler ? std::move(scheduler) : DelayScheduler::system();
    }

    // Counts this run's launch once.
    Q_INVOKABLE void registerReviewLaunch();
    bool shouldShowReviewPrompt() const;
    bool isReviewAlreadySubmitted() const;
    Q_INVOKABLE void postponeReviewPrompt();
    // Arranges the delayed check after `delaySeconds` when the request may still be offered.
    Q_INVOKABLE void scheduleReviewPrompt(double delaySeconds);
    void presentReviewPromptIfDue();
    void checkReviewStatusThenPresent();
    // Runs whenever the sheet closes, whatever closed it: postpones unless sent or Never.
    void reviewPromptDismissed();
    Q_INVOKABLE void submitReviewForm();
    Q_INVOKABLE void resetReviewForm();

    // The form's buttons: Later, Never, and Close of the thank-you screen.
    Q_INVOKABLE void remindLater();
    Q_INVOKABLE void neverRemind();
    Q_INVOKABLE void closeThankYouScreen();

private:
    bool modalShowing() const { return isAnyModalPresented_ && isAnyModalPresented_(); }
    WebServiceClient* client() const;

    Dependencies dependencies_;
    std::function<bool()> isAnyModalPresented_;
};

}  // namespace velmoras
