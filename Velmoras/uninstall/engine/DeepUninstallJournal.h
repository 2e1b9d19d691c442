#pragma once

#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/uninstall/engine/DeepUninstallTypes.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// The journal one engine mode writes: output and error lines, each handed to the caller's
// callback as it is written, and the result they make.
class DeepUninstallJournal final {
public:
    static inline const QString targetsBegin = QStringLiteral("###VELMOR_TARGETS_BEGIN###");
    static inline const QString targetsEnd = QStringLiteral("###VELMOR_TARGETS_END###");
    static inline const QString removedBegin = QStringLiteral("###VELMOR_REMOVED_BEGIN###");
    static inline const QString removedEnd = QStringLiteral("###VELMOR_REMOVED_END###");
    static inline const QString trashedBegin = QStringLiteral("###VELMOR_TRASHED_BEGIN###");
    static inline const QString trashedEnd = QStringLiteral("###VELMOR_TRASHED_END###");
    static inline const QString restoredBegin = QStringLiteral("###VELMOR_RESTORED_BEGIN###");
    static inline const QString restoredEnd = QStringLiteral("###VELMOR_RESTORED_END###");
    static inline const QString phase1Line = QStringLiteral("Phase 1/3: identification de l'app");
    static inline const QString phase2Line = QStringLiteral("Phase 2/3: scan des traces");
    static inline const QString phase3Line = QStringLiteral("Phase 3/3: analyse LaunchAgents/LaunchDaemons");
    static inline const QString doneLine = QStringLiteral("===== DONE =====");

    explicit DeepUninstallJournal(DeepUninstallNative::LineCallback onLine = {}) : onLine_(std::move(onLine)) {}

    void out(const QString& line);
    void error(const QString& line);
    // BEGIN, the entries unchanged, END.
    void block(const QString& begin, const QString& end, const QStringList& entries);
    CommandResult result(std::int32_t exitCode) const;

    // "Deep uninstall mode=<mode> pattern=<pattern> strict=<0|1> profile=<raw> dryRun=<0|1>".
    static QString headerLine(const QString& mode, const DeepUninstallNative::Identity& identity, bool dryRun);

private:
    DeepUninstallNative::LineCallback onLine_;
    QStringList output_;
    QStringList errors_;
};

// ---- Reading results ---------------------------------------------------------------------------

// The text cut at every line break (LF, VT, FF, CR, CR LF, NEL, LS, PS); empty pieces dropped.
QStringList splitJournalLines(const QString& text);
// The trimmed, non-empty lines between lines exactly equal to `begin` and `end`; several blocks
// give one list; a missing END reads to the end.
QStringList journalBlockEntries(const QString& text, const QString& begin, const QString& end);
// The trimmed line when it begins with a progress prefix (the phases, the counts, DONE).
std::optional<QString> journalProgressLine(const QString& line);
// "code N", then ": " and the first non-empty line of the error text (or, when it is empty, of
// the output), cut to `maxLength` characters with "…".
QString commandFailureDetail(const CommandResult& result, int maxLength);
// The application path first, the rest in plain text order.
bool appPathFirstOrder(const QString& a, const QString& b, const QString& appPath);
// The TARGETS block of a scan's output and error texts, with the application's own path when it
// exists on disk; normalised, without duplicates, ordered with the application path first.
QStringList parseTargetsBlock(const QString& output, const QString& error, const QString& appPath);
// The paths normalised, duplicates and empty ones dropped, application path first.
QStringList orderedResidualPaths(const QStringList& paths, const QString& appPath);

}  // namespace velmoras
