#pragma once

#include <QString>

#include <cstdint>

namespace velmoras {

// What one command run produced. A non-zero exit code is not an error of the runner: callers
// judge the result in their own words.
struct CommandResult {
    // The process's exit status, or the number of the signal that ended it; 1 when the program
    // could not be started; 124 when a synchronous run reached its time limit.
    std::int32_t exitCode = 0;
    // Everything the process wrote to standard output.
    QString output;
    // Everything the process wrote to standard error, or the launch-failure text.
    QString error;
};

}  // namespace velmoras
