/*
 * Builds shell assignments around a single-quoted home folder: /home/o'neil is written
 * '/home/o'"'"'neil', which the shell reads as one word.
 */
#include "Velmoras/core/shell/AdminShellEnvironment.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QString adminShellEnvironmentPrelude(const QString& userHome) {
    QString quotedHome = userHome;
    quotedHome.replace(u"'"_s, u"'\"'\"'"_s);
    return u"export HOME='"_s + quotedHome + u"'; export PATH='"_s + sudoSecurePath.toString() + u"'; "_s;
}

}  // namespace velmoras
