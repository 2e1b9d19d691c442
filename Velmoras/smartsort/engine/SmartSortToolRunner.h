#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmoras {

// One run of an outside program by the content analysis.
struct SmartSortToolRun {
    bool started = false;
    int exitCode = -1;
    bool timedOut = false;   // stopped at its time limit
    bool cancelled = false;  // stopped because the work was cancelled
    QByteArray output;
    QByteArray errorOutput;
    QString launchError;  // why it could not start

    bool succeeded() const { return started && !timedOut && !cancelled && exitCode == 0; }
};

// Runs a program without a shell: its arguments as given, `environment` added to the inherited
// one, stopped (its whole process group) at `limitSeconds` or as soon as `cancel` is cancelled.
// Tests answer from fixtures instead.
using SmartSortToolRunner = std::function<SmartSortToolRun(const QString& executable, const QStringList& arguments,
                                                           const QMap<QString, QString>& environment, double limitSeconds,
                                                           CancellationToken* cancel)>;

// The real runner, on the command runner's synchronous process.
SmartSortToolRun smartSortRunTool(const QString& executable, const QStringList& arguments,
                                  const QMap<QString, QString>& environment, double limitSeconds, CancellationToken* cancel);

// The absolute path of a program on the search path (PATH), or an empty text.
QString smartSortFindProgram(const QString& name);

}  // namespace velmoras
