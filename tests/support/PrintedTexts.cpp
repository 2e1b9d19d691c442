/*
 * Lists the words a shell line would print. commands() cuts a stretch of the line into tokens and
 * hands the tokens between two separators to command(), which decides whether they print and
 * appends the printed words to out_. command() then passes the inside of command substitutions
 * back to commands(), so nested commands go the same way. Positions are indexes into the whole
 * line at any depth, so callers can replace the words in it.
 */
#include "tests/support/PrintedTexts.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras::test {

namespace {

using Range = std::pair<qsizetype, qsizetype>;

enum class Kind { word, separator, redirection };

// start and end are a half-open range in the whole line, quotes included, while text has the
// quotes taken off. Keywords and options are matched as written, so a quoted "if" or "-n" counts
// as an ordinary word.
struct Token {
    Kind kind = Kind::word;
    qsizetype start = 0;
    qsizetype end = 0;
    // A word as the shell makes it (each expansion "…"); a separator or a redirection's operator
    // as written.
    QString text;
    // A redirection's descriptor ("" when none is written) and target word.
    QString descriptor;
    QString target;
    // The command substitutions inside a word: what stands between their parentheses.
    QList<Range> inner;
};

const QString expansionMark = u"…"_s;

// A small reader of zsh's syntax, enough to tell the words, quotes, expansions, separators and
// redirections of a catalogue line apart.
class Reader {
public:
    // Keeps a reference, so the line has to outlive the Reader.
    explicit Reader(const QString& line) : s_(line) {}

    QList<PrintedText> read() {
        commands(0, s_.size());
        return out_;
    }

private:
    // Past the end of the line it gives a null character, so looking ahead needs no length check
    // of its own.
    QChar at(qsizetype i) const { return i < s_.size() ? s_.at(i) : QChar(); }
    static bool blank(QChar c) { return c == u' ' || c == u'\t'; }
    static bool meta(QChar c) {
        return c == u';' || c == u'&' || c == u'|' || c == u'(' || c == u')' || c == u'<' || c == u'>' || c == u'\n';
    }
    QString raw(const Token& token) const { return s_.mid(token.start, token.end - token.start); }

    bool isExpansionStart(qsizetype i) const {
        if (at(i) == u'`') return true;
        if (at(i) != u'$') return false;
        const QChar next = at(i + 1);
        return next == u'(' || next == u'{' || next.isLetterOrNumber() || next == u'_' ||
               QStringView(u"?#$!@*-").contains(next);
    }

    // The index after the `close` that ends a group whose `open` stands just before `i`.
    qsizetype closing(qsizetype i, qsizetype to, QChar open, QChar close) const {
        // The opening character is already behind i. In $((1+2)) the second parenthesis raises the
        // depth to 2 and the two closing ones bring it down to 0. Quoted and backslashed
        // characters are stepped over, so the ) in $(echo ')') does not end the group.
        int depth = 1;
        while (i < to) {
            const QChar c = s_.at(i);
            if (c == u'\\') {
                i += 2;
            } else if (c == u'\'') {
                const qsizetype e = s_.indexOf(u'\'', i + 1);
                i = e < 0 || e >= to ? to : e + 1;
            } else if (c == u'"') {
                i = doubleQuoted(i + 1, to, nullptr, nullptr);
            } else {
                if (c == open) {
                    ++depth;
                } else if (c == close && --depth == 0) {
                    return i + 1;
                }
                ++i;
            }
        }
        return to;
    }

    // The expansion at `i` ($x, ${x}, $(…), $((…)), `…`): the index after it. A command
    // substitution's inside goes to `inner`.
    qsizetype expansionEnd(qsizetype i, qsizetype to, QList<Range>* inner) const {
        if (at(i) == u'`') {
            qsizetype e = i + 1;
            while (e < to && s_.at(e) != u'`') e += s_.at(e) == u'\\' ? 2 : 1;
            if (inner) inner->append({i + 1, std::min(e, to)});
            return std::min(e + 1, to);
        }
        const QChar next = at(i + 1);
        if (next == u'(') {
            const qsizetype e = closing(i + 2, to, u'(', u')');
            // $((…)) is arithmetic, not a command, so its inside is not recorded. Otherwise e - 1
            // leaves out the closing parenthesis.
            if (inner && at(i + 2) != u'(') inner->append({i + 2, e - 1});
            return e;
        }
        if (next == u'{') return closing(i + 2, to, u'{', u'}');
        if (next.isLetterOrNumber() || next == u'_') {
            qsizetype e = i + 1;
            while (e < to && (s_.at(e).isLetterOrNumber() || s_.at(e) == u'_')) ++e;
            return e;
        }
        return i + 2;  // $?, $#, $$, …
    }

