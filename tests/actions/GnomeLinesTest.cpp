// The catalogue's Linux lines that change a GNOME desktop, tried for real in a GNOME session of
// the test's own (a private session bus per line, a dconf database in a temporary home): every
// schema and key a line names is installed with the type the line writes, every GNOME action's
// settings steps run and read back what they wrote, and every settings switch turns on, reads
// back on, turns off and reads back off. The programs of a running desktop (the shell, Files,
// the power profiles daemon, the user's service manager) are stand-ins.
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/HostFacts.h"
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"
#include "Velmoras/core/shell/ParameterSubstitution.h"
#include "tests/support/GnomeTestSession.h"
#include "tests/support/ShellLineCalls.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "tests/actions/LinuxSideTables.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {


struct NamedSide {
    QString where;
    catalog::LinuxSide side;
};

QStringList linesOf(const catalog::LinuxSide& side) {
    QStringList lines;
    for (const catalog::StepRow& step : side.steps) lines.append(step.command);
    if (side.toggle) lines << side.toggle->checkCommand << side.toggle->disableCommand;
    return lines;
}

bool callsGsettings(const catalog::LinuxSide& side) {
    for (const QString& line : linesOf(side))
        if (!test::gsettingsCalls(line).isEmpty()) return true;
    return false;
}

// The actions of the desktop's settings: GNOME only, or reading a GSettings schema, or calling
// gsettings at all.
QList<NamedSide> gnomeSides() {
    QList<NamedSide> sides;
    for (const auto& [name, table] : test::linuxSideTables()) {
        const std::vector<catalog::LinuxSide> all = table();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const catalog::LinuxSide& side = all[i];
            if (side.steps.empty()) continue;
            bool gnome = callsGsettings(side);
            for (const catalog::Condition& condition : side.conditions)
                gnome = gnome || condition.requirement == catalog::Requirement::gnome ||
                        condition.requirement == catalog::Requirement::schema;
            if (gnome) sides.append({QString::fromUtf8(name) + u'.' + QString::number(i + 1), side});
        }
    }
    return sides;
}

// The programs of services a GNOME session runs that this machine does not: stand-ins.
const QStringList& desktopServicePrograms() {
    static const QStringList programs = {u"nautilus"_s, u"gnome-extensions"_s, u"powerprofilesctl"_s, u"systemctl"_s,
                                         u"tracker3"_s};
    return programs;
}

// Whether a line calls only the shell, the base system, gsettings and dconf, and the stand-ins.
bool runsHere(const QString& line, bool standInsAllowed) {
    for (const test::ProgramCall& call : test::programCalls(line)) {
        if (test::shellBuiltins().contains(call.program)) continue;
        const QString name = QFileInfo(call.program).fileName();
        if (name == u"gsettings"_s || name == u"dconf"_s) continue;
        if (standInsAllowed && desktopServicePrograms().contains(name)) continue;
        if (!test::basePackages().contains(test::debianPackageOf().value(call.program))) return false;
    }
    return true;
}

QString shellQuoted(const QString& value) {
    QString quoted = value;
    quoted.replace(u"'"_s, u"'\\''"_s);
    return u'\'' + quoted + u'\'';
}

// What `gsettings get` prints for a value written as the line writes it: the type annotation
// of integers dropped, strings and enums in single quotes.
bool readsBack(const QString& printed, const QString& written) {
    static const QRegularExpression annotation(u"^(uint32|int32|uint64|int64|uint16|int16|byte|double)\\s+"_s);
    QString value = printed;
    value.remove(annotation);
    return value == written || value == u'\'' + written + u'\'';
}

class GnomeLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString absent = session.missing(); !absent.isEmpty()) GTEST_SKIP() << "not installed: " << absent.toStdString();
        for (const QString& program : desktopServicePrograms()) session.addStandIn(program);
        QDir().mkpath(session.home() + u"/Documents"_s);
    }
    // Values for the placeholders of the settings lines.
    QMap<QString, QString> sampleValues() const {
        return {{u"FOLDER_PATH"_s, session.home() + u"/Documents"_s}, {u"TM_EXCLUDE_PATH"_s, u"/home/me/it's"_s}};
    }
    test::GnomeTestSession session;
};

