/*
 * Runs shell lines against a private GNOME settings database and reads the gsettings calls written
 * in such lines. The constructor prepares the folders, addStandIn() puts recording scripts ahead
 * of the system programs, run() executes a line in an environment built from nothing, and calls()
 * reads back what the scripts logged. Settings outlive each run() because they are in a file under
 * the temporary home. gsettingsCalls() is separate: it parses the text of a line without running
 * anything.
 */
#include "tests/support/GnomeTestSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmoras::test {

namespace {

const QString systemPath = u"/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin"_s;

QString standInFolder(const QTemporaryDir& dir) { return dir.filePath(u"stand-ins"_s); }
QString callLog(const QTemporaryDir& dir) { return dir.filePath(u"stand-in-calls.log"_s); }

}  // namespace

GnomeTestSession::GnomeTestSession() {
    QDir().mkpath(home());
    QDir().mkpath(home() + u"/.config"_s);
    QDir().mkpath(standInFolder(dir_));
}

QString GnomeTestSession::missing() const {
    QStringList absent;
    for (const QString& program : {u"dbus-run-session"_s, u"zsh"_s, u"gsettings"_s})
        if (QStandardPaths::findExecutable(program).isEmpty()) absent.append(program);
    // The service is started through the bus and is not on the PATH, so its file is tested
    // directly.
    if (!QFileInfo(u"/usr/libexec/dconf-service"_s).isExecutable()) absent.append(u"dconf-service"_s);
    if (!dir_.isValid()) absent.append(u"a temporary folder"_s);
    return absent.join(u", "_s);
}

void GnomeTestSession::addStandIn(const QString& program, const QString& script) {
    QFile file(standInFolder(dir_) + u'/' + program);
    // WriteOnly truncates, so adding a program a second time replaces its script.
    if (!file.open(QIODevice::WriteOnly)) return;
    const QByteArray log = callLog(dir_).toUtf8();
    // The script logs its name, then a space and each argument, then a newline, before it runs
    // `script`. A call of `nautilus -q` is logged as "nautilus -q". Arguments are joined by
    // spaces, so "a b" as one argument reads like two. With an empty `script` the exit code is
    // that of the last echo.
    file.write("#!/bin/sh\nprintf '%s' '" + program.toUtf8() + "' >> '" + log + "'\nfor a in \"$@\"; do printf ' %s' \"$a\" >> '" +
               log + "'; done\necho >> '" + log + "'\n" + script.toUtf8() + "\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList GnomeTestSession::calls() const {
    QFile file(callLog(dir_));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString GnomeTestSession::home() const { return dir_.filePath(u"home"_s); }

QString GnomeTestSession::databaseFile() const { return home() + u"/.config/dconf/user"_s; }

CommandResult GnomeTestSession::run(const QString& line) const {
    QProcessEnvironment env;
    env.insert(u"PATH"_s, standInFolder(dir_) + u':' + systemPath);
    env.insert(u"HOME"_s, home());
    env.insert(u"XDG_CONFIG_HOME"_s, home() + u"/.config"_s);
    env.insert(u"XDG_CACHE_HOME"_s, home() + u"/.cache"_s);
    env.insert(u"XDG_DATA_HOME"_s, home() + u"/.local/share"_s);
    // This is the one variable copied from the test's own environment; the others are set to fixed
    // values or to folders of the session.
    env.insert(u"XDG_RUNTIME_DIR"_s, qEnvironmentVariable("XDG_RUNTIME_DIR"));
    env.insert(u"XDG_CURRENT_DESKTOP"_s, u"GNOME"_s);
    env.insert(u"GSETTINGS_BACKEND"_s, u"dconf"_s);
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    // No DISPLAY, no WAYLAND_DISPLAY and no DBUS_SESSION_BUS_ADDRESS: the bus is the line's own.
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setWorkingDirectory(home());
    // "--" ends the options of dbus-run-session, so that -f and -c reach zsh; -f keeps zsh from
    // reading the user's startup files.
    process.start(QStandardPaths::findExecutable(u"dbus-run-session"_s),
                  {u"--"_s, QStandardPaths::findExecutable(u"zsh"_s), u"-f"_s, u"-c"_s, line});
    // The exit code stays -1 when the line could not start, ran longer than 60 s or ended by a
    // crash. In the first two cases the output is left empty too.
    CommandResult result{-1, {}, {}};
    if (!process.waitForStarted(10000)) return result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // The bus daemon's own notices are no part of the line's errors.
    QStringList errors;
    for (const QString& error : QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts))
        if (!error.startsWith(u"dbus-daemon["_s)) errors.append(error);
    result.error = errors.join(u'\n');
    return result;
}

namespace {

// The shell words of `text` from `from`, up to the end of the simple command: quotes kept so
// the caller knows what was quoted.
QStringList wordsFrom(const QString& text, qsizetype from) {
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A quoted part is taken whole, with its spaces and separators, and joins what it touches:
        // `a'b c'd` is one word. A quote that is never closed ends the reading.
        if (c == u'\'' || c == u'"') {
            const qsizetype end = text.indexOf(c, i + 1);
            if (end < 0) break;
            word += text.mid(i, end - i + 1);
            inWord = true;
            i = end;
            continue;
        }
        if (c.isSpace()) {
            if (inWord) words.append(word);
            word.clear();
            inWord = false;
            continue;
        }
        // "2>" is tested apart from ">" so that in `true 2>/dev/null` the 2 is not taken for part
        // of the command's words.
        if (c == u';' || c == u'&' || c == u'|' || c == u')' || c == u'\n' || (c == u'2' && text.mid(i, 2) == u"2>") ||
            c == u'>') {
            break;
        }
        word += c;
        inWord = true;
    }
    if (inWord) words.append(word);
    return words;
}

QString unquoted(QString word) {
    // Only a matching pair around the whole word is removed, and a lone quote is kept.
    if (word.size() >= 2 && (word.startsWith(u'\'') || word.startsWith(u'"')) && word.endsWith(word.at(0)))
        return word.mid(1, word.size() - 2);
    return word;
}

}  // namespace

