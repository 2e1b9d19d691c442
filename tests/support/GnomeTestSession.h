#pragma once

// A GNOME session of the test's own, to try the lines that change a desktop for real: a
// temporary home whose dconf database is the test's (XDG_CONFIG_HOME inside it,
// GSETTINGS_BACKEND=dconf), XDG_CURRENT_DESKTOP=GNOME, and every line run by zsh under a private
// session bus (dbus-run-session), so nothing reaches the user's session bus, dconf or home.
// Programs that need a running desktop service (the shell, Files) are stand-ins on the PATH.

#include "Velmoras/core/shell/CommandResult.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace velmoras::test {

class GnomeTestSession {
public:
    GnomeTestSession();

    // Empty when dbus-run-session, zsh, gsettings and the dconf service are installed, else what
    // is missing.
    QString missing() const;

    // A stand-in for `program`: records its arguments (calls()) and runs `script` (sh).
    void addStandIn(const QString& program, const QString& script = {});
    // The stand-ins' calls, "program arg arg…", in order.
    QStringList calls() const;

    // Runs `line` with zsh under a private bus of its own (one bus per line; the settings live
    // in the database file, so they carry over from one line to the next).
    CommandResult run(const QString& line) const;

    QString home() const;
    // The dconf database the session writes (inside home()).
    QString databaseFile() const;

private:
    QTemporaryDir dir_;
};

// One gsettings call written in a line: its verb, schema, keys (several for a key taken from a
// for-list) and, for "set", the value as the shell passes it (quotes removed); `literal` is false
// when the value or the key is an expansion.
struct GsettingsCall {
    QString verb;
    QString schema;
    QStringList keys;
    QString value;
    bool literal = true;
};
QList<GsettingsCall> gsettingsCalls(const QString& line);

}  // namespace velmoras::test
