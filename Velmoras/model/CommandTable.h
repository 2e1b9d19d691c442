#pragma once

namespace velmoras {

// Which table a catalogue command line was written for. A line runs for real only on the system
// of its table; elsewhere it is shown and dry-run, never executed.
enum class CommandTable { macOS, linuxDesktop };

}  // namespace velmoras
