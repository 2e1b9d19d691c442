#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string>

namespace velmoras::test {

// A row written on one line, "icon|label|value|accent|!" (accent empty when there is none, "!"
// for a warning), followed by "|path" when the row names a file. Tables of expected rows are
// written in this form so that a failure shows the whole difference at once.
QString describe(const ResultRow& row);
QStringList describe(const QList<ResultRow>& rows);

// The rows one per line, as a standard string that GoogleTest prints readably.
std::string joined(const QStringList& rows);

// The text of a fixture under tests/fixtures/parser/ (UTF-8), "@HOME@" replaced by the home
// folder; fails the test when it is missing.
QString parserFixture(const QString& name);

// Chooses the interface language for the rest of the test ("french" or "english").
void useLanguage(const QString& setting);

// A UTF-8 literal as a QString (test tables are written with plain string literals).
inline QString u8(const char* text) { return QString::fromUtf8(text); }

QStringList u8List(std::initializer_list<const char*> texts);

// The output of a table case: a fixture when the text is "fixture:<name>", else the text itself.
QString caseOutput(const char* text);

// One case of a parser's table: an output and the rows it must give, in describe() form.
struct RowsCase {
    const char* name;
    const char* output;
    QStringList expected;
};

// Names the cases of a table after their `name` field.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

}  // namespace velmoras::test

// A table-driven suite for one parser: each RowsCase's output must give exactly its rows.
#define VELMORAS_PARSER_TABLE(Suite, parserFunction)                                                   \
    class Suite : public testing::TestWithParam<velmoras::test::RowsCase> {};                          \
    TEST_P(Suite, GivesTheExpectedRows) {                                                              \
        const velmoras::test::RowsCase& c = GetParam();                                                \
        EXPECT_EQ(velmoras::test::joined(velmoras::test::describe(parserFunction(velmoras::test::caseOutput(c.output)))), \
                  velmoras::test::joined(c.expected));                                             \
    }

// Readable values in GoogleTest messages.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);
QT_END_NAMESPACE
