#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// The informational options of the program: `--help` (`-h`) prints the usage and `--version`
// (`-V`) the version. They are answered by the starting process itself, which then exits
// without starting or contacting an instance.
namespace CommandLineInfo {

// The text to print for these arguments (without the program name), or none when they ask
// for the application. `--help` wins over `--version`; both stop at a `--` argument.
std::optional<QString> outputFor(const QStringList& arguments, const QString& programName);

QString usage(const QString& programName);
QString versionLine();

}  // namespace CommandLineInfo

}  // namespace velmoras
