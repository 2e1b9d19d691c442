#pragma once

namespace velmoras {

// Which table a catalogue command line was written for. A line runs for real only on the system
// of its table; elsewhere it is shown and dry-run, never executed.
// (Hidden from moc, whose predefined macros spell `linux` as 1.)
#ifndef Q_MOC_RUN
enum class CommandTable { macOS, linux };
#endif

}  // namespace velmoras
