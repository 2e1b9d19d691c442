#pragma once

#include <QString>

namespace velmoras {

// The search path sudo gives root commands on Debian (its secure_path): system folders only,
// none the user can write to.
inline constexpr QStringView sudoSecurePath = u"/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";

// What a root shell runs before an administrator command, once its own start-up files are read:
// HOME is the user's (so "~" in the command is the user's home folder, as it is for the user's
// own commands) and PATH is sudo's secure path. The shell starts with root's HOME, so no file of
// the user's runs as root. Ends with "; ".
QString adminShellEnvironmentPrelude(const QString& userHome);

}  // namespace velmoras