    // A double-quoted text from just after its opening quote: the index after its closing one.
    qsizetype doubleQuoted(qsizetype i, qsizetype to, QString* text, QList<Range>* inner) const {
        while (i < to) {
            const QChar c = s_.at(i);
            if (c == u'"') return i + 1;
            // Between double quotes a backslash disappears before these characters alone: "\$5"
            // gives $5, while "a\n" keeps both the backslash and the n.
            if (c == u'\\' && i + 1 < to && QStringView(u"$`\"\\\n").contains(s_.at(i + 1))) {
                if (text) text->append(s_.at(i + 1));
                i += 2;
            } else if (isExpansionStart(i)) {
                i = expansionEnd(i, to, inner);
                if (text) text->append(expansionMark);
            } else {
                if (text) text->append(c);
                ++i;
            }
        }
        return to;
    }

    // Reads up to the first blank or meta character outside quotes and joins the pieces on the
    // way: a'b c'"$d" is one word whose text is "ab c…".
    qsizetype word(qsizetype i, qsizetype to, Token& token) const {
        token.kind = Kind::word;
        token.start = i;
        while (i < to) {
            const QChar c = s_.at(i);
            if (blank(c) || meta(c)) break;
            if (c == u'\\') {
                if (i + 1 < to) token.text.append(s_.at(i + 1));
                i += 2;
            } else if (c == u'\'' || (c == u'$' && at(i + 1) == u'\'')) {
                // '…' as written; $'…' with its escapes left as they stand.
                const bool ansi = c == u'$';
                // e starts after the opening quote, which is one character for ' and two for $'.
                // In the $' form a backslash takes the next character along, so the inner quote of
                // $'it\'s' does not end the text.
                qsizetype e = i + (ansi ? 2 : 1);
                const qsizetype from = e;
                while (e < to && s_.at(e) != u'\'') e += ansi && s_.at(e) == u'\\' ? 2 : 1;
                e = std::min(e, to);
                token.text += s_.mid(from, e - from);
                i = e + 1;
            } else if (c == u'"') {
                i = doubleQuoted(i + 1, to, &token.text, &token.inner);
            } else if (isExpansionStart(i)) {
                i = expansionEnd(i, to, &token.inner);
                token.text += expansionMark;
            } else {
                token.text.append(c);
                ++i;
            }
        }
        token.end = std::min(i, to);
        return token.end;
    }

    QList<Token> tokens(qsizetype from, qsizetype to) const {
        QList<Token> list;
        qsizetype i = from;
        while (i < to) {
            const QChar c = s_.at(i);
            if (blank(c)) {
                ++i;
                continue;
            }
            // Redirections are tried before separators, since the & of "&>" would otherwise end
            // the command. Digits count as a descriptor when < or > follows directly: "2>&1"
            // becomes one token with descriptor 2, operator >& and target 1. In "a2>f" the word
            // takes the 2, and the descriptor stays empty.
            qsizetype digits = i;
            while (digits < to && s_.at(digits).isDigit()) ++digits;
            const bool bothStreams = c == u'&' && at(i + 1) == u'>';
            if (bothStreams || (digits < to && (s_.at(digits) == u'<' || s_.at(digits) == u'>'))) {
                Token t;
                t.kind = Kind::redirection;
                t.start = i;
                t.descriptor = s_.mid(i, digits - i);
                qsizetype k = bothStreams ? i : digits;
                t.text.append(s_.at(k++));
                while (k < to && t.text.size() < 3 && QStringView(u"<>&").contains(s_.at(k))) t.text.append(s_.at(k++));
                if (t.text.endsWith(u'>') && at(k) == u'|') t.text.append(s_.at(k++));
                while (k < to && blank(s_.at(k))) ++k;
                Token target;
                k = k < to && !meta(s_.at(k)) ? word(k, to, target) : k;
                t.target = target.text;
                t.inner = target.inner;
                t.end = k;
                list.append(t);
                i = k;
                continue;
            }
            if (meta(c)) {
                Token t;
                t.kind = Kind::separator;
                t.start = i;
                const QChar next = at(i + 1);
                // Parentheses and line feeds are separators of one character. The ) after a case
                // pattern therefore ends a command made of the pattern, and the branch's own
                // command starts fresh behind it.
                const bool two = (c == u';' && (next == u';' || next == u'&')) || (c == u'&' && next == u'&') ||
                                 (c == u'|' && (next == u'|' || next == u'&'));
                t.text = s_.mid(i, two ? 2 : 1);
                t.end = i + t.text.size();
                list.append(t);
                i = t.end;
                continue;
            }
            Token t;
            i = std::max(word(i, to, t), i + 1);
            list.append(t);
        }
        return list;
    }

