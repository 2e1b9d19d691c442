#pragma once

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/CommandResult.h"

#include <QString>
#include <QStringList>

#include <optional>

// The recovery tool's (photorec's) command line, its output lines and the reading of a run.
namespace velmoras::recovery {

// The device of a scan as the tool gets it: an absolute path without control characters and
// without a leading "-" component, naming a block device (or, for tests and images, a regular
// file when `allowRegularFiles`). No value when it is none of these.
std::optional<QString> checkedRecoveryDevice(const QString& device, bool allowRegularFiles);

// "cd '<scans folder>' && '<tool>' /log /d '<scan folder>' /cmd '<device>'
// partition_none,options,<freespace|wholespace>,search", every path single-quoted.
QString recoveryToolCommandLine(const QString& toolPath, const QString& devicePath, const QString& scanFolderPath,
                                bool wholeSpace);

// The text lines of a chunk of the tool's output: terminal escape sequences (CSI, OSC, charset
// selections) and control characters removed, split at CR as well as LF, trimmed, empty lines
// dropped. The tool draws a curses screen, so most of what it prints is redraw codes.
QStringList sanitizedRecoveryToolLines(const QString& chunk);

// Standard-output lines are shown at most once per 0.15 s (the first one 0.15 s after the run's
// start at the earliest); standard-error lines always. One per run, on the run's reading thread.
class RecoveryOutputThrottle final {
public:
    explicit RecoveryOutputThrottle(double startSeconds) : lastShown_(startSeconds) {}
    bool admit(bool fromStandardError, double nowSeconds);

private:
    double lastShown_;
};

// Whether a run failed: a non-zero exit, or output naming a failure to open the device, a refused
// operation or command, or a refused permission without any sign of work done.
bool recoveryAttemptFailed(const CommandResult& result);
// A line that says something about the failure (not the tool's banner).
bool isInformativeRecoveryErrorLine(const QString& line);
// One sentence for a failed run: a permission text when raw access was refused, else the first
// informative line, else the first line, else "unknown error".
QString recoveryFailureMessage(const std::optional<CommandResult>& result, bool french, CommandPolicy::System system);

// The text shown when the tool cannot be found.
QString recoveryToolMissingText(bool french, CommandPolicy::System system);

// The progress after a tick: before the first carved file the waiting curve (+0.005 a tick, up
// to 0.9); then log10(n + 1) / 5 up to 0.97, never moving back.
double recoveryProgressAfterTick(double current, qint64 carvedFiles);

}  // namespace velmoras::recovery
