#pragma once

#include "Velmoras/model/CommandTable.h"

#include <QString>

#include <atomic>

namespace velmoras {

// What a runner may do with one catalogue command line.
struct CommandVerdict {
    enum class Kind { execute, unavailableOnThisSystem, unfilledPlaceholder, empty };
    Kind kind = Kind::execute;
    QString reason;  // French/English text (pickLocalized) for the log and failure path; empty for execute
    bool mayExecute() const { return kind == Kind::execute; }
};

// Decides whether a command line held as catalogue data (actions and toggles, the command
// catalogue, troubleshooting steps, auto-fixes and repairs, cleanup scripts) may execute for
// real. Each line belongs to a table: the macOS lines run as written on macOS and never anywhere
// else, where several of them would stop daemons, empty spools or change ownership as root; the
// Linux lines run on Linux only. A dry run does not ask: it only logs the line. The runners ask,
// never the screens.
//
// Thread-safe: the system is read from worker threads.
class CommandPolicy {
public:
    enum class System { macOS, other };

    // The exit code every runner reports for a line the policy refuses on this system.
    static constexpr int refusedExitCode = 126;

    // The system this build runs on: macOS when built for it, else other.
    static System currentSystem();
    // The process-wide policy; starts at currentSystem().
    static CommandPolicy& shared();

    System system() const;
    // Tests force macOS to drive the macOS path of a runner.
    void setSystem(System system);

    // The table whose lines run here: macOS on macOS, Linux on any other system.
    static CommandTable tableOf(System system);
    CommandTable table() const { return tableOf(system()); }

    // The verdict for a catalogue command line about to execute for real (not for dry run), in
    // this order: an empty or blank line is `empty`; a line that still holds a template
    // placeholder is `unfilledPlaceholder` (on every system: the line is incomplete); then a
    // line whose table is not this system's is `unavailableOnThisSystem`; else `execute`.
    CommandVerdict verdictForCatalogCommand(const QString& commandLine, CommandTable table = CommandTable::macOS) const;

    // True when the line still holds a template placeholder: "{{", a name, "}}", with optional
    // blanks inside the braces ("{{name}}", "{{ app name }}"). A name begins with a letter or
    // an underscore and goes on with letters, digits, '_', '-', '.' and blanks. Braces of the
    // shell or of awk ("{print $1}", "${HOME}") and templates of other tools ("{{.Names}}")
    // are not placeholders.
    static bool hasUnfilledPlaceholder(const QString& commandLine);

    // "Indisponible sur ce système" / "Unavailable on this system".
    static QString unavailableText();

private:
    std::atomic<System> system_{currentSystem()};
};

}  // namespace velmoras
