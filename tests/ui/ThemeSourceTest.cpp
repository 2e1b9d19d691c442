// Keeps the look in one place: no QML file other than Theme.qml spells a colour, and nothing
// refers to the retired second palette.

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// One colour found in a source: its line, counted from 1, and the text to show in a failure
// message.
struct Finding {
    int line = 0;
    QString text;
};

struct StringLiteral {
    int line = 0;
    QString value;
    QString codeBefore;  // the code on the same line before the opening quote
};

// Splits QML/JavaScript source into code (comments dropped, strings blanked) and its string
// literals, keeping line numbers.
struct ScannedSource {
    QStringList codeLines;
    QList<StringLiteral> strings;
};

// Walks the source once, one character at a time, with a small state machine. Quotes inside
// comments and comment marks inside strings have no effect, since each state looks only for its
// own end. A string is recorded when its closing quote is met, so one left open at the end of the
// source is not listed.
ScannedSource scan(const QString& source) {
    ScannedSource out;
    QString code;
    enum class State { code, lineComment, blockComment, string } state = State::code;
    QChar quote;
    StringLiteral current;
    int line = 1;
    // Each newline must pass through here, whatever the state. Otherwise the index in codeLines
    // and the line counter would drift apart and findings would name wrong lines.
    const auto endLine = [&] {
        out.codeLines.append(code);
        code.clear();
        ++line;
    };
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        // A null character stands for the end of the source, so looking ahead is valid on the last
        // character.
        const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
        switch (state) {
            case State::code:
                if (c == u'/' && next == u'/') {
                    state = State::lineComment;
                    ++i;
                } else if (c == u'/' && next == u'*') {
                    state = State::blockComment;
                    ++i;
                } else if (c == u'"' || c == u'\'' || c == u'`') {
                    state = State::string;
                    quote = c;
                    // The code is copied before the blank quotes are added, so codeBefore ends
                    // just ahead of this string but still shows earlier strings on the line as
                    // empty pairs.
                    current = StringLiteral{line, QString(), code};
                    // An empty pair keeps the place of the string in the code while hiding its
                    // text, so a call written inside a string is not taken for a real one.
                    code += u"\"\""_s;
                } else if (c == u'\n') {
                    endLine();
                } else {
                    code += c;
                }
                break;
            case State::lineComment:
                if (c == u'\n') {
                    state = State::code;
                    endLine();
                }
                break;
            case State::blockComment:
                if (c == u'*' && next == u'/') {
                    state = State::code;
                    ++i;
                } else if (c == u'\n') {
                    endLine();
                }
                break;
            case State::string:
                // The escaped character is stored without its backslash and cannot close the
                // string: \" adds a plain quote and the scan goes on. Escapes are not translated,
                // so \n is stored as the letter n.
                if (c == u'\\' && !next.isNull()) {
                    current.value += next;
                    ++i;
                    // A backslash at the end of a line continues the string, but the line still
                    // has to be counted.
                    if (next == u'\n') endLine();
                } else if (c == quote) {
                    state = State::code;
                    out.strings.append(current);
                } else {
                    // Strings may span lines, as template literals do. The recorded line stays the
                    // one where the string opened.
                    if (c == u'\n') endLine();
                    current.value += c;
                }
                break;
        }
    }
    // The last line has no newline to end it. Even an empty source therefore yields one, empty,
    // code line.
    out.codeLines.append(code);
    return out;
}

// Colour literals outside the theme: hex colour texts, Qt.rgba/hsla/hsva calls, and colour
// names given to a colour property. "transparent" is not a colour of the palette.
QList<Finding> colourLiterals(const QString& source) {
    // Anchored at both ends and limited to 3, 4, 6 or 8 digits, so "#12" or a hex colour in the
    // middle of a sentence does not match.
    static const QRegularExpression hexColour(u"^#(?:[0-9A-Fa-f]{3,4}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"_s);
    static const QRegularExpression colourCall(u"\\bQt\\s*\\.\\s*(rgba|hsla|hsva)\\s*\\("_s);
    // Matched against the code before a string, up to its end. The optional part lets a
    // conditional stand between property and string: in color: selected ? "white" it covers
    // "selected ? ". With no anchor at the front, iconColor and border.color match as well.
    static const QRegularExpression colourProperty(u"(?:[cC]olor|[tT]int|foreground)\\s*:\\s*(?:\\S.*[?:]\\s*)?$"_s);
    const ScannedSource scanned = scan(source);
    QList<Finding> findings;
    for (qsizetype i = 0; i < scanned.codeLines.size(); ++i) {
        auto it = colourCall.globalMatch(scanned.codeLines[i]);
        while (it.hasNext()) findings.append({static_cast<int>(i + 1), u"Qt."_s + it.next().captured(1) + u"()"_s});
    }
    for (const StringLiteral& s : scanned.strings) {
        // A hex text counts wherever it stands, but a colour name can be an ordinary word, so it
        // also needs a colour property before it. In name === "orange" there is none, and nothing
        // is reported.
        if (hexColour.match(s.value).hasMatch()) {
            findings.append({s.line, u"\""_s + s.value + u"\""_s});
        } else if (s.value != u"transparent"_s && QColor::isValidColorName(s.value) &&
                   colourProperty.match(s.codeBefore).hasMatch()) {
            findings.append({s.line, u"\""_s + s.value + u"\""_s});
        }
    }
    return findings;
}

QString describe(const QList<Finding>& findings) {
    QStringList parts;
    for (const Finding& f : findings) parts.append(u"line "_s + QString::number(f.line) + u": "_s + f.text);
    return parts.join(u"; "_s);
}

// --- The scanner itself --------------------------------------------------------------------

