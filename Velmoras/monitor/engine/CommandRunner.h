#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras::monitor {

// Runs a program directly (full path, no shell, arguments as they are) for at most
// `timeoutSeconds`; its standard output (then its standard error when asked) as UTF-8 only when
// it ended with status 0, otherwise nothing. Blocking: never on the main thread.
std::optional<QString> runCommandWithTimeout(const QString& executablePath, const QStringList& arguments,
                                             bool includeStandardError, double timeoutSeconds);

// The runner the readers are given, so tests answer commands from fixtures.
using CommandRunner = std::function<std::optional<QString>(const QString& executablePath, const QStringList& arguments,
                                                           bool includeStandardError, double timeoutSeconds)>;
CommandRunner systemCommandRunner();

}  // namespace velmoras::monitor