QList<GsettingsCall> gsettingsCalls(const QString& line) {
    QList<GsettingsCall> calls;
    // The name must start the line or follow a space or separator, so `mygsettings` does not
    // match. The pattern takes the space after it, so capturedEnd() is where the verb may start.
    static const QRegularExpression command(uR"~((?:^|[\s;&|(])gsettings\s)~"_s);
    for (auto it = command.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QStringList words = wordsFrom(line, match.capturedEnd());
        // A call without a schema, such as `gsettings list-schemas`, is left out.
        if (words.size() < 2) continue;
        GsettingsCall call;
        call.verb = words.at(0);
        call.schema = unquoted(words.at(1));
        if (words.size() > 2) {
            const QString key = unquoted(words.at(2));
            const QRegularExpressionMatch variable = QRegularExpression(uR"~(^\$\{?(\w+)\}?$)~"_s).match(key);
            if (variable.hasMatch()) {
                // A key from a for-list: every word of the list.
                const QRegularExpression list(u"for\\s+"_s + variable.captured(1) + u"\\s+in\\s+([^;]*);"_s);
                const QRegularExpressionMatch listed = list.match(line);
                if (listed.hasMatch()) call.keys = listed.captured(1).split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
                else call.literal = false;
            } else {
                call.keys = {key};
            }
        }
        if (words.size() > 3) {
            // An unquoted value may span several words: `uint32 300` is put together again with
            // single spaces.
            const QString raw = words.mid(3).join(u' ');
            call.value = unquoted(raw);
            // The shell expands `$` inside double quotes but not inside single quotes, so the raw
            // word is tested, before its quotes are gone.
            if (!raw.startsWith(u'\'') && raw.contains(u'$')) call.literal = false;
        }
        if (call.schema.contains(u'$')) call.literal = false;
        calls.append(call);
    }
    return calls;
}

}  // namespace velmoras::test