struct ScanCase {
    // Becomes the last part of the test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* source;
    QList<int> lines;  // the lines of the expected findings, in order
};

class ColourLiteralScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ColourLiteralScanTest, FindsExactlyTheColourLiterals) {
    const ScanCase& c = GetParam();
    const QList<Finding> findings = colourLiterals(QString::fromUtf8(c.source));
    QList<int> lines;
    for (const Finding& f : findings) lines.append(f.line);
    // Calls are collected before strings, so the findings are not in line order until sorted.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, c.lines) << describe(findings).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourLiteralScanTest,
    ::testing::Values(
        ScanCase{"HexColour", "Rectangle {\n    color: \"#0A84FF\"\n}", {2}},
        ScanCase{"ShortAndAlphaHex", "Item {\n  property color a: '#fff'\n  property color b: \"#800A84FF\"\n}", {2, 3}},
        ScanCase{"RgbaCall", "Rectangle { color: Qt.rgba(1, 1, 1, 0.5) }", {1}},
        ScanCase{"SpacedHslaAndHsvaCalls", "Item {\n  property color a: Qt . hsla (0.5, 1, 0.5, 1)\n  property color b: Qt.hsva(0, 0, 1, 1)\n}", {2, 3}},
        ScanCase{"RgbaFromAColour", "Rectangle { color: Qt.rgba(tint.r, tint.g, tint.b, 0.3) }", {1}},
        ScanCase{"NamedColourOnColourProperties",
                 "Item {\n  Rectangle { color: \"white\" }\n  Rectangle { border.color: 'black' }\n  SymbolIcon { tint: \"red\" }\n"
                 "  Text { color: selected ? \"white\" : Theme.textPrimary }\n  property color iconColor: \"orange\"\n}",
                 {2, 3, 4, 5, 6}},
        ScanCase{"TransparentIsAllowed", "Rectangle { color: \"transparent\"; border.color: 'transparent' }", {}},
        ScanCase{"ThemeRolesAndDerivedColours",
                 "Rectangle {\n  color: Theme.accent\n  border.color: Theme.withOpacity(Theme.red, 0.3)\n  property color c: Qt.lighter(Theme.blue)\n}",
                 {}},
        ScanCase{"CommentsAreIgnored",
                 "// was \"#0A84FF\" and Qt.rgba(0, 0, 0, 1)\nItem { /* color: \"white\"\n  Qt.hsla(0, 0, 0, 1) */ }\n", {}},
        ScanCase{"TextsAreNotCode", "Text { text: \"Qt.rgba(1, 1, 1, 1) or #12\"; source: \"image://symbol/x?color=white\" }", {}},
        ScanCase{"ColourNamesOutsideColourProperties", "function f(name) { if (name === \"orange\") return Theme.orange }", {}},
        ScanCase{"EscapedQuotesKeepTheStringOpen", "Text { text: \"a \\\" Qt.rgba(\" }\nRectangle { color: \"#000\" }", {2}},
        ScanCase{"LineNumbersAfterMultiLineComment", "/*\n\n*/\nRectangle {\n  color: \"#123456\"\n}", {5}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// --- The application's sources -------------------------------------------------------------

QString sourceRoot() { return QDir(QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/../Velmoras"_s).canonicalPath(); }

// Paths come back with the given root in front, which is what lets the caller look for root plus a
// known file. Sorting gives a stable order, as the directory iterator promises none.
QStringList filesUnder(const QString& root, const QStringList& patterns) {
    QStringList files;
    QDirIterator it(root, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(it.next());
    files.sort();
    return files;
}

// A file that cannot be opened gives an empty string, the same result as an empty file.
QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

TEST(ThemeSourceTest, NoQmlFileButTheThemeSpellsAColour) {
    const QString root = sourceRoot();
    // canonicalPath returns an empty string for a folder that does not exist, so this catches a
    // wrong location before anything is scanned.
    ASSERT_FALSE(root.isEmpty()) << "application sources not found next to the tests";
    const QStringList files = filesUnder(root, {u"*.qml"_s, u"*.js"_s});
    // The scan must see the screens, or it proves nothing.
    ASSERT_TRUE(files.contains(root + u"/kit/qml/Theme.qml"_s));
    ASSERT_TRUE(files.contains(root + u"/ui/qml/ContentView.qml"_s));
    for (const QString& path : files) {
        // The exemption goes by file name alone, in whatever folder the file lies.
        if (QFileInfo(path).fileName() == u"Theme.qml"_s) continue;
        const QList<Finding> findings = colourLiterals(readAll(path));
        EXPECT_TRUE(findings.isEmpty()) << QDir(root).relativeFilePath(path).toStdString()
                                        << " spells colours that belong to the theme: " << describe(findings).toStdString();
    }
}

// Searches the raw text, so a mention in a comment or a string counts too. The root is the
// Velmoras folder beside the tests, which keeps the name written here out of the search.
TEST(ThemeSourceTest, NothingRefersToASecondPalette) {
    const QString root = sourceRoot();
    ASSERT_FALSE(root.isEmpty());
    // Build and module lists are included with the code, since they can name a QML file that no
    // screen uses.
    const QStringList files =
        filesUnder(root, {u"*.qml"_s, u"*.js"_s, u"*.cpp"_s, u"*.h"_s, u"qmldir"_s, u"*.qrc"_s, u"CMakeLists.txt"_s});
    ASSERT_FALSE(files.isEmpty());
    for (const QString& path : files) {
        EXPECT_NE(QFileInfo(path).fileName(), u"ShellPalette.qml"_s);
        EXPECT_FALSE(readAll(path).contains(u"ShellPalette"_s)) << QDir(root).relativeFilePath(path).toStdString();
    }
}

}  // namespace
