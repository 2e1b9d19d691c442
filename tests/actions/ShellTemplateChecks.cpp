/*
 * Gives the catalogue tests their view of a command template: whether zsh accepts it, which
 * placeholders it holds, which stand in an unsuitable place, and what it becomes once filled. Only
 * the first starts a process; the others work on the text alone. The two that care about position
 * walk the line character by character and carry the quoting state along, since the same
 * placeholder needs different treatment bare, in single quotes and in double quotes. The functions
 * do not call each other and can be used in any order.
 */
#include "tests/actions/ShellTemplateChecks.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmoras::test {

std::optional<bool> zshParses(const QString& command) {
    // Looked up once per process and kept, an empty result too.
    static const QString zsh = QStandardPaths::findExecutable(u"zsh"_s);
    if (zsh.isEmpty()) return std::nullopt;
    QProcess process;
    process.setProgram(zsh);
    // -f: no start-up files; -n: read and check the line, execute nothing.
    process.setArguments({u"-f"_s, u"-n"_s, u"-c"_s, command});
    // With the null device as input, zsh can never sit waiting for the terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // False on the time limit and also when zsh could not be started. The process is killed and
    // waited for before the QProcess is destroyed, and the command counts as refused, not as
    // unchecked.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // The exit code means something only after a normal exit, so a crash of zsh counts as a
    // refusal.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList placeholderNamesIn(const QString& command) {
    static const QRegularExpression pattern(uR"(\{\{([A-Za-z0-9_]+)\}\})"_s);
    QStringList names;
    for (auto it = pattern.globalMatch(command); it.hasNext();) {
        const QString name = it.next().captured(1);
        // Each name is kept once: "{{B}} {{A}} {{B}}" gives A, B.
        if (!names.contains(name)) names.append(name);
    }
    names.sort();
    return names;
}

QStringList misplacedPlaceholders(const QString& command) {
    QStringList misplaced;
    bool single = false;
    bool dbl = false;
    bool backquote = false;
    int substitution = 0;  // depth of $( ... ) outside single quotes
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        // Tested before any quoting rule, so a placeholder is seen in every context and its own
        // characters never change the state.
        if (command.mid(i, 2) == u"{{") {
            const qsizetype end = command.indexOf(u"}}", i + 2);
            if (end > i) {
                const bool escaped = i > 0 && command.at(i - 1) == u'\\';
                if (escaped || backquote || substitution > 0) misplaced.append(command.mid(i + 2, end - i - 2));
                // Stops on the second closing brace; the loop's ++i then moves past it.
                i = end + 1;
                continue;
            }
        }
        // Inside single quotes the shell gives only the closing quote a meaning, so backslashes, $
        // and backquotes are passed over.
        if (single) {
            if (c == u'\'') single = false;
            continue;
        }
        if (c == u'\\') {
            // The next character is taken literally; a placeholder there is caught above.
            if (i + 1 < command.size() && command.at(i + 1) != u'{') ++i;
            continue;
        }
        if (c == u'\'' && !dbl) {
            single = true;
        } else if (c == u'"') {
            dbl = !dbl;
        } else if (c == u'`') {
            backquote = !backquote;
        } else if (c == u'$' && i + 1 < command.size() && command.at(i + 1) == u'(') {
            ++substitution;
            ++i;
        } else if (c == u')' && substitution > 0 && !dbl) {
            --substitution;
        }
    }
    return misplaced;
}

QString substitutePlaceholders(const QString& command, const QMap<QString, QString>& values) {
    // Turns a'b into a'"'"'b, which is correct only between single quotes; the bare case below
    // adds them itself.
    const auto singleQuoteSafe = [](QString value) { return value.replace(u'\'', u"'\"'\"'"_s); };
    QString out;
    bool single = false;
    bool dbl = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        if (c == u'\'' && !dbl) single = !single;
        if (c == u'"' && !single) dbl = !dbl;
        if (c == u'{' && command.mid(i, 2) == u"{{" && i + 3 < command.size()) {
            const qsizetype end = command.indexOf(u"}}", i + 2);
            if (end > 0) {
                const QString name = command.mid(i + 2, end - i - 2);
                const auto value = values.constFind(name);
                // An unknown name falls through, and its text is copied unchanged.
                if (value != values.cend()) {
                    if (single) {
                        out += singleQuoteSafe(*value);
                    } else if (dbl) {
                        QString escaped;
                        for (const QChar v : *value) {
                            // These four keep a special meaning inside double quotes, so a$b is
                            // written as a\$b.
                            if (v == u'"' || v == u'$' || v == u'\\' || v == u'`') escaped += u'\\';
                            escaped += v;
                        }
                        out += escaped;
                    } else {
                        // An empty value becomes '' and so remains a word of its own instead of
                        // vanishing from the line.
                        out += u'\'' + singleQuoteSafe(*value) + u'\'';
                    }
                    // The scan goes on behind the placeholder, so the inserted value is not read
                    // again: quotes in it do not change the state, and a "{{" in it is not filled.
                    i = end + 1;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace velmoras::test
