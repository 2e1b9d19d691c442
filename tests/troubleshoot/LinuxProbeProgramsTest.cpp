// What the Linux lines of the troubleshooting catalogue call: every program outside Debian's
// base system is one the line requires (so a machine without it reads "not checked", never a
// failure) or the line copes without it, and every option a line passes is one the installed
// program documents.
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "tests/support/ShellLineCalls.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

struct ProbeLine {
    QString where;  // "display.display.ws_running", "printing repair Restart CUPS"
    QString command;
    QStringList requiredPrograms;
};

QList<ProbeLine> linuxProbeLines() {
    QList<ProbeLine> lines;
    for (const DiagnosticCategory& category : diagnosticCatalog(CommandTable::linuxDesktop)) {
        for (const DiagnosticStep& step : category.diagnoseSteps) {
            if (step.command.isEmpty()) continue;
            lines.append({category.id + u' ' + step.evaluatorKey, step.command, step.requiredPrograms});
            if (step.autoFix)
                lines.append({category.id + u' ' + step.evaluatorKey + u" fix"_s, step.autoFix->command,
                              step.autoFix->requiredPrograms});
        }
        for (const DiagnosticRepair& repair : category.repairs)
            for (const CommandStep& step : repair.steps)
                lines.append({category.id + u" repair "_s + repair.titleEN, step.command, repair.requiredPrograms});
    }
    return lines;
}

// Whether the required programs name the program, or another one of its package.
bool required(const QStringList& programs, const QString& program) {
    const QString name = QFileInfo(program).fileName();
    const QString package = test::debianPackageOf().value(program);
    for (const QString& required : programs)
        if (required == name || test::debianPackageOf().value(required) == package) return true;
    return false;
}

TEST(LinuxProbeProgramsTest, EveryProgramALineCallsIsOneItRequires) {
    QList<test::LineToCheck> lines;
    for (const ProbeLine& line : linuxProbeLines())
        lines.append({line.where, line.command, [programs = line.requiredPrograms](const QString& program) {
                          return required(programs, program);
                      }});
    const test::CallCheck check = test::checkCallsNamed(lines);
    EXPECT_TRUE(check.unknown.isEmpty()) << "programs without a known package: " << check.unknown.join(u", "_s).toStdString();
    EXPECT_TRUE(check.unnamed.isEmpty()) << "programs the line does not require:\n  "
                                         << check.unnamed.join(u"\n  "_s).toStdString();
}

// Programs a line calls that are not installed for this test, and why: none; resolvectl and
// coredumpctl (their packages take over the resolver and the kernel's core pattern when installed)
// are checked against the manual pages and completions their packages ship, unpacked.
const QHash<QString, QString>& notInstalledHere() {
    static const QHash<QString, QString> programs;
    return programs;
}

const QString unpackedPackages = QStringLiteral(VELMORAS_TEST_SOURCE_DIR "/fixtures/programs");

TEST(LinuxProbeProgramsTest, EveryOptionALinePassesIsOneTheProgramKnows) {
    QList<std::pair<QString, QString>> lines;
    for (const ProbeLine& line : linuxProbeLines()) lines.append({line.where, line.command});
    const test::OptionCheck check = test::checkOptions(lines, notInstalledHere(), unpackedPackages);
    EXPECT_TRUE(check.notInstalled.isEmpty()) << "not installed (scripts/install-deps): "
                                              << check.notInstalled.join(u", "_s).toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << "options the program does not know:\n  " << check.unknown.join(u"\n  "_s).toStdString();
    EXPECT_GT(check.checked, 50);
    for (const QString& program : {u"resolvectl"_s, u"coredumpctl"_s})
        EXPECT_TRUE(check.unpacked.contains(program) || test::programInstalled(program)) << program.toStdString();
    if (!check.skipped.isEmpty()) std::cout << "not checked here: " << check.skipped.join(u"; "_s).toStdString() << "\n";
    if (qEnvironmentVariableIsSet("VELMORAS_LIST_OPTIONS")) std::cout << check.table.join(u'\n').toStdString() << "\n";
}

}  // namespace
