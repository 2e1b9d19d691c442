#pragma once

#include <QString>
#include <QStringList>

namespace velmoras {

// The per-user private folder through which the file managers' hand-off program passes a long
// selection to the application. Both sides find it from the user's runtime and cache folders,
// never from the temporary folder: a file manager started by the desktop session and an
// application started from a terminal often have different TMPDIR values, and a list written
// into one temporary folder was never found from the other.
//
//   1. <XDG_RUNTIME_DIR>/Velmoras, when the runtime folder is the user's own and closed to others;
//   2. else <XDG_CACHE_HOME or ~/.cache>/Velmoras/hand-off.
//
// Each is a folder of the user's own with no access for group or others (made so on writing).
// Only what a process can read from its own environment is used, so both sides agree.
class HandOffFolder final {
public:
    // Where a sender writes: the first usable folder of the list above, made (owner-only) when
    // missing. Empty when none is usable.
    static QString forWriting();

    // The folders a receiver takes hand-off files from, in canonical form, existing and private
    // ones only: the runtime folder (also /run/user/<uid> when the variable is missing from this
    // process), the cache folder, and this process's temporary folder, where earlier senders
    // wrote.
    static QStringList accepted();

    // The candidates of the list above for this environment, private or not, in order (the
    // runtime one only when the runtime folder itself is usable).
    static QStringList candidates();

    // Whether `path` is a folder (not a link) of this user without group or other permissions.
    static bool isPrivateFolder(const QString& path);

    // The cache's hand-off folder for this environment (<XDG_CACHE_HOME or ~/.cache>/Velmoras/
    // hand-off), whether it exists or not; empty without a home.
    static QString cacheFolder();

    // The runtime folder of this user from XDG_RUNTIME_DIR, when it exists, is the user's own and
    // is closed to others; else empty.
    static QString userRuntimeFolder();
};

}  // namespace velmoras
