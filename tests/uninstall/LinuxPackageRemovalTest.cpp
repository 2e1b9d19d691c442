// Removing an application through apt or Flatpak with fake runners: the simulation gate, the
// administrator runner, names refused before anything runs, the dry run.
#include "Velmoras/uninstall/engine/LinuxPackageRemoval.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

// Records what was run and by which route: `programs` for calls with the user's own rights,
// `admin` for commands with administrator rights. Keeping the two apart lets a test prove that the
// second route was not taken. The runners hold a pointer to this object, so it has to outlive
// them.
struct FakeRunners {
    QStringList programs;  // "program arg arg"
    QStringList admin;
    CommandResult simulation{0, {}, {}};
    CommandResult adminResult{0, {}, {}};
    CommandResult userResult{0, {}, {}};

    PackageRemovalRunners runners() {
        PackageRemovalRunners r;
        // The answers are read when a runner is called, so a test can change them between two
        // removals.
        r.runProgram = [this](const QString& program, const QStringList& arguments) {
            programs.append(program + u' ' + arguments.join(u' '));
            // apt-get gets the simulation's answer and any other program, such as flatpak, gets
            // the user result.
            return program == u"apt-get"_s ? simulation : userResult;
        };
        r.runAdmin = [this](const QString& command) {
            admin.append(command);
            return adminResult;
        };
        return r;
    }
};

// A simulation names each package it would remove in a "Remv" line; the first line is ordinary
// output that must not be mistaken for one.
const QString aloneSimulation = u"Reading package lists...\nRemv gimp [2.10.34-1]\n"_s;

TEST(AptRemoval, TheSimulationMustRemoveThatPackageAloneBeforeTheAdministratorRunnerRemovesIt) {
    FakeRunners fake;
    fake.simulation = {0, aloneSimulation, {}};
    const PackageRemovalResult result = LinuxPackageRemoval::removeSystemPackage(u"gimp"_s, false, fake.runners());
    EXPECT_TRUE(result.removed);
    // The simulation passes the name as a separate argument without a shell. The real removal is
    // one command text for the administrator runner, so the name is quoted there.
    EXPECT_EQ(fake.programs, QStringList({u"apt-get -s remove gimp"_s}));
    EXPECT_EQ(fake.admin, QStringList({u"DEBIAN_FRONTEND=noninteractive apt-get remove -y 'gimp'"_s}));
    EXPECT_TRUE(result.errorLines.isEmpty());
}

TEST(AptRemoval, ASimulationThatTakesOtherPackagesAlongIsRefused) {
    FakeRunners fake;
    // Three "Remv" lines for one requested package. The removal stops even though the simulation
    // itself succeeded, and the message lists the whole set, gimp included.
    fake.simulation = {0, u"Remv gimp [2.10]\nRemv gimp-data [2.10]\nRemv libgimp2.0 [2.10]\n"_s, {}};
    const PackageRemovalResult result = LinuxPackageRemoval::removeSystemPackage(u"gimp"_s, false, fake.runners());
    EXPECT_FALSE(result.removed);
    EXPECT_TRUE(fake.admin.isEmpty());
    EXPECT_EQ(result.errorLines,
              QStringList({u"Suppression refusée: apt-get retirerait aussi d'autres paquets (gimp, gimp-data, libgimp2.0)."_s}));
}

TEST(AptRemoval, FailuresAndDryRunAreReportedAndNothingIsRunWithRights) {
    FakeRunners fake;
    // A simulation that fails proves nothing about what would be removed, so it ends the removal
    // with its code and error text.
    fake.simulation = {100, {}, u"E: Unable to locate package gimp"_s};
    PackageRemovalResult result = LinuxPackageRemoval::removeSystemPackage(u"gimp"_s, false, fake.runners());
    EXPECT_FALSE(result.removed);
    EXPECT_EQ(result.errorLines, QStringList({u"Simulation apt-get échouée pour gimp (code 100): E: Unable to locate package gimp"_s}));

    fake.simulation = {0, aloneSimulation, {}};
    // The dry run reports success and gives the exact command as a line, while the administrator
    // runner stays unused.
    result = LinuxPackageRemoval::removeSystemPackage(u"gimp"_s, true, fake.runners());
    EXPECT_TRUE(result.removed);
    EXPECT_EQ(result.lines, QStringList({u"[DRY-RUN] DEBIAN_FRONTEND=noninteractive apt-get remove -y 'gimp'"_s}));
    EXPECT_TRUE(fake.admin.isEmpty());

    // The simulation still passes from the step before, so this failure comes from the
    // administrator's command alone.
    fake.adminResult = {1, {}, u"sudo: a password is required"_s};
    result = LinuxPackageRemoval::removeSystemPackage(u"gimp"_s, false, fake.runners());
    EXPECT_FALSE(result.removed);
    EXPECT_EQ(result.errorLines, QStringList({u"Echec apt-get remove gimp (code 1): sudo: a password is required"_s}));
}

