// A few catalogue probes (never repairs) run under zsh against stand-ins of the macOS tools they
// call, then graded by the evaluator.
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "Velmoras/troubleshoot/engine/StepOutputEvaluator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Searches the diagnose steps of the macOS catalogue and returns the first one whose category and
// evaluator key both match, so the test runs the catalogue's own command rather than a copy of it.
DiagnosticStep catalogueStep(const QString& categoryId, const QString& key) {
    for (const DiagnosticCategory& category : diagnosticCatalog(CommandTable::macOS)) {
        if (category.id != categoryId) continue;
        for (const DiagnosticStep& step : category.diagnoseSteps) {
            if (step.evaluatorKey == key) return step;
        }
    }
    // ADD_FAILURE marks the test as failed but lets it run on. FAIL could not be used here,
    // because it returns without a value and this function must return a step.
    ADD_FAILURE() << "no step " << key.toStdString();
    return {};
}

struct ProbeCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* name;
    QString category;
    QString key;
    QMap<QString, QString> tools;  // stand-in name -> its shell body
    QStringList expectedLines;     // lines the probe prints, among others
    DiagnosticStepResult expected;
};

class ProbeScriptsTest : public testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeScriptsTest, PrintsItsMarkersUnderZsh) {
    const ProbeCase& c = GetParam();
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    for (auto it = c.tools.cbegin(); it != c.tools.cend(); ++it) {
        QFile file(QDir(tools.path()).filePath(it.key()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The body runs under sh even though the probe itself runs under zsh. UTF-8 keeps the
        // accents of the French printer lines intact.
        file.write(QString(u"#!/bin/sh\n"_s + it.value() + u"\n"_s).toUtf8());
        file.close();
        // The shell runs a file by name only if it is executable. Closing it first flushes the
        // script to disk before zsh can call it.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const DiagnosticStep step = catalogueStep(c.category, c.key);
    QProcess zsh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only tools called by bare name are replaced, since an absolute path does not go through
    // PATH. The two system folders still supply the ordinary tools.
    environment.insert(u"PATH"_s, tools.path() + u":/usr/bin:/bin"_s);
    zsh.setProcessEnvironment(environment);
    zsh.setWorkingDirectory(tools.path());
    // With -f the user's zsh startup files are not read, so aliases and options there cannot alter
    // the result. With nonomatch, a wildcard that matches nothing is passed on as written instead
    // of stopping the command with an error.
    zsh.start(u"zsh"_s, {u"-f"_s, u"-c"_s, u"setopt nonomatch; "_s + step.command});
    // Also false when zsh could not be started, so a machine without zsh fails here and not at the
    // marker checks.
    ASSERT_TRUE(zsh.waitForFinished(30000));
    const QString output = QString::fromUtf8(zsh.readAllStandardOutput());
    const QStringList lines = output.split(u'\n');
    // Compares whole lines: "PRINTERS=YES:2" is not satisfied by "PRINTERS=YES:20".
    for (const QString& line : c.expectedLines) EXPECT_TRUE(lines.contains(line)) << output.toStdString();
    // The final false selects English, which is why the expected texts are in English even for the
    // French lpstat lines.
    EXPECT_EQ(troubleshoot::evaluateStepOutput(step.evaluatorKey, output, zsh.exitCode(), false), c.expected)
        << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, ProbeScriptsTest,
    testing::Values(
        ProbeCase{"finderNotRunning", u"finder"_s, u"finder.running"_s, {{u"pgrep"_s, u"exit 1"_s}}, {u"FINDER=OFF"_s},
                  DiagnosticStepResult::problem(u"Finder inactive or blocked"_s)},
        ProbeCase{"indexingDisabled", u"spotlight"_s, u"spotlight.indexing_enabled"_s,
                  {{u"mdutil"_s, u"printf '/:\\n\\tIndexing disabled.\\n'"_s}}, {u"SPOTLIGHT_INDEX=OFF"_s},
                  DiagnosticStepResult::problem(u"Spotlight indexing disabled"_s)},
        ProbeCase{"storeFromAQueryHitWithoutFolder", u"spotlight"_s, u"spotlight.index_reasonable"_s,
                  {{u"mdutil"_s, u"printf '/:\\n\\tIndexing enabled.\\n'"_s}, {u"mdfind"_s, u"echo /Applications/X.app"_s}},
                  {u"SPOTLIGHT_STORE=OK"_s, u"SPOTLIGHT_STORE_PATH=NONE"_s, u"SPOTLIGHT_QUERY_SAMPLE=HIT"_s},
                  DiagnosticStepResult::ok(u"Spotlight store available"_s)},
        ProbeCase{"storeDisabled", u"spotlight"_s, u"spotlight.index_reasonable"_s,
                  {{u"mdutil"_s, u"echo 'Indexing disabled.'"_s}, {u"mdfind"_s, u"echo /x"_s}}, {u"SPOTLIGHT_STORE=KO"_s},
                  DiagnosticStepResult::problem(u"Store Spotlight unavailable"_s)},
        ProbeCase{"lsdbEmptyDump", u"finder"_s, u"finder.lsdb_ok"_s, {}, {u"LSDB=KO"_s},
                  DiagnosticStepResult::problem(u"Invalid Base LaunchServices"_s)},
        ProbeCase{"printersKnownOnlyToTheSystemReport", u"printing"_s, u"printing.has_printers"_s,
                  {{u"lpstat"_s, u"exit 1"_s},
                   {u"system_profiler"_s, u"printf 'Printers:\n    HP:\n      URI: ipp://a\n    Canon:\n      URI: ipp://b\n'"_s}},
                  {u"PRINT_P1_LPSTAT_P=0"_s, u"PRINT_P5_SPPRINTERS=2"_s, u"PRINTERS=YES:2"_s},
                  DiagnosticStepResult::ok(u"Configured printers: 2"_s)},
        ProbeCase{"frenchPrinterLines", u"printing"_s, u"printing.has_printers"_s,
                  {{u"lpstat"_s, u"case \"$1\" in -p) echo 'imprimante HP est inactive.' ;; -v) echo 'périphérique pour HP : ipp://x' ;; esac"_s}},
                  {u"PRINT_P1_LPSTAT_P=1"_s, u"PRINT_P2_LPSTAT_V=1"_s, u"PRINTERS=YES:1"_s},
                  DiagnosticStepResult::ok(u"Configured printers: 1"_s)},
        ProbeCase{"windowServerAtFifty", u"display"_s, u"display.ws_cpu_ok"_s, {{u"ps"_s, u"echo ' 30.0'; echo ' 20.0'"_s}},
                  {u"WS_CPU=OK:50.0"_s}, DiagnosticStepResult::ok(u"WindowServer CPU: 50.0%"_s)},
        ProbeCase{"windowServerAboveFifty", u"display"_s, u"display.ws_cpu_ok"_s, {{u"ps"_s, u"echo 50.1"_s}},
                  {u"WS_CPU=KO:50.1"_s}, DiagnosticStepResult::problem(u"WindowServer CPU high: 50.1%"_s)},
        ProbeCase{"noResolutionLine", u"display"_s, u"display.resolution_ok"_s, {{u"system_profiler"_s, u"echo Graphics"_s}},
                  {u"DISPLAY_RES=KO"_s}, DiagnosticStepResult::problem(u"Resolution not detected"_s)},
        ProbeCase{"applicationsCountedWithoutSystemOnes", u"applications"_s, u"applications.list_available"_s,
                  {{u"ps"_s, u"printf '1 /System/Finder\\n2 /usr/bin/Dock\\n3 /Applications/Safari\\n4 /Applications/Mail\\n'"_s}},
                  {u"APPS_LIST=OK:2"_s}, DiagnosticStepResult::ok(u"Open applications: 2"_s)}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

}  // namespace
