/*
 * Checks how mounted volumes become the list of disks offered for diagnostics, how a selection
 * survives a change of that list, and how the chosen disk turns into DISK_TARGET_ parameters. The
 * list is built by two routes: from Volume records alone, or from macOS volume resources joined
 * with a property list looked up per mount point. Small builders supply the input, so these cases
 * touch no real disk. The last test drives TroubleshootModel with replaced sources, where listing
 * happens on another thread and the result appears once the main thread processes events.
 */
#include "Velmoras/troubleshoot/engine/DiskTargets.h"
#include "Velmoras/troubleshoot/engine/MacDiskTargets.h"

#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include <QCoreApplication>
#include <QDir>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::troubleshoot;

namespace {

// Builds a volume that passes the filters by default: ext4, not read-only and not pseudo. Tests
// then spoil one property at a time to see it dropped.
Volume volume(const QString& mount, const QString& device, const QString& name, qint64 capacity, qint64 available,
              const QString& type = u"ext4"_s) {
    Volume v;
    v.mountPoint = mount;
    v.device = device;
    v.name = name;
    v.fileSystemType = type;
    v.capacityBytes = capacity;
    v.availableBytes = available;
    // Derived from the mount point, so a test gets a system volume simply by passing "/".
    v.isRoot = mount == u"/";
    return v;
}

// Reduces the targets to their ids in list order, so one comparison checks filtering,
// deduplication and sorting together.
QStringList ids(const DiagnosticDiskTargetList& targets) {
    QStringList list;
    for (const auto& t : targets) list.append(t.id);
    return list;
}

TEST(DiskTargetsTest, LocalWritableVolumesOncePerDeviceSystemFirstThenByName) {
    Volume readOnly = volume(u"/media/cd"_s, u"/dev/sr0"_s, u"CD"_s, 100, 0);
    readOnly.isReadOnly = true;
    Volume pseudo = volume(u"/run"_s, u"tmpfs"_s, u"run"_s, 100, 50, u"tmpfs"_s);
    pseudo.isPseudo = true;
    // Eight volumes go in and three come out. The NFS share, the zero-capacity volume, the
    // read-only disc and the pseudo file system are filtered out, and "/home" is dropped because
    // its device already appeared with "/".
    const QList<Volume> volumes{
        volume(u"/media/Zeta"_s, u"/dev/sdb1"_s, u"Zeta"_s, 100, 10),
        volume(u"/media/alpha"_s, u"/dev/sdc1"_s, u"alpha"_s, 100, 10),
        volume(u"/"_s, u"/dev/nvme0n1p2"_s, u"zroot"_s, 1000, 400),
        volume(u"/home"_s, u"/dev/nvme0n1p2"_s, u"same device"_s, 1000, 400),  // a bind mount of "/"
        volume(u"/srv/nfs"_s, u"server:/x"_s, u"nfs"_s, 100, 10, u"nfs4"_s),
        volume(u"/media/empty"_s, u"/dev/sdd1"_s, u"empty"_s, 0, 0),
        readOnly,
        pseudo,
    };
    const DiagnosticDiskTargetList targets = diagnosticDiskTargetsFromVolumes(volumes);
    // The names make the order telling: "zroot" would sort last by name, so its first place comes
    // from being the system volume. "alpha" before "Zeta" shows that case is ignored, since
    // comparing raw character codes would put the capital Z first.
    EXPECT_EQ(ids(targets), (QStringList{u"nvme0n1p2"_s, u"sdc1"_s, u"sdb1"_s}));
    EXPECT_EQ(targets.first().mountPoint, u"/"_s);
    EXPECT_EQ(targets.first().filesystem, u"ext4"_s);
}

TEST(DiskTargetsTest, FreeBytesClampedToTheCapacity) {
    // Both readings lie outside 0 to 100: 150 free of 100 comes down to 100, and -5 comes up to 0.
    const auto targets = diagnosticDiskTargetsFromVolumes(
        {volume(u"/a"_s, u"/dev/a"_s, u"a"_s, 100, 150), volume(u"/b"_s, u"/dev/b"_s, u"b"_s, 100, -5)});
    // An assertion rather than an expectation, because the indexing below needs both entries.
    ASSERT_EQ(targets.size(), 2);
    EXPECT_EQ(targets[0].freeBytes, 100);
    EXPECT_EQ(targets[1].freeBytes, 0);
}

TEST(DiskTargetsTest, SelectionKeptWhileListedElseSystemVolumeElseFirst) {
    const auto targets = diagnosticDiskTargetsFromVolumes(
        {volume(u"/"_s, u"/dev/root"_s, u"r"_s, 10, 1), volume(u"/m"_s, u"/dev/m"_s, u"m"_s, 10, 1)});
    EXPECT_EQ(settledDiagnosticSelection(targets, u"m"_s), u"m"_s);
    EXPECT_EQ(settledDiagnosticSelection(targets, u"gone"_s), u"root"_s);
    // The system volume is sorted first, so mid(1) removes it and leaves only "m", which forces
    // the last fallback.
    EXPECT_EQ(settledDiagnosticSelection(targets.mid(1), u"gone"_s), u"m"_s);
    EXPECT_EQ(settledDiagnosticSelection({}, u"gone"_s), QString());
}

TEST(DiskTargetParametersTest, WithoutTargetAndWithAPartition) {
    // With no target the parameters fall back to "/" and disk0, and writing goes to the home
    // folder.
    const auto none = diskTargetParameters(std::nullopt);
    EXPECT_EQ(none.value(u"DISK_TARGET_MOUNT"_s), u"/"_s);
    EXPECT_EQ(none.value(u"DISK_TARGET_DEVICE"_s), u"disk0"_s);
    EXPECT_EQ(none.value(u"DISK_TARGET_ROOT_DEVICE"_s), u"disk0"_s);
    EXPECT_EQ(none.value(u"DISK_TARGET_RAW_DEVICE"_s), u"/dev/rdisk0"_s);
    EXPECT_EQ(none.value(u"DISK_TARGET_WRITE_DIR"_s), QDir::homePath());

    DiagnosticDiskTarget data;
    data.id = data.deviceIdentifier = u"disk3s1"_s;
    data.mountPoint = u"/Volumes/Data Disk"_s;
    // The partition suffix is cut off: disk3s1 gives the whole disk disk3, and the raw device adds
    // an "r" to that, /dev/rdisk3. The space in the mount point passes through unescaped.
    const auto params = diskTargetParameters(data);
    EXPECT_EQ(params.value(u"DISK_TARGET_ROOT_DEVICE"_s), u"disk3"_s);
    EXPECT_EQ(params.value(u"DISK_TARGET_RAW_DEVICE"_s), u"/dev/rdisk3"_s);
    EXPECT_EQ(params.value(u"DISK_TARGET_WRITE_DIR"_s), u"/Volumes/Data Disk"_s);

    // This name does not have the diskNsM form, so no whole disk can be derived and the identifier
    // is used unchanged.
    data.deviceIdentifier = u"nvme0n1p2"_s;
    EXPECT_EQ(diskTargetParameters(data).value(u"DISK_TARGET_ROOT_DEVICE"_s), u"nvme0n1p2"_s);
}

TEST(DiskTargetParametersTest, SystemVolumesWriteInTheHomeFolder) {
    EXPECT_EQ(diagnosticWriteDirectory(u"/System/Volumes/Data"_s), QDir::homePath());
    // Ordinary mount points are normalised first: "x/.." cancels out and the trailing slash goes.
    EXPECT_EQ(diagnosticWriteDirectory(u"/media/x/../y/"_s), u"/media/y"_s);
    // The name must begin with "disk"; finding it further in is not a match.
    EXPECT_EQ(wholeDiskIdentifier(u"xdisk1"_s), std::nullopt);
}

}  // namespace

