// The disk the SMART cards read: the one under the root file system, whether the root is the disk
// itself, a partition or an LVM volume over LUKS, even when lsblk lists a zram device first; the
// first real disk when the root is on no block device; never a zram, loop or RAM device. The
// cards' lines run for real under zsh against stand-ins of lsblk, findmnt and smartctl put first
// on the PATH, and once against this machine's own disks.
#include "LinuxWordsSupport.h"

#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"
#include "Velmoras/actions/engine/runner/ActionResultRows.h"
#include "Velmoras/core/parser/Localization.h"
#include "Velmoras/core/shell/ShellExecutor.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

CommandResult runShell(const QString& shell, const QString& command) {
    return ShellExecutor::runProcessSync(shell, {u"-c"_s, command}, 60.0);
}

bool writeFile(const QString& path, const QByteArray& content, bool executable = false) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) return false;
    file.close();
    if (executable) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

// smartctl's report of a SATA and of an NVMe disk.
constexpr const char* sataReport =
    "smartctl 7.3 2022-02-28 r5338 [x86_64-linux-6.1.0-18-amd64] (local build)\n"
    "Copyright (C) 2002-22, Bruce Allen, Christian Franke, www.smartmontools.org\n\n"
    "=== START OF INFORMATION SECTION ===\n"
    "Model Family:     Samsung based SSDs\n"
    "Device Model:     Samsung SSD 860 EVO 500GB\n"
    "Serial Number:    S3Z1NB0K123456X\n"
    "User Capacity:    500,107,862,016 bytes [500 GB]\n"
    "Rotation Rate:    Solid State Device\n"
    "SMART support is: Available - device has SMART capability.\n"
    "SMART support is: Enabled\n\n"
    "=== START OF READ SMART DATA SECTION ===\n"
    "SMART overall-health self-assessment test result: PASSED\n";
constexpr const char* nvmeReport =
    "smartctl 7.3 2022-02-28 r5338 [x86_64-linux-6.1.0-18-amd64] (local build)\n"
    "Copyright (C) 2002-22, Bruce Allen, Christian Franke, www.smartmontools.org\n\n"
    "=== START OF INFORMATION SECTION ===\n"
    "Model Number:                       Samsung SSD 970 EVO Plus 1TB\n"
    "Serial Number:                      S4EWNX0R123456\n"
    "Total NVM Capacity:                 1,000,204,886,016 [1.00 TB]\n\n"
    "=== START OF SMART DATA SECTION ===\n"
    "SMART overall-health self-assessment test result: PASSED\n";

// One machine: what findmnt gives as the root's source, what `lsblk -slno NAME,TYPE <device>`
// prints for each device it knows (a device it does not know is "not a block device"), what
// `lsblk -dno NAME,TYPE` lists, and the disk the lines must read (empty: none).
struct MachineCase {
    const char* name;
    const char* rootSource;
    QMap<QString, QString> under;  // device path → lsblk -slno NAME,TYPE output
    const char* disks;
    const char* smartReport;
    const char* expected;
};

void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.name; }

const QList<MachineCase>& machines() {
    static const QList<MachineCase> cases{
        // This machine: the root is the virtual disk itself, with no partition.
        {"rootOnAWholeDisk",
         "/dev/vda",
         {{u"/dev/vda"_s, u"vda  disk\n"_s}},
         "zram0 disk\nvda   disk\n",
         sataReport,
         "/dev/vda"},
        {"rootOnAPartition",
         "/dev/sda2",
         {{u"/dev/sda2"_s, u"sda2 part\nsda  disk\n"_s}},
         "zram0 disk\nsda   disk\nsr0   rom\n",
         sataReport,
         "/dev/sda"},
        {"rootOnLvmOverLuks",
         "/dev/mapper/debian--vg-root",
         {{u"/dev/mapper/debian--vg-root"_s,
           u"debian--vg-root lvm\nnvme0n1p3_crypt crypt\nnvme0n1p3       part\nnvme0n1         disk\n"_s}},
         "zram0   disk\nnvme0n1 disk\n",
         nvmeReport,
         "/dev/nvme0n1"},
        // A container's root: no block device under it.
        {"rootOnNoBlockDevice",
         "overlay",
         {},
         "zram0 disk\nloop0 loop\nram0  disk\nsdb   disk\n",
         sataReport,
         "/dev/sdb"},
        // A live system whose root lies in compressed memory.
        {"rootOnZram",
         "/dev/zram1",
         {{u"/dev/zram1"_s, u"zram1 disk\n"_s}},
         "zram0 disk\nzram1 disk\nvda   disk\n",
         sataReport,
         "/dev/vda"},
        {"onlyVirtualDevices", "overlay", {}, "zram0 disk\nloop0 loop\nram0  disk\n", sataReport, ""},
    };
    return cases;
}

