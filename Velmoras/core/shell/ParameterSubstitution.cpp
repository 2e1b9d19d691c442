/*
 * Walks a command line once with a stack of shell quoting contexts and replaces each placeholder
 * it has a value for, quoted to suit the context on top. That context also decides whether a
 * character opens another one, closes the current one or is just copied. Values go straight to the
 * result and are not scanned again, so quotes or braces inside them do not affect the walk. A
 * separate scan lists the placeholders that remain, with a narrower idea of a name: {{a-b}} can be
 * substituted but is not listed.
 */
#include "Velmoras/core/shell/ParameterSubstitution.h"

#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool isNameCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// A placeholder whose name is made of letters, digits and underscores ("{{NAME}}"), as the
// list of what is left reports it; `length` is the whole placeholder's.
bool namedPlaceholderAt(const QString& text, qsizetype at, QString* name, qsizetype* length) {
    if (at + 1 >= text.size() || text.at(at) != u'{' || text.at(at + 1) != u'{') return false;
    qsizetype end = at + 2;
    while (end < text.size() && isNameCharacter(text.at(end))) ++end;
    // For {{AB}} at 0, end stops at 4, the closing braces are read at 4 and 5, and the length
    // becomes 6. An empty name is refused.
    if (end == at + 2 || end + 1 >= text.size() || text.at(end) != u'}' || text.at(end + 1) != u'}') return false;
    *name = text.mid(at + 2, end - at - 2);
    *length = end + 2 - at;
    return true;
}

// A placeholder as substitution reads it: two opening braces, then any characters (possibly none)
// up to the first pair of closing braces.
bool anyPlaceholderAt(const QString& text, qsizetype at, QString* name, qsizetype* length) {
    if (at + 3 >= text.size() || text.at(at) != u'{' || text.at(at + 1) != u'{') return false;
    // Searching from just after the opening braces lets {{}} match, with an empty name and length
    // 4.
    const qsizetype close = text.indexOf(u"}}"_s, at + 2);
    if (close < 0) return false;
    *name = text.mid(at + 2, close - at - 2);
    *length = close + 2 - at;
    return true;
}

// A single quote inside a single-quoted word: close the quotes, a double-quoted quote, reopen.
QString insideSingleQuotes(const QString& value) {
    QString quoted = value;
    quoted.replace(u"'"_s, u"'\"'\"'"_s);
    return quoted;
}

// An empty value becomes '', so it still counts as one argument.
QString singleQuotedWord(const QString& value) { return u'\'' + insideSingleQuotes(value) + u'\''; }

QString insideDoubleQuotes(const QString& value) {
    QString quoted;
    quoted.reserve(value.size());
    for (QChar c : value) {
        if (c == u'\\' || c == u'"' || c == u'$' || c == u'`') quoted += u'\\';
        quoted += c;
    }
    return quoted;
}

// Values are filled in only in the first three; the others are tracked so that their end is
// recognised.
enum class Context { bare, single, doubleQuoted, ansiC, backquote, comment };

}  // namespace

QString substituteParameters(const QString& command, const QMap<QString, QString>& parameters) {
    QString result;
    result.reserve(command.size());
    // Every quote, comment and "(" opens a context and its closing character leaves it.
    QList<Context> stack{Context::bare};
    const qsizetype n = command.size();
    qsizetype i = 0;
    const auto copyEscaped = [&]() {
        // A backslash and the character it escapes go through unchanged.
        result += command.at(i);
        if (i + 1 < n) result += command.at(i + 1);
        i += 2;
    };
    while (i < n) {
        const QChar c = command.at(i);
        const Context context = stack.last();
        QString name;
        qsizetype length = 0;
        if ((context == Context::bare || context == Context::single || context == Context::doubleQuoted) &&
            anyPlaceholderAt(command, i, &name, &length) && parameters.contains(name)) {
            const auto value = parameters.constFind(name);
            if (context == Context::bare) {
                result += singleQuotedWord(*value);
            } else if (context == Context::single) {
                result += insideSingleQuotes(*value);
            } else {
                result += insideDoubleQuotes(*value);
            }
            // The context stays as it was, because a quoted value leaves the shell's quoting state
            // where it found it.
            i += length;
            continue;
        }
        switch (context) {
        case Context::bare:
            if (c == u'\\') {
                // Both characters are already written, so continue skips the shared copy at the
                // end of the loop.
                copyEscaped();
                continue;
            }
            if (c == u'\'') {
                stack.append(Context::single);
            } else if (c == u'"') {
                stack.append(Context::doubleQuoted);
            } else if (c == u'`') {
                stack.append(Context::backquote);
            } else if (c == u'$' && i + 1 < n && command.at(i + 1) == u'\'') {
                // The dollar is written here and the shared copy writes the quote; left for the
                // next round, that quote would close the context it opens.
                result += c;
                ++i;
                stack.append(Context::ansiC);
            } else if (c == u'(') {
                // Plain parentheses are counted too, so in "$(a (b) c)" the first ) ends only the
                // inner pair and the second returns to the double quotes.
                stack.append(Context::bare);
            } else if (c == u')' && stack.size() > 1) {
                // The bottom context is never popped here, since stack.last() needs an entry; an
                // unmatched ) is simply copied.
                stack.removeLast();
            } else if (c == u'#' && (i == 0 || command.at(i - 1).isSpace() || command.at(i - 1) == u';')) {
                // A # inside a word, as in a#b, does not get here and stays ordinary text.
                stack.append(Context::comment);
            }
            break;
        case Context::single:
            if (c == u'\'') stack.removeLast();
            break;
        case Context::doubleQuoted:
            if (c == u'\\') {
                copyEscaped();
                continue;
            }
            if (c == u'"') {
                stack.removeLast();
            } else if (c == u'$' && i + 1 < n && command.at(i + 1) == u'(') {
                // Both characters are consumed in this round; otherwise the ( would push a second
                // bare context that no ) closes.
                result += c;
                ++i;
                stack.append(Context::bare);
            } else if (c == u'`') {
                stack.append(Context::backquote);
            }
            break;
        case Context::ansiC:
        case Context::backquote:
            if (c == u'\\') {
                copyEscaped();
                continue;
            }
            if ((context == Context::ansiC && c == u'\'') || (context == Context::backquote && c == u'`')) {
                stack.removeLast();
            }
            break;
        case Context::comment:
            if (c == u'\n') stack.removeLast();
            break;
        }
        result += command.at(i);
        ++i;
    }
    return result;
}

QStringList placeholderNames(const QString& command) {
    QStringList names;
    for (qsizetype i = 0; i < command.size(); ++i) {
        QString name;
        qsizetype length = 0;
        if (namedPlaceholderAt(command, i, &name, &length)) {
            if (!names.contains(name)) names.append(name);
            // The loop's own ++i adds the last step, so the scan resumes right after the closing
            // braces.
            i += length - 1;
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace velmoras
