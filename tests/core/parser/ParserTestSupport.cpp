/*
 * Turns result rows into text that tests can compare, and supplies their inputs from fixtures or
 * literals. The parser tables pass an output through caseOutput(), which may load a fixture, then
 * describe() and joined() turn the parsed rows into one string. The PrintTo() overloads make
 * GoogleTest show Qt strings as readable text.
 */
#include "tests/core/parser/ParserTestSupport.h"

#include "Velmoras/core/parser/TextReading.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {

// An absent accent still leaves its empty field, so the first five fields keep their places; only
// the path is left out altogether.
QString describe(const ResultRow& row) {
    QString text = row.icon + u'|' + row.label + u'|' + row.value + u'|'
        + (row.accent ? rawValue(*row.accent) : QString()) + u'|' + (row.isWarning ? u"!"_s : QString());
    if (row.filePath) text += u'|' + *row.filePath;
    return text;
}

QStringList describe(const QList<ResultRow>& rows) {
    QStringList out;
    for (const ResultRow& row : rows) out.append(describe(row));
    return out;
}

// The newlines at both ends put each row on a line of its own in a failure message.
std::string joined(const QStringList& rows) { return QString(u'\n' + rows.join(u'\n') + u'\n').toStdString(); }

QString parserFixture(const QString& name) {
    QFile file(QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/fixtures/parser/"_s + name);
    if (!file.open(QIODevice::ReadOnly)) {
        // A non-fatal failure, since this function returns a value: the test goes on with an empty
        // output and may report further mismatches.
        ADD_FAILURE() << "missing fixture " << name.toStdString();
        return {};
    }
    // Fixtures write the home folder as @HOME@.
    return QString::fromUtf8(file.readAll()).replace(u"@HOME@"_s, velmoras::OutputParser::homeFolder());
}

QString caseOutput(const char* text) {
    const QString value = QString::fromUtf8(text);
    // The prefix "fixture:" is 8 characters long, so "fixture:battery_health.txt" loads
    // battery_health.txt.
    if (value.startsWith(u"fixture:"_s)) return parserFixture(value.mid(8));
    return value;
}

void useLanguage(const QString& setting) { SettingsStore::standard().setString(appLanguageDefaultsKey, setting); }

QStringList u8List(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts) out.append(QString::fromUtf8(text));
    return out;
}

}  // namespace velmoras::test

// GoogleTest finds PrintTo() through the namespace of its argument, so the overloads must sit in
// Qt's namespace, if Qt was built with one.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << "{\n";
    for (const QString& text : texts) *out << "  \"" << text.toStdString() << "\"\n";
    *out << "}";
}
QT_END_NAMESPACE