// The macOS side, on the file manager's resource values and the disk utility's property lists.
namespace {

// Wraps the body in a property list dictionary. The body is inserted as raw XML, so callers pass
// complete key and value pairs with special characters already escaped.
QByteArray plist(const QString& body) {
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"_s + body + u"</dict></plist>"_s).toUtf8();
}

// Leaves the flags at their defaults, which count as readable, local and writable. The two
// free-space figures are optional so that tests can choose which one is present.
troubleshoot::MacVolumeResources macVolume(const QString& path, qint64 total, std::optional<qint64> important,
                                          std::optional<qint64> available, const QString& name = {}) {
    troubleshoot::MacVolumeResources v;
    v.path = path;
    v.totalCapacity = total;
    v.availableCapacityForImportantUsage = important;
    v.availableCapacity = available;
    // An omitted name stays unset instead of becoming an empty one, which lets the fallbacks for
    // the display name be tested.
    if (!name.isEmpty()) v.localizedVolumeName = name;
    return v;
}

TEST(MacDiskTargetsTest, DiskutilInfoOnlyFromACleanExitWithADictionary) {
    const QByteArray info = plist(u"<key>DeviceIdentifier</key><string>disk3s1</string>"_s);
    ASSERT_TRUE(troubleshoot::diskutilInfoFromOutput(0, info).has_value());
    EXPECT_EQ(troubleshoot::diskutilInfoFromOutput(0, info)->value(u"DeviceIdentifier"_s).toString(), u"disk3s1"_s);
    // The same valid output is refused when the exit code is not zero, so the code is checked as
    // well as the content.
    EXPECT_FALSE(troubleshoot::diskutilInfoFromOutput(1, info).has_value());
    EXPECT_FALSE(troubleshoot::diskutilInfoFromOutput(0, "not a plist").has_value());
}

TEST(MacDiskTargetsTest, FileSystemLabelFromTheFirstKnownEntry) {
    const auto label = [](const QString& body) {
        return troubleshoot::fileSystemDisplayName(troubleshoot::diskutilInfoFromOutput(0, plist(body)));
    };
    EXPECT_EQ(label(u"<key>FilesystemType</key><string>apfs</string>"_s), u"APFS"_s);
    EXPECT_EQ(label(u"<key>FilesystemType</key><string></string><key>FilesystemName</key><string>ExFAT</string>"_s), u"ExFAT"_s);
    EXPECT_EQ(label(u"<key>Content</key><string>Apple_HFS</string>"_s), u"HFS+"_s);
    EXPECT_EQ(troubleshoot::fileSystemDisplayName(std::nullopt), u"Inconnu"_s);
}

TEST(MacDiskTargetsTest, LocalWritableVolumesOncePerDeviceWithClampedFreeSpace) {
    // Keys have no trailing slash, while the usb volume below is given as "/Volumes/usb/". It
    // finds its entry only because the path is normalised before the lookup.
    QMap<QString, QByteArray> infos{
        {u"/"_s, plist(u"<key>DeviceIdentifier</key><string>disk3s1</string><key>FilesystemType</key><string>apfs</string>"_s)},
        {u"/System/Volumes/Data"_s, plist(u"<key>DeviceIdentifier</key><string>disk3s1</string>"_s)},
        {u"/Volumes/Empty"_s, plist(u"<key>DeviceIdentifier</key><string>disk5s1</string>"_s)},
        {u"/Volumes/Later"_s, plist(u"<key>DeviceIdentifier</key><string>disk5s1</string>"_s)},
        {u"/Volumes/usb"_s, plist(u"<key>DeviceIdentifier</key><string>disk4s2</string><key>VolumeName</key><string>KEY</string>"_s)},
    };
    troubleshoot::MacVolumeResources network = macVolume(u"/Volumes/share"_s, 100, 10, 10, u"Share"_s);
    network.isLocal = false;
    troubleshoot::MacVolumeResources readOnly = macVolume(u"/Volumes/ro"_s, 100, 10, 10, u"RO"_s);
    readOnly.isReadOnly = true;
    troubleshoot::MacVolumeResources unreadable = macVolume(u"/Volumes/x"_s, 100, 10, 10, u"X"_s);
    unreadable.readable = false;
    const QList<troubleshoot::MacVolumeResources> volumes{
        macVolume(u"/Volumes/usb/"_s, 1000, std::nullopt, 2000),
        macVolume(u"/"_s, 500, 400, 100, u"zeta"_s),
        macVolume(u"/System/Volumes/Data"_s, 500, 10, 10, u"Data"_s),
        macVolume(u"/Volumes/Empty"_s, 0, 0, 0, u"Empty"_s),
        macVolume(u"/Volumes/Later"_s, 100, -5, 0, u"Later"_s),
        network, readOnly, unreadable,
        macVolume(u"/Volumes/NoInfo"_s, 50, 5, 5),
    };
    int asked = 0;
    const DiagnosticDiskTargetList targets =
        troubleshoot::macDiagnosticDiskTargets(volumes, [&](const QString& mountPoint) {
            ++asked;
            // A mount point absent from the map is played as a failed run with exit code 1, which
            // is how NoInfo ends up without a device identifier.
            return troubleshoot::diskutilInfoFromOutput(infos.contains(mountPoint) ? 0 : 1, infos.value(mountPoint));
        });
    // The six are usb, "/", Data, Empty, Later and NoInfo. Duplicates and zero capacities still
    // cost a query, because the device is known only from the answer.
    EXPECT_EQ(asked, 6);  // only local writable volumes are asked about
    ASSERT_EQ(targets.size(), 3);
    // Free space is 400, not 100: the figure for important usage wins when present. For usb it is
    // missing, so the plain 2000 is taken and then cut to 1000.
    EXPECT_EQ(targets.at(0), (DiagnosticDiskTarget{u"disk3s1"_s, u"disk3s1"_s, u"zeta"_s, u"/"_s, u"APFS"_s, 500, 400}));
    // Looks up by id because the order after the system volume is not under test here. The id must
    // be in the list, since the result is dereferenced directly.
    const auto byId = [&](const QString& id) {
        return *std::find_if(targets.cbegin(), targets.cend(), [&](const DiagnosticDiskTarget& t) { return t.id == id; });
    };
    // Another disk's name from the utility; the free space limited to the total.
    EXPECT_EQ(byId(u"disk4s2"_s), (DiagnosticDiskTarget{u"disk4s2"_s, u"disk4s2"_s, u"KEY"_s, u"/Volumes/usb"_s, u"Inconnu"_s, 1000, 1000}));
    // Without the utility's answer the mount point stands for the device.
    EXPECT_EQ(byId(u"/Volumes/NoInfo"_s).displayName, u"/Volumes/NoInfo"_s);
    EXPECT_TRUE(troubleshoot::macDiagnosticDiskTargets(std::nullopt, {}).isEmpty());
}

}  // namespace