// A line naming a schema or key no installed package ships would fail for every GNOME user.
TEST_F(GnomeLinesTest, EverySchemaAndKeyALineNamesIsInstalledWithTheTypeTheLineWrites) {
    QHash<QString, QStringList> keysOf;  // schema → its keys
    QStringList faults;
    int settings = 0;
    for (const auto& [name, table] : test::linuxSideTables()) {
        const std::vector<catalog::LinuxSide> all = table();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const QString where = QString::fromUtf8(name) + u'.' + QString::number(i + 1);
            for (const QString& line : linesOf(all[i])) {
                for (const test::GsettingsCall& call : test::gsettingsCalls(line)) {
                    if (!keysOf.contains(call.schema)) {
                        const CommandResult listed = session.run(u"gsettings list-keys "_s + shellQuoted(call.schema));
                        keysOf.insert(call.schema, listed.exitCode == 0 ? listed.output.split(u'\n', Qt::SkipEmptyParts)
                                                                        : QStringList{});
                    }
                    const QStringList& keys = keysOf.value(call.schema);
                    if (keys.isEmpty()) {
                        faults.append(where + u": no schema "_s + call.schema);
                        continue;
                    }
                    for (const QString& key : call.keys) {
                        ++settings;
                        if (!keys.contains(key)) faults.append(where + u": no key "_s + call.schema + u' ' + key);
                    }
                    if (call.verb != u"set"_s || !call.literal || call.keys.size() != 1) continue;
                    // The value the line writes is one the key takes, and reads back as written.
                    const QString target = shellQuoted(call.schema) + u' ' + shellQuoted(call.keys.first());
                    const CommandResult set = session.run(u"gsettings set "_s + target + u' ' + shellQuoted(call.value));
                    const CommandResult got = session.run(u"gsettings get "_s + target);
                    if (set.exitCode != 0 || !readsBack(got.output, call.value))
                        faults.append(where + u": "_s + call.schema + u' ' + call.keys.first() + u" = "_s + call.value + u" (" +
                                      set.error + got.output + u')');
                    session.run(u"gsettings reset "_s + target);
                }
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
    EXPECT_GT(settings, 40);
    // Everything was written to the session's own database.
    EXPECT_TRUE(QFileInfo::exists(session.databaseFile()));
}

// Each settings step of a GNOME action runs and leaves what it set in the database.
TEST_F(GnomeLinesTest, EveryGnomeActionsSettingsStepsRunAndReadBack) {
    QStringList faults;
    int steps = 0;
    for (const NamedSide& named : gnomeSides()) {
        if (named.side.toggle) continue;  // the switches have a test of their own
        for (const catalog::StepRow& step : named.side.steps) {
            if (step.requiresAdmin || !runsHere(step.command, true)) continue;
            ++steps;
            const QString command = substituteParameters(step.command, sampleValues());
            const CommandResult ran = session.run(command);
            if (ran.exitCode != 0) {
                faults.append(named.where + u" \""_s + step.title.english + u"\": exit "_s + QString::number(ran.exitCode) +
                              u" "_s + ran.error);
                continue;
            }
            for (const test::GsettingsCall& call : test::gsettingsCalls(command)) {
                if (call.verb == u"get"_s || call.verb == u"list-recursively"_s) {
                    if (ran.output.isEmpty()) faults.append(named.where + u": "_s + call.schema + u" read nothing"_s);
                    continue;
                }
                if (call.verb != u"set"_s || !call.literal || call.keys.size() != 1) continue;
                const CommandResult got =
                    session.run(u"gsettings get "_s + shellQuoted(call.schema) + u' ' + shellQuoted(call.keys.first()));
                if (!readsBack(got.output, call.value))
                    faults.append(named.where + u": "_s + call.keys.first() + u" reads "_s + got.output + u", not "_s + call.value);
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
    EXPECT_GE(steps, 20);
}

// A settings switch turns on, reads back on, turns off and reads back off; on a fresh desktop
// (every key at its default) it reads off.
TEST_F(GnomeLinesTest, EverySettingsSwitchTurnsOnAndOffAndReadsBackEachTime) {
    QStringList faults;
    QStringList cycled;
    for (const NamedSide& named : gnomeSides()) {
        const catalog::LinuxSide& side = named.side;
        if (!side.toggle || side.toggle->requiresAdmin) continue;
        const QString on = side.steps.front().command;
        if (!runsHere(on, false) || !runsHere(side.toggle->checkCommand, false) || !runsHere(side.toggle->disableCommand, false))
            continue;
        const auto state = [&] { return session.run(side.toggle->checkCommand).output; };
        const QString fresh = state();
        const CommandResult turnedOn = session.run(on);
        const QString afterOn = state();
        const CommandResult turnedOff = session.run(side.toggle->disableCommand);
        const QString afterOff = state();
        if (fresh != u"0"_s || turnedOn.exitCode != 0 || afterOn != u"1"_s || turnedOff.exitCode != 0 || afterOff != u"0"_s)
            faults.append(named.where + u": fresh "_s + fresh + u", on exit "_s + QString::number(turnedOn.exitCode) +
                          u" reads "_s + afterOn + u", off exit "_s + QString::number(turnedOff.exitCode) + u" reads "_s +
                          afterOff + u' ' + turnedOn.error + turnedOff.error);
        cycled.append(named.where);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
    EXPECT_GE(cycled.size(), 15) << cycled.join(u", "_s).toStdString();
    if (qEnvironmentVariableIsSet("VELMORAS_LIST_SWITCHES")) std::cout << cycled.join(u", "_s).toStdString() << "\n";
}

// Each schema a GNOME action's condition names is the one its lines use, found on this machine
// where its package is installed: on a GNOME desktop with the packages, the actions are offered.
TEST(GnomeConditionsTest, EverySchemaAConditionNamesIsFoundWhereItsPackageIsInstalled) {
    const HostFacts host = HostFacts::current();
    QStringList absent;
    int schemas = 0;
    for (const NamedSide& named : gnomeSides())
        for (const catalog::Condition& condition : named.side.conditions) {
            if (condition.requirement != catalog::Requirement::schema) continue;
            ++schemas;
            if (!host.hasSchema(condition.program)) absent.append(named.where + u": "_s + condition.program + u" ("_s + condition.name + u')');
            bool used = false;
            for (const QString& line : linesOf(named.side))
                for (const test::GsettingsCall& call : test::gsettingsCalls(line)) used = used || call.schema == condition.program;
            // A schema condition stands for the package of a program the lines drive (the file
            // miner's unit) or for the settings the lines write.
            if (!used && !linesOf(named.side).join(u'\n').contains(u"tracker"_s))
                absent.append(named.where + u": "_s + condition.program + u" is used by none of its lines"_s);
        }
    EXPECT_TRUE(absent.isEmpty()) << absent.join(u'\n').toStdString();
    EXPECT_GE(schemas, 8);
}

}  // namespace
}  // namespace velmoras
