#pragma once

#include "Velmoras/model/DiagnosticCategory.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "Velmoras/troubleshoot/engine/EvaluationRules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The Linux side of the troubleshooting catalogue: for each category, one entry per step and per
// repair of the macOS table, in the same order. The categories keep their ids, step keys,
// grading keys, questions and texts; only the command lines (and a title that names a macOS
// component) change. A step without a Linux line is not checked here; a repair without one is not
// offered.
namespace velmoras::troubleshoot {

// A Linux auto-fix of a step.
struct LinuxFix {
    QString command;
    bool admin = false;
    QStringList programs;
};

// A step's Linux probe. For a question, `keep` runs the macOS line unchanged (the markers that
// only echo a word).
struct LinuxProbe {
    QString command;  // empty: no Linux meaning
    QStringList programs;
    bool admin = false;
    bool keep = false;
    std::optional<LinuxFix> fix;
    std::optional<Texts> title;
};

// A repair's Linux steps (already marked as Linux lines) and the programs they call.
struct LinuxRepair {
    QList<CommandStep> steps;
    QStringList programs;
    std::optional<Texts> title;
    std::optional<Texts> description;
    std::optional<Texts> warning;
};

struct LinuxCategoryLines {
    QList<LinuxProbe> steps;
    QList<std::optional<LinuxRepair>> repairs;
};

namespace linuxlines {

inline LinuxProbe keep() { return LinuxProbe{{}, {}, false, true, std::nullopt, std::nullopt}; }
inline LinuxProbe none() { return LinuxProbe{}; }
inline LinuxProbe probe(QString command, QStringList programs = {}, bool admin = false) {
    return LinuxProbe{std::move(command), std::move(programs), admin, false, std::nullopt, std::nullopt};
}
inline LinuxProbe withFix(LinuxProbe probe, QString command, bool admin, QStringList programs = {}) {
    probe.fix = LinuxFix{std::move(command), admin, std::move(programs)};
    return probe;
}
inline LinuxProbe titled(LinuxProbe probe, Texts title) {
    probe.title = std::move(title);
    return probe;
}
inline CommandStep userStep(const QString& title, const QString& command) {
    return CommandStep(title, command, false, CommandTable::linuxDesktop);
}
inline CommandStep adminStep(const QString& title, const QString& command) {
    return CommandStep(title, command, true, CommandTable::linuxDesktop);
}
inline std::optional<LinuxRepair> repair(QList<CommandStep> steps, QStringList programs = {}) {
    return LinuxRepair{std::move(steps), std::move(programs), std::nullopt, std::nullopt, std::nullopt};
}
inline std::optional<LinuxRepair> described(std::optional<LinuxRepair> repair, Texts description,
                                            std::optional<Texts> title = std::nullopt) {
    repair->description = std::move(description);
    repair->title = std::move(title);
    return repair;
}
inline std::optional<LinuxRepair> warned(std::optional<LinuxRepair> repair, Texts warning) {
    repair->warning = std::move(warning);
    return repair;
}
inline const std::optional<LinuxRepair> notHere = std::nullopt;

// A probe's first words when the service it reads must be running: otherwise it prints the
// not-checked marker and stops.
inline const QString systemdUp = QStringLiteral("[ -d /run/systemd/system ] || { echo 'NOT_CHECKED_HERE'; exit 0; }; ");
inline const QString userSystemdUp =
    QStringLiteral("systemctl --user show-environment >/dev/null 2>&1 || { echo 'NOT_CHECKED_HERE'; exit 0; }; ");

}  // namespace linuxlines

// The Linux lines of each category (the counts match the macOS table's).
LinuxCategoryLines linuxAudioLines();
LinuxCategoryLines linuxNetworkLines(const NetworkResolverSettings& resolver);
LinuxCategoryLines linuxBluetoothLines();
LinuxCategoryLines linuxDiskLines();
LinuxCategoryLines linuxFinderLines();
LinuxCategoryLines linuxSpotlightLines();
LinuxCategoryLines linuxPrintingLines();
LinuxCategoryLines linuxDisplayLines();
LinuxCategoryLines linuxAppCrashesLines();
LinuxCategoryLines linuxMailLines();
LinuxCategoryLines linuxPerformanceLines();
LinuxCategoryLines linuxTimeMachineLines();
LinuxCategoryLines linuxICloudLines();
LinuxCategoryLines linuxUsbLines();
LinuxCategoryLines linuxStartupLines();
LinuxCategoryLines linuxApplicationsLines();

// The category with its Linux lines. Tables whose counts differ from the category's leave every
// command empty (nothing runs that might belong to another step).
DiagnosticCategory withLinuxLines(const DiagnosticCategory& category, const LinuxCategoryLines& lines);

// The Linux lines of a built-in category by id (empty lines for an unknown id).
LinuxCategoryLines linuxLinesFor(const QString& categoryId, const NetworkResolverSettings& resolver);

}  // namespace velmoras::troubleshoot