    // Whether a redirection sends standard output away from the screen (into a file, or to
    // /dev/null); ">&2" and "2>…" do not.
    static bool takesStandardOutput(const Token& t) {
        if (t.kind != Kind::redirection || !(t.descriptor.isEmpty() || t.descriptor == u"1"_s)) return false;
        // Before a number or "-" this copies or closes a descriptor. Before a name, as in ">&log",
        // it writes to a file.
        if (t.text == u">&"_s) return !QRegularExpression(u"^([0-9]+|-)$"_s).match(t.target).hasMatch();
        return t.text == u">"_s || t.text == u">>"_s || t.text == u">|"_s || t.text == u"&>"_s || t.text == u"&>>"_s;
    }

    void print(const Token& word) { out_.append({word.start, word.end, word.text}); }

    // The strings the print and printf statements of an awk program print.
    void awkStrings(const Token& program) {
        static const QRegularExpression statement(uR"~(\bprintf?\b[^;}]*)~"_s);
        static const QRegularExpression string(uR"~("((?:[^"\\]|\\.)*)")~"_s);
        // Searched as written, since text has lost the shell's quotes and its indexes would not
        // fit the line.
        const QString source = raw(program);
        for (auto it = statement.globalMatch(source); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            for (auto s = string.globalMatch(m.captured(0)); s.hasNext();) {
                const QRegularExpressionMatch str = s.next();
                // Three offsets add up. In awk '{print "hi"}' the program starts at 4, the
                // statement at 2 in it and the string at 6 in that, so the string starts at 12 of
                // the line.
                const qsizetype start = program.start + m.capturedStart(0) + str.capturedStart(0);
                out_.append({start, start + str.capturedLength(0), str.captured(1)});
            }
        }
    }

    // Skips what stands before the command's name, unwraps programs that run another one, and
    // records what is printed. An empty range, as between two separators in a row, gives nothing.
    void command(const QList<Token>& list, qsizetype from, qsizetype to) {
        static const QSet<QString> keywords{u"if"_s,  u"then"_s, u"else"_s, u"elif"_s, u"do"_s,     u"while"_s,   u"until"_s,
                                            u"!"_s,   u"{"_s,    u"time"_s, u"fi"_s,   u"done"_s,   u"esac"_s,    u"command"_s,
                                            u"builtin"_s};
        static const QRegularExpression assignment(u"^[A-Za-z_][A-Za-z0-9_]*="_s);
        qsizetype c = from;
        while (c < to && (list[c].kind == Kind::redirection || keywords.contains(raw(list[c])) ||
                          assignment.match(raw(list[c])).hasMatch()))
            ++c;
        bool shown = true;
        for (qsizetype i = from; i < to; ++i) shown = shown && !takesStandardOutput(list[i]);
        QList<const Token*> words;
        for (qsizetype i = c; i < to; ++i)
            if (list[i].kind == Kind::word) words.append(&list[i]);
        // A program that runs the command after its own options ("xargs echo 'Found:'").
        static const QSet<QString> wrappers{u"xargs"_s, u"sudo"_s, u"env"_s, u"nice"_s, u"nohup"_s, u"setsid"_s, u"timeout"_s};
        // Wrappers can be stacked. In "sudo nice -n 5 echo hi" the first round drops sudo, the
        // second drops nice, -n and its value 5, and echo is left as the name.
        while (!words.isEmpty() && wrappers.contains(QFileInfo(words.first()->text).fileName())) {
            const bool timeout = QFileInfo(words.first()->text).fileName() == u"timeout"_s;
            words.removeFirst();
            static const QSet<QString> withValue{u"-n"_s, u"-I"_s, u"-P"_s, u"-u"_s, u"-g"_s};
            // Assignments go as well, for "env A=1 echo hi". A value written onto its option, as
            // in -n5, goes with it, so the next word is kept.
            while (!words.isEmpty() && (raw(*words.first()).startsWith(u'-') || assignment.match(raw(*words.first())).hasMatch()))
                if (withValue.contains(raw(*words.takeFirst())) && !words.isEmpty()) words.removeFirst();
            if (timeout && !words.isEmpty()) words.removeFirst();  // its duration
        }
        if (!words.isEmpty() && shown) {
            const QString name = QFileInfo(words.takeFirst()->text).fileName();
            if (name == u"echo"_s || name == u"print"_s) {
                static const QRegularExpression option(u"^-[a-zA-Z]+$"_s);
                qsizetype w = 0;
                while (w < words.size() && option.match(raw(*words[w])).hasMatch()) ++w;
                for (; w < words.size(); ++w) print(*words[w]);
            } else if (name == u"printf"_s) {
                qsizetype w = words.size() > 0 && raw(*words[0]) == u"--"_s ? 1 : 0;
                for (; w < words.size(); ++w) print(*words[w]);
            } else if (name == u"awk"_s || name == u"gawk"_s || name == u"mawk"_s) {
                // The first word that is no option is the program. The separate values of -F and
                // -v are stepped over so that they are not taken for it.
                for (qsizetype w = 0; w < words.size(); ++w) {
                    const QString option = raw(*words[w]);
                    if (option == u"-F"_s || option == u"-v"_s) {
                        ++w;
                    } else if (option == u"-f"_s) {
                        break;  // the program is in a file
                    } else if (!option.startsWith(u'-')) {
                        awkStrings(*words[w]);
                        break;
                    }
                }
            }
        }
        // Done even when the command itself prints nothing, since x=$(echo hi) still holds an
        // echo. The nested words are added after those of this command, so out_ is not sorted by
        // position.
        for (qsizetype i = from; i < to; ++i)
            for (const Range& inner : list[i].inner) commands(inner.first, inner.second);
    }

    void commands(qsizetype from, qsizetype to) {
        const QList<Token> list = tokens(from, to);
        qsizetype begin = 0;
        for (qsizetype i = 0; i <= list.size(); ++i) {
            // A simple command ends at a separator, or at a "}" that closes a group.
            const bool ends = i == list.size() || list[i].kind == Kind::separator ||
                              (i > begin && list[i].kind == Kind::word && raw(list[i]) == u"}"_s);
            if (!ends) continue;
            command(list, begin, i);
            begin = i + 1;
        }
    }

    const QString& s_;
    QList<PrintedText> out_;
};

}  // namespace

QList<PrintedText> printedWords(const QString& line) { return Reader(line).read(); }

QStringList printedTexts(const QString& line) {
    QStringList texts;
    for (const PrintedText& printed : printedWords(line))
        if (!printed.text.trimmed().isEmpty()) texts.append(printed.text);
    return texts;
}

QString withPrintedTextsAs(const QString& line, const QString& mark) {
    QList<PrintedText> words = printedWords(line);
    // An outer word has to come before the words nested in it. With the mark X, echo "a $(echo b)"
    // c has words at 5, 19 and 15; sorted, the first one ends at 18, so the one at 15 is skipped
    // and the result is echo X X.
    std::sort(words.begin(), words.end(), [](const PrintedText& a, const PrintedText& b) { return a.start < b.start; });
    QString out;
    qsizetype from = 0;
    for (const PrintedText& word : words) {
        if (word.start < from) continue;  // inside a printed word already replaced
        out += QStringView(line).mid(from, word.start - from);
        out += mark;
        from = word.end;
    }
    return out + QStringView(line).mid(from);
}

}  // namespace velmoras::test
