/*
 * Collects the lines of an uninstall run and reads such text back into paths, progress lines and
 * failure details. out() and error() store a line before handing it to the callback, and result()
 * joins what was stored. For reading, splitJournalLines cuts the text, journalBlockEntries picks
 * what lies between two markers, and parseTargetsBlock turns the targets block into an ordered
 * path list.
 */
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/parser/TextReading.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

void DeepUninstallJournal::out(const QString& line) {
    output_.append(line);
    if (onLine_) onLine_(line, false);
}

void DeepUninstallJournal::error(const QString& line) {
    errors_.append(line);
    if (onLine_) onLine_(line, true);
}

// Each entry must be a single line that differs from the markers, because journalBlockEntries
// later cuts the text at line breaks and compares whole lines.
void DeepUninstallJournal::block(const QString& begin, const QString& end, const QStringList& entries) {
    out(begin);
    for (const QString& entry : entries) out(entry);
    out(end);
}

CommandResult DeepUninstallJournal::result(std::int32_t exitCode) const {
    return {exitCode, output_.join(u'\n'), errors_.join(u'\n')};
}

QString DeepUninstallJournal::headerLine(const QString& mode, const DeepUninstallNative::Identity& identity, bool dryRun) {
    return u"Deep uninstall mode="_s + mode + u" pattern="_s + identity.pattern + u" strict="_s +
           (identity.strictIdentity ? u"1"_s : u"0"_s) + u" profile="_s + DeepUninstallNative::rawValue(identity.scanProfile) +
           u" dryRun="_s + (dryRun ? u"1"_s : u"0"_s);
}

QStringList splitJournalLines(const QString& text) {
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool isBreak = c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85 || c == 0x2028 || c == 0x2029;
        if (!isBreak) {
            current.append(text.at(i));
            continue;
        }
        // CR LF counts as one break, so the LF is skipped here. "a\r\n\nb" gives "a" and "b".
        if (c == 0x0D && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        if (!current.isEmpty()) lines.append(current);
        current.clear();
    }
    if (!current.isEmpty()) lines.append(current);
    return lines;
}

QStringList journalBlockEntries(const QString& text, const QString& begin, const QString& end) {
    QStringList entries;
    bool inside = false;
    for (const QString& line : splitJournalLines(text)) {
        // Markers are compared before trimming, so an indented marker does not open or close a
        // block. A second begin marker inside a block is dropped and the block stays open.
        if (line == begin) {
            inside = true;
            continue;
        }
        if (line == end) {
            inside = false;
            continue;
        }
        if (!inside) continue;
        const QString entry = OutputParser::trimWhitespace(line);
        if (!entry.isEmpty()) entries.append(entry);
    }
    return entries;
}

std::optional<QString> journalProgressLine(const QString& line) {
    // Only the start of a line is tested, so the wording or number after the colon may vary.
    static const QStringList prefixes = {u"Phase 1/3:"_s,         u"Phase 2/3:"_s,           u"Phase 3/3:"_s,
                                         u"Targets found:"_s,     u"Launch items matched:"_s, u"Targets selected for removal:"_s,
                                         u"===== DONE ====="_s};
    const QString text = OutputParser::trimWhitespace(line);
    if (text.isEmpty()) return std::nullopt;
    for (const QString& prefix : prefixes) {
        if (text.startsWith(prefix)) return text;
    }
    return std::nullopt;
}

QString commandFailureDetail(const CommandResult& result, int maxLength) {
    const QString& text = result.error.isEmpty() ? result.output : result.error;
    QString first;
    for (const QString& line : splitJournalLines(text)) {
        const QString t = OutputParser::trimWhitespace(line);
        if (!t.isEmpty()) {
            first = t;
            break;
        }
    }
    const QString code = u"code "_s + QString::number(result.exitCode);
    if (first.isEmpty()) return code;
    // The ellipsis comes on top of maxLength: with a limit of 5 and exit code 2, "abcdefg" becomes
    // "code 2: abcde…".
    if (OutputParser::characterCount(first) > maxLength) first = OutputParser::characterPrefix(first, maxLength) + u"…"_s;
    return code + u": "_s + first;
}

bool appPathFirstOrder(const QString& a, const QString& b, const QString& appPath) {
    if (a == appPath) return true;
    if (b == appPath) return false;
    if (a == b) return false;
    return a < b;
}

QStringList orderedResidualPaths(const QStringList& paths, const QString& appPath) {
    const QString app = normalizedUserPath(appPath);
    QSet<QString> seen;
    QStringList result;
    for (const QString& path : paths) {
        const QString normalized = normalizedUserPath(path);
        // Duplicates are detected after normalisation, so two spellings of one path leave a single
        // entry.
        if (normalized.isEmpty() || seen.contains(normalized)) continue;
        seen.insert(normalized);
        result.append(normalized);
    }
    // Plain text order compares UTF-16 code units; for paths that differs from scalar order
    // only among characters beyond the basic plane.
    std::stable_sort(result.begin(), result.end(), [&](const QString& a, const QString& b) {
        // Yields false when both sides are the application path, as a strict ordering for
        // std::stable_sort requires.
        if (a == app) return b != app;
        if (b == app) return false;
        // Comparing code points puts U+FF5E before U+1F600; by UTF-16 units the surrogate 0xD83D
        // would come first.
        return QStringView(a).toUcs4() < QStringView(b).toUcs4();
    });
    return result;
}

QStringList parseTargetsBlock(const QString& output, const QString& error, const QString& appPath) {
    QStringList entries =
        journalBlockEntries(output + u'\n' + error, DeepUninstallJournal::targetsBegin, DeepUninstallJournal::targetsEnd);
    const QString app = normalizedUserPath(appPath);
    // The entries are still raw here, so another spelling of the application path can slip past
    // contains(); orderedResidualPaths then merges the two.
    if (!app.isEmpty() && QFileInfo::exists(app) && !entries.contains(app)) entries.append(app);
    return orderedResidualPaths(entries, app);
}

}  // namespace velmoras
