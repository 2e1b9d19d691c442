#pragma once

#include <QString>
#include <QUuid>

#include <utility>

namespace velmoras {

// How a recorded command turned out, read the way the run read it: a probe by its step's
// verdict (a probe that printed a failure word failed, one that could not check anything here
// was not checked), a fix or repair by its success. The technical details show this, never the
// raw state text.
enum class CommandReading { ok, failed, notChecked };

// One command the guided diagnosis ran, for its command history.
struct TroubleshootCommandExecution {
    QUuid id = QUuid::createUuid();
    QString titleFR;
    QString titleEN;
    QString command;  // as run
    bool success = false;
    QString parsedState;    // the state the evaluator read from the output
    QString outputSnippet;  // an excerpt of the output
    CommandReading reading = CommandReading::failed;

    TroubleshootCommandExecution() = default;
    // The reading follows `success`.
    TroubleshootCommandExecution(QString titleFR, QString titleEN, QString command, bool success,
                                 QString parsedState, QString outputSnippet)
        : TroubleshootCommandExecution(std::move(titleFR), std::move(titleEN), std::move(command), success,
                                       std::move(parsedState), std::move(outputSnippet),
                                       success ? CommandReading::ok : CommandReading::failed) {}
    TroubleshootCommandExecution(QString titleFR, QString titleEN, QString command, bool success,
                                 QString parsedState, QString outputSnippet, CommandReading reading)
        : titleFR(std::move(titleFR)), titleEN(std::move(titleEN)), command(std::move(command)), success(success),
          parsedState(std::move(parsedState)), outputSnippet(std::move(outputSnippet)), reading(reading) {}

    bool operator==(const TroubleshootCommandExecution&) const = default;
};

}  // namespace velmoras