TEST(PackageNames, UnsafeNamesAreRefusedBeforeAnythingRuns) {
    // One name for each way to fail: shell text after a semicolon, a leading dash that apt-get
    // would read as an option, a capital letter, a single character, a command substitution and an
    // empty name. Not even the simulation may run for them.
    for (const QString& name : {u"gimp; rm -rf ~"_s, u"-y"_s, u"Gimp"_s, u"g"_s, u"$(id)"_s, QString()}) {
        FakeRunners fake;
        EXPECT_FALSE(LinuxPackageRemoval::removeSystemPackage(name, false, fake.runners()).removed) << qPrintable(name);
        EXPECT_TRUE(fake.programs.isEmpty());
    }
    // Plus signs, digits and dashes are valid in a package name, and so is an architecture after a
    // colon.
    EXPECT_TRUE(LinuxPackageRemoval::isValidPackageName(u"libc++1-14"_s));
    EXPECT_TRUE(LinuxPackageRemoval::isValidPackageName(u"gimp:amd64"_s));
    EXPECT_TRUE(LinuxPackageRemoval::isValidFlatpakId(u"org.gimp.GIMP"_s));
    EXPECT_TRUE(LinuxPackageRemoval::isValidFlatpakId(u"com.github.tchx84.Flatseal"_s));
    // Refused are an id of just two parts, one with a blank and an option behind it, and one with
    // a part that starts with a digit. Digits later in a part are fine, as the accepted ids show.
    EXPECT_FALSE(LinuxPackageRemoval::isValidFlatpakId(u"org.gimp"_s));
    EXPECT_FALSE(LinuxPackageRemoval::isValidFlatpakId(u"org.gimp.GIMP --delete-data"_s));
    EXPECT_FALSE(LinuxPackageRemoval::isValidFlatpakId(u"org.3d.App"_s));
}

TEST(FlatpakRemoval, UserInstallsRunAsTheUserSystemOnesWithRightsAndDataIsNeverDeleted) {
    FakeRunners fake;
    EXPECT_TRUE(LinuxPackageRemoval::removeFlatpak(u"org.gimp.GIMP"_s, false, false, fake.runners()).removed);
    EXPECT_TRUE(LinuxPackageRemoval::removeFlatpak(u"org.gimp.GIMP"_s, true, false, fake.runners()).removed);
    // Each list holds one command after two removals, so neither scope went through the other's
    // runner.
    EXPECT_EQ(fake.programs, QStringList({u"flatpak uninstall --noninteractive --user org.gimp.GIMP"_s}));
    EXPECT_EQ(fake.admin, QStringList({u"flatpak uninstall --noninteractive --system 'org.gimp.GIMP'"_s}));
    for (const QString& command : fake.programs + fake.admin) EXPECT_FALSE(command.contains(u"--delete-data"_s));

    // The dry line shows the id without the quotes of the real command. The administrator list
    // still has the one entry from the earlier removal.
    const PackageRemovalResult dry = LinuxPackageRemoval::removeFlatpak(u"org.gimp.GIMP"_s, true, true, fake.runners());
    EXPECT_EQ(dry.lines, QStringList({u"[DRY-RUN] flatpak uninstall --noninteractive --system org.gimp.GIMP"_s}));
    EXPECT_EQ(fake.admin.size(), 1);

    fake.userResult = {1, {}, u"error: org.gimp.GIMP/x86_64/stable not installed"_s};
    const PackageRemovalResult failed = LinuxPackageRemoval::removeFlatpak(u"org.gimp.GIMP"_s, false, false, fake.runners());
    EXPECT_FALSE(failed.removed);
    EXPECT_EQ(failed.errorLines.size(), 1);
}

}  // namespace
}  // namespace velmoras
