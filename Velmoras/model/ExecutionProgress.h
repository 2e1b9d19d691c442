#pragma once

#include <QDateTime>
#include <QString>

#include <utility>

namespace velmoras {

// Progress of the running action, shown by the execution banner.
struct ExecutionProgress {
    QString actionTitle;
    int currentStep = 0;  // the step being run
    int totalSteps = 0;
    QString currentStepTitle;
    QDateTime startTime;  // when the action started

    ExecutionProgress() = default;
    ExecutionProgress(QString actionTitle, int currentStep, int totalSteps, QString currentStepTitle,
                      QDateTime startTime)
        : actionTitle(std::move(actionTitle)), currentStep(currentStep), totalSteps(totalSteps),
          currentStepTitle(std::move(currentStepTitle)), startTime(std::move(startTime)) {}

    bool operator==(const ExecutionProgress&) const = default;
};

}  // namespace velmoras
