// The troubleshooting catalogue's Linux lines that read or change GNOME settings, tried for real
// in a GNOME session of the test's own (a private session bus per line, a dconf database in a
// temporary home): the schemas and keys they name are installed, the proxy repair switches the
// desktop's proxy off, and the backup probe reads Déjà Dup's last backup.
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "Velmoras/troubleshoot/engine/StepOutputEvaluator.h"
#include "tests/support/GnomeTestSession.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Flattens the Linux table into pairs of a label and a shell line: each probe, its automatic fix
// if it has one, and each repair step. The label names the category and the step or repair, so a
// fault can be traced back to its row in the catalogue.
QList<std::pair<QString, QString>> linuxLines() {
    QList<std::pair<QString, QString>> lines;
    for (const DiagnosticCategory& category : diagnosticCatalog(CommandTable::linuxDesktop)) {
        for (const DiagnosticStep& step : category.diagnoseSteps) {
            lines.append({category.id + u' ' + step.evaluatorKey, step.command});
            if (step.autoFix) lines.append({category.id + u' ' + step.evaluatorKey + u" fix"_s, step.autoFix->command});
        }
        for (const DiagnosticRepair& repair : category.repairs)
            for (const CommandStep& step : repair.steps) lines.append({category.id + u" repair "_s + repair.titleEN, step.command});
    }
    return lines;
}

// Returns a reference into the catalogue, so it relies on that list outliving the call. An unknown
// id gives an empty category, and the searches below then end at their null check.
const DiagnosticCategory& linuxCategory(const QString& id) {
    for (const DiagnosticCategory& category : diagnosticCatalog(CommandTable::linuxDesktop))
        if (category.id == id) return category;
    static const DiagnosticCategory none;
    return none;
}

class GnomeProbeLinesTest : public ::testing::Test {
protected:
    // Skipping in SetUp keeps the test bodies from running on a machine that lacks the tools the
    // session needs.
    void SetUp() override {
        if (const QString absent = session.missing(); !absent.isEmpty()) GTEST_SKIP() << "not installed: " << absent.toStdString();
    }
    test::GnomeTestSession session;
};

TEST_F(GnomeProbeLinesTest, EverySchemaAndKeyALineNamesIsInstalled) {
    QStringList faults;
    int named = 0;
    for (const auto& [where, line] : linuxLines()) {
        for (const test::GsettingsCall& call : test::gsettingsCalls(line)) {
            // A failing `list-keys` is reported once as a missing schema, and the keys of that
            // call are then passed over.
            const CommandResult keys = session.run(u"gsettings list-keys '"_s + call.schema + u'\'');
            if (keys.exitCode != 0) {
                faults.append(where + u": no schema "_s + call.schema);
                continue;
            }
            for (const QString& key : call.keys) {
                ++named;
                // The output is split into lines so that a key must match a whole line; a longer
                // key that merely contains the name does not count.
                if (!keys.output.split(u'\n').contains(key)) faults.append(where + u": no key "_s + call.schema + u' ' + key);
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // Without this floor the test would pass when no key was recognised in the lines, since the
    // fault list would be empty then too.
    EXPECT_GE(named, 2);
}

TEST_F(GnomeProbeLinesTest, TheProxyRepairSwitchesTheDesktopsProxyOff) {
    const DiagnosticCategory& network = linuxCategory(u"network"_s);
    const DiagnosticRepair* repair = nullptr;
    for (const DiagnosticRepair& candidate : network.repairs)
        for (const CommandStep& step : candidate.steps)
            if (step.command.contains(u"org.gnome.system.proxy"_s)) repair = &candidate;
    ASSERT_NE(repair, nullptr);
    // The proxy is first set to manual, so the 'none' read at the end must come from the repair
    // and not from an untouched default.
    ASSERT_EQ(session.run(u"gsettings set org.gnome.system.proxy mode manual"_s).exitCode, 0);
    for (const CommandStep& step : repair->steps) {
        const CommandResult ran = session.run(step.command);
        EXPECT_EQ(ran.exitCode, 0) << step.title.toStdString() << ": " << ran.output.toStdString() << ran.error.toStdString();
    }
    // gsettings prints strings with their quotes, hence the quoted expected value.
    EXPECT_EQ(session.run(u"gsettings get org.gnome.system.proxy mode"_s).output, u"'none'"_s);
}

TEST_F(GnomeProbeLinesTest, TheBackupProbeReadsDejaDupsLastBackup) {
    const DiagnosticCategory& backups = linuxCategory(u"timemachine"_s);
    const DiagnosticStep* probe = nullptr;
    for (const DiagnosticStep& step : backups.diagnoseSteps)
        if (step.command.contains(u"last-backup"_s)) probe = &step;
    ASSERT_NE(probe, nullptr);
    // Runs the probe anew at each call, so the same lambda grades the state before and after the
    // key is written.
    const auto grade = [&] {
        const CommandResult ran = session.run(probe->command);
        return troubleshoot::evaluateStepOutput(probe->evaluatorKey, ran.output, ran.exitCode, false);
    };
    EXPECT_TRUE(grade().is<DiagnosticStepResult::Problem>()) << "never backed up";
    ASSERT_EQ(session.run(u"gsettings set org.gnome.DejaDup last-backup '2026-01-02T03:04:05Z'"_s).exitCode, 0);
    EXPECT_TRUE(grade().is<DiagnosticStepResult::Ok>()) << grade().detail().toStdString();
}

}  // namespace