// Stand-ins of findmnt, lsblk and smartctl for one machine, in a folder to put first on the PATH;
// smartctl records its arguments in calls.log.
class StandIns {
public:
    explicit StandIns(const MachineCase& machine) {
        const QString bin = dir_.path();
        const QByteArray log = (bin + u"/calls.log"_s).toUtf8();
        ok_ = writeFile(bin + u"/root-source"_s, machine.rootSource) && writeFile(bin + u"/disks"_s, machine.disks) &&
              writeFile(bin + u"/report"_s, machine.smartReport);
        int n = 0;
        QByteArray cases;
        for (auto it = machine.under.cbegin(); it != machine.under.cend(); ++it) {
            const QByteArray file = bin.toUtf8() + "/under-" + QByteArray::number(++n);
            ok_ = ok_ && writeFile(QString::fromUtf8(file), it.value().toUtf8());
            cases += "  '" + it.key().toUtf8() + "') cat '" + file + "'; exit 0;;\n";
        }
        const QByteArray dirBytes = bin.toUtf8();
        ok_ = ok_ &&
              writeFile(bin + u"/findmnt"_s,
                        "#!/bin/sh\n[ \"$*\" = '-nvo SOURCE /' ] || exit 1\ncat '" + dirBytes + "/root-source'; echo\n",
                        true) &&
              writeFile(bin + u"/lsblk"_s,
                        "#!/bin/sh\ncase \"$*\" in\n  '-dno NAME,TYPE') cat '" + dirBytes +
                            "/disks'; exit 0;;\nesac\nfor last; do :; done\ncase \"$last\" in\n" + cases +
                            "esac\necho \"lsblk: $last: not a block device\" >&2\nexit 32\n",
                        true) &&
              writeFile(bin + u"/smartctl"_s,
                        "#!/bin/sh\necho \"smartctl $*\" >> '" + log + "'\ncat '" + dirBytes + "/report'\nexit 0\n",
                        true);
    }
    bool ok() const { return ok_ && dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QStringList smartctlCalls() const {
        QFile file(dir_.filePath(u"calls.log"_s));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

// The cards that read a disk's SMART, by 1-based catalogue position: Disk Health, SSD Health,
// TRIM diagnostics.
constexpr int smartCards[] = {3, 91, 201};

// The card's step that reads SMART.
const CommandStep* smartStep(const OptimizerAction& action) {
    for (const CommandStep& step : action.steps)
        if (step.command.contains(u"smartctl "_s)) return &step;
    return nullptr;
}

class SystemDiskLineTest : public ::testing::TestWithParam<MachineCase> {
protected:
    void TearDown() override { SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s); }
};

TEST_P(SystemDiskLineTest, EachSmartCardReadsTheDiskUnderTheRootAndNamesIt) {
    const QString zsh = ShellExecutor::shared().shellPath();
    if (!QFileInfo(zsh).isExecutable()) GTEST_SKIP() << "zsh is not installed";
    const MachineCase& machine = GetParam();
    const QString expected = QString::fromUtf8(machine.expected);
    for (const auto& [setting, named] :
         {std::pair{u"french"_s, u"Disque examiné: "_s}, std::pair{u"english"_s, u"Disk examined: "_s}}) {
        SettingsStore::standard().setString(appLanguageDefaultsKey, setting);
        const QList<OptimizerAction> catalogue = buildLinuxActionCatalog(test::hostWithEverything());
        for (int position : smartCards) {
            const OptimizerAction& card = catalogue.at(position - 1);
            const CommandStep* step = smartStep(card);
            ASSERT_NE(step, nullptr) << card.title.toStdString();
            StandIns standIns(machine);
            ASSERT_TRUE(standIns.ok());
            const CommandResult result =
                runShell(zsh, u"PATH="_s + standIns.path() + u":/usr/bin:/bin; "_s + step->command);
            const std::string where = card.title.toStdString() + " (" + setting.toStdString() + ")\n" +
                                      result.output.toStdString() + result.error.toStdString();
            EXPECT_EQ(result.exitCode, 0) << where;
            const QStringList calls = standIns.smartctlCalls();
            if (expected.isEmpty()) {
                EXPECT_TRUE(calls.isEmpty()) << where;
                EXPECT_FALSE(result.output.contains(named)) << where;
                continue;
            }
            // smartctl reads the chosen disk, once, and nothing else.
            ASSERT_EQ(calls.size(), 1) << where;
            EXPECT_TRUE(calls.first().endsWith(u' ' + expected)) << calls.first().toStdString() << "\n" << where;
            EXPECT_TRUE(result.output.contains(named + expected)) << where;
            // The result names the disk read, in the window's language, and gives its health.
            const QList<ResultRow> rows =
                OutputParser::localizeRows(actionResultRows(card, result.output), setting.left(2));
            QStringList texts;
            for (const ResultRow& row : rows) texts.append(row.label + u" = "_s + row.value);
            EXPECT_TRUE(texts.contains(named.chopped(2) + u" = "_s + expected)) << texts.join(u'\n').toStdString();
            EXPECT_TRUE(texts.contains(setting == u"french"_s ? u"État SMART du disque = Sain ✓"_s
                                                              : u"Disk SMART status = Healthy ✓"_s))
                << texts.join(u'\n').toStdString();
        }
    }
}

// The prelude is plain POSIX shell: sh (dash on Debian) chooses the same disk.
TEST_P(SystemDiskLineTest, ThePreludeChoosesTheSameDiskUnderSh) {
    if (!QFileInfo(u"/bin/sh"_s).isExecutable()) GTEST_SKIP() << "no /bin/sh";
    const MachineCase& machine = GetParam();
    StandIns standIns(machine);
    ASSERT_TRUE(standIns.ok());
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    const QString line = catalog::spokenLine(catalog::systemDiskPrelude()) + u" echo \"chosen=$DISK\""_s;
    const CommandResult result = runShell(u"/bin/sh"_s, u"PATH="_s + standIns.path() + u":/usr/bin:/bin; "_s + line);
    EXPECT_EQ(result.exitCode, 0) << result.error.toStdString();
    const QString expected = QString::fromUtf8(machine.expected);
    if (expected.isEmpty())
        EXPECT_EQ(result.output.trimmed(), u"No disk found"_s);
    else
        EXPECT_TRUE(result.output.contains(u"chosen="_s + expected + u'\n')) << result.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Machines, SystemDiskLineTest, ::testing::ValuesIn(machines()),
                         [](const ::testing::TestParamInfo<MachineCase>& info) {
                             return std::string(info.param.name);
                         });

// On this machine, with its own lsblk and findmnt: the disk read is a whole disk that is no zram,
// loop or RAM device, and the root file system lies on it, as lsblk lists that disk's devices.
TEST(SystemDiskOfThisMachineTest, TheDiskHealthCardReadsTheDiskUnderTheRoot) {
    const QString zsh = ShellExecutor::shared().shellPath();
    if (!QFileInfo(zsh).isExecutable()) GTEST_SKIP() << "zsh is not installed";
    if (QStandardPaths::findExecutable(u"lsblk"_s).isEmpty() || QStandardPaths::findExecutable(u"findmnt"_s).isEmpty())
        GTEST_SKIP() << "lsblk or findmnt is not installed";
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    const QString root = runShell(zsh, u"findmnt -nvo SOURCE /"_s).output.trimmed();
    if (!root.startsWith(u"/dev/"_s)) GTEST_SKIP() << "the root is on no block device here: " << root.toStdString();
    const OptimizerAction card = buildLinuxActionCatalog(test::hostWithEverything()).at(2);
    const CommandStep* step = smartStep(card);
    ASSERT_NE(step, nullptr);
    // smartctl only reads; without administrator rights it says so and the line names the disk all the same.
    const CommandResult result = runShell(zsh, step->command);
    QString chosen;
    for (const QString& line : result.output.split(u'\n'))
        if (line.startsWith(u"Disk examined: "_s)) chosen = line.mid(15).trimmed();
    ASSERT_TRUE(chosen.startsWith(u"/dev/"_s)) << result.output.toStdString();
    const QString name = chosen.mid(5);
    EXPECT_FALSE(name.startsWith(u"zram"_s) || name.startsWith(u"loop"_s) || name.startsWith(u"ram"_s))
        << name.toStdString();
    EXPECT_EQ(runShell(zsh, u"lsblk -dno TYPE "_s + chosen).output.trimmed(), u"disk"_s);
    const QStringList onIt = runShell(zsh, u"lsblk -nlpo NAME "_s + chosen).output.split(u'\n', Qt::SkipEmptyParts);
    const QString rootDevice = QFileInfo(root).canonicalFilePath();
    bool found = false;
    for (const QString& device : onIt) found = found || QFileInfo(device.trimmed()).canonicalFilePath() == rootDevice;
    EXPECT_TRUE(found) << root.toStdString() << " is not on " << chosen.toStdString() << ": "
                       << onIt.join(u", "_s).toStdString();
    // The result names it.
    QStringList texts;
    for (const ResultRow& row : OutputParser::localizeRows(actionResultRows(card, result.output), u"en"_s))
        texts.append(row.label + u" = "_s + row.value);
    EXPECT_TRUE(texts.contains(u"Disk examined = "_s + chosen)) << texts.join(u'\n').toStdString();
}

}  // namespace
}  // namespace velmoras
