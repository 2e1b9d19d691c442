#pragma once

#include <QString>
#include <QUuid>

#include <utility>

namespace velmoras {

// One command the guided diagnosis ran, for its command history.
struct TroubleshootCommandExecution {
    QUuid id = QUuid::createUuid();
    QString titleFR;
    QString titleEN;
    QString command;  // as run
    bool success = false;
    QString parsedState;    // the state the evaluator read from the output
    QString outputSnippet;  // an excerpt of the output

    TroubleshootCommandExecution() = default;
    TroubleshootCommandExecution(QString titleFR, QString titleEN, QString command, bool success,
                                 QString parsedState, QString outputSnippet)
        : titleFR(std::move(titleFR)), titleEN(std::move(titleEN)), command(std::move(command)), success(success),
          parsedState(std::move(parsedState)), outputSnippet(std::move(outputSnippet)) {}

    bool operator==(const TroubleshootCommandExecution&) const = default;
};

}  // namespace velmoras
