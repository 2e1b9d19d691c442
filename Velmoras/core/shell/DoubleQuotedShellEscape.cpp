/*
 * Copies the text character by character, adding a backslash where the shell would otherwise act:
 * a$b becomes a\$b.
 */
#include "Velmoras/core/shell/DoubleQuotedShellEscape.h"

namespace velmoras {

QString escapeForDoubleQuotedShell(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (c == u'"' || c == u'$' || c == u'\\' || c == u'`') escaped.append(u'\\');
        escaped.append(c);
    }
    return escaped;
}

}  // namespace velmoras
