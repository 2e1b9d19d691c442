/*
 * Reads single lines of disk-usage, file and process listings into records, and extracts and
 * formats the numbers of memory reports. The list functions cut the output into lines, pass them
 * to their single-line counterpart and drop the lines it rejects, so headers and malformed lines
 * do not stop a parse. Column positions are fixed, and a line with too few fields is refused
 * before any field is indexed. Nothing is kept between calls except one compiled pattern. Sizes
 * are computed in binary units but labelled "Go" and "Mo".
 */
#include "Velmoras/core/parser/SharedReading.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/TextReading.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

namespace {

constexpr double gibibyte = 1073741824.0;
constexpr double mebibyte = 1048576.0;

QString withoutCommas(QString text) { return text.remove(QLatin1Char(',')); }

// A cumulated processor time as ps prints it: "0:00", "12:34.56", "1-02:03:04", "123:45".
bool isProcessorTime(const QString& field) {
    static const QRegularExpression pattern(uR"(^(\d+-)?\d+(:\d{2})+(\.\d+)?$)"_s);
    return pattern.match(field).hasMatch();
}

// Where the command starts: right after the time column (the eleventh field), or one field
// later when the start column took two fields ("Mar 11") and the time stands twelfth. What
// follows the command's program are its arguments, never its name.
qsizetype commandFieldIndex(const QStringList& parts) {
    // With a start of "Mar 11", indexes 8 and 9 hold the date, 10 the time and 11 the command.
    // Both tests are needed: a normal line has its time at index 9, even if its command happens to
    // look like a time. The size test guarantees that index 11 exists.
    if (parts.size() >= 12 && !isProcessorTime(parts.at(9)) && isProcessorTime(parts.at(10))) return 11;
    return 10;
}

// The program of a command field, as the process list names it: the file name of its path; a
// kernel thread ("[kworker/0:1]") by its name inside the brackets.
QString programName(const QString& command) {
    // Brackets are removed before any path handling, because the slash in "[kworker/0:1]" would
    // otherwise cut the name to its last part. The length test leaves a bare "[]" alone.
    if (command.size() > 2 && command.startsWith(QLatin1Char('[')) && command.endsWith(QLatin1Char(']')))
        return command.mid(1, command.size() - 2);
    return lastPathComponent(command);
}

}  // namespace

std::optional<DuLine> parseDuLine(const QString& line) {
    // The size needs a unit letter from K to T, so a line such as "0B /tmp" gives no record. For
    // "1.2G /Users/Shared" the size is "1.2G" and the path is what follows the white space.
    const auto match = firstMatch(line, uR"(([\d.]+[KMGTkmgt])\s+)"_s);
    if (!match || !match->capture) return std::nullopt;
    DuLine result{trimSpaces(*match->capture), trimSpaces(line.mid(match->end))};
    if (result.size.isEmpty() || result.path.isEmpty()) return std::nullopt;
    return result;
}

QList<DuLine> parseDuLines(const QString& output, qsizetype limit) {
    QList<DuLine> result;
    // Needed because the loop checks the limit after appending; without this, a limit of zero
    // would still return one record. The limit counts parsed records, not input lines.
    if (limit <= 0) return result;
    for (const QString& line : lines(output)) {
        if (auto du = parseDuLine(line)) {
            result.append(*du);
            if (result.size() >= limit) break;
        }
    }
    return result;
}

std::optional<FileInfo> parseFileInfoLine(const QString& line) {
    const QStringList parts = fields(line);
    // A long listing has eight columns before the name, so at least nine fields are required. The
    // fields from index 8 on are joined again to keep a name like "My file.txt" whole.
    if (parts.size() <= 8) return std::nullopt;
    const QString path = parts.mid(8).join(QLatin1Char(' '));
    const QString name = lastPathComponent(path);
    if (name.isEmpty()) return std::nullopt;
    return FileInfo{name, parts.at(4), path.startsWith(QLatin1Char('~')) ? expandTilde(path) : path};
}

QList<FileInfo> parseFileList(const QString& output) {
    QList<FileInfo> result;
    for (const QString& line : lines(output)) {
        // A leading "-" marks a regular file; directories, links and the "total" line start with
        // other characters.
        if (!line.startsWith(QLatin1Char('-'))) continue;
        if (auto info = parseFileInfoLine(line)) result.append(*info);
    }
    return result;
}

std::optional<ProcessInfo> parseProcessLine(const QString& line, ProcessSort mode) {
    const QStringList parts = fields(line);
    if (parts.size() < 11) return std::nullopt;
    // The resident size is in KiB, so 204800 becomes 200 MiB. An unreadable value counts as zero,
    // which the memory filter below rejects.
    const double ramMB = readDecimal(parts.at(5)).value_or(0.0) / 1024.0;
    const QString name = programName(parts.at(commandFieldIndex(parts)));
    if (name.isEmpty() || name == u"0.0" || name == u"0") return std::nullopt;
    // The mode chooses which threshold applies, and both are strict: exactly 0.1 % or exactly 10
    // MiB is dropped. In processor mode the memory figure is reported but not filtered.
    if (mode == ProcessSort::cpu) {
        const auto cpu = readDecimal(parts.at(2));
        if (!cpu || !(*cpu > 0.1)) return std::nullopt;
    } else if (!(ramMB > 10.0)) {
        return std::nullopt;
    }
    return ProcessInfo{name, ramMB, parts.at(2) + u'%'};
}