namespace {

TEST(MacDiskRefreshTest, RefreshRunsOffTheMainThreadAndOnlyTheLatestPublishes) {
    FeatureContext context;
    TroubleshootModel model(context);
    std::atomic<int> listed{0};
    TroubleshootModel::Sources sources;
    sources.macMountedVolumes = [&listed]() -> std::optional<QList<troubleshoot::MacVolumeResources>> {
        // Numbering the calls ties each answer to its refresh: the first reports "/", later ones
        // "/Volumes/Second". The counter is atomic because the listing thread increments it while
        // the main thread reads it.
        const int call = ++listed;
        troubleshoot::MacVolumeResources root;
        root.path = call == 1 ? u"/"_s : u"/Volumes/Second"_s;
        root.totalCapacity = 100;
        root.availableCapacity = 50;
        return QList<troubleshoot::MacVolumeResources>{root};
    };
    sources.diskutilInfo = [](const QString&) { return std::optional<QVariantMap>(); };
    model.setSources(std::move(sources));
    // Waits without processing events, so a finished answer stays undelivered. The spin is
    // bounded, so a listing that never starts leads to a failed check rather than a hang.
    const auto waitListed = [&listed](int count) {
        for (int spin = 0; spin < 10000000 && listed < count; ++spin) std::this_thread::yield();
    };
    model.refreshDiagnosticDiskTargets();
    EXPECT_TRUE(model.diagnosticDiskTargets().isEmpty());  // nothing waited for the disk utility
    // The first listing must have taken number 1 before the second refresh starts; otherwise the
    // two could swap answers.
    waitListed(1);
    // A second refresh before the first one's answer was delivered: the first one is stale.
    model.refreshDiagnosticDiskTargets();
    waitListed(2);
    for (int turn = 0; turn < 100000 && model.diagnosticDiskTargets().isEmpty(); ++turn) QCoreApplication::processEvents();
    // Extra turns after the first result give a late stale answer the chance to show up and
    // overwrite it.
    for (int turn = 0; turn < 100; ++turn) QCoreApplication::processEvents();
    ASSERT_EQ(model.diagnosticDiskTargets().size(), 1);
    EXPECT_EQ(model.diagnosticDiskTargets().first().mountPoint, u"/Volumes/Second"_s);
    // No disk information was supplied, so the mount point serves as the id, and with no system
    // volume listed the selection settles on the first entry.
    EXPECT_EQ(model.diagnosticSelectedDiskId(), u"/Volumes/Second"_s);
}

}  // namespace
