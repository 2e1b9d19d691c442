#pragma once

// Checks the catalogue tests apply to command templates: what zsh makes of a line, where the
// placeholders stand, and the template filling of the runner (quoting by shell context).

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras::test {

// Whether `zsh -n` (syntax only, nothing runs) accepts the command. No value when zsh is missing.
std::optional<bool> zshParses(const QString& command);

// The distinct {{NAME}} placeholders of a command, sorted.
QStringList placeholderNamesIn(const QString& command);

// The placeholders that stand where a substituted value would not be one plain word or plain
// quoted text: right after a backslash, inside $(...) or inside backquotes.
QStringList misplacedPlaceholders(const QString& command);

// The command with every known placeholder replaced by its value, single-quoted when bare,
// escaped for double quotes inside double quotes, quote-broken inside single quotes.
QString substitutePlaceholders(const QString& command, const QMap<QString, QString>& values);

}  // namespace velmoras::test
