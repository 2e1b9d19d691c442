#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// The informational options of the program: `--help` (`-h`) prints the usage and `--version`
// (`-V`) the version; an option the program does not know prints what is wrong and the usage.
// They are answered by the starting process itself, which then exits without starting or
// contacting an instance, before any window or display is touched.
namespace CommandLineInfo {

struct Answer {
    QString text;
    int exitCode = 0;        // 0 for --help and --version, 2 for a command-line error
    bool isError() const { return exitCode != 0; }  // printed on standard error
    friend bool operator==(const Answer&, const Answer&) = default;
};

// What to print for these arguments (without the program name), or none when they ask for the
// application. An unknown option wins, then `--help`, then `--version`; options stop at a `--`
// argument. The verbs, `--background`, velmoras:// addresses, paths and the toolkit's own options
// pass.
std::optional<Answer> outputFor(const QStringList& arguments, const QString& programName);

QString usage(const QString& programName);
QString versionLine();

}  // namespace CommandLineInfo

}  // namespace velmoras