// Rows stay in the order of the input; the mode filters them but does not sort.
QList<ProcessInfo> parseProcessList(const QString& output, ProcessSort mode) {
    QList<ProcessInfo> result;
    for (const QString& line : lines(output)) {
        const QStringList parts = fields(line);
        if (parts.size() < 11 || parts.first() == u"USER") continue;
        if (auto process = parseProcessLine(line, mode)) result.append(*process);
    }
    return result;
}

QString displayPath(const QString& path) {
    if (const QString shown = tildeAbbreviatedPath(path, homeFolder()); shown != path) return shown;
    const QStringList pieces = path.split(QLatin1Char('/'));
    // The leading slash produces an empty first piece, so "/a/b/c" has four pieces and becomes
    // "…/b/c", while "/a/b" has three and stays whole.
    if (pieces.size() < 4) return path;
    return u"…/"_s + pieces.at(pieces.size() - 2) + u'/' + pieces.last();
}

std::optional<double> pageSize(const QString& output) {
    // Two wordings are accepted, the second tried when the first is absent. Commas are dropped
    // before reading, so "16,384" gives 16384.
    auto capture = firstCapture(output, uR"(page size of\s*([0-9,]+) bytes)"_s);
    if (!capture) capture = firstCapture(output, uR"(page size is\s*([0-9,]+))"_s);
    if (!capture) return std::nullopt;
    return readDecimal(withoutCommas(*capture));
}

// The order of the keys is their priority. A key that is missing, or whose number does not read,
// passes the search on to the next one.
std::optional<double> pageCount(const QString& output, const QStringList& keys) {
    for (const QString& key : keys) {
        const auto capture = firstCapture(output, escapedPattern(key) + uR"(:\s*([0-9][0-9,]*)\.?)"_s);
        if (!capture) continue;
        if (const auto value = readDecimal(withoutCommas(*capture))) return value;
    }
    return std::nullopt;
}

// For example, 262144 pages of 4096 bytes are exactly 1 GiB and give "1.00 Go"; 1000 such pages
// give "4 Mo".
QString formatPageBytes(double pageCount, double pageSize) {
    const double bytes = pageCount * pageSize;
    if (bytes >= gibibyte) return formatFixed(bytes / gibibyte, 2) + u" Go"_s;
    return formatFixed(bytes / mebibyte, 0) + u" Mo"_s;
}

// Since unreadable captures leave no gap, a position in the result need not match the position of
// the match in the output.
QList<double> capturedNumbers(const QString& output, const QString& pattern, bool dropCommas) {
    QList<double> result;
    for (const QString& capture : allCaptures(output, pattern)) {
        if (const auto value = readDecimal(dropCommas ? withoutCommas(capture) : capture)) result.append(*value);
    }
    return result;
}

QString formatSignedBytes(double bytes) {
    // The sign is taken before rounding and zero counts as positive, so 0 gives "+0 Mo" and -1000
    // bytes gives "-0 Mo".
    const QString sign = bytes >= 0 ? u"+"_s : u"-"_s;
    const double magnitude = std::fabs(bytes);
    if (magnitude >= gibibyte) return sign + formatFixed(magnitude / gibibyte, 2) + u" Go"_s;
    return sign + formatFixed(magnitude / mebibyte, 0) + u" Mo"_s;
}

QList<ResultRow> memoryPressureRows(const QString& output) {
    if (const auto capture = firstCapture(output, uR"(System-wide memory free percentage:\s*([\d]+%))"_s)) {
        // The percentage takes precedence over the status words below. Up to 4 is red, 5 to 19
        // orange, and 20 or more green; a number that does not read is taken as 50 and so lands in
        // green.
        const std::int64_t p = readInteger(QString(*capture).remove(QLatin1Char('%'))).value_or(50);
        const QString label = u"Mémoire libre (système)"_s;
        const QString value = QString::number(p) + u"% libre"_s;
        if (p <= 4)
            return {ResultRow::make(u"exclamationmark.triangle.fill"_s, label, value, ResultAccent::red, true)};
        if (p < 20)
            return {ResultRow::make(u"exclamationmark.circle.fill"_s, label, value, ResultAccent::orange, true)};
        return {ResultRow::make(u"checkmark.circle.fill"_s, label, value, ResultAccent::green, false)};
    }
    const QString label = u"Pression mémoire"_s;
    if (output.contains(u"System memory status: CRITICAL"))
        return {ResultRow::make(u"exclamationmark.triangle.fill"_s, label, u"Critique — libérez de la RAM"_s,
                                ResultAccent::red, true)};
    if (output.contains(u"System memory status: WARN"))
        return {ResultRow::make(u"exclamationmark.circle.fill"_s, label, u"Avertissement"_s, ResultAccent::orange, true)};
    // The bare word "NORMAL" may match anywhere in the output, so it is tried after the more
    // specific critical and warning statuses.
    if (output.contains(u"System memory status: OK") || output.contains(u"NORMAL"))
        return {ResultRow::make(u"checkmark.circle.fill"_s, label, u"Normale"_s, ResultAccent::green, false)};
    return {};
}

}  // namespace velmoras::OutputParser
