#pragma once

#include <QString>
#include <QUuid>

#include <utility>

namespace velmoras {

enum class SmartShellStepStatus { running, success, failure };

// One row of the diagnosis timeline shown by the troubleshooting screen.
struct SmartShellTimelineStep {
    QUuid id = QUuid::createUuid();
    QString titleFR;
    QString titleEN;
    SmartShellStepStatus status = SmartShellStepStatus::running;

    SmartShellTimelineStep() = default;
    SmartShellTimelineStep(QString titleFR, QString titleEN, SmartShellStepStatus status)
        : titleFR(std::move(titleFR)), titleEN(std::move(titleEN)), status(status) {}

    bool operator==(const SmartShellTimelineStep&) const = default;
};

}  // namespace velmoras
