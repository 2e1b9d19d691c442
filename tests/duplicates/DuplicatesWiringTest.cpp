/*
 * Runs one scan and one removal through a whole AppViewModel instead of a bare duplicates model.
 * Two equal files are written to the home folder, the scan groups them, and the removal must reach
 * the fake trash with one path. Scan, removal and disk figures finish later, so each is awaited
 * with waitUntil, which keeps the event loop turning.
 */
#include "tests/duplicates/DuplicatesTestSupport.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/FakeVolumes.h"
#include "tests/support/TestEnvironment.h"

#include "Velmoras/app/AppViewModel.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

void write(const QString& path, const QByteArray& data, qint64 secs) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
    // Closed before the times are set, because flushing buffered data later would stamp the file
    // with the present time.
    f.close();
    struct timespec times[2] = {{secs, 0}, {secs, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// vm.duplicates trashes through the view model's result-file rule, which re-checks the scanned
// identity, and asks for the disk figures afterwards.
TEST(DuplicatesWiringTest, TheViewModelTrashesScannedCopiesOnly) {
    const QString home = QDir::homePath();
    const QByteArray data(5000, 'w');
    write(home + u"/Documents/wired/new.bin"_s, data, 2000);
    write(home + u"/Documents/wired/old.bin"_s, data, 1000);
    // The volume holding the home folder, as the disk figures will read it.
    auto volumes = std::make_shared<FakeVolumes>();
    Volume root;
    root.mountPoint = u"/"_s;
    root.device = u"/dev/fake0"_s;
    root.capacityBytes = 1'000'000;
    root.freeBytes = 400'000;
    root.availableBytes = 300'000;
    root.isRoot = true;
    volumes->setVolumes({root});
    // Installed before the view model exists, so whatever it reads through Volumes comes from the
    // fake.
    Volumes::setCurrent(volumes);
    AppViewModel vm;
    DuplicatesModel& duplicates = *vm.duplicates();
    duplicates.setLocations(DuplicateLocations::forLinux(home));
    duplicates.setDuplicateScanMode(DuplicateScanMode::fast);
    duplicates.setDuplicateLocationFilter(DuplicateLocationFilter::userDocuments);
    duplicates.startDuplicateScan();
    ASSERT_TRUE(test::waitUntil([&] { return !duplicates.duplicateScanBusy(); }));
    ASSERT_EQ(duplicates.duplicateGroups().size(), 1);

    duplicates.deleteSelectedDuplicates();
    ASSERT_TRUE(test::waitUntil([&] { return !duplicates.duplicateRemovalBusy(); }));
    // With modification times 2000 and 1000, the default selection keeps new.bin and trashes
    // old.bin. One file is left, which is no longer a duplicate, so the group goes too.
    EXPECT_EQ(test::fakeTrash().requests(), QStringList{home + u"/Documents/wired/old.bin"_s});
    EXPECT_TRUE(duplicates.duplicateGroups().isEmpty());
    EXPECT_TRUE(test::waitUntil([&] { return vm.cleanup()->diskTotalBytes() > 0; }));
    QDir(home + u"/Documents"_s).removeRecursively();
}

}  // namespace
